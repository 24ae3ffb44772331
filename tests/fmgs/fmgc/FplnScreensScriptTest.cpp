// The flight-plan pages of one MCDU driven through the whole FMGC model the
// way the crew uses them: the plan built on INIT A, listed and revised on
// F-PLN, DUPLICATE NAMES, LAT REV, HOLD and DIR TO. Each screen is compared
// with its golden text in data/ (characters and colour letters); a missing
// golden is written when OSTREL_WRITE_GOLDEN is set.
#include "McduScriptFixture.h"

#include "fmgs/mcdu/base/McduPageIds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// From the build's own definition: a source path may be relative to the build folder.
fs::path GoldenFolder()
{
    return fs::path(OSTREL_TEST_DATA);
}

struct FplnScreensScript : McduPlanScript {
    void ExpectScreen(const std::string& name)
    {
        const std::string screen = h.Dump(0);
        const fs::path path = GoldenFolder() / (name + ".txt");
        if (!fs::exists(path)) {
            if (std::getenv("OSTREL_WRITE_GOLDEN") == nullptr) {
                ADD_FAILURE() << "no golden screen " << path << " (set OSTREL_WRITE_GOLDEN=1 to write it)\n" << screen;
                return;
            }
            std::ofstream(path) << screen;
            return;
        }
        std::ifstream in(path);
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(screen, golden.str()) << "screen " << name;
    }
};

TEST_F(FplnScreensScript, CityPairPlanIsListedScrolledAndRevised)
{
    Press("INIT");
    Enter("LFBD/LFBI", "R1");
    EXPECT_EQ(Page(), McduPageId::kRouteSelection);

    Press("F-PLN", 20);
    EXPECT_EQ(Page(), McduPageId::kFlightPlan);
    ExpectScreen("fpln-01-city-pair");

    // Fewer than 5 waypoints: the list stops with the last one on top.
    for (int i = 0; i < 4; ++i)
        Press("SLEW-FORWARD");
    ExpectScreen("fpln-02-scrolled-to-last");
    for (int i = 0; i < 4; ++i)
        Press("SLEW-BACK");

    Enter("ALPHA", "L2");
    h.Step(20);
    ExpectScreen("fpln-03-alpha-at-2l");

    // TRI names three stations: nearest first.
    Enter("TRI", "L4");
    ExpectScreen("fpln-04-duplicate-names");
    Press("L1", 20);
    ExpectScreen("fpln-05-nearest-tri-inserted");

    // NEXT WPT after ALPHA makes a temporary plan; INSERT keeps it.
    Press("L2");
    ExpectScreen("fpln-06-lat-rev-alpha");
    Enter("ONE", "R3");
    h.Step(60);  // the route manager makes the plan temporary on its own frames
    EXPECT_EQ(Page(), McduPageId::kFlightPlan);
    ExpectScreen("fpln-07-next-wpt-tempy");
    Press("R6", 20);
    ExpectScreen("fpln-08-next-wpt-inserted");

    // Five waypoints or more: the list wraps after the last one.
    for (int i = 0; i < 5; ++i)
        Press("SLEW-FORWARD");
    ExpectScreen("fpln-09-scrolled-past-end");
}

TEST_F(FplnScreensScript, HoldShorterThanAMinuteIsRefused)
{
    BuildPlan();
    Press("L2");  // LAT REV at ALPHA
    Press("L3");  // <HOLD
    Enter("0.4", "L3");
    ExpectScreen("hold-01-too-short");
}

TEST_F(FplnScreensScript, DirToRadialInPutsTheInboundPointBeforeTheWaypoint)
{
    BuildPlan();
    Enter("ONE", "L4");
    h.Step(20);
    // Airborne south-west of ALPHA, flying north: the track meets the
    // inbound course west of ALPHA and the plan joins ALPHA through it.
    Airborne(0);
    h.SetInput("present-latitude", 45.0);
    h.SetInput("present-longitude", 0.0);
    Press("DIR");
    Press("L2");  // ALPHA, the TO waypoint
    ExpectScreen("dir-01-alpha-chosen");
    Enter("090", "R1");
    h.Step(20);
    EXPECT_EQ(Page(), McduPageId::kFlightPlan);
    ExpectScreen("dir-02-radial-in-090");
}

// A step is a whole 1000 ft away from the cruise level: FL355 from FL350 is
// refused. The plan has no predictions (no weights entered), so VERT REV
// shows no constraint lines.
TEST_F(FplnScreensScript, StepAltsRefusesAHalfStepFromTheCruiseLevel)
{
    Press("INIT");
    Enter("FL350", "L6");
    Enter("LFBD/LFBI", "R1");
    Press("F-PLN", 20);
    Enter("ALPHA", "L2");
    h.Step(20);
    Press("R2");
    ExpectScreen("vert-rev-01-alpha");
    Press("R5");
    Enter("FL355", "R1");
    ExpectScreen("step-alts-01-fl355-not-allowed");
}

}  // namespace

// The AIRPORT key shows F-PLN from the alternate (none here: the list stays
// where it was), then from the destination, then from the origin again.
TEST_F(FplnScreensScript, AirportKeyShowsFlightPlanFromTheNextAirport)
{
    BuildPlan();
    const char* const firstLines[] = {"LFBD", "LFBI", "LFBD"};
    for (const char* first : firstLines) {
        Press("AIRPORT", 4);
        EXPECT_EQ(Page(), McduPageId::kFlightPlan) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0).find(first), 0u) << first << "\n" << h.Dump(0);
    }
}

// SEC INDEX (the SEC F-PLN key): COPY ACTIVE makes the secondary plan a copy
// of the active one, which SEC F-PLN then lists.
TEST_F(FplnScreensScript, SecIndexCopiesTheActivePlanIntoTheSecondary)
{
    BuildPlan();
    Press("SEC-F-PLN");
    ASSERT_EQ(Page(), McduPageId::kSecIndex) << h.Dump(0);
    Press("L1", 20);
    Press("L2", 4);
    EXPECT_EQ(Page(), McduPageId::kSecFlightPlan) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "LFBD") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 5), "ALPHA") << h.Dump(0);
}
