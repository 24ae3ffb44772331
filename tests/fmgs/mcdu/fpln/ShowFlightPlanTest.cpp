// The flight-plan lines: the F-PLN five-row layout and the DIR TO row range,
// the FROM, TO and ordinary lines by kind, their columns and leg labels.
#include "fmgs/mcdu/fpln/ShowFlightPlan.h"

#include "FplnFixture.h"
#include "foundation/TextFunctions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ShowFlightPlan : FplnFixture {
    CShowFlightPlan writer;
    CShowFlightPlan::RowSlots slots = {0, 1, 2, 3, 4, -1};

    void SetUp() override
    {
        FplnFixture::SetUp();
        ASSERT_TRUE(writer.Initialise({0, fmc.get(), route.get(), shm.get()}));
        fmc->pageIdOfSide[0] = 26;
        Build({{"AAAA", 45.0, 0.0}, {"BBBB", 46.0, 0.0}, {"CCCC", 47.0, 0.0}, {"DDDD", 47.0, 1.0}, {"EEEE", 47.0, 1.01}});
    }
};

TEST_F(ShowFlightPlan, InitialiseNamesTheMissingLink)
{
    struct Case {
        ShowFlightPlanLinks links;
        const char* error;
    };
    const Case cases[] = {
        {{0, fmc.get(), route.get(), nullptr}, "Shared Memory is NULL"},
        {{0, nullptr, route.get(), shm.get()}, "FMC Shared pointer NULL"},
        {{0, fmc.get(), nullptr, shm.get()}, "Route Manager ptr is NULL"},
    };
    for (const Case& c : cases) {
        CShowFlightPlan other;
        EXPECT_FALSE(other.Initialise(c.links));
        EXPECT_NE(std::string(other.GetErrorText()).find(c.error), std::string::npos) << c.error;
    }
}

TEST_F(ShowFlightPlan, TheFplnLayoutShowsFromToAndOrdinaryLinesWithTheirLegLabels)
{
    EditSlot(0, [](waypoint& r) { r.eta = 10 * 3600 + 5 * 60; });
    EditSlot(1, [](waypoint& r) { r.eta = 10 * 3600 + 42 * 60; });
    EditSlot(2, [](waypoint& r) {
        std::strncpy(r.airway, "UN872", sizeof r.airway);
        r.eta = 0;
    });
    writer.ShowPlan(slots, 0);

    EXPECT_EQ(Title().substr(9, 4), "AAAA");
    EXPECT_EQ(Label(0), "         TIME   SPD/ALT  ");
    EXPECT_EQ(Data(0).substr(0, 13), "AAAA    10:05");
    EXPECT_EQ(DataColours(0).substr(0, 4), "GGGG");
    EXPECT_EQ(Data(1).substr(0, 13), "BBBB    10:42");
    EXPECT_EQ(DataColours(1).substr(0, 4), "WWWW");  // the TO waypoint
    EXPECT_EQ(Data(2).substr(0, 13), "CCCC    -----");
    EXPECT_EQ(DataColours(2).substr(0, 4), "GGGG");
    // Each line's leg labels go on the label line below it, for the leg
    // it starts: B to C a degree of latitude north on UN872, the airway C
    // was reached by, C to D 41 NM east, D to E well under a mile.
    EXPECT_EQ(Label(2), "UN872   TRK000 60        ");
    EXPECT_EQ(Label(3), "        TRK090 41        ");
    EXPECT_EQ(Label(4), "        TRK089 ----      ");
    // A waypoint on row 4 leaves row 5's label line to the page.
    EXPECT_EQ(Data(4).substr(0, 4), "EEEE");
    EXPECT_EQ(Label(5), "                         ");
    EXPECT_EQ(fmc->fplnTopSlot, 0);
    EXPECT_TRUE(writer.IsFirstRowLinkEnabled());
    EXPECT_EQ(route->GetPlanCentreUniqueId(0), route->GetUniqueIdAtSlot(0));
}

