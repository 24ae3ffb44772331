/*
 * Each fixture test writes fields into the host data block through Data(), calls Draw(), then asks
 * the recorder which texts, colours and lines the page produced. Draw() empties the recorder but
 * not the data block, so a value stays in force for later cases of the same test until it is
 * written over. The page keeps its bleed style once set, so tests of both forms take the plain one
 * first. The picture test at the end builds its own sheet and page for each form.
 */
#include "ecam/pages/DisplayApu.h"

#include "support/SdPageFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

using F = SdApuFields;

class DisplayApuTest : public SdPageUnitTest {
protected:
    void SetUp() override
    {
        SdPageUnitTest::SetUp();
        page.Initialise(AreaRecord());
    }
    void Draw()
    {
        // Without this, the "AVAIL" drawn for 95.01 would still be counted when 94.99 expects
        // none.
        rec.Clear();
        page.Update();
    }
    // One edge stands for the whole triangle: the green line from the middle of its top to its
    // bottom right corner. With left 10 and right 31, cx is 10 + 21 / 2 = 20.
    bool ArrowDrawn() const
    {
        const DisplayRect r = page.GetArrow().GetBoundingRect();
        const int cx = r.left + (r.right - r.left) / 2;
        return HasSegment({cx, r.top}, {r.right, r.bottom}, kGreen);
    }
    // Generator: active, switched on, on line; the three rows normal. A row
    // is its normal byte with its float four bytes on.
    void Generator(bool active, bool switchedOn, bool onLine)
    {
        // The voltage flag is clear while the other two are set, so a drawn box has one amber row
        // and two green ones. The values need their f suffix: Set takes the type from its
        // argument, and a plain 37 would store an int.
        Data()
            .Set<unsigned char>(F::kGenActive, active)
            .Set<unsigned char>(F::kGenSwitchedOn, switchedOn)
            .Set<unsigned char>(F::kGenOnLine, onLine)
            .Set<unsigned char>(F::kGenLoad, true).Set(F::kGenLoad + 4, 37.0f)
            .Set<unsigned char>(F::kGenVoltage, false).Set(F::kGenVoltage + 4, 115.0f)
            .Set<unsigned char>(F::kGenFrequency, true).Set(F::kGenFrequency + 4, 400.0f);
    }

    DisplayApu page;
};

TEST_F(DisplayApuTest, AvailOnlyAboveNinetyFivePercentWhateverTheStatus)
{
    // The pair 95.0 and 95.01 makes the comparison a strict one. NaN compares false with
    // everything and shows nothing, while infinity passes.
    const struct {
        float n1;
        int status;
        bool avail;
    } cases[] = {{95.0f, 0, false}, {95.01f, 0, true}, {95.01f, 1, true}, {100.0f, 5, true},
                 {94.99f, 0, false}, {-1.0f, 0, false}, {std::numeric_limits<float>::quiet_NaN(), 0, false},
                 {std::numeric_limits<float>::infinity(), 3, true}};
    for (const auto& c : cases) {
        Data().SetWithStatus(F::kN1, c.n1, c.status);
        Draw();
        EXPECT_EQ(Drew("AVAIL", kGreen), c.avail) << c.n1 << " " << c.status;
        EXPECT_EQ(Count("AVAIL"), c.avail ? 1 : 0) << c.n1;
    }
}

