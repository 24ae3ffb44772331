/*
 * Tests the services shared by MCDU pages, from limits, flags and messages to city pairs, crossing
 * points, generated names and rounding. A test sets fields in fmc or in the route link, calls the
 * page, and reads the result back from fmc, shared memory or the calls that route recorded.
 * Services adds a buffer for reason texts, and CityPair extends it with a small airport file. The
 * limit set and the airport data are static, so they outlive a single page and the order of calls
 * on them matters.
 */
#include "McduPageFixture.h"

#include "foundation/GeoFunctions.h"
#include "support/ScratchFile.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

struct Services : McduPageFixture {
    // Bytes 0 to 499 hold a text of up to 499 characters with its terminator, and byte 500 is a
    // flag set when a text is written. The page gets a bare pointer without a size, so the buffer
    // must not be shorter.
    char reasons[501] = {};

    void SetUp() override
    {
        McduPageFixture::SetUp();
        fmc->debugTextBuffer = reasons;
    }

    std::string Reason() const { return std::string(reasons, strnlen(reasons, 500)); }
    bool FormatErrorPosted() const { return fmc->typeOneMessage[0].formatError != 0; }
    bool OutOfRangePosted() const { return fmc->typeOneMessage[0].outOfRange != 0; }
    // Keeps a later check from passing on an earlier post. The screen words are not reset here.
    void ClearPosts()
    {
        fmc->typeOneMessage[0] = {};
        fmc->mcduMessage[0] = {};
        std::memset(reasons, 0, sizeof reasons);
    }
};

// The chosen set stays in force between calls, so the order of the rows matters. Fit 5 follows fit
// 12 and is expected to end in the maxima 10, 5 and 7 that fit 12 left; after fit 11 the first of
// them would be 11.
TEST_F(Services, LimitSetFollowsTheAircraftFit)
{
    struct Case {
        int fit;
        double limits[8][2];  // (maximum, minimum)
    };
    const Case cases[] = {
        {9, {{182, 112}, {111, 5}, {35, 8}, {251, 112}, {4, 0}, {20, 0}, {10, 0}, {10, 0}}},
        {11, {{80, 35}, {21, 0}, {45, 8}, {99.9, 35}, {4.082331329719976, 0}, {11, 0}, {5, 0}, {7, 0}}},
        {10, {{80, 35}, {21, 0}, {45, 8}, {99.9, 35}, {4.490564462691974, 0}, {11, 0}, {5, 0}, {7, 0}}},
        {12, {{80, 35}, {14, 0}, {45, 8}, {99.9, 35}, {9, 0}, {10, 0}, {5, 0}, {7, 0}}},
        // Fits 5 and 6 keep the last three pairs of the set chosen before.
        {5, {{1234124, 1234124}, {1234124, 1234124}, {35, 8}, {35, 8}, {35, 8}, {10, 0}, {5, 0}, {7, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fit);
        CMcduBasePage::SelectLimitSet(c.fit);
        EXPECT_EQ(CMcduBasePage::GetFitCode(), c.fit);
        for (int pair = 0; pair < kLimitPairCount; ++pair) {
            EXPECT_DOUBLE_EQ(CMcduBasePage::LimitMaximum(pair), c.limits[pair][0]) << pair;
            EXPECT_DOUBLE_EQ(CMcduBasePage::LimitMinimum(pair), c.limits[pair][1]) << pair;
        }
    }
    EXPECT_EQ(CMcduBasePage::LimitMaximum(8), 0.0);
    EXPECT_EQ(CMcduBasePage::LimitMinimum(-1), 0.0);
}

TEST_F(Services, ScreenFlagsStayWithinTheSidesBlock)
{
    EXPECT_TRUE(page.SetScreenFlag(1, 1));
    EXPECT_EQ(ScreenWord(1), 1);
    EXPECT_TRUE(page.SetScreenFlag(0, 3));
    EXPECT_EQ(ScreenWord(0), 3);
    // The whole shared memory is compared after the refused calls, so a stray write outside the
    // two screen words is caught too.
    const std::vector<unsigned char> before(shm->raw, shm->raw + sizeof shm->raw);
    EXPECT_FALSE(page.SetScreenFlag(2, 9));
    EXPECT_NE(std::string(page.GetErrorText()).find("Invalid Screen Word"), std::string::npos);
    EXPECT_FALSE(page.SetScreenFlag(-1, 9));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), shm->raw));
    page.ClearScreenWord(true);
    EXPECT_EQ(ScreenWord(1), 0);
    EXPECT_EQ(ScreenWord(0), 3);

    EXPECT_TRUE(page.SetSideScratchFlag(1, 1));
    EXPECT_EQ(shm->raw[McduScreenOffset(1) + kMcduBusy], 1);
    EXPECT_FALSE(page.SetSideScratchFlag(2, 1));
    EXPECT_FALSE(page.SetSideScratchFlag(-1, 1));
}

