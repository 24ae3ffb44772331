/*
 * Feeds the heading tape hand-built records and checks the lines, fills and texts it leaves on the
 * recording context. The fixture's Update stores a heading, empties the log and draws one frame;
 * the other record fields keep their values for the rest of a test, so the order of Set calls
 * matters. Many expected positions come from the tape's own getters and from HdgToX, which has a
 * table test of its own with pixel offsets from the centre. Failed, off-tape and extreme inputs
 * are covered as well as the normal picture.
 */
#include "pfd/CHdgTape.h"

#include "PfdTestSupport.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

class CHdgTapeTest : public PfdItemTest {
protected:
    // The two fonts are kept so that Labels can tell the sizes apart. Clearing the log comes last
    // so that set-up leaves no records behind.
    void SetUp() override
    {
        PfdItemTest::SetUp();
        tape.SetPosition(Place(56.25, 7.5, 17.75, 85, false));
        tape.SetName("HDG");
        font160 = FontOf(kFontSmall);
        font240 = FontOf(kFontLargeDigits);
        rec.Clear();
    }
    // Only the heading is written here. Drift, course, selected heading and status must be set
    // before the call, and they persist into the next one.
    void Update(float heading)
    {
        record.Set(PfdRecord::kHeading, heading);
        rec.Clear();
        tape.Update(record.Get());
    }
    // The labels from left to right, each once, with its font's size code.
    std::vector<std::pair<std::string, int>> Labels() const
    {
        // Keying by the label's middle sorts from left to right and folds repeated draws of one
        // label into a single entry.
        std::map<int, std::pair<std::string, int>> byX;
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            const int x = r->points[0].x + r->extent.cx / 2;
            // A font that matches neither size becomes 0, so a label in an unexpected font fails
            // the comparison.
            byX[x] = {r->text, r->font == font240 ? kFontLargeDigits : (r->font == font160 ? kFontSmall : 0)};
        }
        std::vector<std::pair<std::string, int>> out;
        for (const auto& [x, label] : byX) {
            out.push_back(label);
        }
        return out;
    }
    const DisplayRect& R() const { return tape.GetTapeRect(); }
    // The tape shows 25 degrees either side of the centre over 104 pixels, about 4.16 pixels a
    // degree; 10 degrees is 41.6, which lands at 41.
    int Centre() const { return R().left + 104; }

    CHdgTape tape;
    PfdRecordBuilder record;
    FontDesc font160;
    FontDesc font240;
};

using LabelList = std::vector<std::pair<std::string, int>>;

TEST_F(CHdgTapeTest, LabelsWrapAround360)
{
    // At 355 the visible span is 330 to 380 degrees, so north is reached as 360 and reads "36" in
    // the small font, while 330 gets the large digits.
    Update(355.0f);
    EXPECT_EQ(Labels(),
              (LabelList{{"33", kFontLargeDigits}, {"34", kFontSmall}, {"35", kFontSmall}, {"36", kFontSmall},
                         {"01", kFontSmall}, {"02", kFontSmall}}));
    // The span is now -20 to 30 degrees and north is reached as 0, so it reads "00" in the large
    // digits.
    Update(5.0f);
    EXPECT_EQ(Labels(),
              (LabelList{{"34", kFontSmall}, {"35", kFontSmall}, {"00", kFontLargeDigits}, {"01", kFontSmall},
                         {"02", kFontSmall}, {"03", kFontLargeDigits}}));
    Update(0.0f);
    EXPECT_EQ(Labels(),
              (LabelList{{"34", kFontSmall}, {"35", kFontSmall}, {"00", kFontLargeDigits}, {"01", kFontSmall},
                         {"02", kFontSmall}}));
    // 360 is not folded to 0: the picture matches heading 0 except that north reads "36" and is
    // small.
    Update(360.0f);
    EXPECT_EQ(Labels(),
              (LabelList{{"34", kFontSmall}, {"35", kFontSmall}, {"36", kFontSmall}, {"01", kFontSmall},
                         {"02", kFontSmall}}));
}