TEST_F(DisplayApuTest, GeneratorBoxCases)
{
    // The table holds all eight flag combinations. "OFF" needs active without switched on; the
    // rows need either active or on line, and no "OFF"; the arrow needs switched on and on line.
    // The title is green with all three flags, amber when only on line is missing, otherwise
    // white.
    const struct {
        bool active, switchedOn, onLine;
        bool off;           // "OFF" in amber, no values
        bool values;        // the three rows
        COLORREF title;     // of "APU GEN"
        bool arrow;
    } cases[] = {
        {true, false, true, true, false, kWhite, false},
        {true, false, false, true, false, kWhite, false},
        {true, true, true, false, true, kGreen, true},
        {true, true, false, false, true, kAmber, false},
        {false, true, true, false, true, kWhite, true},
        {false, false, true, false, true, kWhite, false},
        {false, true, false, false, false, kWhite, false},
        {false, false, false, false, false, kWhite, false},
    };
    for (const auto& c : cases) {
        Generator(c.active, c.switchedOn, c.onLine);
        Draw();
        const std::string name = std::to_string(c.active) + std::to_string(c.switchedOn) + std::to_string(c.onLine);
        EXPECT_EQ(Drew("OFF", kAmber), c.off) << name;
        EXPECT_EQ(Count("OFF"), c.off ? 1 : 0) << name;
        EXPECT_EQ(Drew("37", kGreen), c.values) << name;
        EXPECT_EQ(Drew("115", kAmber), c.values) << name << ": a clear flag shows its row amber";
        EXPECT_EQ(Drew("400", kGreen), c.values) << name;
        EXPECT_EQ(Drew("Hz", kCyan), c.values) << name;
        const DcRecord* title = Text("APU GEN");
        ASSERT_NE(title, nullptr) << name;
        EXPECT_EQ(title->textColour, c.title) << name << ": the last title drawn";
        EXPECT_EQ(ArrowDrawn(), c.arrow) << name;
    }
}

TEST_F(DisplayApuTest, CautionTextsOnlyInTheirCase)
{
    const struct {
        std::size_t field;
        const char* text;
        COLORREF colour;
    } cases[] = {{F::kLowOilLevel, "LOW OIL LEVEL", kAmber},
                 {F::kFuelLowPressure, "FUEL LO PR", kAmber},
                 {F::kFlapOpen, "FLAP OPEN", kGreen}};
    Draw();
    for (const auto& c : cases) {
        EXPECT_EQ(Count(c.text), 0) << c.text;
    }
    for (const auto& c : cases) {
        // Clear() removes the flag of the case before, so one caution is set at a time. 0x40 shows
        // that a set byte need not be 1.
        Data().Clear().Set<unsigned char>(c.field, 0x40);
        Draw();
        for (const auto& other : cases) {
            EXPECT_EQ(Count(other.text), other.field == c.field ? 1 : 0) << c.text << " set, " << other.text;
        }
        EXPECT_TRUE(Drew(c.text, c.colour)) << c.text;
    }
}

TEST_F(DisplayApuTest, FixedLabelsAndUnderlinedTitle)
{
    Draw();
    EXPECT_TRUE(Drew("APU", kWhite));
    EXPECT_TRUE(Drew("N1", kWhite));
    EXPECT_TRUE(Drew("%", kCyan));
    EXPECT_TRUE(Drew("EGT", kWhite));
    EXPECT_EQ(Count("N"), 0) << "the layout's \"N\" is redrawn as \"N1\"";
    // The duct: three white lines across the page at 35 %.
    const int y = kTop + int(35 * 8 * kScale);
    // At scale 1 the line runs from x 24 to 776 at y 280, measured from the unit's corner.
    EXPECT_TRUE(HasSegment({kLeft + int(3 * 8 * kScale), y}, {kLeft + int(97 * 8 * kScale), y}, kWhite));
}

TEST_F(DisplayApuTest, BleedPressureStatusOnlyInTheA320Form)
{
    // 300000 Pa = 43.5 PSI.
    Data()
        .SetWithStatus(F::kBleedPressure, 300000.0f, 1)
        .Set<unsigned char>(F::kBleedValveOpen, 1)
        .SetWithStatus(F::kEgt, 400.0f, 0);
    // The plain form ignores status 1. The number shows as "43", so the fraction is dropped, not
    // rounded.
    Draw();
    EXPECT_TRUE(Drew("43", kWhite));
    EXPECT_FALSE(Drew("XX", kAmber));

    // With the same data, this style lets the nonzero status replace the number; status 0 below
    // brings it back.
    page.SetAltBleedStyle();
    EXPECT_TRUE(page.IsAltBleedStyle());
    Draw();
    EXPECT_FALSE(Drew("43", kWhite));
    EXPECT_TRUE(Drew("XX", kAmber));
    Data().SetWithStatus(F::kBleedPressure, 300000.0f, 0);
    Draw();
    EXPECT_TRUE(Drew("43", kWhite));
}

