#include "pfd/A320Vs.h"
#include "pfd/CVsInd.h"

#include "PfdTestSupport.h"

#include <cmath>
#include <limits>

namespace {

// The host's m/s float for a vertical speed, so that it reads back as at
// least that many ft/min.
float Fpm(double fpm)
{
    float f = static_cast<float>(fpm / 196.848);
    while (std::fabs(f * 196.848) < std::fabs(fpm)) {
        f = std::nextafter(f, fpm < 0 ? -HUGE_VALF : HUGE_VALF);
    }
    return f;
}

class VsTest : public PfdItemTest {
protected:
    void SetUp() override
    {
        PfdItemTest::SetUp();
        vs.SetPosition(Place(5.625, 56.25, 94, 22.5, true));
        a320.SetPosition(Place(5.625, 56.5, 93.75, 22.5, true));
        h160 = ctx.TextHeight(kFontSmall, "99");
        rec.Clear();
    }
    void Update(A320Vs& item, double fpm, int status = 0)
    {
        record.Set(PfdRecord::kVerticalSpeed, Fpm(fpm));
        record.Set<int>(PfdRecord::kVerticalSpeedStatus, status);
        rec.Clear();
        item.Update(record.Get());
    }
    std::vector<const DcRecord*> DigitTexts() const
    {
        std::vector<const DcRecord*> out;
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            if (r->text.size() >= 2) {
                out.push_back(r);
            }
        }
        return out;
    }

    CVsInd vs;
    A320Vs a320;
    PfdRecordBuilder record;
    int h160 = 0;
};

TEST_F(VsTest, NamesAndScaleRevisions)
{
    EXPECT_STREQ(vs.GetName(), "A330Vs");
    EXPECT_STREQ(a320.GetName(), "A320Vs");
    EXPECT_STREQ(a320.GetScaleRevision(), "%Z% A320Vs QN-P-0023 A320VsLfi.cpp $Revision: 1.1 $");
    EXPECT_NE(std::string(vs.GetScaleRevision()).find("CVsIndLfi.cpp"), std::string::npos);
    EXPECT_EQ(vs.GetLimit(), 3000.0);
    EXPECT_EQ(a320.GetLimit(), 6000.0);
    EXPECT_EQ(vs.GetHalfHeight(), 104);
}

TEST_F(VsTest, DeflectionFollowsTheScaleTable)
{
    struct Case {
        double fpm;
        int a330; // pixels above the centre
        int a320;
    };
    const Case cases[] = {
        {0, 0, 0},          {500, 41, 24},       {750, 49, 30},     {1000, 57, 36},   {1500, 78, 49},
        {2000, 93, 62},     {2500, 98, 67},      {3000, 104, 72},   {4000, 104, 83},  {6500, 104, 104},
        {9000, 104, 104},   {-1500, -78, -49},   {-4000, -104, -83}, {-500, -41, -24},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vs.ValueToDeflection(c.fpm), vs.GetScaleCentreY() - c.a330) << c.fpm;
        EXPECT_EQ(a320.ValueToDeflection(c.fpm), a320.GetScaleCentreY() - c.a320) << c.fpm;
    }
    EXPECT_EQ(vs.ValueToDeflection(std::nan("")), vs.GetScaleCentreY());
}