// Twelve characters of ident and the twelve of " NOT IN DATA" fill the 24 places, so BASE is cut
// off. A four-letter ident needs 21 and fits whole. A null ident posts nothing, not even the fixed
// part.
TEST_F(Services, NotInDataBaseIsCutToTheScratchpadAndRaisesScreenWordOne)
{
    page.NotInDataBase("ABCDEFGHIJKL");
    EXPECT_EQ(TypeOneText(), "ABCDEFGHIJKL NOT IN DATA");
    EXPECT_EQ(ScreenWord(1), 1);
    ClearPosts();
    page.NotInDataBase(nullptr);
    EXPECT_EQ(TypeOneText(), "");
}

// SendFmcMessage takes a finished text and ReportMessage formats one first; both write to the same
// buffer and set byte 500. The 700 characters are cut to 499 to leave room for the terminator.
TEST_F(Services, ReasonTextsAreBoundedAndFlagged)
{
    const std::string longText(700, 'r');
    page.SendFmcMessage(longText.c_str());
    EXPECT_EQ(Reason(), std::string(499, 'r'));
    EXPECT_EQ(reasons[500], 1);
    ClearPosts();
    page.ReportMessage("%d Waypoints added to flight plan", 4);
    EXPECT_EQ(Reason(), "4 Waypoints added to flight plan");
    EXPECT_EQ(reasons[500], 1);
    fmc->debugTextBuffer = nullptr;
    page.SendFmcMessage("nothing to write into");  // no buffer: nothing, no crash
    page.ReportMessage("%s", "nor here");
}

// FormatError and NotAllowed set marks in typeOneMessage, while ShowMessage and AddMessage post a
// text that replaces the one before. Clearing posts "@", not an empty text.
TEST_F(Services, TypeOneMessagesGoThroughTheHandler)
{
    page.FormatError();
    EXPECT_TRUE(FormatErrorPosted());
    page.NotAllowed();
    EXPECT_EQ(fmc->typeOneMessage[0].notAllowed, 1);
    page.ShowMessage("CLR");
    EXPECT_EQ(Posted(), "CLR");
    page.AddMessage("RWY-ILS MISMATCH", 1);
    EXPECT_EQ(Posted(), "RWY-ILS MISMATCH");
    EXPECT_EQ(fmc->mcduMessage[0].colour, 1);
    page.ClearMessage();
    EXPECT_EQ(Posted(), "@");
}

TEST_F(Services, ScratchpadTests)
{
    page.SetScratchPad("CLR");
    EXPECT_TRUE(page.IsClrInScratchPad());
    page.SetScratchPad("C LR");
    EXPECT_FALSE(page.IsClrInScratchPad());
    EXPECT_FALSE(page.IsScratchPadEmpty());
    // Both sides are marked, so clearing has to pick its own: index 0 drops to 0 and index 1 keeps
    // its 1.
    fmc->ClearSet[0] = 1;
    fmc->ClearSet[1] = 1;
    page.ClearScratchPadOfSide();
    EXPECT_TRUE(page.IsScratchPadEmpty());
    EXPECT_EQ(fmc->ClearSet[0], 0);
    EXPECT_EQ(fmc->ClearSet[1], 1);
}

