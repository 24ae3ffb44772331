#include "pfd/CTape.h"

#include "PfdTestSupport.h"

#include <cmath>

namespace {

// The scale the speed tape uses, on a bare tape.
constexpr TapeScale kScale = {80.0, 20.0, 10.0, 0.0, 500.0, 123.0, 40.0, 20.0, 40.0, 3};

class TestTape : public CTape {
public:
    TestTape() : CTape("%Z% test source", "%Z% test header") {}
    void Layout() override
    {
        CTape::Layout();
        SetScale(scale);
        if (IsVertical()) {
            SetModeRight();
        } else {
            SetModeTop();
        }
        SetBackgroundColour(kGrey);
        SetMajorTickColour(kWhite);
        SetMinorTickColour(kGreen);
        SetColour(kWhite);
    }
    TapeScale scale = kScale;
};

class CTapeTest : public PfdItemTest {
protected:
    void PlaceVertical() { tape.SetPosition(Place(11.25, 56.25, 0, 22.5, true)); }
    void PlaceHorizontal() { tape.SetPosition(Place(56.25, 7.5, 17.75, 85, false)); }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> out;
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            out.push_back(r->text);
        }
        return out;
    }
    TestTape tape;
};

TEST_F(CTapeTest, LayoutDerivesGeometryFromThePlacement)
{
    PlaceVertical();
    const DisplayRect& r = tape.GetTapeRect();
    EXPECT_EQ(r.left, kOriginX);
    EXPECT_EQ(r.top, kOriginY + 83);  // 22.5 % of 800 x 0.4625
    EXPECT_EQ(tape.GetWidth(), 41);
    EXPECT_EQ(tape.GetHeight(), 208);
    EXPECT_EQ(tape.GetMaskA(), (DisplayRect{r.left - 41 / 7, r.top - 208 / 4, r.right + 41 / 10, r.top}));
    EXPECT_EQ(tape.GetMaskB(), (DisplayRect{r.left - 41 / 7, r.bottom, r.right + 41 / 10, r.bottom + 208 / 4}));
    // Mode 1: reference on the right edge, labels near the left one.
    EXPECT_EQ(tape.GetReferencePoint(), (DisplayPoint{r.right, r.top + 104}));
    EXPECT_EQ(tape.GetLabelX(), r.left + 41 / 20);
    // The record is copied whole, half the span derived.
    EXPECT_EQ(tape.GetTapeScale().halfSpan, 40.0);
    EXPECT_EQ(tape.GetTapeScale().spare, 40.0);
    EXPECT_EQ(tape.GetMajorTickLength(), 16);  // 40 % of 41
    EXPECT_EQ(tape.GetMinorTickLength(), 8);
    EXPECT_DOUBLE_EQ(tape.GetUnitsPerPixel(), 80.0 / 208);
    // No name yet: "XXX" measured for the label height.
    EXPECT_EQ(tape.GetLabelHeight(), ctx.TextHeight(kFontLargeDigits, "XXX"));
}

TEST_F(CTapeTest, ModesPlaceTheReferenceLine)
{
    PlaceVertical();
    const DisplayRect r = tape.GetTapeRect();
    tape.SetModeLeft();
    EXPECT_EQ(tape.GetReferencePoint(), (DisplayPoint{r.left, r.top + 104}));
    EXPECT_EQ(tape.GetLabelX(), r.right + 41 / 20);
    tape.SetModeTop();
    EXPECT_EQ(tape.GetReferencePoint(), (DisplayPoint{r.left + 20, r.top}));
    tape.SetModeBottom();
    EXPECT_EQ(tape.GetReferencePoint(), (DisplayPoint{r.left + 20, r.bottom}));
    EXPECT_EQ(tape.GetMode(), CTape::kModeBottom);
}

TEST_F(CTapeTest, ValueOnALabelMultiplePutsThatLabelOnTheReferenceLine)
{
    PlaceVertical();
    tape.Draw(100.0);
    const DisplayPoint ref = tape.GetReferencePoint();
    const auto label = TextsOf(" 100");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0]->points[0], (DisplayPoint{tape.GetLabelX(), ref.y - tape.GetLabelHeight() / 2}));
    // Its major tick runs from the right edge leftwards, the label colour white.
    EXPECT_TRUE(HasLine({ref.x, ref.y}, {ref.x - 16, ref.y}, kWhite));
    EXPECT_EQ(label[0]->textColour, kWhite);
    EXPECT_EQ(label[0]->bkColour, kGrey);
    // Neighbours one label step (52 px) away.
    const auto above = TextsOf(" 120");
    ASSERT_EQ(above.size(), 1u);
    EXPECT_EQ(above[0]->points[0].y, ref.y - 52 - tape.GetLabelHeight() / 2);
    EXPECT_TRUE(HasText(" 80"));
    EXPECT_TRUE(HasText(" 60"));
    EXPECT_TRUE(HasText(" 140"));
}

