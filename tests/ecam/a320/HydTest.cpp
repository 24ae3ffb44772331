/*
 * Checks the hydraulic page by writing system records and single flag bytes to shared memory,
 * drawing, and looking at the recorded output. Texts are found by their string, while triangles,
 * which carry no text, are found by colour within the item's own box. The pressure rounding and
 * the PTU state are also called directly, as plain functions of their arguments. The last test
 * uses a page of its own, because the fixture's page is already placed.
 */
#include "support/SdPageFixture.h"

#include "ecam/a320/Hyd.h"
#include "shm/SdA320HydFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using H = SdA320HydFields;
using R = HydSystemRecordFields;

// Byte offset of a field in one system's record. The records follow one another, so system s
// starts R::kSize * s bytes after kSystems.
std::size_t System(int s, std::size_t field) { return H::kSystems + R::kSize * static_cast<std::size_t>(s) + field; }

class A320HydPageTest : public SdPageTestOf<Hyd> {
protected:
    // Lines or fills drawn in the colour with a point inside the item's box.
    std::size_t DrawnIn(const CBaseDisplayItem& item, COLORREF colour) const
    {
        DisplayPoint l;
        DisplayPoint r;
        DisplayPoint t;
        DisplayPoint b;
        // The box is put together from the four side centres: x from the left and right ones, y
        // from the top and bottom ones.
        item.GetLeftCentre(l);
        item.GetRightCentre(r);
        item.GetTopCentre(t);
        item.GetBottomCentre(b);
        const DisplayRect box = {l.x, t.y, r.x, b.y};
        std::size_t n = 0;
        for (const DcRecord& d : rec.Records()) {
            // A line counts by its pen colour and a polygon by its brush colour, so a fill is not
            // matched by its outline. Just the first point is tested, edges included; a shape that
            // starts outside and reaches in is not counted.
            const bool line = d.op == DcOp::LineTo && d.pen.colour == colour;
            const bool fill = d.op == DcOp::Polygon && d.brush.colour == colour;
            if ((line || fill) && !d.points.empty() && d.points[0].x >= box.left && d.points[0].x <= box.right &&
                d.points[0].y >= box.top && d.points[0].y <= box.bottom) {
                ++n;
            }
        }
        return n;
    }
    COLORREF TextColour(const char* text) const
    {
        const auto texts = TextsOf(text);
        // A text that is missing or drawn more than once gives 0x123456, so a colour check covers
        // the number of copies as well.
        return texts.size() == 1 ? texts[0]->textColour : 0x123456;
    }
};

TEST_F(A320HydPageTest, PressureToTheNearestTenPsiAndZeroBelowTwenty)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Bar is converted to psi, rounded to the nearest ten, and results below 20 become 0. 1.0 bar
    // is 14.5 psi, rounds to 10 and shows 0; 1.1 bar is 15.95 psi and shows 20; 10 bar is 145.04
    // psi and shows 150. Negative values and NaN give 0, and a value too large for int stops at
    // the largest multiple of ten, 2147483640.
    const struct {
        float bar;
        int shown;
    } cases[] = {{1.0f, 0},     {1.1f, 20},    {10.0f, 150},  {206.9f, 3000}, {0.0f, 0},
                 {-50.0f, 0},   {nan, 0},      {1e30f, std::numeric_limits<int>::max() / 10 * 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(page.ShownPressure(c.bar), c.shown) << c.bar;
    }
    // Two systems with different numbers are drawn together, so the strings tell whose colour is
    // read: status 4 turns blue's 3000 amber, while yellow's 20 stays green.
    WriteAt<float>(Sd(), System(Hyd::kBlueSystem, R::kPressure), 206.9f);
    WriteAt<int>(Sd(), System(Hyd::kBlueSystem, R::kPressureStatus), 4);
    WriteAt<float>(Sd(), System(Hyd::kYellowSystem, R::kPressure), 1.1f);
    Draw();
    EXPECT_EQ(TextColour("3000"), kAmber);
    EXPECT_EQ(TextColour("20"), kGreen);
    // A failed pressure: amber crosses where its number stood.
    WriteAt<int>(Sd(), System(Hyd::kYellowSystem, R::kPressureStatus), 1);
    Draw();
    EXPECT_FALSE(Drawn("20"));
    EXPECT_EQ(ColourOf("XX"), kAmber);
    // The failure is confined to its own system; the blue number is still there, amber from its
    // own status 4.
    EXPECT_EQ(TextColour("3000"), kAmber);
}

TEST_F(A320HydPageTest, RatTriangleFollowsItsThreeBytes)
{
    // Either available or extended is enough to draw the triangle; a fault alone is not. Extended
    // selects orientation 7 instead of 6. The fault turns the triangle amber only when extended;
    // otherwise it stays white.
    const struct {
        bool available;
        bool extended;
        bool fault;
        int orientation; // -1: not drawn
        COLORREF colour;
    } cases[] = {{true, true, true, 7, kAmber},   {true, false, true, 6, kWhite}, {false, true, false, 7, kGreen},
                 {true, false, false, 6, kWhite}, {false, false, true, -1, 0},    {false, false, false, -1, 0}};
    for (const auto& c : cases) {
        Sd()[H::kRatAvailable] = c.available;
        Sd()[H::kRatExtended] = c.extended;
        Sd()[H::kRatFault] = c.fault;
        Draw();
        const SystemTriangle& rat = page.GetRatTriangle();
        if (c.orientation < 0) {
            // No particular colour is expected here, so the three the triangle can take are added
            // up and must come to zero.
            EXPECT_EQ(DrawnIn(rat, kWhite) + DrawnIn(rat, kGreen) + DrawnIn(rat, kAmber), 0u);
            continue;
        }
        EXPECT_EQ(rat.GetOrientation(), c.orientation);
        EXPECT_GT(DrawnIn(rat, c.colour), 0u) << c.available << c.extended << c.fault;
        EXPECT_EQ(TextColour("RAT"), kWhite);
    }
}