// The default follows the standard atmosphere: 15 degrees less 6.5 per 1000 metres gives 15 - 65 =
// -50 at 10000 metres.
TEST_F(Services, DefaultCruiseTemperatureNeverReplacesACrewEntry)
{
    fmc->cruiseAltitude = 10000.0;
    page.SetDefaultCruiseTemp();
    EXPECT_NEAR(fmc->cruiseTemperature, -50.0, 1e-6);
    EXPECT_EQ(fmc->cruiseTemperatureEntry.value, -50);
    EXPECT_EQ(fmc->cruiseTemperatureEntry.valid, 1);

    // Here the entry counts as the crew's, so -50 must not replace -45. The second call checks
    // that the first left the entry in a state that still protects it.
    fmc->cruiseTemperatureEntry = {1, 1, -45};
    page.SetDefaultCruiseTemp();
    page.SetDefaultCruiseTemp();
    EXPECT_EQ(fmc->cruiseTemperatureEntry.value, -45);
    EXPECT_EQ(fmc->cruiseTemperatureEntry.changed, 1);
}

// The altitude is passed in metres and the text counts hundreds of feet: 10668 m are 35000 ft, or
// FL350. NaN still gives a complete text, FL000.
TEST_F(Services, CruiseAltitudeKeepsItsLevelText)
{
    page.SetCruiseAltitude(35000 / 3.280839895);
    EXPECT_EQ(std::string(fmc->cruiseAltitudeText), "FL350");
    EXPECT_EQ(fmc->cruiseAltitudeEntered, 1);
    char text[8];
    CMcduBasePage::FormatFlightLevel(text, sizeof text, std::nan(""));
    EXPECT_EQ(std::string(text), "FL000");
}

// A small airport file of the old format: ident, latitude, longitude,
// elevation (ft); its first line is never data.
struct CityPair : Services {
    ScratchFile file{"mcdu_airports_", "", ".dat"};

    void SetUp() override
    {
        Services::SetUp();
        // ZZZZ takes the first place in the list, so the airports the tests use can be expected to
        // have an index above 0. The others lie around EGLL to give different directions.
        file.Write("Test airports\n"
                   "ZZZZ 0.0 0.0 0 ;UNUSED\n"
                   "EGLL 51.5 -0.5 83 ;HOME\n"
                   "EDDS 48.0 8.6 1200 ;SOUTH EAST\n"
                   "EDDE 51.0 8.6 1000 ;EAST\n"
                   "EGPN 56.0 -0.7 20 ;NORTH\n"
                   "LFPW 45.0 -6.0 300 ;SOUTH WEST\n");
        // The airport data is shared between tests, so it is emptied before reading and again in
        // TearDown. Left in place, it would be found by tests that expect no airports.
        CAirportManager::ClearDataBase();
        ASSERT_TRUE(airports.ReadDataBase(file.name.c_str()));
    }
    void TearDown() override { CAirportManager::ClearDataBase(); }

    // Plays a complete entry: the text is stored and marked valid, the split fills fromIdent and
    // toIdent, and the check then judges those two. Without the split the check would still see
    // the pair from before.
    void Enter(const char* fromTo)
    {
        std::strcpy(fmc->fromToEntry.text, fromTo);
        fmc->fromToEntry.valid = 1;
        page.SplitFromToEntry();
        page.CheckFromToEntry();
    }
};

