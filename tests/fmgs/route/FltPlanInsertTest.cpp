// Flight-plan files and procedures put into a real route manager over the
// sample databases.
#include "RoutePlanFixture.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/TextFunctions.h"
#include "navdb/CFltPlanAccess.h"
#include "navdb/CRunwayManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Puts flight-plan files, SIDs, STARs and missed approaches into a route and checks the order,
// kinds and links of the waypoints that result. CFltPlanAccess carries the data between two steps:
// a load, read or list call fills it, and an insert call then moves its content into the route.
// The city pair has to be in the route before the insert, and since LoadFlightPlan clears the
// route, it is set after loading. Heights in the files are feet or flight levels while the route
// holds metres, hence kFeet, the metres in one foot.
constexpr double kFeet = 0.3048000000012192;

class FltPlanInsertTest : public RoutePlanFixture {
protected:
    // Idents and database indexes in the tests resolve against the sample files read here. The
    // runway data is cleared first because it is reached through static calls and short-lived
    // objects, so it is shared and could still hold another test's runways.
    void SetUp() override
    {
        ASSERT_TRUE(Start(0));
        ASSERT_TRUE(route->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
        ASSERT_TRUE(route->ReadNavDataBase(OSTREL_NAVDATA));
        ASSERT_TRUE(route->ReadFixDataBase(OSTREL_NAVDATA "/fixes.dat"));
        CRunwayManager::ClearDataBase();
        ASSERT_TRUE(CRunwayManager().ReadDataBase(OSTREL_NAVDATA "/runways.dat"));
        // The test name and the process id keep the folders apart when tests run at the same time
        // in several processes.
        folder = std::filesystem::temp_directory_path() /
                 ("fpinsert_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        CRunwayManager::ClearDataBase();
        // With an error code remove_all reports a failure instead of throwing, so a file that
        // can't be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = (folder / name).string();
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the path is returned. Binary mode keeps the line ends exactly as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Sets the origin and destination points first and then reads their records back out of the
    // route, so the stored records match the points. The destination is looked up by its place,
    // which need not be slot 1.
    void CityPair(const char* origin, const char* destination)
    {
        ASSERT_TRUE(route->AddOriginWayPoint(origin));
        ASSERT_TRUE(route->AddDestinationWayPoint(destination));
        // The origin and destination records the INIT page keeps.
        waypoint record{};
        ASSERT_TRUE(route->GetWayPointData(0, record));
        route->SetOriginData(record);
        ASSERT_TRUE(route->GetWayPointData(route->GetDestinationWaypointPlace(), record));
        route->SetDestinationData(record);
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            names.emplace_back(route->GetNameAtSlot(s));
        return names;
    }

    ProcedureRequest Request(const char* file, const char* airport, const char* runway)
    {
        ProcedureRequest r{};
        SafeStrCopy(r.path, (std::string(OSTREL_NAVDATA) + "/" + file).c_str(), sizeof r.path);
        r.airport = airport;
        r.runway = runway;
        // The limit must match the size of the names array, which the list call fills. All
        // requests of a test share that array, so a second list call writes over the names of the
        // first.
        r.max = 4;
        r.entries = names;
        return r;
    }

    std::unique_ptr<CFltPlanAccess> access = std::make_unique<CFltPlanAccess>();
    ProcedureName names[4] = {};
    std::filesystem::path folder;
};

TEST_F(FltPlanInsertTest, ACompanyRouteLandsBetweenOriginAndDestination)
{
    const std::string path = std::string(OSTREL_NAVDATA) + "/../CoRoutes/LFBO_LFMN_RTE1.Flp";
    // This other city pair is there to be cleared: after loading the route must be empty, and the
    // pair is then set again from the idents in the file.
    CityPair("LFBD", "LFML");
    ASSERT_TRUE(access->LoadFlightPlan(path.c_str(), route.get()));
    EXPECT_EQ(route->GetNumberOfWayPoints(), 0);  // loading clears the route
    CityPair(access->GetOrigin(), access->GetDestination());
    access->InsertFlightPlan(route.get(), page.get());

    // A database waypoint after slot 1 brings a discontinuity unless one follows already.
    EXPECT_EQ(Names(), (std::vector<std::string>{"LFBO", "GAI", "MEN", "N44E004", "LUC", "---", "LFMN"}));
    EXPECT_EQ(Kinds(), (std::vector<int>{SID_WAYPOINT, STANDARD_WAYPOINT, STANDARD_WAYPOINT, STANDARD_WAYPOINT,
                                         STANDARD_WAYPOINT, DISC_WAYPOINT, END_WAYPOINT}));
    EXPECT_FALSE(route->IsTemporaryPlan());
    const CWayPoint* free = route->GetWayPoint(3);
    // A point given by coordinates has no database entry and carries the fixed LatLongIndex
    // instead, with its position taken from the file.
    EXPECT_EQ(free->GetDatabaseRef(), CFltPlanAccess::LatLongIndex);
    EXPECT_NEAR(free->GetLatitude(), 44.0, 1e-9);
    EXPECT_NEAR(free->GetLongitude(), 4.5, 1e-9);
    // The cruise level of the file becomes the target altitude of the point: 35000 x 0.3048 =
    // 10668 metres.
    EXPECT_NEAR(free->GetTgtAlt(), 35000 * kFeet, 1e-6);  // FL350, about 10,668 m
    EXPECT_NEAR(free->GetTgtAlt(), 10668.0, 0.01);

    EXPECT_STREQ(page->cruiseAltitudeText, "FL350");
    EXPECT_EQ(page->cruiseAltitudeEntered, 1);
    EXPECT_STREQ(page->flightNumberEntry.text, "AF770");
    EXPECT_EQ(page->flightNumberEntry.valid, 1);
    EXPECT_EQ(page->costIndex, 40);
    EXPECT_EQ(page->costIndexEntered, 1);
}

TEST_F(FltPlanInsertTest, CruiseLevelAndCostIndexOfTheFile)
{
    struct Case {
        const char* header;
        const char* text;
        bool entered;
        double altitude;
        int costIndex;
    };
    // The cost index is held to 0..999, so 1500 gives 999 and -5 gives 0. FL450 keeps its text,
    // but the altitude stops at 12497.1048 metres, about 41,001 feet. A level without FL is not
    // entered and leaves an altitude of 1.0, though the cost index behind it is still read. The
    // format 1 header has neither value and gets FL290 and 30.
    const Case cases[] = {
        {"Format=2\nx\nOrigin=LFBO\nDestination=LFMN\nCrzAlt=FL350\nFltNumber=AB1\nCostIndex=1500\n", "FL350", true,
         35000 * kFeet, 999},
        {"Format=2\nx\nOrigin=LFBO\nDestination=LFMN\nCrzAlt=FL450\nFltNumber=AB1\nCostIndex=-5\n", "FL450", true,
         12497.1048, 0},
        {"Format=2\nx\nOrigin=LFBO\nDestination=LFMN\nCrzAlt=350\nFltNumber=AB1\nCostIndex=20\n", "", false, 1.0, 20},
        {"Format=1\nOrigin=LFBO\nDestination=LFMN\n", "FL290", true, 29000 * kFeet, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // Page, manager and reader are all renewed for each case, so a text or cost index left by
        // the case before can't satisfy a check.
        std::memset(page.get(), 0, sizeof *page);
        ASSERT_TRUE(NewManager());
        access = std::make_unique<CFltPlanAccess>();
        const std::string path =
            Write("plan.Flp", std::string("x\n") + c.header + "Name=N44E004|Index=130000|Lat=44.00|Long=4.500|Airway= \n");
        ASSERT_TRUE(access->LoadFlightPlan(path.c_str(), route.get()));
        access->InsertFlightPlan(route.get(), page.get());
        // No city pair is set here, so the one point of the file is the whole route and sits in
        // slot 0.
        ASSERT_EQ(route->GetNumberOfWayPoints(), 1);
        EXPECT_NEAR(route->GetWayPoint(0)->GetTgtAlt(), c.altitude, 1e-6);
        EXPECT_STREQ(page->cruiseAltitudeText, c.text);
        EXPECT_EQ(page->cruiseAltitudeEntered != 0, c.entered);
        EXPECT_EQ(page->costIndex, c.costIndex);
    }
}

TEST_F(FltPlanInsertTest, TheAlternateRouteGoesAtTheAlternate)
{
    const std::string path = Write("alt.Flp", "x\nFormat=1\nOrigin=LFMN\nDestination=LFML\nName=LUC|Index=11\n"
                                              "Name=N4340E|Index=130000|Lat=N43 40 00|Long=E005 00 00|Airway=UM7\n");
    ASSERT_TRUE(access->ReadFlightPlan(path.c_str(), route.get()));
    CityPair("LFBO", "LFMN");
    // Without an alternate in the route this call does nothing and keeps the plan it has read, so
    // the same plan can be inserted below once the alternate is there.
    access->InsertAlternateRoute(route.get());
    EXPECT_EQ(route->GetNumberOfWayPoints(), 2);  // no alternate: nothing

    // Database index 12 is PPG, put behind the destination as the alternate. Its discontinuity
    // makes the route four points long, and the two points of the file bring it to the six
    // expected.
    ASSERT_GE(route->InsertWayPoint(2, 12, ALTERNATE_WAYPOINT), 0);
    const int alternate = route->FindAlternateSlot();
    ASSERT_EQ(alternate, 2);
    access->InsertAlternateRoute(route.get());
    // PPG came with its discontinuity; the alternate route goes in front of it.
    ASSERT_EQ(route->GetNumberOfWayPoints(), 6);
    EXPECT_EQ(Names(), (std::vector<std::string>{"LFBO", "LFMN", "LUC", "N4340E", "PPG", "---"}));
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), ALTERNATE_ROUTE_WAYPOINT);
    EXPECT_EQ(route->GetWayPoint(3)->GetType(), ALTERNATE_ROUTE_WAYPOINT);
    waypoint record{};
    ASSERT_TRUE(route->GetWayPointData(3, record));
    // N4340E was given in degrees, minutes and seconds; its airway must come along into the route
    // record.
    EXPECT_STREQ(record.airway, "UM7");
}

TEST_F(FltPlanInsertTest, SidLegsWithTheirControls)
{
    CityPair("LFBO", "LFMN");
    ProcedureRequest request = Request("sids.dat", "LFBO", "32L");
    ASSERT_TRUE(access->GetSidList(request));
    // The list call leaves the procedures in the access object, and InsertSid takes a position in
    // that list: 0 is GAI5A, the first name returned.
    ASSERT_EQ(request.count, 3);
    EXPECT_STREQ(names[0].name, "GAI5A");
    access->InsertSid(0, route.get());

    // The first leg ends at a height, not at a place, so its point is named after the height, 1600
    // feet, and carries an altitude control with an ABOVE constraint.
    EXPECT_EQ(Names(), (std::vector<std::string>{"LFBO", "1600", "TOU", "GAI", "LFMN"}));
    EXPECT_EQ(Kinds(), (std::vector<int>{SID_WAYPOINT, TEMP_SID_WAYPOINT, TEMP_SID_WAYPOINT, TEMP_SID_WAYPOINT,
                                         END_WAYPOINT}));
    CWayPoint* climb = route->GetWayPoint(1);
    EXPECT_TRUE(climb->IsAltCtl());
    EXPECT_EQ(climb->GetAltCtlFeet(), 1600);
    EXPECT_EQ(climb->GetCstrType(), ABOVE_ALT);
    CWayPoint* direct = route->GetWayPoint(2);
    EXPECT_FALSE(direct->IsAltCtl());
    EXPECT_TRUE(direct->IsTurnCtl());
    EXPECT_EQ(direct->GetTurnCtlValue(), 0);  // left
    EXPECT_FALSE(route->GetWayPoint(3)->IsTurnCtl());
    EXPECT_NEAR(route->GetWayPoint(3)->GetTgtAlt(), 7000 * kFeet, 1e-6);
    // CheckTemporaryPresent looks through the route for temporary points and must run before
    // IsTemporaryPlan is asked. The SID points just inserted are of such a kind until the plan is
    // accepted.
    route->CheckTemporaryPresent();
    EXPECT_TRUE(route->IsTemporaryPlan());
}

TEST_F(FltPlanInsertTest, RepeatedIdentsAreInsertedOnce)
{
    // Builds one procedure line in which only the ident, the leg type, the sign of the constraint
    // and its altitude vary; the position stays that of GAI.
    auto leg = [](const char* ident, const char* terminator, const char* sign, const char* altitude) {
        return std::string("1,S,1,") + ident + ",43.9541,1.8242,D," + terminator + ",R,0,0,0,0,0,0,0," + sign + "," +
               altitude + ",0,0\n";
    };
    struct Case {
        std::string legs;
        std::vector<std::string> names;
        double altitude;  // of the GAI inserted
    };
    // Of several GAI legs one point remains, with the altitude of the last leg that has one: a 0
    // after 5000 changes nothing, while 6000 after 7000 replaces it. Blanks inside an ident don't
    // count, so "G A I" is the same point. The TOU leg with position 999,999 is left out.
    const Case cases[] = {
        {leg("GAI", "TF", "+", "5000") + leg("GAI", "TF", " ", "0"), {"LFBO", "GAI", "LFMN"}, 5000 * kFeet},
        {leg("GAI", "TF", " ", "0") + leg("GAI", "TF", "+", "6000"), {"LFBO", "GAI", "LFMN"}, 6000 * kFeet},
        {leg("GAI", "TF", "-", "7000") + leg("GAI", "TF", "+", "6000") + leg("G A I", "TF", " ", "0"),
         {"LFBO", "GAI", "LFMN"}, 6000 * kFeet},
        {leg("GAI", "TF", "+", "5000") + "1,S,1,TOU,999,999,D,DF,L,0,0,0,0,0,0,0, ,0,0,0\n",
         {"LFBO", "GAI", "LFMN"}, 5000 * kFeet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legs);
        ASSERT_TRUE(NewManager());
        ASSERT_TRUE(route->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
        CityPair("LFBO", "LFMN");
        // The section is for ALL runways and must therefore be found by the request for 32L. The
        // same file name is written again for each case.
        const std::string path = Write("sid.txt", "x\n[LFBO/T1/ALL/T]\n" + c.legs + "\n");
        ProcedureRequest request{};
        SafeStrCopy(request.path, path.c_str(), sizeof request.path);
        request.airport = "LFBO";
        request.runway = "32L";
        ASSERT_TRUE(access->GetSidList(request));
        access->InsertSid(0, route.get());
        EXPECT_EQ(Names(), c.names);
        EXPECT_NEAR(route->GetWayPoint(1)->GetTgtAlt(), c.altitude, 1e-6);
    }
}

TEST_F(FltPlanInsertTest, StarWithItsHold)
{
    CityPair("LFBO", "LFMN");
    // The ident LU stands in two slots afterwards: slot 2 is the hold and slot 3 its fix, so a
    // search by name alone could return either of them.
    ProcedureRequest request = Request("stars.dat", "LFMN", "04L");
    ASSERT_TRUE(access->GetStarList(request));
    ASSERT_EQ(request.count, 1);
    access->InsertStar(0, route.get());

    // LU repeated: the leg with the constraint stays; its hold comes in at its slot.
    EXPECT_EQ(Names(), (std::vector<std::string>{"LFBO", "LUC", "LU", "LU", "LFMN"}));
    EXPECT_EQ(Kinds(), (std::vector<int>{SID_WAYPOINT, STAR_WAYPOINT, TEMP_HOLD_WAYPOINT, TEMP_STAR_WAYPOINT,
                                         END_WAYPOINT}));
    CWayPoint* hold = route->GetWayPoint(2);
    CWayPoint* fix = route->GetWayPoint(3);
    // The link from fix to hold is the unique id, not the slot, so it holds when points are
    // inserted in front of the pair.
    EXPECT_EQ(fix->GetHoldNumber(), hold->GetUniqueId());
    EXPECT_TRUE(hold->IsHoldLeftTurn());
    EXPECT_NEAR(hold->GetLatitude(), fix->GetLatitude(), 1e-9);
    EXPECT_NEAR(fix->GetTgtAlt(), 5000 * kFeet, 1e-6);
    waypoint record{};
    ASSERT_TRUE(route->GetWayPointData(2, record));
    // The inbound course is kept as text in the airway field of the hold: C, three digits and ^,
    // so 45 degrees become C045^.
    EXPECT_STREQ(record.airway, "C045^");
}

// A hold of a missed approach is flown as its fix, the hold, then the fix
// again (the hold's own): the legs before and after keep their order.
TEST_F(FltPlanInsertTest, MissedApproachHoldComesBetweenItsFixAndTheFixTwin)
{
    // The hold is on the first leg here and another leg follows it, which shows that TOE goes
    // behind the whole group of fix, hold and fix again, and not in between.
    const std::string ownFile =
        Write("mapp.txt", "[LFBO/ILS14R/RW14R/]\n"
                          "1,MAPP,10,GAI,43.9541,1.8242,MAP,HM,L,323,0,0,0,0,0,0,+,5000,0,0\n"
                          "2,MAPP,20,TOE,43.4811,1.6799,MAP,TF,R,0,0,0,0,0,0,0,+,3000,0,0\n");
    struct Case {
        const char* origin;
        const char* destination;
        std::string file;
        const char* runway;
        std::vector<std::string> names;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        // The sample: TOE, GAI, then a hold at GAI (the GAI leg and the hold's GAI are one).
        {"LFMN", "LFBO", std::string(OSTREL_NAVDATA) + "/mapp.dat", "14R", {"TOE", "GAI", "HOLD", "GAI"},
         {MAPP_WAYPOINT, MAPP_WAYPOINT, MAPP_HOLD_WAYPOINT, MAPP_FIX_WAYPOINT}},
        {"LFBO", "LFMN", std::string(OSTREL_NAVDATA) + "/mapp.dat", "04L", {"LU", "HOLD", "LU"},
         {MAPP_WAYPOINT, MAPP_HOLD_WAYPOINT, MAPP_FIX_WAYPOINT}},
        {"LFMN", "LFBO", ownFile, "14R", {"GAI", "HOLD", "GAI", "TOE"},
         {MAPP_WAYPOINT, MAPP_HOLD_WAYPOINT, MAPP_FIX_WAYPOINT, MAPP_WAYPOINT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.destination) + " " + c.file);
        ASSERT_TRUE(Fresh(0));
        ASSERT_TRUE(route->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
        access = std::make_unique<CFltPlanAccess>();
        CityPair(c.origin, c.destination);
        // The request is built for the sample file, and its path is then replaced by that of the
        // case, which may be the file written above.
        ProcedureRequest request = Request("mapp.dat", c.destination, c.runway);
        SafeStrCopy(request.path, c.file.c_str(), sizeof request.path);
        ASSERT_EQ(access->FindMapp(request), 1);
        // The missed approach is appended behind the city pair, and this count, taken before the
        // insert, marks where it begins for the comparisons below.
        const int after = route->GetNumberOfWayPoints();
        access->InsertMapp(after, route.get());

        const std::vector<std::string> names = Names();
        const std::vector<int> kinds = Kinds();
        ASSERT_EQ(names.size(), after + c.names.size());
        EXPECT_EQ(std::vector<std::string>(names.begin() + after, names.end()), c.names);
        EXPECT_EQ(std::vector<int>(kinds.begin() + after, kinds.end()), c.kinds);
        // The hold is second from the end, or third when TOE follows the group. Four names ending
        // in GAI give after + 2, three names give after + 1, and the case ending in TOE gives
        // after + 1.
        const int holdSlot = after + static_cast<int>(c.names.size()) - (c.names.back() == "TOE" ? 3 : 2);
        const CWayPoint* hold = route->GetWayPoint(holdSlot);
        const CWayPoint* fix = route->GetWayPoint(holdSlot + 1);
        ASSERT_EQ(hold->GetType(), MAPP_HOLD_WAYPOINT);
        // The hold belongs to the fix behind it, not to the approach point of the same name in
        // front. All three lie at the same latitude, and the fix must not have kept a curve
        // radius.
        EXPECT_EQ(fix->GetHoldNumber(), hold->GetUniqueId());
        EXPECT_EQ(fix->GetCurveRadius(), 0.0);
        EXPECT_TRUE(hold->IsHoldLeftTurn());
        EXPECT_NEAR(hold->GetLatitude(), fix->GetLatitude(), 1e-9);
        EXPECT_NEAR(route->GetWayPoint(holdSlot - 1)->GetLatitude(), fix->GetLatitude(), 1e-9);
    }
}

TEST_F(FltPlanInsertTest, ASavedRouteReadsBack)
{
    // With nothing in the route the save is refused before a file is created, so an existing plan
    // of that name would not be replaced by an empty one.
    EXPECT_FALSE(access->SaveFlightPlan((folder / "empty.Flp").c_str(), route.get()));
    EXPECT_NE(std::strstr(access->GetErrorText(), "Nothing To save"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.Flp"));

    CityPair("LFBO", "LFMN");
    // Each point goes in at the place the destination has at that moment, so the points stand in
    // the order of this list. The place must be asked for again each time because every insert
    // moves it.
    for (int index : {6, 5, 11})
        ASSERT_GE(route->InsertWayPoint(route->GetDestinationWaypointPlace(), index), 0);
    // A position record without a database entry; its first text is the airway, which must also
    // come back from the file.
    const NamedPositionRecord free{"UN852", "N44E004", 44.0, 4.5, 0.0, 0.0};
    ASSERT_GE(route->InsertAirportWayPoint(3, free), 0);
    route->MakeTemporaryPermanent();
    EXPECT_EQ(Names(), (std::vector<std::string>{"LFBO", "GAI", "MEN", "N44E004", "---", "LUC", "LFMN"}));

    const std::string path = (folder / "LFBO_LFMN_SAVED.Flp").string();
    ASSERT_TRUE(access->SaveFlightPlan(path.c_str(), route.get()));
    // Seven points are counted as saved, but only four come back as plan entries: the origin and
    // destination return through their own header fields, and the discontinuity is not an entry.
    EXPECT_EQ(access->GetSavedCount(), 7);
    auto reader = std::make_unique<CFltPlanAccess>();
    // Without a route the file is only parsed into the reader, so the entries can be checked
    // before anything is inserted.
    ASSERT_TRUE(reader->ReadFlightPlan(path.c_str(), nullptr));
    EXPECT_STREQ(reader->GetOrigin(), "LFBO");
    EXPECT_STREQ(reader->GetDestination(), "LFMN");
    ASSERT_EQ(reader->GetPlanCount(), 4);
    const char* expected[] = {"GAI", "MEN", "N44E004", "LUC"};
    for (int i = 0; i < 4; ++i) {
        FlightPlanEntry e{};
        ASSERT_TRUE(reader->GetPlanEntry(i, &e));
        EXPECT_STREQ(e.name, expected[i]);
    }
    FlightPlanEntry e{};
    ASSERT_TRUE(reader->GetPlanEntry(2, &e));
    EXPECT_TRUE(e.latLong);
    EXPECT_STREQ(e.airway, "UN852");
    EXPECT_NEAR(e.longitude, 4.5, 1e-6);

    // Read back into a cleared route, the plan is the one saved.
    ASSERT_TRUE(reader->LoadFlightPlan(path.c_str(), route.get()));
    CityPair(reader->GetOrigin(), reader->GetDestination());
    reader->InsertFlightPlan(route.get(), page.get());
    // The discontinuity is not kept at its old place. It stood before LUC when the route was
    // saved, and the insert makes its own, which now comes after LUC, in front of the destination.
    EXPECT_EQ(Names(), (std::vector<std::string>{"LFBO", "GAI", "MEN", "N44E004", "LUC", "---", "LFMN"}));
    EXPECT_EQ(route->GetWayPoint(3)->GetDatabaseRef(), CFltPlanAccess::LatLongIndex);
    // A path that climbs out of its folder with ".." is refused, even with a route that can be
    // saved.
    EXPECT_FALSE(access->SaveFlightPlan((folder / ".." / "x.Flp").c_str(), route.get()));
}

} // namespace

namespace {

// A company route of either format, put into the route and saved, reads back
// as the same plan (format 1, the one the writer knows).
TEST_F(FltPlanInsertTest, CompanyRoutesOfBothFormatsSurviveASaveAndARead)
{
    struct Case {
        const char* file;
        int format;
    };
    const Case cases[] = {{"LFBD_LFML_RTE1.Flp", 1}, {"LFBO_LFMN_RTE1.Flp", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(OSTREL_NAVDATA) + "/../CoRoutes/" + c.file;
        {
            std::ifstream file(path);
            std::string line;
            std::getline(file, line);
            std::getline(file, line);
            // Makes sure that the samples still cover both formats, which stand on the second line
            // of the file; with two files of one format the test would pass and prove less.
            ASSERT_EQ(line, "FlightPlanFormat=" + std::to_string(c.format));
        }
        ASSERT_TRUE(NewManager());
        ASSERT_TRUE(route->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
        ASSERT_TRUE(route->ReadNavDataBase(OSTREL_NAVDATA));
        ASSERT_TRUE(route->ReadFixDataBase(OSTREL_NAVDATA "/fixes.dat"));
        auto original = std::make_unique<CFltPlanAccess>();
        ASSERT_TRUE(original->LoadFlightPlan(path.c_str(), route.get()));
        ASSERT_TRUE(original->ReadFlightPlan(path.c_str(), nullptr));
        // The comparison loop below runs over this count, so an empty plan would pass it without a
        // single check.
        ASSERT_GT(original->GetPlanCount(), 0);
        CityPair(original->GetOrigin(), original->GetDestination());
        original->InsertFlightPlan(route.get(), page.get());

        const std::string saved = (folder / ("saved_" + std::string(c.file))).string();
        ASSERT_TRUE(original->SaveFlightPlan(saved.c_str(), route.get()));
        auto reader = std::make_unique<CFltPlanAccess>();
        ASSERT_TRUE(reader->ReadFlightPlan(saved.c_str(), nullptr));
        EXPECT_STREQ(reader->GetOrigin(), original->GetOrigin());
        EXPECT_STREQ(reader->GetDestination(), original->GetDestination());
        // The counts must agree before the loop, as it uses one index for both plans.
        ASSERT_EQ(reader->GetPlanCount(), original->GetPlanCount());
        for (int i = 0; i < original->GetPlanCount(); ++i) {
            FlightPlanEntry a{};
            FlightPlanEntry b{};
            ASSERT_TRUE(original->GetPlanEntry(i, &a));
            ASSERT_TRUE(reader->GetPlanEntry(i, &b));
            EXPECT_STREQ(b.name, a.name) << i;
            EXPECT_EQ(b.latLong, a.latLong) << a.name;
            // A point given by coordinates is compared by airway and position, with a small
            // tolerance because the numbers went through text. A database point needs only the
            // same index, since its position comes from the database.
            if (a.latLong) {
                EXPECT_STREQ(b.airway, a.airway) << a.name;
                EXPECT_NEAR(b.latitude, a.latitude, 1e-6) << a.name;
                EXPECT_NEAR(b.longitude, a.longitude, 1e-6) << a.name;
            } else {
                EXPECT_EQ(b.index, a.index) << a.name;
            }
        }
    }
}

}  // namespace