TEST_F(A320HydPageTest, PtuStateFromItsBytes)
{
    // The second argument outranks the first, and the third argument outranks it too but gives way
    // to the second: (false, true, true) is 2 and (false, false, true) is 3. The first argument
    // decides between 1 and 4 when the other two are false.
    const struct {
        bool normal;
        bool first;
        bool second;
        int state;
    } cases[] = {{false, false, false, 4}, {true, false, false, 1}, {true, true, false, 2},
                 {true, false, true, 3},   {false, true, true, 2},  {false, false, true, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(Hyd::PtuState(c.normal, c.first, c.second), c.state) << c.normal << c.first << c.second;
    }
}

TEST_F(A320HydPageTest, ElectricPumpTextsAndYellowTriangle)
{
    // OVHT needs both bytes. Overheat without the normal byte leaves ELEC amber but shows no OVHT,
    // as the second row has it.
    const struct {
        bool normal;
        bool overheat;
        COLORREF elec;
        bool ovht;
    } pumps[] = {{false, false, kAmber, false}, {false, true, kAmber, false}, {true, true, kAmber, true},
                 {true, false, kWhite, false}};
    for (const auto& c : pumps) {
        Sd()[H::kBlueElecNormal] = c.normal;
        Sd()[H::kBlueElecOverheat] = c.overheat;
        // Keeps the yellow pump's ELEC white throughout, so that the blue one is the only text
        // that changes.
        Sd()[H::kYellowElecNormal] = 1;
        Draw();
        const auto elec = TextsOf("ELEC");
        // Both pumps draw the same string and are told apart by drawing order alone, so there must
        // be exactly two before indexing.
        ASSERT_EQ(elec.size(), 2u);
        EXPECT_EQ(elec[0]->textColour, c.elec) << c.normal << c.overheat; // BLUE first
        EXPECT_EQ(elec[1]->textColour, kWhite);
        EXPECT_EQ(TextsOf("OVHT").size(), c.ovht ? 1u : 0u);
    }
    // Running selects the orientation, 5 or 4. Pressure matters to the colour only while the pump
    // runs: green with it, amber without. A stopped pump is white in both cases.
    const struct {
        unsigned char running;
        unsigned char pressurised;
        int orientation;
        COLORREF colour;
    } triangles[] = {{1, 0, 5, kAmber}, {1, 1, 5, kGreen}, {0, 1, 4, kWhite}, {0, 0, 4, kWhite}};
    for (const auto& c : triangles) {
        Sd()[System(Hyd::kYellowSystem, R::kElecPumpRunning)] = c.running;
        Sd()[System(Hyd::kYellowSystem, R::kPressurised)] = c.pressurised;
        Draw();
        EXPECT_EQ(page.GetElecTriangle().GetOrientation(), c.orientation);
        EXPECT_GT(DrawnIn(page.GetElecTriangle(), c.colour), 0u) << int(c.running) << int(c.pressurised);
    }
}

TEST_F(A320HydPageTest, SystemLabelsTrianglesAndEngineNumbersFollowTheirFlags)
{
    // One system and one engine get their flag and the others do not, so a single draw shows both
    // outcomes side by side.
    Sd()[System(Hyd::kGreenSystem, R::kPressurised)] = 1;
    Sd()[H::kEngine2NumberNormal] = 1;
    Draw();
    EXPECT_EQ(TextColour("GREEN"), kWhite);
    EXPECT_EQ(TextColour("BLUE"), kAmber);
    EXPECT_EQ(TextColour("YELLOW"), kAmber);
    EXPECT_EQ(TextColour("1"), kAmber);
    EXPECT_EQ(TextColour("2"), kWhite);
    EXPECT_EQ(page.GetSystemTriangle(Hyd::kGreenSystem).GetOrientation(), 1);
    EXPECT_EQ(page.GetSystemTriangle(Hyd::kBlueSystem).GetOrientation(), 0);
    EXPECT_GT(DrawnIn(page.GetSystemTriangle(Hyd::kGreenSystem), kGreen), 0u);
    EXPECT_GT(DrawnIn(page.GetSystemTriangle(Hyd::kBlueSystem), kAmber), 0u);
    EXPECT_EQ(TextsOf("PSI").size(), 2u);
    EXPECT_EQ(TextColour("HYD"), kWhite);
}

TEST_F(A320HydPageTest, DrawsNothingBeforeItIsPlaced)
{
    // This page has been given no position. Update() is called on it directly, and the record is
    // cleared first so that it holds nothing but what this call draws.
    Hyd fresh;
    rec.Clear();
    fresh.Update();
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace
