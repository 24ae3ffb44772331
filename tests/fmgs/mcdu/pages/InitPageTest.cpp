// INIT A: the city pair and the plan it builds, the company-route load, the
// entries of the page, the ALIGN IRS offer and its position slew, and the
// frozen page in flight.
#include "fmgs/mcdu/pages/InitPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "fmgs/route/CWayPoint.h"
#include "fmgs/mcdu/fpln/PlanLinksFixture.h"
#include "fmgs/mcdu/fpln/NavDatabases.h"
#include "navdb/CRunwayManager.h"
#include "shm/FmsInputBlock.h"
#include "shm/GenericSimLayout.h"
#include "support/McduScreenDump.h"
#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace McduKey;

// The cruise altitude in the record is in metres, so a level in feet is multiplied by this.
constexpr double kFoot = kMetresPerDisplayFoot;
// Byte offsets into the raw shared block, added up from the start of the input block, the sensor
// record in it and the flag in that record. The tests set the first receiver in one place and the
// third in another, so the offer must not hang on a single one.
constexpr std::size_t kFirstIrsAligning =
    kGsFmsInputBlock + offsetof(FmsInputRecord, sensorRecord0) + offsetof(FmsIrsRecord, aligning);
constexpr std::size_t kThirdIrsAligning =
    kGsFmsInputBlock + offsetof(FmsInputRecord, sensorRecord2) + offsetof(FmsIrsRecord, aligning);

// Both pages work on the same shared block and route. A test presses a key with some scratchpad
// text, then checks the page id returned, the waypoints now in the route, the record fields and
// the drawn lines. The phase is set to 1 because the page takes no entries in flight.
class InitPageTest : public PlanLinksFixture {
protected:
    CInitPage init;
    CInitPage secInit;

    void SetUp() override
    {
        // A fatal assertion in a called function ends just that function, so each step is wrapped
        // to stop the set-up here. The records and the navigation data must be in place before the
        // managers are linked and the pages initialised on them.
        ASSERT_NO_FATAL_FAILURE(StartRecords());
        ASSERT_NO_FATAL_FAILURE(ReadSampleDatabases(*route));
        LinkManagers();
        ASSERT_TRUE(init.Initialise(shm.get(), Links(false)));
        ASSERT_TRUE(secInit.Initialise(shm.get(), Links(true)));
        init.SetRouteManager(route.get());
        secInit.SetRouteManager(route.get());
        page->fmsInputs.phaseOfFlight = 1;
        CMcduBasePage::SetPreviousPage(McduPageId::kInitA);
    }

    // Runs two updates: one with no key, then one with the key. The first is the release the page
    // waits for, without which a key pressed twice running would be taken once. The result is the
    // page id from the second update.
    int Press(int key, const char* text, CInitPage* p = nullptr, int id = McduPageId::kInitA)
    {
        CInitPage& target = p != nullptr ? *p : init;
        target.Update(kNoKey, text, id);
        return target.Update(key, text, id);
    }
    int Frame(CInitPage* p = nullptr, int id = McduPageId::kInitA)
    {
        return (p != nullptr ? *p : init).Update(kNoKey, "", id);
    }

