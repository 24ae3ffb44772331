/*
 * Checks one hydraulic system column: reservoir level, pump box, valve and the optional electric
 * pump and RAT. SetUp fills a record in which everything is normal; a test then changes the few
 * fields it is about, passes the record to Update or UpdateA320 and looks for lines, texts and
 * shapes. Positions are mostly asked from the item itself through its getters, so the tests fix
 * the relation between parts more than the absolute layout.
 */
#include "ecam/items/HydSysLine.h"

#include "EcamItemTestSupport.h"

namespace {

class HydSysLineTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        hyd.SetPosition(Place(20, 50, 10, 10)); // box (80, 80)-(240, 480)
        rec.Clear();
        // These flags mean "normal" when set, so a record left at zero would describe a column
        // full of failures. Each test starts from this state, because googletest builds a new
        // fixture for it.
        all.pressureNormal = 1;
        all.enginePumpOn = 1;
        all.fireValveOpen = 1;
        all.reservoirAirNormal = 1;
        all.reservoirLineNormal = 1;
        all.pumpToValveLineNormal = 1;
        all.supplyLineNormal = 1;
        all.upperLineNormal = 1;
        all.level = 50.0f;
    }
    HydSysLine hyd;
    HydSystemRecord all;
};

TEST_F(HydSysLineTest, LevelLineSitsTwoPixelsAboveItsMark)
{
    // The travel of the level line: level 100 reaches the top of the green band, level 0 the
    // bottom of the box. If r were 100, levels 0, 50 and 100 would give y 478, 428 and 378.
    const int r = 480 - hyd.GetGreenBand().top;
    const int levelX = hyd.GetCentreX() - 160 * 15 / 100;
    const std::pair<float, int> cases[] = {{0.0f, 480 - 2}, {100.0f, 480 - r - 2}, {50.0f, 480 - r / 2 - 2}};
    for (const auto& [level, y] : cases) {
        rec.Clear();
        all.level = level;
        hyd.Update(all);
        EXPECT_TRUE(HasSegment({levelX, y}, {hyd.GetCentreX(), y}, kGreen)) << level;
    }
}

TEST_F(HydSysLineTest, LevelStatusGivesColour)
{
    // The same 15 % of the 160 pixel width as in the test above. The line looked for here is the
    // one at the bottom, y 480, whose colour does not depend on the level value.
    const int levelX = hyd.GetCentreX() - 24;
    const struct {
        int status;
        unsigned char lineNormal;
        COLORREF colour;
    } cases[] = {{0, 1, kGreen}, {0, 0, kAmber}, {4, 1, kAmber}, {6, 1, kAmber}, {5, 1, kRed}, {2, 1, kAmber}};
    // Status 0 leaves the colour to the line flag, green or amber. Status 5 gives red, and 2, 4
    // and 6 give amber even with a normal line.
    for (const auto& c : cases) {
        rec.Clear();
        all.levelStatus = c.status;
        all.reservoirLineNormal = c.lineNormal;
        hyd.Update(all);
        EXPECT_TRUE(HasSegment({levelX, 480}, {hyd.GetCentreX(), 480}, c.colour)) << c.status;
        EXPECT_TRUE(TextsOf("XX").empty());
    }
    rec.Clear();
    // The last row left the line flag at 1, so the missing green line below is due to status 1
    // alone.
    all.levelStatus = 1;
    hyd.Update(all);
    ASSERT_EQ(TextsOf("XX").size(), 1u);
    EXPECT_EQ(TextsOf("XX")[0]->textColour, kAmber);
    EXPECT_FALSE(HasSegment({levelX, 480}, {hyd.GetCentreX(), 480}, kGreen));
}

TEST_F(HydSysLineTest, ReservoirTexts)
{
    const struct {
        unsigned char air;
        unsigned char overheat;
        bool loAir;
        // Low air wins over overheat: with both present "LO AIR" and "PRESS" appear and "OVHT"
        // does not.
        bool ovht;
    } cases[] = {{0, 0, true, false}, {0, 1, true, false}, {1, 1, false, true}, {1, 0, false, false}};
    for (const auto& c : cases) {
        rec.Clear();
        all.reservoirAirNormal = c.air;
        all.reservoirOverheat = c.overheat;
        hyd.Update(all);
        EXPECT_EQ(TextsOf("LO AIR").size(), c.loAir ? 1u : 0u);
        EXPECT_EQ(TextsOf("PRESS").size(), c.loAir ? 1u : 0u);
        EXPECT_EQ(TextsOf("OVHT").size(), c.ovht ? 1u : 0u);
    }
}

