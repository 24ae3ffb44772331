/*
 * Checks a report page by writing known values into the shared page block and the flight plan,
 * running one frame and comparing screen rows and colours as text. The last overflown waypoint is
 * read from the block, while the TO, NEXT and T/D rows depend on the route, so a test prepares one
 * or both before it calls Show. Show blanks the screen before the update, so what a test reads was
 * drawn by that one frame and not left over from an earlier one. The page must be initialised on
 * the block and given the route and the manager before the first frame.
 */
#include "fmgs/mcdu/pages/ReportPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "foundation/Units.h"
#include "fmgs/mcdu/pages/PerfPageFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kReport;

struct ReportPageTest : PerfPageFixture {
    CReportPage report;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(report.Initialise(shm.get(), Links()));
        report.SetPlanManagers(route.get(), manager.get());
    }
    int Show(int key = kNoKey)
    {
        BlankScreen();
        return report.Update(key, "", kId);
    }
    // The last waypoint overflown as the route manager records it.
    void Overflown(const char* ident, double altitudeFt, double sat, double windDirection, double windKt, double fobKg)
    {
        // A count of 1 marks that a waypoint has been sequenced; the test that never calls this
        // helper sees the overhead row blank.
        page->sequencedCount = 1;
        std::strncpy(page->lastSequencedRecord.ident, ident, sizeof page->lastSequencedRecord.ident);
        // Five bytes, so the terminator is copied along with the four digits.
        std::memcpy(page->lastSequencedTime, "0915", 5);
        // The record holds metres and metres per second, while the arguments are in feet and
        // knots: 31000 ft is stored as about 9449 m, and the page has to convert it back to show
        // 31000.
        page->lastSequencedAltitudeActual = altitudeFt / kFeetPerMetre;
        page->lastSequencedTemperature = sat;
        page->lastSequencedValueB = windDirection;
        page->lastSequencedValueC = windKt / kKnotsPerMetrePerSecond;
        page->lastSequencedFob = fobKg;
    }
    // A T/D in the plan before DELTA at FL370.
    void AddTopOfDescent()
    {
        // The point goes in as a standard waypoint and gets its T/D kind afterwards through
        // GetData and SetData. The insertion takes the slot DELTA holds at that moment, which puts
        // the new point before it.
        waypoint r{};
        r.kind = STANDARD_WAYPOINT;
        r.constraint = NO_CSTR;
        std::strncpy(r.ident, "(T/D)", sizeof r.ident - 1);
        r.latitude = 50.5;
        r.longitude = 6.0;
        ASSERT_GT(route->InsertWayPoint(r, SlotOf("DELTA")), 0);
        CWayPoint* w = Named("(T/D)");
        ASSERT_NE(w, nullptr);
        waypoint data{};
        ASSERT_TRUE(w->GetData(data));
        data.kind = TOD_WAYPOINT;
        w->SetData(data);
        // The level is set in metres, about 11278 m for 37000 ft, and must read FL370 on the page.
        w->SetLevelAlt(37000.0 / kFeetPerMetre);
    }
};

TEST_F(ReportPageTest, BeforeTheFirstSequencingOnlyTheFrameAndThePlanShow)
{
    Show();
    EXPECT_EQ(Title(), "          ----           ");
    EXPECT_EQ(Label(0), " OVHD        UTC   ALT   ");
    EXPECT_EQ(Data(0), "                         ");
    EXPECT_EQ(Label(1), "  TO                     ");
    EXPECT_EQ(Data(1).substr(0, 12), "ALPHA       ");
    EXPECT_EQ(Label(2), "  NEXT                   ");
    EXPECT_EQ(Data(2).substr(0, 12), "BRAVO       ");
    EXPECT_EQ(Label(3), "  SAT    WIND       FOB  ");
    // The slash between wind direction and speed belongs to the frame, so it shows even though no
    // value has been recorded.
    EXPECT_EQ(Data(3), "           /             ");
    EXPECT_EQ(Label(4), "                         ");
    EXPECT_EQ(Label(5), "DEST    TIME  DIST  EFOB ");  // the destination line's own header
}