    // Flattens the route to text so that a whole plan can be compared at once: "---" stands for a
    // discontinuity and "END" for the end of the route, whatever names those waypoints hold.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            names.push_back(route->GetWayPoint(s)->GetType() == DISC_WAYPOINT ? "---"
                            : route->GetWayPoint(s)->GetType() == END_OF_ROUTE_WAYPOINT
                                ? "END"
                                : route->GetWayPoint(s)->GetName());
        return names;
    }

    std::string Data(int row) const { return mcdu_dump::DataLine(shm.get(), 0, row); }
    std::string Label(int row) const { return mcdu_dump::LabelLine(shm.get(), 0, row); }
    std::string DataColours(int row) const { return mcdu_dump::LineColours(shm.get(), 0, McduDataLineOffset(row)); }
    std::string Title() const { return mcdu_dump::TitleLine(shm.get(), 0); }
    // The refusal flag is looked at before the pending text, so it wins if both are set. The
    // length is bounded by the array because a message that fills it may have no terminator.
    std::string Posted() const
    {
        const auto& typeOne = page->typeOneMessage[0];
        if (typeOne.notAllowed != 0)
            return "NOT ALLOWED";
        if (typeOne.textPending != 0)
            return std::string(typeOne.text, strnlen(typeOne.text, sizeof typeOne.text));
        return "";
    }
    // Sets up what the offer needs beyond the phase: one receiver aligning and a valid position.
    // It also puts the position back to 43.5 and 1.25, which undoes any earlier slew.
    void OfferAlignIrs()
    {
        shm->raw[kThirdIrsAligning] = 1;
        page->initLatitude = {1, 0, 43.5};
        page->initLongitude = {1, 0, 1.25};
    }
};

// The pair alone gives origin, discontinuity, destination and end of route, and requests a reset
// of the other pages' data on both entries of the request array. The secondary page leads to its
// own route selection.
TEST_F(InitPageTest, ACityPairOnAnEmptyPageBuildsTheBarePlanAndOpensRouteSelection)
{
    EXPECT_EQ(Press(kR1, "LFBO/LFMN"), McduPageId::kRouteSelection);
    EXPECT_EQ(Names(), (std::vector<std::string>{"LFBO", "---", "LFMN", "END"}));
    EXPECT_TRUE(route->IsOriginEntered());
    EXPECT_EQ(page->cityPairPending[0] + page->cityPairPending[1], 0);
    EXPECT_EQ(page->resetAllPagesRequest[0][0], 1);
    EXPECT_EQ(page->resetAllPagesRequest[1][0], 1);
    EXPECT_EQ(page->fromToEntry.valid, 1);
    Frame();
    EXPECT_EQ(Data(0).substr(15, 9), "LFBO/LFMN");
    EXPECT_EQ(Data(0).substr(0, 12), std::string(12, ' '));  // no CO RTE line beside a bare city pair
    // No latitude was entered: this value came in with the city pair.
    EXPECT_NEAR(page->initLatitude.value, 43.6350, 1e-9);

    EXPECT_EQ(Press(kR1, "LFBO/LFMN", &secInit, McduPageId::kSecInitA), McduPageId::kSecRouteSelection);
}

// The unique id of the origin tells a kept waypoint from one rebuilt under the same name, which
// the list of names could not.
TEST_F(InitPageTest, TheSamePairKeepsThePlanAndANewDestinationRebuildsIt)
{
    Press(kR1, "LFBO/LFMN");
    // The first entry has already raised both requests, so they are lowered here to show whether
    // the next entry raises them again.
    page->resetAllPagesRequest[0][0] = 0;
    page->resetAllPagesRequest[1][0] = 0;
    const int origin = route->GetWayPoint(0)->GetUniqueId();

    EXPECT_EQ(Press(kR1, "LFBO/LFMN"), McduPageId::kRouteSelection);
    EXPECT_EQ(route->GetWayPoint(0)->GetUniqueId(), origin);
    EXPECT_EQ(page->resetAllPagesRequest[0][0] + page->resetAllPagesRequest[1][0], 0);

    EXPECT_EQ(Press(kR1, "LFBO/LFKJ"), McduPageId::kRouteSelection);
    EXPECT_EQ(Names(), (std::vector<std::string>{"LFBO", "---", "LFKJ", "END"}));
    EXPECT_EQ(page->resetAllPagesRequest[0][0], 1);
    EXPECT_EQ(page->resetAllPagesRequest[1][0], 1);
}