// Directions are eighths of a circle, clockwise from north as 0. Swapping a pair turns the result
// by four: EGLL to EDDS is 3, south-east, and the way back is 7, north-west.
TEST_F(CityPair, DirectionOfTheDestinationFromTheOrigin)
{
    const struct {
        const char* pair;
        int direction;
    } cases[] = {{"EGLL/EDDS", 3}, {"EGLL/EDDE", 2}, {"EGLL/EGPN", 0}, {"EGLL/LFPW", 5},
                 {"EDDS/EGLL", 7}, {"EDDE/EGLL", 6}, {"LFPW/EGLL", 1}, {"EGPN/EGLL", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        Enter(c.pair);
        EXPECT_EQ(fmc->cityPairValid, 1);
        EXPECT_EQ(fmc->cityPairDirection, c.direction);
    }
}

TEST_F(CityPair, KnownPairFillsThePositionsAndDistance)
{
    Enter("EGLL/EDDS");
    EXPECT_EQ(std::string(fmc->fromIdent), "EGLL");
    EXPECT_EQ(std::string(fmc->toIdent), "EDDS");
    EXPECT_EQ(fmc->initLatitude.valid, 1);
    EXPECT_DOUBLE_EQ(fmc->initLatitude.value, 51.5);
    EXPECT_DOUBLE_EQ(fmc->initLongitude.value, -0.5);
    EXPECT_NEAR(fmc->originElevation, 83 * 0.3048, 0.01);
    EXPECT_NEAR(fmc->destinationElevation, 1200 * 0.3048, 0.01);
    // GeoPosition takes the longitude first, the other way round from the airport file.
    const GeoPosition a{-0.5, 51.5};
    const GeoPosition b{8.6, 48.0};
    EXPECT_DOUBLE_EQ(fmc->cityPairDistance, GreatCircleDistanceMetres(&a, &b));
    EXPECT_GT(fmc->originAirportIndex, 0);
    EXPECT_GT(fmc->destinationAirportIndex, 0);
}

// A refusal also withdraws the company route entry, and the message names just the unknown ident.
// The same pair is not reported again until another one has been entered.
TEST_F(CityPair, UnknownOriginIsRefusedOnceUntilThePairChanges)
{
    fmc->companyRouteEntry.valid = 1;
    Enter("XXXX/EDDS");
    EXPECT_EQ(TypeOneText(), "XXXX NOT IN DATA BASE");
    EXPECT_EQ(fmc->fromToEntry.valid, 0);
    EXPECT_EQ(fmc->companyRouteEntry.valid, 0);
    EXPECT_EQ(fmc->cityPairValid, 0);
    EXPECT_EQ(ScreenWord(1), 1);
    EXPECT_NE(Reason().find("Airport"), std::string::npos);

    ClearPosts();
    // The entry is marked valid again without a new text. It stays valid this time, which shows
    // that the check left the repeated pair alone.
    fmc->fromToEntry.valid = 1;
    page.CheckFromToEntry();  // the same pair: nothing more
    EXPECT_EQ(TypeOneText(), "");
    EXPECT_EQ(fmc->fromToEntry.valid, 1);

    Enter("EGLL/YYYY");
    EXPECT_EQ(TypeOneText(), "YYYY NOT IN DATA BASE");
    EXPECT_EQ(fmc->fromToEntry.valid, 0);
}

// No airport is looked up here. Each side keeps at most four characters, EGLLXX becoming EGLL, and
// a side without text becomes four dashes.
TEST_F(CityPair, SplitGivesDashesForAMissingIdent)
{
    const struct {
        const char* text;
        const char* from;
        const char* to;
    } cases[] = {{"EGLL/EDDS", "EGLL", "EDDS"}, {"EGLL", "EGLL", "----"}, {"/EDDS", "----", "EDDS"},
                 {"EGLLXX/EDDSYY", "EGLL", "EDDS"}, {"", "----", "----"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::strcpy(fmc->fromToEntry.text, c.text);
        page.SplitFromToEntry();
        EXPECT_EQ(std::string(fmc->fromIdent), c.from);
        EXPECT_EQ(std::string(fmc->toIdent), c.to);
    }
}

TEST_F(CityPair, PlacesAreAirportsFirstThenPlanWaypoints)
{
    NavAidRecord record{};
    // Marks the field beforehand: for an airport FindPlace fills ident and position but leaves
    // name alone, whereas for a plan waypoint it writes the name as well.
    std::strcpy(record.name, "KEPT");
    ASSERT_TRUE(page.FindPlace("EDDS", record));
    EXPECT_EQ(record.type, 22);
    EXPECT_EQ(std::string(record.ident), "EDDS");
    EXPECT_EQ(std::string(record.name), "KEPT");
    EXPECT_DOUBLE_EQ(record.latitude, 48.0);

    // Sets what route answers for a plan waypoint; an id of -1, as further down, means there is
    // none.
    route.planUniqueId = 12;
    route.planWaypoint.latitude = 47.0;
    route.planWaypoint.longitude = 7.0;
    route.planWaypoint.targetAltitude = 1234.9;
    NavAidRecord planPlace{};
    ASSERT_TRUE(page.FindPlace("ALPHA", planPlace));
    EXPECT_EQ(planPlace.type, 20);
    EXPECT_EQ(std::string(planPlace.name), "ALPHA");
    EXPECT_EQ(planPlace.spareValue1, 1234.0f);

    route.planUniqueId = -1;
    NavAidRecord none{};
    EXPECT_FALSE(page.FindPlace("NOWHERE", none));
}

// With the TO waypoint in slot 4, the discontinuity goes to slot 5 and the destination is meant
// for slot 6. The plan gets no more than the discontinuity for now; the destination waits in fmc,
// marked pending, for ApplyNewDestination.
TEST_F(CityPair, NewDestinationIsPendingAfterADiscontinuity)
{
    fmc->fmsInputs.presentLatitude = 51.5;
    fmc->fmsInputs.presentLongitude = -0.5;
    fmc->toWaypointSlot = 4;
    ASSERT_TRUE(page.NewDestinationEntry("EDDS"));
    EXPECT_EQ(route.calls, std::vector<std::string>{"InsertDiscontinuity 5"});
    EXPECT_EQ(fmc->newDestinationDiscontinuity, 77);
    EXPECT_EQ(std::string(fmc->newDestinationIdent), "EDDS");
    EXPECT_EQ(fmc->newDestinationPending, 1);
    EXPECT_EQ(fmc->newDestinationSlot, 6);
    const GeoPosition a{-0.5, 51.5};
    const GeoPosition b{8.6, 48.0};
    EXPECT_EQ(fmc->newDestinationDistance,
              static_cast<int>(GreatCircleDistanceMetres(&a, &b) * 0.0005400722438832728));
    EXPECT_DOUBLE_EQ(fmc->newDestinationPosition[0], 48.0);
    EXPECT_DOUBLE_EQ(fmc->newDestinationPosition[1], 8.6);
    EXPECT_NEAR(fmc->newDestinationElevation, 1200 * 0.3048, 0.01);

    // A TO slot beyond the plan stays within it.
    route.calls.clear();
    // One cannot be added to the largest int without overflow, so the slot has to be limited
    // first; the discontinuity then goes to 251.
    fmc->toWaypointSlot = 2147483647;
    ASSERT_TRUE(page.NewDestinationEntry("EDDS"));
    EXPECT_EQ(route.calls, std::vector<std::string>{"InsertDiscontinuity 251"});

    route.calls.clear();
    fmc->newDestinationPending = 0;
    EXPECT_FALSE(page.NewDestinationEntry("QQQQ"));
    EXPECT_EQ(TypeOneText(), "NOT IN DATA BASE");
    EXPECT_FALSE(page.NewDestinationEntry(""));
    EXPECT_TRUE(route.calls.empty());
    EXPECT_EQ(fmc->newDestinationPending, 0);
}

// An entry reads start/step/count, with the hemisphere letter before or after the degrees. South
// and west make start and step negative: W020/5/2 gives -20 and -5. The 3 in the reason text is
// not the count asked for, as counts of 5 and 2 both report it.
TEST_F(Services, CrossingEntryInsertsOrRefuses)
{
    struct Case {
        const char* entry;
        bool inserted;
        double first, step;
        int count;
        bool isLatitude;
        const char* reason;  // part of the reason text
        bool formatError, outOfRange;
    };
    // Too large a start or step raises the out-of-range mark, a missing letter or part the format
    // mark, and a count of 21 neither, just a reason text. The numbers in refused rows are not
    // compared.
    const Case cases[] = {
        {"N50/10/5", true, 50, 10, 5, true, "3 Waypoints added", false, false},
        {"50N/10/5", true, 50, 10, 5, true, "3 Waypoints added", false, false},
        {"W020/5/2", true, -20, -5, 2, false, "3 Waypoints added", false, false},
        {"S10/5/2", true, -10, -5, 2, true, "3 Waypoints added", false, false},
        {"N95/10/5", false, 0, 0, 0, true, "Latitude limited to +/- 90", false, true},
        {"E185/10/5", false, 0, 0, 0, false, "Longitude limited to +/- 180", false, true},
        {"N50/25/5", false, 0, 0, 0, true, "Step size", false, true},
        {"N50/10/21", false, 0, 0, 0, true, "20", false, false},
        {"5010/10/5", false, 0, 0, 0, true, "Expected an Entry of", true, false},
        {"N50/10", false, 0, 0, 0, true, "Expected an Entry of", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ClearPosts();
        route.xings.clear();
        // A zero step stands for no earlier crossing, so the loop expects deleteOld to be false.
        // The two entries after the loop run without this reset, and the second expects true.
        fmc->xingStep = 0;
        page.ReadXingPointEntry(c.entry);
        EXPECT_NE(Reason().find(c.reason), std::string::npos) << Reason();
        EXPECT_EQ(FormatErrorPosted(), c.formatError);
        EXPECT_EQ(OutOfRangePosted(), c.outOfRange);
        ASSERT_EQ(route.xings.size(), c.inserted ? 1u : 0u);
        if (!c.inserted)
            continue;
        EXPECT_EQ(route.xings[0].first, c.first);
        EXPECT_EQ(route.xings[0].step, c.step);
        EXPECT_EQ(route.xings[0].count, c.count);
        EXPECT_EQ(route.xings[0].isLatitude, c.isLatitude);
        EXPECT_FALSE(route.xings[0].deleteOld);
        EXPECT_EQ(fmc->xingCount, c.count);
    }
    // A second entry replaces the points of the first.
    page.ReadXingPointEntry("N50/10/5");
    page.ReadXingPointEntry("N40/5/2");
    ASSERT_FALSE(route.xings.empty());
    EXPECT_TRUE(route.xings.back().deleteOld);
    EXPECT_EQ(std::string(fmc->xingStartText, 3), "N40");
}

TEST_F(Services, GeneratedWaypointNamesCountPerKind)
{
    McduPlaceEntry entry{};
    std::strcpy(entry.place, "EGLL");
    entry.distance = 5000.0;
    EXPECT_TRUE(page.InsertPdWaypoint(3, entry, false));
    EXPECT_TRUE(page.InsertPdWaypoint(3, entry, false));
    // Nineteen calls here and two below make 21 PBD names, at indexes 2 to 22 behind the two PD
    // names. The kinds are counted separately, so the first of them is PBD01 and not PBD03.
    for (int i = 0; i < 19; ++i)
        page.InsertPbdWaypoint(3, 20001, entry, false);
    page.InsertPbdWaypoint(3, 20001, entry, false);
    page.InsertPbdWaypoint(3, 20001, entry, false);
    ASSERT_EQ(route.names.size(), 23u);
    EXPECT_EQ(route.names[0], "PD01");
    EXPECT_EQ(route.names[1], "PD02");
    EXPECT_EQ(route.names[2], "PBD01");
    EXPECT_EQ(route.names[21], "PBD20");
    EXPECT_EQ(route.names[22], "PBD00");  // the twenty-first gets no number
}

// The recorded list checks the order of the calls as well as their number. It holds
// "EnableAlternate 4" once, so the first attempt, made while no alternate was available, did not
// reach the route.
TEST_F(Services, AlternateAndNewDestinationGoThroughTheRouteLink)
{
    EXPECT_FALSE(page.EnableAlternate(4));
    fmc->alternateAvailable = 1;
    EXPECT_TRUE(page.EnableAlternate(4));
    EXPECT_EQ(fmc->alternateEnableRequest, 1);

    // Three fields are set to tell them apart: the reset clears the first two and keeps the extra
    // fuel.
    fmc->alternateRecords[3].selectable = 1;
    fmc->alternateRecords[3].airportIndex = 55;
    fmc->alternateRecords[3].extraFuel = 900.0;
    page.ResetAlternateData();
    EXPECT_EQ(fmc->alternateAvailable, 0);
    EXPECT_EQ(fmc->alternateReset, 1);
    EXPECT_EQ(fmc->alternateRecords[3].selectable, 0);
    EXPECT_EQ(fmc->alternateRecords[3].airportIndex, 0);
    EXPECT_EQ(fmc->alternateRecords[3].extraFuel, 900.0);
    EXPECT_EQ(std::string(fmc->alternateIdent), "NONE");
    const std::vector<std::string> expected = {"EnableAlternate 4", "AcceptTemporaryAlternate",
                                               "MakeAlternateDestination", "UpdateAllWayPoints"};
    EXPECT_EQ(route.calls, expected);

    route.calls.clear();
    page.ApplyNewDestination(7);
    EXPECT_TRUE(route.calls.empty());
    fmc->newDestinationPending = 1;
    page.ApplyNewDestination(7);
    EXPECT_EQ(route.calls, std::vector<std::string>{"InsertNewDestination 7"});
    EXPECT_EQ(fmc->newDestinationDone[0], 1);
}

// RoundTo50 cuts a positive value down to a multiple of 50, 149 giving 100. RoundToStep uses its
// own step, 149 by 10 giving 140, and with a step of zero or less takes the nearest whole number,
// 7.6 giving 8. NaN gives 0, and a value too large for an int gives the largest int, although that
// is no multiple.
TEST_F(Services, Rounding)
{
    const struct {
        double value, step;
        int to50, toStep;
    } cases[] = {{149, 10, 100, 140}, {150, 10, 150, 150}, {-20, 10, 0, -10}, {1234.4, 100, 1200, 1200},
                 {7.6, 0, 0, 8},      {7.6, -3, 0, 8},     {std::nan(""), 5, 0, 0}, {1e300, 7, 2147483647, 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CMcduBasePage::RoundTo50(c.value), c.to50);
        EXPECT_EQ(CMcduBasePage::RoundToStep(c.value, c.step), c.toStep);
    }
}

// Runs through kinds 0 to 47, so a kind that wrongly joins a group is caught as well as a missing
// one.
TEST_F(Services, WaypointKindGroups)
{
    waypoint record{};
    for (int kind = 0; kind <= 47; ++kind) {
        record.kind = static_cast<waypoint_type>(kind);
        const bool temporary = kind == 9 || kind == 11 || kind == 12 || kind == 18 || kind == 20 || kind == 41 ||
                               kind == 46 || kind == 47;
        const bool pseudo = kind == 13 || kind == 14 || kind == 24 || kind == 25;
        EXPECT_EQ(CMcduBasePage::IsTemporaryWaypoint(record), temporary) << kind;
        EXPECT_EQ(CMcduBasePage::IsPseudoWaypoint(record), pseudo) << kind;
    }
}

// Services loads no airports, so QQQQ has no variation of its own and the grid supplies it. The
// variation is subtracted from the course; with just 5 degrees the result can fall below zero, and
// Normalise360 brings it back into the circle.
TEST_F(Services, MagneticCourseUsesTheGridWithoutAnAirportVariation)
{
    RunwayRecord runway{};
    std::strcpy(runway.airport, "QQQQ");
    runway.latitude = 48.0;
    runway.longitude = 8.6;
    runway.course = 5.0;
    Terrain grid;
    const double variation = grid.GetMagVar(48.0, 8.6);
    EXPECT_NEAR(page.MagneticCourse(runway), Normalise360(5.0 - variation), 1e-9);
}

TEST_F(Services, SmallHelpers)
{
    char ident[12];
    // Nine characters and the terminator are kept, so the target needs at least ten bytes.
    CMcduBasePage::CopyIdent(ident, "ABCDEFGHIJKL");
    EXPECT_EQ(std::string(ident), "ABCDEFGHI");
    fmgs::IlsTuningRecord ils{};
    ils.navaidIndex = 9;
    page.StoreReturnRecord(ils);
    EXPECT_EQ(fmc->returnRecord.navaidIndex, 9);
    page.ClearReturnRecord();
    EXPECT_EQ(fmc->returnRecord.navaidIndex, 0);
    page.SetFmcUpdateFlag();
    EXPECT_EQ(fmc->fmcUpdateRequest, 1);
    fmc->fmsInputs.presentLatitude = 51.5;
    fmc->fmsInputs.presentLongitude = -0.5;
    const GeoPosition a{-0.5, 51.5};
    const GeoPosition b{8.6, 48.0};
    // Latitude comes first in this call, but second in GeoPosition.
    EXPECT_DOUBLE_EQ(page.DistanceFromAircraft(48.0, 8.6), GreatCircleDistanceMetres(&a, &b));
}

}  // namespace
