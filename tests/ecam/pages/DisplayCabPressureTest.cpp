/*
 * Each test sets cabin pressure fields in the host data block, draws the page and checks the
 * recorded texts by content and colour, the pack triangles by one edge, and the layout by the
 * items' rectangles. Data carries over from case to case within a test, so a case writes each
 * field it depends on or relies on the fixture's start. The word "MAN" can come from the landing
 * elevation mode or from the outflow indicators, and the tests that count it hold one of these
 * sources still.
 */
#include "ecam/pages/DisplayCabPressure.h"

#include "support/SdPageFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using F = SdCabPressPageFields;
using O = SdCabPressFields;

class DisplayCabPressureTest : public SdPageTestOf<DisplayCabPressure> {
protected:
    void SetUp() override
    {
        SdPageTestOf::SetUp();
        // A zero here would add two green "MAN" texts and upset the tests of the mode word. It is
        // written after the base setup, so nothing done there can undo it.
        Data().Set<int>(F::kOutflowAuto, 1);
    }
    // Narrows TextsOf to one colour and keeps the drawing order. The pointers refer to the
    // recorder's records, so use them before the next Draw().
    std::vector<const DcRecord*> TextsIn(const std::string& text, COLORREF colour) const
    {
        std::vector<const DcRecord*> out;
        for (const DcRecord* r : TextsOf(text)) {
            if (r->textColour == colour) {
                out.push_back(r);
            }
        }
        return out;
    }
};

// The mode word is drawn green in the place the layout gave "AUTO".
TEST_F(DisplayCabPressureTest, LandingElevationModeWord)
{
    const struct {
        unsigned char manual;
        const char* word;
    } cases[] = {{0, "AUTO"}, {1, "MAN"}, {0xFF, "MAN"}};
    // Read once before any drawing, so "MAN" is held to the same starting point as "AUTO". The
    // byte 0xFF shows that a set flag need not be 1.
    const DisplayPoint anchor = page.GetMode().GetTextAnchor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        Data().Set<unsigned char>(F::kLandingElevationManual, c.manual);
        Draw();
        const auto words = TextsIn(c.word, kGreen);
        // The next check indexes words[0], so a missing word has to end the test here.
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0]->points.at(0), (DcPoint{anchor.x, anchor.y})); // left-aligned at the anchor
        EXPECT_TRUE(TextsOf(std::string(c.manual ? "AUTO" : "MAN")).empty());
        EXPECT_EQ(TextColour("LDG ELEV"), kWhite);
    }
}

// The landing elevation in feet, single-precision factor, always green;
// hostile values stay drawable.
TEST_F(DisplayCabPressureTest, LandingElevationInFeet)
{
    // 1000 m is 3280.84 ft and shows as "3280", so the fraction is dropped; rounding would give
    // 3281. -30 m is -98.4 ft and keeps its sign.
    const struct {
        float metres;
        const char* shown;
    } cases[] = {{1000.0f, "3280"}, {-30.0f, "-98"}, {12.5f, "41"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Data().Set(F::kLandingElevation, c.metres);
        Draw();
        EXPECT_EQ(TextsIn(c.shown, kGreen).size(), 1u);
        EXPECT_EQ(TextColour("FT"), kCyan);
    }
}

// Int 32 zero: both outflow indicators show their green "MAN"; any other
// value hides it.
TEST_F(DisplayCabPressureTest, OutflowValvesManual)
{
    // The landing elevation flag is not written here, so the mode word adds no "MAN" and the count
    // of 2 is one for each indicator. -5 shows that negative values also mean automatic.
    const struct {
        int automatic;
        std::size_t men;
    } cases[] = {{0, 2}, {1, 0}, {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.automatic);
        Data().Set<int>(F::kOutflowAuto, c.automatic);
        Draw();
        EXPECT_EQ(TextsIn("MAN", kGreen).size(), c.men);
        EXPECT_EQ(TextsOf("FWD").size(), 1u);
        EXPECT_EQ(TextsOf("AFT").size(), 1u);
    }
}

// The controller systems: system 1 wins the green; a fault is amber
// whatever the active bytes say.
TEST_F(DisplayCabPressureTest, ControllerSystems)
{
    struct Case {
        unsigned char active1, fault1, active2, fault2;
        COLORREF sys1;
        COLORREF sys2; // 1: not drawn
    };
    // With both systems active and no fault, only "SYS 1" is drawn. "SYS 2" turns green once
    // system 1 is inactive, and a faulty system shows amber even when it is not active.
    const Case cases[] = {
        {1, 0, 1, 0, kGreen, 1},
        {0, 0, 1, 0, 1, kGreen},
        {1, 1, 1, 1, kAmber, kAmber},
        {0, 1, 0, 1, kAmber, kAmber},
        {0, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.active1) << int(c.fault1) << int(c.active2) << int(c.fault2));
        Data()
            .Set<unsigned char>(O::kSystem1Active, c.active1)
            .Set<unsigned char>(O::kSystem1Fault, c.fault1)
            .Set<unsigned char>(O::kSystem2Active, c.active2)
            .Set<unsigned char>(O::kSystem2Fault, c.fault2);
        Draw();
        // The last drawing of each label is the one seen.
        const auto last = [this](const char* text) -> COLORREF {
            const auto texts = TextsOf(text);
            // The empty test comes first because back() needs at least one element. The value 1
            // cannot be mistaken for the green or amber expected elsewhere.
            return texts.empty() ? 1 : texts.back()->textColour;
        };
        EXPECT_EQ(last("SYS 1"), c.sys1);
        EXPECT_EQ(last("SYS 2"), c.sys2);
    }
}