TEST_F(CTapeTest, NegativeLowerEndCountsFromTheLabelAboveIt)
{
    PlaceVertical();
    tape.Draw(10.0); // lower end -30: the reference label is -20, not -40
    const int yRef = tape.ValueToY(-20.0);
    int minorTicks = 0;
    for (const Line& l : LinesOf(kGreen)) {
        EXPECT_LT(l.from.y, yRef) << "no minor tick between the lower end and the reference label";
        ++minorTicks;
    }
    EXPECT_GT(minorTicks, 0);
    // Labels at or below the label floor (0) are not written; their ticks are.
    EXPECT_FALSE(HasText(" 0"));
    EXPECT_FALSE(HasText("-20"));
    EXPECT_TRUE(HasText(" 20"));
    EXPECT_TRUE(HasLine({tape.GetReferencePoint().x, yRef}, {tape.GetReferencePoint().x - 16, yRef}, kWhite));
}

TEST_F(CTapeTest, MinorTicksAreRaisedOnePixelMorePerTick)
{
    PlaceVertical();
    tape.Draw(100.0);
    const auto ticks = LinesOf(kGreen);
    ASSERT_GE(ticks.size(), 3u);
    // 10 kt is 26 px; the k-th tick drawn is raised by k more.
    const int refY = tape.GetReferencePoint().y + 104; // reference label 60
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        EXPECT_EQ(ticks[k].from.y, refY - int(k) * 26 - 26 - int(k));
    }
}

TEST_F(CTapeTest, TicksAndLabelsStopAtTheRange)
{
    PlaceVertical();
    tape.SetRange(30.0, 500.0);
    tape.Draw(30.0);
    EXPECT_DOUBLE_EQ(tape.GetBottomValue(), 30.0);
    EXPECT_TRUE(HasText(" 40"));
    EXPECT_FALSE(HasText(" 20"));
    const int y30 = tape.ValueToY(30.0);
    for (const Line& l : Lines()) {
        EXPECT_LE(l.from.y, y30);
    }
    rec.Clear();
    tape.Draw(500.0);
    EXPECT_DOUBLE_EQ(tape.GetTopValue(), 500.0);
    EXPECT_TRUE(HasText(" 500"));
    EXPECT_FALSE(HasText(" 520"));
}

TEST_F(CTapeTest, LabelColourOutsideThePaletteIsRed)
{
    PlaceVertical();
    struct Case {
        COLORREF asked;
        COLORREF drawn;
    };
    const Case cases[] = {{kCyan, kCyan},   {kMagenta, kMagenta}, {kBlue, kBlue}, {kYellow, kYellow},
                          {kGrey, kRed},    {0x123456, kRed},     {kBlack, kRed}};
    for (const Case& c : cases) {
        tape.SetColour(c.asked);
        EXPECT_EQ(tape.GetLabelColour(), c.asked);
        EXPECT_EQ(tape.GetPaletteLabelColour(), c.drawn);
        rec.Clear();
        tape.Draw(100.0);
        ASSERT_FALSE(TextsOf(" 100").empty());
        EXPECT_EQ(TextsOf(" 100")[0]->textColour, c.drawn);
    }
}

TEST_F(CTapeTest, DigitsSelectTheLabelFormat)
{
    struct Case {
        int digits;
        const char* text;
    };
    const Case cases[] = {{1, "100"},   {2, "----"},   {3, " 100"}, {4, " 100"}, {5, " 100"},
                          {6, "  100"}, {0, "----"},  {7, "----"}};
    for (const Case& c : cases) {
        tape.scale.digits = c.digits;
        PlaceVertical();
        rec.Clear();
        tape.Draw(100.0);
        const auto labels = TextsOf(c.text);
        ASSERT_FALSE(labels.empty()) << c.digits;
        if (c.digits == 2 || c.digits == 0 || c.digits == 7) {
            EXPECT_EQ(TextsOf(" 100").size(), 0u);
        }
    }
}

TEST_F(CTapeTest, LabelsOnlyInsideTheMaskBand)
{
    tape.scale.labelFloor = -1000.0;
    PlaceVertical();
    tape.Draw(100.0);
    const int top = tape.GetMaskA().top;
    const int limit = tape.GetMaskB().bottom - tape.GetHeight() / 10;
    for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
        EXPECT_GT(r->points[0].y, top);
        EXPECT_LT(r->points[0].y, limit);
    }
    // 60 px below the centre per 20 kt: 20 kt lies far beyond the mask band.
    EXPECT_FALSE(HasText(" 20"));
}