TEST_F(CHdgTapeTest, LabelsHangBelowTheTicksCentredOnThem)
{
    Update(100.0f);
    const int major = tape.GetMajorTickLength();
    // One common label height is used for both font sizes, so large and small labels share the
    // same top.
    const int top = R().top + major + 2 - tape.GetLabelHeight() / 2;
    for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
        EXPECT_EQ(r->points[0].y, top) << r->text;
        EXPECT_EQ(r->bkColour, kGrey);
        EXPECT_EQ(r->textColour, kWhite);
    }
    // "10" stands on the centre line.
    const auto ten = TextsOf("10");
    // The label at the centre is drawn twice, which is why Labels folds duplicates.
    ASSERT_EQ(ten.size(), 2u);
    EXPECT_EQ(ten[0]->points[0].x, Centre() - ten[0]->extent.cx / 2);
    // The height is measured with kFontLarge, although the labels themselves are drawn in the
    // small and large-digit fonts.
    EXPECT_EQ(tape.GetLabelHeight(), ctx.TextHeight(kFontLarge, "99"));
}

TEST_F(CHdgTapeTest, HeadingToX)
{
    struct Case {
        double heading;
        double angle;
        int dx; // from the centre; or a code
        bool code;
    };
    // 25 degrees is the last angle on the tape; 26 gives a code for the side. The side at exactly
    // half a turn depends on the heading too: 180 to 0 goes left but 190 to 10 goes right, though
    // both differ by -180. Rows 355/5 and 10/350 cross north.
    const Case cases[] = {
        {0, 0, 0, false},       {0, 25, 104, false},  {0, 26, CHdgTape::kRightOfTape, true},
        {0, 334, CHdgTape::kLeftOfTape, true},         {0, 180, CHdgTape::kRightOfTape, true},
        {0, 181, CHdgTape::kLeftOfTape, true},         {355, 5, 41, false},
        {10, 350, -83, false},  {350, 10, 83, false}, {180, 0, CHdgTape::kLeftOfTape, true}, {190, 10, CHdgTape::kRightOfTape, true},
        {90, 100, 41, false},
    };
    for (const Case& c : cases) {
        const int x = tape.HdgToX(c.heading, c.angle);
        // For an off-tape row dx is the code itself and must not have the centre added.
        EXPECT_EQ(x, c.code ? c.dx : Centre() + c.dx) << c.heading << " " << c.angle;
    }
}

TEST_F(CHdgTapeTest, ReferenceBarTrackDiamondAndMasks)
{
    record.Set(PfdRecord::kDrift, 5.0f);
    Update(100.0f);
    const DisplayRect r = R();
    EXPECT_TRUE(HasLine({Centre(), r.top - 7}, {Centre(), r.top + 7}, kYellow));
    const auto bar = LinesOf(kYellow);
    ASSERT_EQ(bar.size(), 1u);
    const PenDesc pen = bar[0].pen;
    // Selecting the expected pen on the same context and reading it back compares the two in the
    // form the recorder stores.
    ctx.SelectPen(0, 5, kYellow);
    EXPECT_EQ(pen, rec.GetPen());
    // The diamond marks the track, heading plus drift, here 105. Its middle is 14 pixels above the
    // tape's bottom and its corners are 5 away.
    const int x = tape.HdgToX(100, 105);
    const int y = r.bottom - 14;
    EXPECT_TRUE(HasLine({x, y + 5}, {x - 5, y}, kGreen));
    EXPECT_TRUE(HasLine({x + 5, y}, {x, y + 5}, kGreen));
    const auto masks = FillsOf(kBlack);
    ASSERT_EQ(masks.size(), 2u);
    // The masks are 9 pixels wide and lie just outside the tape, left one first.
    EXPECT_EQ(masks[0]->rect, (DisplayRect{r.left - 9, r.top, r.left, r.bottom}));
    EXPECT_EQ(masks[1]->rect, (DisplayRect{r.right, r.top, r.right + 9, r.bottom}));

    // A drift of 40 puts the track at 140, beyond the 25 degrees shown; 400 is that same angle
    // plus a full turn, and NaN has no position.
    for (float drift : {400.0f, std::numeric_limits<float>::quiet_NaN(), 40.0f}) {
        record.Set(PfdRecord::kDrift, drift);
        Update(100.0f);
        EXPECT_TRUE(LinesOf(kGreen).empty()) << drift;
    }
}