// The label row under CCCC (row 2) describes the leg CCCC to DDDD: an airway
// or procedure is the one DDDD was reached by, a course text the one CCCC
// starts.
TEST_F(ShowFlightPlan, TheAirwayLabelNamesTheLegBelowWhichItStands)
{
    struct Case {
        const char* ownVia;   // CCCC's
        const char* nextVia;  // DDDD's
        const char* label2;   // under BBBB
        const char* label3;   // under CCCC
    };
    const Case cases[] = {
        {"UN871", "UM601", "UN871   TRK000 60        ", "UM601   TRK090 41        "},
        {"UN871", "", "UN871   TRK000 60        ", "        TRK090 41        "},
        {"", "MEN3N", "        TRK000 60        ", "MEN3N   TRK090 41        "},
        {"c090", "UM601", "        TRK000 60        ", "c090    TRK090 41        "},
        {"C137^", "", "        TRK000 60        ", "C137^   TRK090 41        "},
        {"DIRECT", "c270", "        TRK000 60        ", "DIRECT  TRK090 41        "},
        {"", "C101", "        TRK000 60        ", "C101    TRK090 41        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ownVia) + " " + c.nextVia);
        EditSlot(2, [&c](waypoint& r) { SafeStrCopy(r.airway, c.ownVia, sizeof r.airway); });
        EditSlot(3, [&c](waypoint& r) { SafeStrCopy(r.airway, c.nextVia, sizeof r.airway); });
        ClearScreen();
        writer.ShowPlan(slots, 0);
        EXPECT_EQ(Label(2), c.label2);
        EXPECT_EQ(Label(3), c.label3);
    }
}

TEST_F(ShowFlightPlan, TheFromIdentStaysOffTheTitleWhileARevisionIsPendingOrWithoutHeader)
{
    struct Case {
        const char* name;
        std::uint8_t offsetPending;
        std::uint8_t newDestinationPending;
        bool header;
        bool onTitle;
    };
    const Case cases[] = {
        {"plain", 0, 0, true, true},
        {"offset", 1, 0, true, false},
        {"new destination", 0, 1, true, false},
        {"no header", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScreen();
        fmc->offsetPending = c.offsetPending;
        fmc->newDestinationPending = c.newDestinationPending;
        writer.SetShowHeader(c.header);
        writer.ShowPlan(slots, 0);
        EXPECT_EQ(Title().substr(9, 4) == "AAAA", c.onTitle);
        EXPECT_EQ(Data(0).substr(0, 4), "AAAA");
    }
}

TEST_F(ShowFlightPlan, NoLineOnRowFourWritesRowFivesLabelLineOfTheFplnPage)
{
    // The list wrapped: the FROM and TO waypoints and an alternate-route
    // waypoint come round to row 4.
    // The airways that reach slots 1 and 3 label the legs of slots 0 and 2.
    EditSlot(1, [](waypoint& r) { std::strncpy(r.airway, "UN1", sizeof r.airway); });
    EditSlot(3, [](waypoint& r) {
        std::strncpy(r.airway, "UN2", sizeof r.airway);
        r.kind = ALTERNATE_ROUTE_WAYPOINT;
    });
    fmc->fmsInputs.phaseOfFlight = 1;
    for (int slot : {0, 1, 2, 3}) {
        SCOPED_TRACE(slot);
        ClearScreen();
        writer.ShowPlan(CShowFlightPlan::RowSlots{4, 4, 4, 4, slot, -1}, 0);
        EXPECT_NE(Data(4), std::string(25, ' '));
        EXPECT_EQ(Label(5), std::string(25, ' '));
    }
    // Without the header (the DIR TO layout) the row below takes them.
    writer.SetShowHeader(false);
    ClearScreen();
    writer.ShowPlanRows(CShowFlightPlan::RowSlots{4, 4, 4, 4, 2, -1}, 0, 3, 4);
    EXPECT_EQ(Label(5).substr(0, 3), "UN2");
}

TEST_F(ShowFlightPlan, OnTheDirToPageTheFirstRowStaysEmpty)
{
    fmc->pageIdOfSide[0] = 3;
    writer.ShowPlan(slots, 0);
    EXPECT_EQ(Data(0), std::string(25, ' ').replace(0, 25, std::string(25, ' ')));
    EXPECT_EQ(Data(1).substr(0, 4), "BBBB");
}

TEST_F(ShowFlightPlan, KindsChooseTheirLineText)
{
    struct Case {
        waypoint_type kind;
        const char* data;   // the first characters of row 2
        const char* colours;
    };
    const Case cases[] = {
        {DISC_WAYPOINT, "---F-PLN DISCONTINUITY--", "WWWWWWWWWWWWWWWWWWWWWWWW"},
        {END_OF_ROUTE_WAYPOINT, "---- END OF F-PLN ----", "WWWWWWWWWWWWWWWWWWWWWW"},
        {END_OF_ALTN_RTE_WPT, "-- END OF ALTN F-PLN --", "WWWWWWWWWWWWWWWWWWWWWWW"},
        {ALTERNATE_WAYPOINT, "CCCC", "CCCC"},
        {MAPP_FIX_WAYPOINT, "CCCC    HOLD", "CCCC....wwww"},
        {TEMPORAY_WAYPOINT, "CCCC", "MMMM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        ClearScreen();
        EditSlot(2, [&](waypoint& r) { r.kind = c.kind; });
        writer.ShowPlan(slots, 0);
        EXPECT_EQ(Data(2).substr(0, std::strlen(c.data)), c.data);
        EXPECT_EQ(DataColours(2).substr(0, std::strlen(c.colours)), c.colours);
    }
}

// The overfly mark stands in column 7, white and large, between the ident
// and the time, which begins in column 8; a V2 waypoint never shows one.
TEST_F(ShowFlightPlan, TheOverflyMarkStandsBetweenIdentAndTime)
{
    struct Case {
        const char* name;
        int slot;
        int row;
        waypoint_type kind;
        std::uint8_t overfly;
        const char* data;     // the first 13 characters of the row
        const char* colours;  // and their colour letters
    };
    const Case cases[] = {
        {"ordinary line", 2, 2, STANDARD_WAYPOINT, 1, "CCCC   ;10:30", "GGGG...Wggggg"},
        {"TO line", 1, 1, STANDARD_WAYPOINT, 1, "BBBB   ;10:30", "WWWW...Wwwwww"},
        {"no overfly", 2, 2, STANDARD_WAYPOINT, 0, "CCCC    10:30", "GGGG....ggggg"},
        {"V2 waypoint", 2, 2, V2_WAYPOINT, 1, "CCCC    10:30", "GGGG....ggggg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScreen();
        for (int slot : {1, 2})
            EditSlot(slot, [](waypoint& r) {
                r.kind = STANDARD_WAYPOINT;
                r.overfly = 0;
            });
        EditSlot(c.slot, [&c](waypoint& r) {
            r.kind = c.kind;
            r.overfly = c.overfly;
            r.eta = 10 * 3600 + 30 * 60;
        });
        writer.ShowPlan(slots, 0);
        EXPECT_EQ(Data(c.row).substr(0, 13), c.data);
        EXPECT_EQ(DataColours(c.row).substr(0, 13), c.colours);
    }
}

TEST_F(ShowFlightPlan, SpeedDittoAndShortLegs)
{
    for (int slot = 2; slot <= 4; ++slot)
        EditSlot(slot, [](waypoint& r) { r.targetSpeed = 128.6; });
    writer.ShowPlan(slots, 0);
    EXPECT_EQ(Data(3).substr(14, 4), " \" /");
    EXPECT_EQ(Data(4).substr(14, 4), " \" /");
    // The leg D to E is under one nautical mile.
    writer.ShowPlan(CShowFlightPlan::RowSlots{1, 2, 3, 4, -1, -1}, 0);
    EXPECT_EQ(Label(4).substr(15, 5), "---- ");
}

TEST_F(ShowFlightPlan, TheLegDistanceShowsWholeMilesAndDashesOnlyUnderOneMile)
{
    // E moved north of D by the leg's length; D's line labels the leg D to E.
    struct Case {
        double miles;
        const char* distance;  // columns 15..19 of the label line
    };
    const Case cases[] = {
        {0.5, "---- "},
        {1.5, "1    "},
        {2.5, "2    "},
        {12.5, "12   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miles);
        EditSlot(4, [&](waypoint& r) {
            r.latitude = 47.0 + c.miles * 1852.0 / 111195.0;
            r.longitude = 1.0;
        });
        route->UpdateAllWayPoints();
        ClearScreen();
        writer.ShowPlan(slots, 0);
        EXPECT_EQ(Data(3).substr(0, 4), "DDDD");
        EXPECT_EQ(Label(4).substr(15, 5), c.distance);
    }
}

TEST_F(ShowFlightPlan, AnRtaReplacesTheTimeAndASpeedConstraintTheSpeed)
{
    struct Case {
        const char* name;
        int eta;
        std::uint8_t entered;
        wpt_alt_constraint rtaKind;
        const char* time;  // columns 7..12
        char starColour;   // of column 7
    };
    const Case cases[] = {
        {"met", 10 * 3600, 0, AT_ALT, "*10:00", 'P'},
        {"missed", 11 * 3600, 0, AT_ALT, "*10:00", 'M'},
        {"at or before", 10 * 3600, 1, AT_ALT, "-10:00", 'p'},
        {"at or after", 10 * 3600, 1, BELOW_ALT, "+10:00", 'p'},
        {"exact", 10 * 3600, 1, NO_CSTR, " 10:00", 'p'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditSlot(2, [&](waypoint& r) {
            r.eta = c.eta;
            r.altitudeEntered = c.entered;
        });
        route->GetWayPoint(2)->SetRta(10 * 3600, c.rtaKind);
        writer.ShowPlan(slots, 0);
        EXPECT_EQ(Data(2).substr(7, 6), c.time);
        EXPECT_EQ(DataColours(2)[7], c.starColour);
    }

    EditSlot(3, [](waypoint& r) { r.constraint = NO_CSTR; });
    route->GetWayPoint(3)->SetSpdCstr(128.6);  // 250 kt
    writer.ShowPlan(slots, 0);
    EXPECT_EQ(Data(3).substr(13, 5), "*250/");
    EXPECT_EQ(DataColours(3)[13], 'p');
}

TEST_F(ShowFlightPlan, PageBShowsEfobAndWindWithDashesForATemporaryWaypoint)
{
    EditSlot(3, [](waypoint& r) { r.kind = TEMPORAY_WAYPOINT; });
    writer.ShowPlan(slots, 1);
    EXPECT_EQ(Label(0), "         EFOB   WIND     ");
    EXPECT_EQ(Data(3).substr(16, 7), "---/---");
    EXPECT_EQ(DataColours(3).substr(0, 4), "MMMM");
    EXPECT_EQ(Data(2).substr(16, 8), "180^/000");
}

TEST_F(ShowFlightPlan, TheRowRangeBlanksTheRowsAboveItsFirst)
{
    for (int row = 0; row < 6; ++row) {
        writer.SendFormattedLine(row, false, "XXXXXXXXXXXXXXXXXXXXXXXX", kMcduEntry);
        writer.SendFormattedLine(row, true, "XXXXXXXXXXXXXXXXXXXXXXXX", kMcduEntry);
    }
    writer.SetShowHeader(false);
    writer.ShowPlanRows(CShowFlightPlan::RowSlots{1, 2, 3, 1, 2, 3}, 0, 3, 5);
    const std::string blank(24, ' ');
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Data(row).substr(0, 24), blank) << row;
        EXPECT_EQ(Label(row).substr(0, 24), blank) << row;
    }
    EXPECT_EQ(Label(3).substr(0, 24), blank);
    EXPECT_EQ(Data(3).substr(0, 4), "BBBB");
    EXPECT_EQ(Data(4).substr(0, 4), "CCCC");
    EXPECT_EQ(Data(5).substr(0, 4), "DDDD");

    // A range outside the screen writes nothing.
    ClearScreen();
    writer.ShowPlanRows(slots, 0, 4, 6);
    writer.ShowPlanRows(slots, 0, 3, 2);
    EXPECT_EQ(Data(4), std::string(25, ' '));
}

TEST_F(ShowFlightPlan, AHoldShowsItsTurnAndItsExitPrompt)
{
    EditSlot(2, [](waypoint& r) {
        r.kind = HOLD_WAYPOINT;
        r.geometry.hold.turnLetter = 'R';
        r.geometry.hold.inboundCourse = 270.0f;
    });
    route->GetWayPoint(2)->SetHoldState(2);
    writer.ShowPlan(slots, 0);
    EXPECT_EQ(Data(2).substr(0, 12), "CCCC R   SPD");
    EXPECT_EQ(Data(2).substr(19, 5), "EXIT*");
    EXPECT_EQ(Label(3).substr(8, 6), "CRS270");
    EXPECT_EQ(Label(3).substr(15, 5), "     ");  // no distance on a hold
}

}  // namespace