TEST_F(HydSysLineTest, ExtraLineReplacesTheReservoir)
{
    hyd.ShowExtraLine();
    // Both settings would put texts beside a reservoir, "LO AIR" and "XX", so an empty text list
    // shows that the reservoir is left out.
    all.reservoirAirNormal = 0;
    all.levelStatus = 1;
    hyd.Update(all);
    EXPECT_TRUE(TextsOut().empty());
    EXPECT_TRUE(SegmentsIn(kGreen).size() > 0);
    // The line from the valve down to the bottom of the box must be gone, although other green
    // lines are still drawn.
    EXPECT_FALSE(HasSegment({hyd.GetCentreX(), hyd.GetValve().GetBoundingRect().bottom}, {hyd.GetCentreX(), 480},
                            kGreen));
}

TEST_F(HydSysLineTest, PumpBoxStates)
{
    const DisplayRect box = hyd.GetPumpBox().GetFrame();
    const int cx = hyd.GetCentreX();
    const int cy = box.top + (box.bottom - box.top) / 2;
    const struct {
        unsigned char on;
        unsigned char low;
        bool lo;
        bool vertical;
        bool horizontal;
    } cases[] = {{1, 1, true, false, false}, {1, 0, false, true, false}, {0, 1, false, false, true},
                 {0, 0, false, false, true}};
    for (const auto& c : cases) {
        rec.Clear();
        all.enginePumpOn = c.on;
        all.enginePumpLowPressure = c.low;
        hyd.Update(all);
        EXPECT_EQ(TextsOf("LO").size(), c.lo ? 1u : 0u);
        EXPECT_EQ(HasSegment({cx, box.top}, {cx, box.bottom}, kGreen), c.vertical);
        EXPECT_EQ(HasSegment({box.left + 5, cy}, {box.right - 5, cy}, kAmber), c.horizontal);
    }
}

TEST_F(HydSysLineTest, A320FormWithoutValveDrawsTheValveLine)
{
    const DisplayRect v = hyd.GetValve().GetBoundingRect();
    // Pressure that is not normal turns the line amber, which also tells it from the green parts.
    all.pressureNormal = 0;
    hyd.UpdateA320(all, false);
    const int cx = hyd.GetCentreX();
    // Without a valve a straight line bridges the whole valve box, so the column has no gap. With
    // one, arcs appear instead of none.
    EXPECT_TRUE(HasSegment({cx, v.top}, {cx, v.bottom}, kAmber));
    EXPECT_TRUE(rec.Of(DcOp::Arc).empty());
    rec.Clear();
    hyd.UpdateA320(all, true);
    EXPECT_FALSE(rec.Of(DcOp::Arc).empty());
}

TEST_F(HydSysLineTest, ElecPumpAndRatOptions)
{
    hyd.ShowElecPump().ShowRat();
    // The text starts 40 pixels to the left of the box, so the item draws outside its own
    // rectangle.
    EXPECT_EQ(hyd.GetTextPoint(HydSysLine::kElecText).x, 80 - 40);
    const struct {
        unsigned char available;
        unsigned char running;
        COLORREF text;
    } cases[] = {{1, 1, kWhite}, {1, 0, kWhite}, {0, 1, kAmber}};
    for (const auto& c : cases) {
        rec.Clear();
        all.elecPumpAvailable = c.available;
        all.elecPumpRunning = c.running;
        hyd.Update(all);
        ASSERT_EQ(TextsOf("ELEC").size(), 1u);
        EXPECT_EQ(TextsOf("ELEC")[0]->textColour, c.text);
        EXPECT_EQ(TextsOf("RAT")[0]->textColour, kWhite);
        EXPECT_EQ(rec.Of(DcOp::Polygon).size(), c.running ? 1u : 0u);
    }
}

} // namespace