TEST_F(ReportPageTest, TitleIsTheFlightNumber)
{
    page->flightNumberEntry.valid = 1;
    std::strncpy(page->flightNumberEntry.text, "QN123", sizeof page->flightNumberEntry.text);
    Show();
    EXPECT_EQ(Title(), "          QN123          ");
}

TEST_F(ReportPageTest, OverheadLineAndAirData)
{
    struct Case {
        double windDirection;
        const char* row3;
    };
    // The stored wind direction is the reciprocal of the one shown.
    const Case cases[] = {
        {90.0, " -45    270/ 35     72.5"},
        {200.0, " -45     20/ 35     72.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windDirection);
        Overflown("ALPHA", 31000.0, -45.0, c.windDirection, 35.9, 72500.0);
        Show();
        EXPECT_EQ(Data(0), "ALPHA       0915  31000  ");
        EXPECT_EQ(DataColours(0).substr(0, 5), "GGGGG");
        // The expected text covers 24 columns and the row has 25, hence the added blank.
        EXPECT_EQ(Data(3), std::string(c.row3) + " ");
    }
}

TEST_F(ReportPageTest, FuelOnBoardShowsWhateverItsSize)
{
    const struct {
        double kg;
        const char* text;
    } cases[] = {{9500.0, " 9.5"}, {72500.0, "72.5"}, {123400.0, "123.4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kg);
        Overflown("ALPHA", 31000.0, -45.0, 90.0, 35.9, c.kg);
        Show();
        const std::string text = c.text;
        // The fuel figure is right-aligned and ends at column 23. The four-character texts
        // therefore start at column 20 and "123.4" at column 19, so a third digit before the point
        // grows to the left.
        EXPECT_EQ(Data(3).substr(24 - text.size(), text.size()), text);
    }
}

TEST_F(ReportPageTest, TopOfDescentOnlyInCruise)
{
    AddTopOfDescent();
    const struct {
        int phase;
        bool shown;
    } cases[] = {{3, false}, {4, true}, {5, false}};
    // Phase 4 is tried between its two neighbours, so a condition that is too wide on either side
    // fails here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        SetPhase(c.phase);
        Show();
        if (!c.shown) {
            EXPECT_EQ(Label(4), "                         ");
            EXPECT_EQ(Data(4), "                         ");
            continue;
        }
        EXPECT_EQ(Label(4), "T/D    UTC  DIST         ");
        EXPECT_EQ(LabelColours(4).substr(0, 16), "cccccccccccccccc");
        EXPECT_EQ(Data(4).substr(0, 5), "FL370");
        char distance[8] = {};
        // The expected distance is computed from the route itself, in metres turned into nautical
        // miles, and formatted to five columns, so the test does not depend on the exact geometry
        // of the plan.
        std::snprintf(distance, sizeof distance, "%5.0f", route->GetDistanceToTopOfDescent() * kMetresToNm);
        EXPECT_EQ(Data(4).substr(11, 5), distance);
    }
}

TEST_F(ReportPageTest, ShortPlansLeaveTheMissingLinesBlank)
{
    // Each waypoint is looked up by ident just before it is deleted, because deletion works on
    // unique ids. Two waypoints remain, with ALPHA as the TO waypoint and nothing left for NEXT.
    for (const char* ident : {"CHARL", "DELTA", "BRAVO"})
        route->DeleteThisWayPoint(Named(ident)->GetUniqueId());
    route->DeleteThisWayPoint(Named("EDDF")->GetUniqueId());
    ASSERT_EQ(route->GetWayPointCount(), 2);
    Show();
    EXPECT_EQ(Data(1).substr(0, 12), "ALPHA       ");
    EXPECT_EQ(Data(2), "                         ");
}

TEST_F(ReportPageTest, NoKeyLeavesThePageOrChangesIt)
{
    Overflown("ALPHA", 31000.0, -45.0, 90.0, 35.9, 72500.0);
    Show();
    const std::string before = Screen();
    // The loop relies on the key codes from kL1 to kNextPage being consecutive. The frame without
    // a key before each press counts as a release, so a press is not mistaken for the previous key
    // still being held.
    for (int key = kL1; key <= kNextPage; ++key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Show(kNoKey), kId);
        EXPECT_EQ(Show(key), kId);
        EXPECT_EQ(Screen(), before);
    }
}

}  // namespace