TEST_F(VsTest, TickPositions)
{
    ASSERT_EQ(vs.GetTickCount(), 9);
    ASSERT_EQ(a320.GetTickCount(), 13);
    Update(vs, 0);
    // Eight white ticks, none at the centre, no labels.
    const auto ticks = LinesOf(kWhite);
    ASSERT_EQ(ticks.size(), 8u);
    const int left = vs.GetBoundingRect().left;
    for (const Line& l : ticks) {
        EXPECT_EQ(l.from.x, left + 1);
        EXPECT_EQ(l.to.x, left + 3);
        EXPECT_NE(l.from.y, vs.GetScaleCentreY());
    }
    EXPECT_TRUE(HasLine({left + 1, vs.ValueToDeflection(1500)}, {left + 3, vs.ValueToDeflection(1500)}, kWhite));
    EXPECT_TRUE(rec.Texts().empty());

    Update(a320, 0);
    EXPECT_EQ(LinesOf(kWhite).size(), 13u);
    for (const char* label : {"6", "2", "1", " "}) {
        EXPECT_EQ(TextsOf(label).size(), std::string(label) == " " ? 1u : 2u) << label;
    }
    const auto six = TextsOf("6");
    EXPECT_EQ(six[0]->points[0], (DisplayPoint{a320.GetBoundingRect().left + 1, a320.ValueToDeflection(6000) - h160 / 2}));
    EXPECT_EQ(six[0]->bkColour, kGrey);
}

TEST_F(VsTest, NeedleFromTheRightEdgeToTheValue)
{
    Update(vs, 1500);
    const DisplayRect r = vs.GetBoundingRect();
    const int cy = vs.GetScaleCentreY();
    const int y = cy - 78;
    EXPECT_TRUE(HasLine({r.right, cy - 39}, {r.left + 2, y}, kGreen));
    EXPECT_EQ(LinesOf(kGreen)[0].pen.width, 3);
    // Clamped at the scale's limit.
    Update(vs, 4000);
    EXPECT_TRUE(HasLine({r.right, cy - 52}, {r.left + 2, cy - 104}, kGreen));
    Update(a320, -8000);
    const DisplayRect ra = a320.GetBoundingRect();
    EXPECT_EQ(a320.GetNeedle().y2, a320.ValueToDeflection(-6000));
    EXPECT_EQ(a320.GetNeedle().x2, ra.left + 5);
}

TEST_F(VsTest, DigitsInHundredsBeyond200)
{
    struct Case {
        double fpm;
        const char* text; // null: none
    };
    const Case a330[] = {{199, nullptr}, {200, "02"},  {-200, "02"}, {149, nullptr}, {-199, nullptr},
                         {4000, "40"},   {-2550, "26"}, {950, "10"}};
    for (const Case& c : a330) {
        Update(vs, c.fpm);
        const auto digits = DigitTexts();
        if (!c.text) {
            EXPECT_TRUE(digits.empty()) << c.fpm;
            continue;
        }
        ASSERT_EQ(digits.size(), 1u) << c.fpm;
        EXPECT_EQ(digits[0]->text, c.text);
        EXPECT_EQ(digits[0]->textColour, kGreen);
        const int tipY = vs.GetNeedle().y2;
        const int y = c.fpm > 0 ? tipY - h160 : tipY;
        EXPECT_EQ(digits[0]->points[0], (DisplayPoint{vs.GetBoundingRect().left + 2, y})) << c.fpm;
    }
    const Case a320Cases[] = {{150, nullptr}, {200, "02"}, {-8000, "80"}, {950, "10"}};
    for (const Case& c : a320Cases) {
        Update(a320, c.fpm);
        const auto digits = DigitTexts();
        if (!c.text) {
            EXPECT_TRUE(digits.empty()) << c.fpm;
        } else {
            ASSERT_EQ(digits.size(), 1u) << c.fpm;
            EXPECT_EQ(digits[0]->text, c.text);
        }
    }
}

TEST_F(VsTest, StatusColoursAndTheLateAmberNeedle)
{
    struct Case {
        int status;
        COLORREF colour;
        bool boxed;
    };
    const Case cases[] = {{0, kGreen, false}, {4, kAmber, false}, {5, kAmber, true},
                          {6, kGreen, true},  {3, kRed, false},   {2, kRed, false}};
    for (const Case& c : cases) {
        Update(vs, 1000, c.status);
        const auto digits = DigitTexts();
        ASSERT_EQ(digits.size(), 1u) << c.status;
        EXPECT_EQ(digits[0]->textColour, c.colour) << c.status;
        EXPECT_EQ(LinesOf(kAmber).empty(), !c.boxed) << c.status;
    }

    // Status 5 twice: digits amber and boxed at once, the needle from the second draw.
    Update(vs, 1000, 0);
    Update(vs, 1000, 5);
    EXPECT_FALSE(LinesOf(kGreen).empty());
    EXPECT_EQ(DigitTexts()[0]->textColour, kAmber);
    Update(vs, 1000, 5);
    ASSERT_FALSE(LinesOf(kAmber).empty());
    EXPECT_TRUE(HasLine({vs.GetNeedle().x1, vs.GetNeedle().y1}, {vs.GetNeedle().x2, vs.GetNeedle().y2}, kAmber));
    Update(vs, 1000, 0);
    EXPECT_FALSE(LinesOf(kAmber).empty()); // still amber once more
    Update(vs, 1000, 0);
    EXPECT_TRUE(LinesOf(kAmber).empty());
}

TEST_F(VsTest, FailedShowsVsInRedWithTheMasks)
{
    for (int variant = 0; variant < 2; ++variant) {
        if (variant == 0) {
            Update(vs, 1500, 1);
        } else {
            record.Set(PfdRecord::kVerticalSpeed, std::numeric_limits<float>::quiet_NaN());
            record.Set<int>(PfdRecord::kVerticalSpeedStatus, 0);
            rec.Clear();
            vs.Update(record.Get());
        }
        const auto texts = rec.Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "V/S");
        const auto vsText = TextsOf("V/S");
        EXPECT_EQ(vsText[0]->textColour, kRed);
        EXPECT_EQ(vsText[0]->points[0], (DisplayPoint{vs.GetBoundingRect().left + 2, vs.GetScaleCentreY()}));
        EXPECT_TRUE(Lines().empty() || LinesOf(kWhite).empty());
        EXPECT_TRUE(LinesOf(kGreen).empty());
        EXPECT_EQ(FillsOf(kGrey).size(), 1u);
        EXPECT_EQ(FillsOf(kBlack).size(), 1u);
        EXPECT_EQ(rec.Of(DcOp::Polygon).size(), 2u);
    }
}

TEST_F(VsTest, MasksWithoutTargetMode)
{
    Update(vs, 500);
    const DisplayRect r = vs.GetBoundingRect();
    const auto strip = FillsOf(kBlack);
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_EQ(strip[0]->rect, (DisplayRect{r.right, r.top, r.right + 10, r.bottom}));
    const auto triangles = rec.Of(DcOp::Polygon);
    ASSERT_EQ(triangles.size(), 2u);
    // Upper corner, code 3: right angle top-right.
    EXPECT_EQ(triangles[0]->points,
              (std::vector<DcPoint>{{r.right, r.top}, {r.right, r.top + 46}, {r.left + 4, r.top}}));
    // Lower corner, code 1: right angle bottom-right.
    EXPECT_EQ(triangles[1]->points,
              (std::vector<DcPoint>{{r.right, r.bottom}, {r.right, r.bottom - 46}, {r.left + 4, r.bottom}}));
    EXPECT_EQ(triangles[0]->brush.colour, kBlack);
}