TEST_F(CHdgTapeTest, SelectedHeadingTriangleOrValue)
{
    record.Set<unsigned char>(PfdRecord::kSelectedHeadingShown, 1);
    record.Set<unsigned short>(PfdRecord::kSelectedHeading, 110);
    Update(100.0f);
    // 110 is 10 degrees right of the heading, hence 41 pixels. The triangle's tip touches the
    // tape's top edge and its upper corners are 11 above and 6 to either side.
    const int x = Centre() + 41;
    EXPECT_TRUE(HasLine({x, R().top}, {x - 6, R().top - 11}, kCyan));
    EXPECT_TRUE(HasLine({x + 6, R().top - 11}, {x, R().top}, kCyan));

    // The room for the digits is measured on "888", so the right-hand value's position does not
    // shift with the number shown.
    const int w888 = ctx.TextWidth(kFontSmall, "888");
    const int h888 = ctx.TextHeight(kFontSmall, "888");
    // 60 degrees to the left is off the tape, so the value replaces the triangle, padded to three
    // digits.
    record.Set<unsigned short>(PfdRecord::kSelectedHeading, 40);
    Update(100.0f);
    ASSERT_TRUE(HasText("040"));
    EXPECT_EQ(TextsOf("040")[0]->points[0], (DisplayPoint{R().left, R().top - h888}));
    EXPECT_EQ(TextsOf("040")[0]->textColour, kCyan);
    record.Set<unsigned short>(PfdRecord::kSelectedHeading, 170);
    Update(100.0f);
    ASSERT_TRUE(HasText("170"));
    EXPECT_EQ(TextsOf("170")[0]->points[0], (DisplayPoint{R().right - w888, R().top - h888}));

    // 360 is north, shown like any heading: a triangle 10 degrees right of
    // 350, off the tape to the left of 100 as its own digits.
    record.Set<unsigned short>(214, 360);
    Update(350.0f);
    EXPECT_TRUE(HasLine({Centre() + 41, R().top}, {Centre() + 41 - 6, R().top - 11}, kCyan));
    Update(100.0f);
    ASSERT_TRUE(HasText("360"));
    EXPECT_EQ(TextsOf("360")[0]->points[0], (DisplayPoint{R().left, R().top - h888}));

    for (unsigned short s : {361, 65535}) {
        record.Set<unsigned short>(PfdRecord::kSelectedHeading, s);
        Update(100.0f);
        EXPECT_TRUE(LinesOf(kCyan).empty());
        // At heading 100 the labels are 08 to 12, five of them, and the centre one is drawn twice.
        EXPECT_EQ(rec.Texts().size(), 6u) << s; // the labels only
    }
    record.Set<unsigned char>(PfdRecord::kSelectedHeadingShown, 0);
    // 100 would stand right on the centre line, so only the cleared flag can keep it away.
    record.Set<unsigned short>(PfdRecord::kSelectedHeading, 100);
    Update(100.0f);
    EXPECT_TRUE(LinesOf(kCyan).empty());
}

TEST_F(CHdgTapeTest, CoursePointerOnlyInApproachModeOne)
{
    record.Set<unsigned short>(PfdRecord::kCourse, 95);
    const CPfdCrs& crs = tape.GetCoursePointer();
    const DisplayRect box = crs.GetBoundingRect();
    EXPECT_EQ(box.left, R().left);
    EXPECT_EQ(box.top, R().top + 5);
    // The crossbar lies three tenths of the pointer's height above its bottom, with the fraction
    // cut off before subtracting.
    EXPECT_EQ(crs.GetCrossbarY(), box.bottom - int(0.3 * box.Height()));
    // The course stays at 95, well on the tape, so the mode alone decides whether the pointer
    // appears.
    for (unsigned char mode : {0, 2, 4, 128}) {
        record.Set<unsigned char>(PfdRecord::kApproachMode, mode);
        Update(100.0f);
        EXPECT_TRUE(LinesOf(kMagenta).empty()) << int(mode);
    }
    record.Set<unsigned char>(PfdRecord::kApproachMode, 1);
    Update(100.0f);
    const int x = tape.HdgToX(100, 95);
    EXPECT_TRUE(HasLine({x, box.top}, {x, box.bottom}, kMagenta));
    const int hw = crs.GetHalfWidth();
    EXPECT_TRUE(HasLine({x - hw, crs.GetCrossbarY()}, {x + hw, crs.GetCrossbarY()}, kMagenta));
    EXPECT_EQ(LinesOf(kMagenta)[0].pen.width, 3);
}