TEST_F(CTapeTest, HorizontalTapeDrawsLabelsBothWaysAndOneMinorTickBetween)
{
    tape.scale = {50.0, 10.0, 5.0, -900.0, 900.0, 0.0, 40.0, 20.0, 0.0, 3};
    PlaceHorizontal();
    tape.Draw(100.0);
    const DisplayRect r = tape.GetTapeRect();
    const DisplayPoint ref = tape.GetReferencePoint();
    // Reference label at the centre, drawn twice (right and left pass) plus
    // its own tick first.
    EXPECT_EQ(TextsOf(" 100").size(), 2u);
    for (const char* t : {" 80", " 90", " 110", " 120"}) {
        EXPECT_TRUE(HasText(t)) << t;
    }
    const int major = tape.GetMajorTickLength();
    int atRef = 0;
    for (const Line& l : LinesOf(kWhite)) {
        EXPECT_EQ(l.from.y, ref.y);
        EXPECT_EQ(l.to.y, ref.y + major); // mode 2: ticks point down
        EXPECT_GT(l.from.x, r.left - 1);
        EXPECT_LT(l.from.x, r.right + 1);
        atRef += l.from.x == ref.x;
    }
    EXPECT_EQ(atRef, 3);
    const auto minor = LinesOf(kGreen);
    ASSERT_FALSE(minor.empty());
    for (const Line& l : minor) {
        const int offset = std::abs(l.from.x - ref.x) % 41; // 10 degrees = 41 px
        EXPECT_EQ(offset, 20);                              // half-way, 5 degrees = 20 px
    }
    // Labels below the ticks.
    EXPECT_EQ(TextsOf(" 110")[0]->points[0].y, ref.y + major + 2 - tape.GetLabelHeight() / 2);
}

TEST_F(CTapeTest, FailedPictureShowsTheNameInRed)
{
    PlaceVertical();
    tape.SetName("SPD");
    const int w = ctx.TextWidth(kFontLargeDigits, "XXX");
    const int h = ctx.TextHeight(kFontLargeDigits, "XXX");
    rec.Clear();
    tape.DrawFailed();
    ASSERT_FALSE(FillsOf(kGrey).empty());
    EXPECT_EQ(FillsOf(kGrey)[0]->rect, tape.GetTapeRect());
    EXPECT_FALSE(LinesOf(kRed).empty()); // the outline
    const auto name = TextsOf("SPD");
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0]->textColour, kRed);
    EXPECT_EQ(name[0]->bkColour, kBlack);
    const DisplayRect r = tape.GetTapeRect();
    EXPECT_EQ(name[0]->points[0], (DisplayPoint{r.left + 20 - w / 2, r.top + 104 - h / 2}));
    // No scale.
    EXPECT_EQ(rec.Of(DcOp::TextOut).size(), 1u);
}

TEST_F(CTapeTest, NameIsBoundedAndTerminated)
{
    tape.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_STREQ(tape.GetName(), "ABCDEFGHIJKLMNOPQRS");
    tape.SetName(nullptr);
    EXPECT_STREQ(tape.GetName(), "ABCDEFGHIJKLMNOPQRS");
}

TEST_F(CTapeTest, EndMasksAndEdges)
{
    PlaceVertical();
    tape.Draw(100.0);
    EXPECT_TRUE(FillsOf(kBlack).empty());
    tape.EnableEndMasks();
    rec.Clear();
    tape.Draw(100.0);
    const auto masks = FillsOf(kBlack);
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_EQ(masks[0]->rect, tape.GetMaskA());
    EXPECT_EQ(masks[1]->rect, tape.GetMaskB());
    rec.Clear();
    const DisplayRect r = tape.GetTapeRect();
    tape.DrawLeftEdge(kWhite);
    tape.DrawRightEdge(kWhite);
    tape.DrawTopEdge(kWhite);
    tape.DrawBottomEdge(kWhite);
    EXPECT_TRUE(HasLine({r.left, r.top}, {r.left, r.bottom}, kWhite));
    EXPECT_TRUE(HasLine({r.right, r.top}, {r.right, r.bottom}, kWhite));
    EXPECT_TRUE(HasLine({r.left, r.top}, {r.right + 41 / 5, r.top}, kWhite));
    EXPECT_TRUE(HasLine({r.left, r.bottom}, {r.right + 41 / 5, r.bottom}, kWhite));
}

TEST_F(CTapeTest, ValueToYMeasuresFromTheCurrentValue)
{
    PlaceVertical();
    tape.Draw(200.0);
    const int y = tape.GetReferencePoint().y;
    EXPECT_EQ(tape.ValueToY(200.0), y);
    EXPECT_EQ(tape.ValueToY(220.0), y - 52);
    EXPECT_EQ(tape.ValueToY(180.0), y + 52);
}

TEST_F(CTapeTest, ValuesFarOutDrawABoundedScale)
{
    PlaceVertical();
    for (double v : {1e300, -1e300, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        rec.Clear();
        tape.Draw(v);
        EXPECT_LT(rec.Records().size(), 200u) << v;
    }
    tape.scale = {50.0, 10.0, 5.0, -900.0, 900.0, 0.0, 40.0, 20.0, 0.0, 3};
    PlaceHorizontal();
    for (double v : {1e300, -1e300, std::nan("")}) {
        rec.Clear();
        tape.Draw(v);
        EXPECT_LT(rec.Records().size(), 200u) << v;
    }
}

} // namespace