TEST_F(VsTest, TargetBandsAndTheWhiteNeedle)
{
    record.Set<unsigned char>(PfdRecord::kVsFlags + 1, 1);
    record.Set(PfdRecord::kTargetVerticalSpeed, Fpm(1000));
    const DisplayRect r = vs.GetBoundingRect();
    const int cy = vs.GetScaleCentreY();
    const int b1 = cy + (vs.ValueToDeflection(1000) - cy) / 2;
    const int x0 = r.right - 2; // a quarter of half the width
    // Sense set: green above the boundary, red below.
    record.Set<unsigned char>(PfdRecord::kVsFlags + 2, 1);
    Update(vs, 500);
    EXPECT_EQ(vs.GetNeedle().x1, x0);
    EXPECT_FALSE(LinesOf(kWhite).empty());
    EXPECT_TRUE(HasLine({vs.GetNeedle().x1, vs.GetNeedle().y1}, {vs.GetNeedle().x2, vs.GetNeedle().y2}, kWhite));
    ASSERT_EQ(FillsOf(kGreen).size(), 1u);
    EXPECT_EQ(FillsOf(kGreen)[0]->rect, (DisplayRect{x0, r.top, x0 + 10, b1}));
    EXPECT_EQ(FillsOf(kRed)[0]->rect, (DisplayRect{x0, b1, x0 + 10, r.bottom}));
    EXPECT_TRUE(FillsOf(kBlack).empty());
    ASSERT_EQ(rec.Of(DcOp::Polygon).size(), 1u);
    EXPECT_EQ(rec.Of(DcOp::Polygon)[0]->points,
              (std::vector<DcPoint>{{x0 + 9, b1}, {x0 + 9, cy}, {x0, b1}}));
    // 500 is below the 1000 boundary in the guarded direction: red digits.
    ASSERT_EQ(DigitTexts().size(), 1u);
    EXPECT_EQ(DigitTexts()[0]->textColour, kRed);

    // Sense clear: red above, green below; 500 under the boundary is fine.
    record.Set<unsigned char>(PfdRecord::kVsFlags + 2, 0);
    Update(vs, 500);
    EXPECT_EQ(FillsOf(kRed)[0]->rect, (DisplayRect{x0, r.top, x0 + 10, b1}));
    EXPECT_EQ(FillsOf(kGreen)[0]->rect, (DisplayRect{x0, b1, x0 + 10, r.bottom}));
    EXPECT_EQ(rec.Of(DcOp::Polygon)[0]->points,
              (std::vector<DcPoint>{{x0 + 9, b1}, {x0 + 9, cy}, {x0, b1}}));
    EXPECT_EQ(DigitTexts()[0]->textColour, kGreen);
    Update(vs, 1500);
    EXPECT_EQ(DigitTexts()[0]->textColour, kRed);

    // A boundary that is not a number: the masks instead of bands.
    record.Set(PfdRecord::kTargetVerticalSpeed, std::numeric_limits<float>::quiet_NaN());
    Update(vs, 1500);
    EXPECT_TRUE(FillsOf(kGreen).empty());
    EXPECT_EQ(FillsOf(kBlack).size(), 1u);
}

TEST_F(VsTest, TcasLettersOneBelowTheOther)
{
    record.Set<unsigned char>(PfdRecord::kVsFlags, 1);
    Update(vs, 0);
    const DisplayRect r = vs.GetBoundingRect();
    const char* letters[] = {"T", "C", "A", "S"};
    for (int i = 0; i < 4; ++i) {
        const auto t = TextsOf(letters[i]);
        ASSERT_EQ(t.size(), 1u) << letters[i];
        EXPECT_EQ(t[0]->textColour, kRed);
        EXPECT_EQ(t[0]->points[0], (DisplayPoint{r.left - 9, vs.GetScaleCentreY() + 23 + i * h160}));
    }
}

TEST_F(VsTest, SaturatedVerticalSpeedsStayOnTheScale)
{
    const DisplayRect r = vs.GetBoundingRect();
    for (float v : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        record.Set(PfdRecord::kVerticalSpeed, v);
        record.Set<int>(PfdRecord::kVerticalSpeedStatus, 0);
        record.Set<unsigned char>(PfdRecord::kVsFlags + 1, 1);
        record.Set(PfdRecord::kTargetVerticalSpeed, -v);
        rec.Clear();
        vs.Update(record.Get());
        EXPECT_GE(vs.GetNeedle().y2, r.top) << v;
        EXPECT_LE(vs.GetNeedle().y2, r.bottom) << v;
        for (const DcRecord* f : rec.Of(DcOp::FillRect)) {
            EXPECT_GE(f->rect.top, r.top - 1);
            EXPECT_LE(f->rect.bottom, r.bottom + 1);
        }
    }
}

} // namespace