// The unknown airport is tried in both places, and the message must name it either way. The old
// message is cleared first so that the second case cannot pass on the first one's text.
TEST_F(InitPageTest, AnUnknownAirportInvalidatesThePairAndBuildsNothing)
{
    for (const char* pair : {"ZZZZ/LFMN", "LFBO/ZZZZ"}) {
        SCOPED_TRACE(pair);
        page->typeOneMessage[0] = {};
        EXPECT_EQ(Press(kR1, pair), McduPageId::kInitA);
        EXPECT_EQ(page->fromToEntry.valid, 0);
        EXPECT_EQ(Posted(), "ZZZZ NOT IN DATA BASE");
        EXPECT_EQ(Reason(), "Airport is not in our Airport Data Base");
        EXPECT_EQ(route->GetNumberOfWayPoints(), 0);
    }
}

// The texts and values are filled in for every case and just the valid marks differ, so the rows
// show that the marks decide. The cruise temperature is marked valid throughout but stays hidden
// until there is a cruise level.
TEST_F(InitPageTest, RowsOfTheActiveAndTheSecondaryPage)
{
    struct Case {
        const char* name;
        bool secondary;
        bool pair, coRoute, flight, costIndex, cruise;
        const char* row0;
        const char* row2;
        const char* row4;
        const char* row5;
    };
    const Case cases[] = {
        {"empty active", false, false, false, false, false, false, "@@@@@@@@@@@@   @@@@/@@@@ ", "@@@@@@@@                 ",
         "@@@                WIND> ", "-----              36089 "},
        {"empty secondary", true, false, false, false, false, false, "[        ]     [  ]/[  ] ", "[  ]                     ",
         "@@@                WIND> ", "-----              36089 "},
        {"pair without company route", false, true, false, false, false, false, "               LFBO/LFMN ",
         "@@@@@@@@                 ", "@@@                WIND> ", "-----              36089 "},
        {"pair and company route", false, true, true, true, true, true, "RTE1           LFBO/LFMN ",
         "AF770                    ", " 40                WIND> ", "FL350 /-50         36089 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the screen along with the inputs, so no row can match on text drawn by the case
        // before.
        std::memset(shm.get(), 0, sizeof *shm);
        page->fromToEntry = {static_cast<std::uint8_t>(c.pair), 0, "LFBO/LFMN"};
        page->companyRouteEntry = {static_cast<std::uint8_t>(c.coRoute), 0, "RTE1"};
        page->flightNumberEntry = {static_cast<std::uint8_t>(c.flight), 0, "AF770"};
        page->costIndexEntered = c.costIndex ? 1 : 0;
        page->costIndex = 40;
        page->cruiseAltitudeEntered = c.cruise ? 1 : 0;
        std::strcpy(page->cruiseAltitudeText, "FL350");
        page->cruiseAltitude = 35000 * kFoot;
        page->cruiseTemperatureEntry = {1, 1, -50};
        // State 6 is the one a finished company-route load ends in, as the load test below shows;
        // the name and the last name agree, so there is nothing new to load.
        page->coRouteState = 6;
        std::memcpy(page->coRouteName, "RTE1", 5);
        std::memcpy(page->coRouteLastName, "RTE1", 5);
        CInitPage& p = c.secondary ? secInit : init;
        p.Update(kNoKey, "", c.secondary ? McduPageId::kSecInitA : McduPageId::kInitA);
        EXPECT_EQ(Data(0), c.row0);
        EXPECT_EQ(Data(2), c.row2);
        EXPECT_EQ(Data(4), c.row4);
        EXPECT_EQ(Data(5), c.row5);
        EXPECT_EQ(Title().find(c.secondary ? "SEC INIT" : "INIT"), c.secondary ? 8u : 10u);
    }
}

// The empty pair is drawn in one colour code on the active page, where it is required, and in
// another on the secondary page, where it may stay open.
TEST_F(InitPageTest, EntryColoursMarkWhatIsStillRequired)
{
    Frame();
    EXPECT_EQ(DataColours(0).substr(0, 12), std::string(12, 'M'));
    EXPECT_EQ(DataColours(4).substr(0, 3), "MMM");
    Frame(&secInit, McduPageId::kSecInitA);
    EXPECT_EQ(DataColours(0).substr(15, 9), std::string(9, 'C'));
}

// The longitude is valid from the start, yet both fields stay dashed until the latitude is valid
// too. Shown in degrees and minutes, 43.5 becomes 4330.0N and 1.25 becomes 00115.0E.
TEST_F(InitPageTest, LongitudeShowsOnlyWithAValidLatitude)
{
    page->initLatitude = {0, 0, 43.5};
    page->initLongitude = {1, 0, 1.25};
    Frame();
    EXPECT_EQ(Data(3), "--------       --------  ");
    page->initLatitude.valid = 1;
    Frame();
    EXPECT_EQ(Data(3), "4330.0N        00115.0E  ");
}

// 999 is still accepted and 1500 is not. A refused text must leave both the mark and the value at
// zero, so both are reset before each case.
TEST_F(InitPageTest, CostIndexOutsideItsRangeIsRefused)
{
    struct Case {
        const char* text;
        int entered;
        int value;
    };
    for (const Case& c : {Case{"85", 1, 85}, Case{"999", 1, 999}, Case{"1500", 0, 0}, Case{"ABC", 0, 0}}) {
        SCOPED_TRACE(c.text);
        page->costIndexEntered = 0;
        page->costIndex = 0;
        Press(kL5, c.text);
        EXPECT_EQ(page->costIndexEntered, c.entered);
        EXPECT_EQ(page->costIndex, c.value);
    }
}

// A default and an entered value differ in the colour code, small letters for the first and
// capitals for the second. The tropopause starts at the default of 36089 feet.
TEST_F(InitPageTest, CruiseLevelTemperatureAndTropopause)
{
    Frame();
    EXPECT_EQ(page->tropopauseEntry.value, 36089);
    EXPECT_EQ(DataColours(5).substr(18, 5), "ccccc");

    Press(kL6, "FL300");
    Frame();
    Frame();
    EXPECT_STREQ(page->cruiseAltitudeText, "FL300");
    // The standard atmosphere loses about 1.98 degrees per 1000 feet from 15 at sea level, so at
    // 30000 feet it is about -44.4.
    EXPECT_EQ(page->cruiseTemperatureEntry.value, -44);  // ISA at FL300, not entered
    EXPECT_EQ(Data(5).substr(0, 9), "FL300 /-4");
    EXPECT_EQ(DataColours(5).substr(6, 3), "ccc");

    Press(kL6, "FL350/-50");
    Frame();
    EXPECT_EQ(page->cruiseTemperatureEntry.value, -50);
    EXPECT_EQ(DataColours(5).substr(6, 4), "CCCC");

    Press(kR6, "39000");
    EXPECT_EQ(page->tropopauseEntry.value, 39000);
    Frame();
    EXPECT_EQ(Data(5).substr(18, 6), " 39000");
    EXPECT_EQ(DataColours(5).substr(19, 5), "CCCCC");
}

// Three outcomes of one key: refused without a city pair, refused with another message for an
// unknown airport, and accepted, which stores the identifier with a database index above zero and
// opens the alternate page.
TEST_F(InitPageTest, AlternateNeedsACityPairAndAKnownAirport)
{
    EXPECT_EQ(Press(kR2, "LFMN"), McduPageId::kInitA);
    EXPECT_EQ(Posted(), "NOT ALLOWED");

    page->fromToEntry = {1, 0, "LFBO/LFMN"};
    page->typeOneMessage[0] = {};
    EXPECT_EQ(Press(kR2, "QQQQ"), McduPageId::kInitA);
    EXPECT_EQ(Posted(), "NOT IN DATA BASE");

    EXPECT_EQ(Press(kR2, "LFMN"), McduPageId::kAlternate);
    EXPECT_STREQ(page->altnIdent, "LFMN");
    EXPECT_GT(page->altnAirportIndex, 0);
    EXPECT_EQ(Press(kR2, "LFMN", &secInit, McduPageId::kSecInitA), McduPageId::kSecAlternate);

    // The accepted identifier alone does not show on this page: the row reads NONE until the
    // restored identifier is filled, here with a different airport to tell the two apart.
    Frame();
    EXPECT_EQ(Data(1).substr(19, 4), "NONE");
    std::memcpy(page->alternateRestoredIdent, "LFML", 4);
    Frame();
    EXPECT_EQ(Data(1).substr(19, 4), "LFML");
}

TEST_F(InitPageTest, AlignIrsIsOfferedWhileAnIrsAlignsBeforeFlight)
{
    struct Case {
        const char* name;
        bool aligning, positioned, aligned;
        int phase;
        bool offered;
    };
    // The first case meets all the conditions, and each of the others breaks one of them, so a
    // failure points at the condition concerned.
    const Case cases[] = {
        {"offered", true, true, false, 1, true},
        {"no IRS aligning", false, true, false, 1, false},
        {"no position", true, false, false, 1, false},
        {"already aligned", true, true, true, 1, false},
        {"phase done", true, true, false, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(shm.get(), 0, sizeof *shm);
        page->alignIrsRequest = 0;
        shm->raw[kFirstIrsAligning] = c.aligning ? 1 : 0;
        page->initLatitude = {static_cast<std::uint8_t>(c.positioned), 0, 43.5};
        page->initLongitude = {static_cast<std::uint8_t>(c.positioned), 0, 1.25};
        page->irsAlignedFlag = c.aligned ? 1 : 0;
        page->fmsInputs.phaseOfFlight = c.phase;
        // The same press checks three things that must agree: the getter, the prompt on the screen
        // and the request, which may be raised only while the offer stands.
        Press(kR3, "");
        EXPECT_EQ(init.IsAlignIrsAvailable(), c.offered);
        EXPECT_EQ(Data(2).substr(14, 10), c.offered ? "ALIGN IRS>" : "          ");
        EXPECT_EQ(page->alignIrsRequest, c.offered ? 1 : 0);
    }
    // The secondary page never offers it.
    OfferAlignIrs();
    page->alignIrsRequest = 0;
    Press(kR3, "", &secInit, McduPageId::kSecInitA);
    EXPECT_EQ(page->alignIrsRequest, 0);
    EXPECT_FALSE(secInit.IsAlignIrsAvailable());
}

TEST_F(InitPageTest, SlewKeysMoveThePositionWithinTheGlobe)
{
    struct Case {
        const char* name;
        int chooseKey;  // 4 latitude, 10 longitude
        double latitude, longitude;
        int slewKey, presses;
        double expectLatitude, expectLongitude;
        int markerColumn;
    };
    // One press moves the position by a tenth of a minute, 1/600 of a degree; three presses up
    // from 1.25 give 1.255.
    constexpr double kStep = 1.0 / 600.0;
    // Latitude stops at the poles, however many presses follow, while longitude runs on across
    // 180. From half a step below 180, one step up ends half a step past it, which is -180 plus
    // half a step.
    const Case cases[] = {
        {"longitude up", kR4, 43.5, 1.25, kSlewUp, 3, 43.5, 1.25 + 3 * kStep, 18},
        {"latitude down", kL4, 43.5, 1.25, kSlewDown, 2, 43.5 - 2 * kStep, 1.25, 4},
        {"north pole holds", kL4, 90.0 - kStep / 2, 1.25, kSlewUp, 3, 90.0, 1.25, 4},
        {"south pole holds", kL4, -90.0 + kStep / 2, 1.25, kSlewDown, 3, -90.0, 1.25, 4},
        {"east wraps west", kR4, 43.5, 180.0 - kStep / 2, kSlewUp, 1, 43.5, -180.0 + kStep / 2, 18},
        {"west wraps east", kR4, 43.5, -180.0 + kStep / 2, kSlewDown, 1, 43.5, 180.0 - kStep / 2, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfferAlignIrs();
        page->initLatitude.value = c.latitude;
        page->initLongitude.value = c.longitude;
        // 4L or 4R picks the coordinate the slew keys act on. One page runs all the cases, so the
        // choice is made anew each time, and the other coordinate must stay where it was.
        Press(c.chooseKey, "");
        for (int i = 0; i < c.presses; ++i)
            Press(c.slewKey, "");
        EXPECT_NEAR(page->initLatitude.value, c.expectLatitude, 1e-9);
        EXPECT_NEAR(page->initLongitude.value, c.expectLongitude, 1e-9);
        Frame();
        // The marker in the label line shows which coordinate is being slewed: column 4 for
        // latitude, 18 for longitude.
        EXPECT_EQ(Label(3).find('?'), static_cast<std::size_t>(c.markerColumn));
    }
}

// In phase 3 neither an entry nor the next-page key has an effect, but unlike the frozen INIT B
// the page is still drawn.
TEST_F(InitPageTest, InFlightThePageIsFrozen)
{
    page->fmsInputs.phaseOfFlight = 3;
    EXPECT_EQ(Press(kR1, "LFBO/LFMN"), McduPageId::kInitA);
    EXPECT_EQ(Press(kNextPage, ""), McduPageId::kInitA);
    EXPECT_EQ(page->fromToEntry.valid, 0);
    // Shown as it stands, so that no other page's text stays on the screen.
    EXPECT_NE(Title().find("INIT"), std::string::npos) << Title();
    EXPECT_EQ(route->GetNumberOfWayPoints(), 0);
}

TEST_F(InitPageTest, PageKeysLeadToInitBAndTheWinds)
{
    EXPECT_EQ(Press(kNextPage, ""), McduPageId::kInitB);
    EXPECT_EQ(Press(kR5, ""), McduPageId::kClimbWind);
    EXPECT_EQ(Press(kNextPage, "", &secInit, McduPageId::kSecInitA), McduPageId::kSecInitB);
    // Without a release frame the key is not taken again.
    EXPECT_EQ(init.Update(kNextPage, "", McduPageId::kInitA), McduPageId::kInitA);
}

// The load is spread over updates, so the frames must be run before the result is checked. The
// city pair is then filled from the route file, though none was entered, and the busy byte is back
// at zero.
TEST_F(InitPageTest, ACompanyRouteLoadsItsFileOneStepAFrame)
{
    const char folder[] = OSTREL_NAVDATA "/../CoRoutes";
    // The size includes the closing zero, so the path in the shared block is terminated.
    std::memcpy(shm->raw + kGsCompanyRoutesPath, folder, sizeof folder);
    Press(kL1, "RTE1");
    ASSERT_EQ(page->companyRouteEntry.valid, 1);
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_EQ(page->coRouteState, 6);
    EXPECT_STREQ(page->fromToEntry.text, "LFBD/LFML");
    EXPECT_EQ(page->fromToEntry.valid, 1);
    const std::vector<std::string> names = Names();
    // Stops the test here if the plan is too short, since the lines below read the first and
    // second names directly.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names.front(), "LFBD");
    EXPECT_EQ(names[1], "---");
    EXPECT_NE(std::find(names.begin(), names.end(), "TOU"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "LFML"), names.end());
    EXPECT_EQ(shm->raw[McduScreenOffset(0) + kMcduBusy], 0);
    EXPECT_EQ(Data(0).substr(0, 4), "RTE1");
}

// A failed load has to undo the entry: its valid mark is dropped so that the twelve boxes return,
// the state goes back to 1 and the busy byte is cleared.
TEST_F(InitPageTest, AnUnknownCompanyRouteGivesBackTheBoxes)
{
    const char folder[] = OSTREL_NAVDATA "/../CoRoutes";
    std::memcpy(shm->raw + kGsCompanyRoutesPath, folder, sizeof folder);
    Press(kL1, "NOSUCHROUTE1");
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(page->companyRouteEntry.valid, 0);
    EXPECT_EQ(Posted(), "NOSUCHROUTE1 NOT FOUND");
    EXPECT_EQ(page->coRouteState, 1);
    EXPECT_EQ(Data(0).substr(0, 12), std::string(12, '@'));
    EXPECT_EQ(shm->raw[McduScreenOffset(0) + kMcduBusy], 0);
}

}  // namespace
