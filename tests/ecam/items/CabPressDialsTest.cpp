/*
 * Checks the cabin pressure dials and the outflow valve by updating one item at a time and reading
 * back the recorded arcs, texts and needle lines. Dial tests compare the needle's angle with the
 * number shown, because the needle stops at the end of its scale while the number goes on. Inputs
 * are in metres, metres per second and pascals, and the items convert them for display. Records
 * add up over updates, so they are cleared just before the update under test.
 */
#include "ecam/items/SdCabPressDials.h"
#include "ecam/items/SdOutFlow.h"

#include "EcamItemTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

class CabPressDialsTest : public EcamItemTest {
protected:
    // Keeps the drawing order, and the tests that compare whole lists depend on it.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const DcRecord* r : TextsOut()) {
            out.push_back(r->text);
        }
        return out;
    }
    bool HasText(const std::string& t) const
    {
        const auto texts = Texts();
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
    // Reads the first arc recorded since the last clear; without the clear it would report an
    // earlier update's colour. at(0) throws if no arc was drawn.
    COLORREF ArcColour() const { return rec.Of(DcOp::Arc).at(0)->pen.colour; }
};

TEST_F(CabPressDialsTest, CabinAltitudeColoursByStatus)
{
    // Statuses 1 and 4 turn both arc and needle amber, and 5 turns both red. The rest, 2 included,
    // get the normal white arc and green needle.
    const struct {
        int status;
        COLORREF arc;
        COLORREF needle;
    } cases[] = {{0, kWhite, kGreen}, {6, kWhite, kGreen}, {1, kAmber, kAmber},
                 {4, kAmber, kAmber}, {5, kRed, kRed},     {2, kWhite, kGreen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const DialValue v = CabAltColours(c.status);
        EXPECT_EQ(v.arcColour, c.arc);
        EXPECT_EQ(v.needleColour, c.needle);
    }
    SdCAbAlt alt;
    alt.SetPosition(Place(12, 18, 10, 10));
    rec.Clear();
    // The table above tests the colour function alone; this confirms that the drawn dial uses it.
    alt.Update(500.0f, 5);
    EXPECT_EQ(ArcColour(), kRed);
}

TEST_F(CabPressDialsTest, VsAndDeltaPAmberOnlyForStatusFour)
{
    // Unlike the cabin altitude, statuses 1 and 5 leave these arcs white.
    for (int status : {0, 1, 4, 5, 6}) {
        SCOPED_TRACE(status);
        const COLORREF arc = status == 4 ? kAmber : kWhite;
        SdCabVs vs;
        vs.SetPosition(Place(12, 18, 10, 10));
        rec.Clear();
        vs.Update(1.0f, status);
        EXPECT_EQ(ArcColour(), arc);
        SdDeltaP dp;
        dp.SetPosition(Place(12, 18, 10, 10));
        rec.Clear();
        dp.Update(30000.0f, status);
        EXPECT_EQ(ArcColour(), arc);
    }
}

TEST_F(CabPressDialsTest, CabinAltitudeAboveTenThousandStopsTheNeedleNotTheValue)
{
    SdCAbAlt alt;
    alt.SetPosition(Place(12, 18, 10, 10));
    // 10000 ft converted to metres puts the needle at the end of its scale, and the angle is kept
    // for comparison.
    alt.Update(10000.0f / 3.28084f, 0);
    const double atMax = alt.GetDial().GetNeedleAngle();
    rec.Clear();
    alt.Update(5000.0f, 0); // 16404 ft
    EXPECT_DOUBLE_EQ(alt.GetDial().GetNeedleAngle(), atMax);
    // 5000 m times 3.28084 is 16404.2 ft. The number is not limited, and either neighbour is
    // accepted so that the test does not depend on the rounding.
    EXPECT_TRUE(HasText("16404") || HasText("16405")) << ::testing::PrintToString(Texts());
}

TEST_F(CabPressDialsTest, VerticalSpeedNeedleStopsAtTwoThousand)
{
    SdCabVs vs;
    vs.SetPosition(Place(12, 18, 10, 10));
    // 196.848 converts metres per second to feet per minute, so 2000 ft/min is about 10.16 m/s.
    // Both ends are measured first, as the stops may differ in more than sign.
    vs.Update(2000.0f / 196.848f, 0);
    const double up = vs.GetDial().GetNeedleAngle();
    vs.Update(-2000.0f / 196.848f, 0);
    const double down = vs.GetDial().GetNeedleAngle();
    rec.Clear();
    vs.Update(2500.0f / 196.848f, 0);
    // A tolerance, because the float division may put the reference a little short of 2000. For
    // the same reason 2499 is accepted as well as 2500.
    EXPECT_NEAR(vs.GetDial().GetNeedleAngle(), up, 1e-3);
    EXPECT_TRUE(HasText("2500") || HasText("2499")) << ::testing::PrintToString(Texts());
    rec.Clear();
    vs.Update(-2500.0f / 196.848f, 0);
    EXPECT_NEAR(vs.GetDial().GetNeedleAngle(), down, 1e-3);
    EXPECT_TRUE(HasText("-2500") || HasText("-2499")) << ::testing::PrintToString(Texts());
}

TEST_F(CabPressDialsTest, StatusSixAndCruiseFormDropTexts)
{
    SdCabVs vs;
    vs.SetPosition(Place(12, 18, 10, 10));
    rec.Clear();
    vs.Update(2.0f, 6);
    // 2 m/s would read about 394, and no such number appears under status 6. The two 2s are scale
    // figures, so what remains is the scale, the title and the unit.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"2", "2", "V/S", "FT/MN"}));
    EXPECT_EQ(SegmentsIn(kGreen).empty(), false);
    // The style is stored in the item and removes the title and unit as well, leaving the scale
    // figures.
    vs.SetCruiseStyle();
    rec.Clear();
    vs.Update(2.0f, 6);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"2", "2"}));
}