TEST_F(CHdgTapeTest, CourseOffTheTapeIsABoxedValue)
{
    record.Set<unsigned char>(PfdRecord::kApproachMode, 1);
    // 180 degrees from the heading goes to the right side.
    record.Set<unsigned short>(PfdRecord::kCourse, 180);
    Update(0.0f);
    DisplayPoint right;
    tape.GetRightCentre(right);
    const auto text = TextsOf("180");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0]->textColour, kMagenta);
    EXPECT_EQ(text[0]->points[0].x, right.x - text[0]->extent.cx / 2);
    // The box is 18 by 12 pixels, reaching 9 to either side of the centre point and starting one
    // pixel above it.
    const DisplayRect box{right.x - 9, right.y - 1, right.x - 9 + 18, right.y - 1 + 12};
    bool filled = false;
    for (const DcRecord* f : FillsOf(kBlack)) {
        // The side masks are black fills too, so the box is searched for among them.
        filled |= f->rect == box;
    }
    EXPECT_TRUE(filled);
    EXPECT_TRUE(HasLine({box.left, box.top}, {box.right, box.top}, kMagenta));

    // 80 degrees to the left of 100, so the value moves to the left centre.
    record.Set<unsigned short>(PfdRecord::kCourse, 20);
    Update(100.0f);
    DisplayPoint left;
    tape.GetLeftCentre(left);
    ASSERT_TRUE(HasText("020"));
    EXPECT_EQ(TextsOf("020")[0]->points[0].x, left.x - TextsOf("020")[0]->extent.cx / 2);
}

TEST_F(CHdgTapeTest, FailedHeadingStillShowsCourseAndSelectedHeading)
{
    record.Set<unsigned char>(PfdRecord::kSelectedHeadingShown, 1);
    record.Set<unsigned short>(PfdRecord::kSelectedHeading, 10);
    record.Set<unsigned short>(PfdRecord::kCourse, 355);
    record.Set<unsigned char>(PfdRecord::kApproachMode, 0);
    // The first pass fails by status with a usable number, the second by a NaN with the status
    // back at 0; either is enough on its own.
    for (int variant = 0; variant < 2; ++variant) {
        if (variant == 0) {
            record.Set<int>(PfdRecord::kHeadingStatus, 1);
            Update(100.0f);
        } else {
            record.Set<int>(PfdRecord::kHeadingStatus, 0);
            Update(std::numeric_limits<float>::quiet_NaN());
        }
        ASSERT_TRUE(HasText("HDG"));
        // The red text is the name given in SetUp.
        EXPECT_EQ(TextsOf("HDG")[0]->textColour, kRed);
        // Against heading 0.
        const int xs = tape.HdgToX(0, 10);
        EXPECT_TRUE(HasLine({xs, R().top}, {xs - 6, R().top - 11}, kCyan));
        const int xc = tape.HdgToX(0, 355);
        // The pointer appears although the approach mode is 0, which hides it while the heading is
        // valid.
        EXPECT_TRUE(HasLine({xc, tape.GetCoursePointer().GetBoundingRect().top},
                            {xc, tape.GetCoursePointer().GetBoundingRect().bottom}, kMagenta));
        EXPECT_TRUE(LinesOf(kYellow).empty());
    }
    record.Set<int>(PfdRecord::kHeadingStatus, 1);
    // With the heading still failed, this status value takes the course pointer away.
    record.Set<int>(PfdRecord::kLateralDeviationStatus, 5);
    Update(100.0f);
    EXPECT_TRUE(LinesOf(kMagenta).empty());
}

TEST_F(CHdgTapeTest, SaturatedHeadingsDrawWithinTheTape)
{
    record.Set(PfdRecord::kDrift, -std::numeric_limits<float>::max());
    record.Set<unsigned char>(PfdRecord::kSelectedHeadingShown, 1);
    record.Set<unsigned char>(PfdRecord::kApproachMode, 1);
    // These are all finite, so they count as headings and not as failures, and must be reduced to
    // a normal angle; -720.5 is two full turns and half a degree below zero.
    for (float h : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 1.0e9f, -720.5f}) {
        Update(h);
        for (const Line& l : Lines()) {
            EXPECT_GE(l.from.x, R().left - 20);
            EXPECT_LE(l.from.x, R().right + 20);
        }
        // The limit on records catches a tick or label loop that would run over a huge range
        // instead of the visible one.
        EXPECT_LT(rec.Records().size(), 400u);
    }
    // Infinity, unlike the largest finite float, is treated as a failed heading.
    Update(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(HasText("HDG"));
}

} // namespace