TEST_F(DisplayApuTest, HostValuesAtRandomDrawWithinTheUnit)
{
    // The fixed seed repeats the same bytes on each run. The second form goes on in the same
    // sequence, so it gets other blocks.
    std::mt19937 random(13);
    for (int form = 0; form < 2; ++form) {
        if (form == 1) {
            page.SetAltBleedStyle();
        }
        for (int i = 0; i < 500; ++i) {
            for (std::size_t b = 0; b < kGsSdDataBlockSize; ++b) {
                Data().Set<unsigned char>(b, static_cast<unsigned char>(random()));
            }
            Draw();
            for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
                EXPECT_LT(r->text.size(), 16u);
            }
        }
    }
}

TEST_F(DisplayApuTest, EgtLimitMarkUpToElevenHundredInBothForms)
{
    // Returns the number of red arcs drawn for a limit, with the EGT held at 400. Only differences
    // between calls matter, so the gauge may have other red arcs of its own.
    const auto redArcs = [&](float limit) {
        Data().SetWithStatus(F::kEgt, 400.0f, 0).Set<float>(F::kEgtLimit, limit);
        Draw();
        int n = 0;
        for (const DcRecord* r : rec.Of(DcOp::Arc)) {
            n += r->pen.colour == kRed ? 1 : 0;
        }
        return n;
    };
    for (int form = 0; form < 2; ++form) {
        if (form == 1) {
            page.SetAltBleedStyle();
        }
        // 1100.5 lies past the last limit that gets a mark, so it gives the count without one.
        // 1100.0 still gets its mark, so the bound is inclusive.
        const int without = redArcs(1100.5f);
        const int with = redArcs(1040.0f);
        EXPECT_GT(with, without) << form;
        EXPECT_EQ(redArcs(1100.0f), with) << form;
        EXPECT_EQ(redArcs(std::numeric_limits<float>::quiet_NaN()), without) << form;
        EXPECT_EQ(redArcs(std::numeric_limits<float>::infinity()), without) << form;
    }
}

TEST(DisplayApuPicture, FromAFixedRecord)
{
    for (bool a320 : {false, true}) {
        SdPageSheet s;
        DisplayApu page;
        page.Initialise(s.Area());
        if (a320) {
            page.SetAltBleedStyle();
        }
        // N1 is above 95, so "AVAIL" appears, and the generator flags give a green title with the
        // arrow. The clear frequency flag makes 380 amber. The pressure status is 1 only in the
        // alternative form, where "XX" then replaces the number.
        s.Data()
            .Set<float>(F::kEgtLimit, 1040.0f)
            .SetWithStatus(F::kN1, 99.5f, 0)
            .SetWithStatus(F::kEgt, 420.0f, 0)
            .SetWithStatus(F::kBleedPressure, 240000.0f, a320 ? 1 : 0)
            .Set<unsigned char>(F::kGenVoltage, true).Set(F::kGenVoltage + 4, 115.0f)
            .Set<unsigned char>(F::kGenLoad, true).Set(F::kGenLoad + 4, 24.0f)
            .Set<unsigned char>(F::kGenFrequency, false).Set(F::kGenFrequency + 4, 380.0f)
            .Set<unsigned char>(F::kGenOnLine, 1)
            .Set<unsigned char>(F::kFlapOpen, 1)
            .Set<unsigned char>(F::kLowOilLevel, 1)
            .Set<unsigned char>(F::kBleedValveOpen, 1)
            .Set<unsigned char>(F::kGenSwitchedOn, 1)
            .Set<unsigned char>(F::kGenActive, 1);
        page.Update();
        s.Check(a320 ? "sd_apu_a320" : "sd_apu");
    }
}

} // namespace