TEST_F(CabPressDialsTest, DeltaPShowsTenthsOfPsi)
{
    SdDeltaP dp;
    dp.SetPosition(Place(12, 18, 10, 10));
    rec.Clear();
    dp.Update(50000.0f, 0); // 7.25 psi
    // 50000 Pa is 7.25 psi. Whole part and tenths are separate texts, and the tenths are cut off
    // rather than rounded up to .3.
    EXPECT_TRUE(HasText("7") && HasText(".2")) << ::testing::PrintToString(Texts());
}

TEST_F(CabPressDialsTest, OutflowSideLabelAndStoredSide)
{
    // The label follows the value as passed in, where anything but 0 reads AFT, while the stored
    // side is limited to 0..1. So -3 shows AFT but is stored as 0.
    const struct {
        int side;
        const char* text;
        int stored;
    } cases[] = {{0, "FWD", 0}, {1, "AFT", 1}, {5, "AFT", 1}, {-3, "AFT", 0}};
    for (const auto& c : cases) {
        SdOutFlow valve;
        valve.SetPosition(Place(6, 6, 20, 20));
        valve.SetSide(c.side);
        EXPECT_STREQ(valve.GetSideText(), c.text);
        EXPECT_EQ(valve.GetSide(), c.stored);
    }
}

TEST_F(CabPressDialsTest, OutflowForms)
{
    const struct {
        int form; // 0 Update, 1 A320, 2 plain
        bool manual;
        bool showLabel;
        bool normal;
        std::vector<std::string> texts;
        // In the A320 form the two flags act separately: showLabel false drops FWD, and normal
        // false turns the needle amber. The plain form takes nothing but the position, so the
        // manual flag in the last row has no effect and MAN does not appear.
        COLORREF needle;
    } cases[] = {
        {0, true, true, true, {"FWD", "MAN"}, kGreen},
        {0, false, true, true, {"FWD"}, kGreen},
        {1, true, false, false, {"MAN"}, kAmber},
        {1, false, true, true, {"FWD"}, kGreen},
        {2, true, true, true, {"FWD"}, kGreen},
    };
    for (const auto& c : cases) {
        SdOutFlow valve;
        valve.SetPosition(Place(6, 6, 20, 20));
        valve.SetSide(0);
        rec.Clear();
        if (c.form == 0) {
            valve.Update(0.5, c.manual);
        } else if (c.form == 1) {
            valve.UpdateA320(0.5, c.manual, c.showLabel, c.normal);
        } else {
            valve.UpdatePlain(0.5);
        }
        // Compares the whole list, so an extra text fails too, and FWD must be drawn before MAN.
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_FALSE(SegmentsIn(c.needle).empty());
    }
}

} // namespace