// Pack triangles: green while flowing, otherwise white, never amber.
TEST_F(DisplayCabPressureTest, PackIndicators)
{
    const struct {
        unsigned char pack1, pack2;
    } cases[] = {{0, 0}, {1, 0}, {0, 7}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pack1) << int(c.pack2));
        Data().Set<unsigned char>(F::kPack1Flowing, c.pack1).Set<unsigned char>(F::kPack2Flowing, c.pack2);
        Draw();
        const unsigned char flowing[2] = {c.pack1, c.pack2};
        for (int p = 0; p < 2; ++p) {
            const DisplayRect r = page.GetPack(p).triangle.GetBoundingRect();
            // The apex is the middle of the top edge, and the line from it to the bottom right
            // corner stands for the whole triangle.
            const DcPoint apex{r.left + (r.right - r.left) / 2, r.top};
            EXPECT_TRUE(HasSegment(apex, {r.right, r.bottom}, flowing[p] ? kGreen : kWhite)) << "pack " << p;
            EXPECT_FALSE(HasSegment(apex, {r.right, r.bottom}, kAmber)) << "pack " << p;
        }
        EXPECT_EQ(TextsIn("PACK 1", kWhite).size(), 1u);
        EXPECT_EQ(TextsIn("PACK 2", kWhite).size(), 1u);
    }
}

// Where the items sit, at scale 1 on the origin (100, 20).
TEST_F(DisplayCabPressureTest, Layout)
{
    // A second page is needed because the origin must differ from zero to show that it is added:
    // delta P at design point (80, 96) lands at (180, 116). The outline runs from the left edge of
    // delta P, 180, to the right edge of the cabin altitude, 820.
    DisplayCabPressure moved;
    moved.Initialise(Area(1.0, 100, 20));
    struct Case {
        const char* name;
        DisplayRect got;
        DisplayRect expected;
    };
    const Case cases[] = {
        {"delta P", moved.GetDeltaP().GetBoundingRect(), {180, 116, 340, 340}},
        {"cabin V/S", moved.GetCabinVs().GetBoundingRect(), {420, 116, 580, 340}},
        {"cabin altitude", moved.GetCabinAlt().GetBoundingRect(), {660, 116, 820, 340}},
        {"outline", moved.GetOutline().GetBoundingRect(), {180, 380, 820, 620}},
        {"forward outflow", moved.GetOutflow(0).GetBoundingRect(), {492, 500, 612, 620}},
        {"aft outflow", moved.GetOutflow(1).GetBoundingRect(), {660, 500, 780, 620}},
        {"LDG ELEV", moved.GetLdgElevLabel().GetBoundingRect(), {420, 28, 500, 108}},
        {"mode", moved.GetMode().GetBoundingRect(), {620, 28, 700, 108}},
        {"elevation", moved.GetLdgElev().GetBoundingRect(), {660, 28, 820, 108}},
        {"pack 1 text", moved.GetPack(0).text.GetBoundingRect(), {180, 676, 260, 756}},
        {"pack 2 triangle", moved.GetPack(1).triangle.GetBoundingRect(), {820, 644, 844, 668}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.name;
    }
    EXPECT_EQ(moved.GetOutflow(0).GetSide(), 0);
    EXPECT_EQ(moved.GetOutflow(1).GetSide(), 1);
    EXPECT_STREQ(moved.GetMode().GetText(), "AUTO");
    EXPECT_STREQ(moved.GetLdgElev().GetLabel(), "FT");
}

// A page of another fit replaces single steps; Update still runs the rest
// in their order.
TEST_F(DisplayCabPressureTest, StepsAreReplaceable)
{
    // Each override notes its name and draws nothing, so a text found later comes from a step that
    // was left alone.
    struct Recorder : DisplayCabPressure {
        std::vector<std::string> steps;
        void UpdateDeltaP(const SdDataBlock&) override { steps.push_back("delta P"); }
        void UpdateCabinVs(const SdDataBlock&) override { steps.push_back("V/S"); }
        void UpdateCabinAlt(const SdDataBlock&) override { steps.push_back("altitude"); }
        void UpdateOutline(const SdDataBlock&) override { steps.push_back("outline"); }
        void UpdateOutflowValves(const SdDataBlock&) override { steps.push_back("outflow"); }
        void UpdatePacks(const SdDataBlock&) override { steps.push_back("packs"); }
    };
    Recorder r;
    r.Initialise(Area());
    rec.Clear();
    // Draw() would update the fixture's page, so this one is updated directly, after the recorder
    // has been emptied.
    r.Update();
    const std::vector<std::string> order = {"delta P", "V/S", "altitude", "outline", "outflow", "packs"};
    // Comparing the whole list catches a step that is missing, repeated or out of order.
    EXPECT_EQ(r.steps, order);
    // The step left alone drew; the replaced ones did not.
    EXPECT_EQ(TextsOf("LDG ELEV").size(), 1u);
    EXPECT_TRUE(TextsOf("PACK 1").empty());
    EXPECT_EQ(TextsOf("CAB PRESS").size(), 1u);
}

// Every byte 0xFF: the mode word reads "MAN", the outflow valves are not
// under manual control (int 32 is -1).
TEST_F(DisplayCabPressureTest, AllBytesSet)
{
    // This also overwrites the 1 that SetUp put in the outflow field. As -1 is not zero, the
    // single "MAN" is the mode word; the two indicators would make it three.
    shm.Fill(0xFF);
    Draw();
    EXPECT_EQ(TextsIn("MAN", kGreen).size(), 1u);
}

} // namespace
