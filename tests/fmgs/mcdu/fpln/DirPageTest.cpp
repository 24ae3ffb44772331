/*
 * Tests the DIR TO page against a real plan, from the choice of a target to the changed route. A
 * target comes from a plan row (state 1) or a typed ident (state 2); the page then offers direct,
 * abeam, radial in and radial out, and state 3 means the revision was carried out. The action key
 * sets the revision off and the next frame leaves for F-PLN. Targets, courses and position pass
 * through the shared FMGC record, which the fixture fills with valid sensor data.
 */
#include "fmgs/mcdu/fpln/DirPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "FplnFixture.h"

#include "fmgs/perf/PerformanceMcduLink.h"
#include "fmgs/route/RouteManagerMcduLink.h"
#include "foundation/GeoFunctions.h"
#include "shm/NdCommonBlock.h"

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kDirTo;

struct DirPageTest : FplnFixture {
    RouteManagerMcduLink routeLink{*route};
    PerformanceMcduLink perfLink{*route};
    CDirPage dir;

    void SetUp() override
    {
        FplnFixture::SetUp();
        // Without this flag the page refuses to open and goes back to F-PLN.
        fmc->fmsInputs.sensorRecord0.speedValid = 1;
        fmc->fmsInputs.sensorRecord1.anglesValid = 1;
        fmc->fmsInputs.sensorRecord1.angleA = 0.0f;  // flying north
        Build({{"AAAA", 45.0, 0.0}, {"BBBB", 46.0, 1.0}, {"CCCC", 47.0, 1.0}, {"DDDD", 48.0, 1.0}});
        const McduPageLinks links{0,          0,          fmc.get(), &NavAids(), &route->GetAirportManager(),
                                  reinterpret_cast<CRunwayManager*>(0x20), &routeLink, &perfLink};
        ASSERT_TRUE(dir.Initialise(shm.get(), links));
        dir.SetPlanManagers(route.get(), nullptr);
        // The page compares this with its own id: a different previous page makes the next frame
        // an entry, which starts the page afresh.
        CMcduBasePage::SetPreviousPage(McduPageId::kFlightPlan);
    }

    // One frame; from the second on the page counts as shown before.
    int Frame(int key, const char* text = "")
    {
        const int next = dir.Update(key, text, kId);
        CMcduBasePage::SetPreviousPage(kId);
        return next;
    }
    // The second frame draws the result of the key. It runs only while the page is still shown,
    // since a page that has been left gets no more frames.
    int Press(int key, const char* text = "")
    {
        const int next = Frame(key, text);
        if (next == kId)
            Frame(kNoKey);
        return next;
    }
    // The length is limited to 10 because an ident that fills the field need not end with a zero.
    std::string DirToIdent() const { return std::string(fmc->directToIdent, strnlen(fmc->directToIdent, 10)); }
};

TEST_F(DirPageTest, WithoutAValidIrsThePageGoesBackToFpln)
{
    fmc->fmsInputs.sensorRecord0.speedValid = 0;
    EXPECT_EQ(Frame(kNoKey), McduPageId::kFlightPlan);
    EXPECT_EQ(Posted(), "A/C POSITION INVALID");
}

TEST_F(DirPageTest, RowsStartAtTheToWaypointAndScrollWithinThePlan)
{
    Frame(kNoKey);
    EXPECT_EQ(Title(), "        DIRECT TO        ");
    EXPECT_EQ(Label(0).substr(0, 6), "DIR TO");
    EXPECT_EQ(Data(0).substr(0, 4), "[  ]");
    EXPECT_EQ(Data(1).substr(0, 4), "BBBB");
    struct Step {
        int key;
        // The list starts at slot 1, the TO waypoint, and with four waypoints it moves one step at
        // most, so a repeated key stays at 2 or at 1.
        int firstLine;
    } steps[] = {{kSlewDown, 2}, {kSlewDown, 2}, {kSlewUp, 1}, {kSlewUp, 1}};
    for (const Step& s : steps) {
        Frame(s.key);
        EXPECT_EQ(dir.GetFirstLine(), s.firstLine) << s.key;
    }
}

TEST_F(DirPageTest, ChoosingARowOffersTheRevisionsWithTheRadialInOfTheLegBefore)
{
    Frame(kNoKey);
    EXPECT_EQ(Press(kL3), kId);  // row 2: CCCC
    EXPECT_EQ(dir.GetState(), 1);
    EXPECT_EQ(DirToIdent(), "CCCC");
    EXPECT_EQ(fmc->directToSelected, 1);
    // CCCC is slot 2, so the leg that leads to it belongs to slot 1; its course is cut to whole
    // degrees, not rounded.
    const int course = static_cast<int>(route->GetWayPoint(1)->GetCourse());
    EXPECT_EQ(fmc->radialInCourse, course);
    char expected[8];
    std::snprintf(expected, sizeof expected, "%03d*", course);
    EXPECT_EQ(Data(0).substr(0, 5), "*CCCC");
    EXPECT_EQ(Data(0).substr(18, 4), expected);
    EXPECT_EQ(Data(1).substr(0, 10), "*ABEAM PTS");
    EXPECT_EQ(Label(1).substr(10, 10), "RADIAL OUT");
    // The plan lines give up row 1 to the revisions.
    EXPECT_EQ(Data(2).substr(0, 4), "CCCC");
}

TEST_F(DirPageTest, ADiscontinuityRowIsNoDirectTo)
{
    ASSERT_GE(route->InsertDiscontinuity(2), 0);
    const int count = route->GetNumberOfWayPoints();
    Frame(kNoKey);
    int row = 0;
    while (row < 5 && Data(row).find("DISCONTINUITY") == std::string::npos)
        ++row;
    ASSERT_LT(row, 5);
    Press(row + 1);
    EXPECT_EQ(dir.GetState(), 0);
    EXPECT_EQ(fmc->directToSelected, 0);
    // The key on the discontinuity must not delete it either.
    EXPECT_EQ(route->GetNumberOfWayPoints(), count);
}

TEST_F(DirPageTest, RowOneTakesARadialInOfZeroAfterTheFromWaypoint)
{
    Frame(kNoKey);
    Press(kL2);  // row 1: BBBB, after slot 0
    EXPECT_EQ(DirToIdent(), "BBBB");
    // The leg into BBBB starts at the FROM waypoint, and for that one the page offers no course.
    EXPECT_EQ(fmc->radialInCourse, 0);
}

TEST_F(DirPageTest, DirectToAPlanWaypointCutsTheLegsBeforeItBehindATurningPoint)
{
    fmc->fmsInputs.presentLatitude = 45.3;
    fmc->fmsInputs.presentLongitude = 0.2;
    Frame(kNoKey);
    Press(kL3);
    EXPECT_EQ(Frame(kL1), kId);
    EXPECT_EQ(Frame(kNoKey), McduPageId::kFlightPlan);
    // AAAA and BBBB are dropped, and the turning point at the present position becomes the new
    // slot 0.
    EXPECT_EQ(Names(), "T.P CCCC DDDD ");
    EXPECT_DOUBLE_EQ(route->GetWayPoint(0)->GetLatitude(), 45.3);
    EXPECT_EQ(fmc->directToDone, 1);
    EXPECT_EQ(shm->raw[kGsNdCommonBlock + NdCommonBlock::kDirectTo], 1);
}

TEST_F(DirPageTest, AbeamKeepsTheWaypointsBeforeTheTargetNearTheNewLeg)
{
    Frame(kNoKey);
    Press(kL4);  // DDDD
    EXPECT_EQ(Frame(kL2), kId);
    EXPECT_EQ(Frame(kNoKey), McduPageId::kFlightPlan);
    EXPECT_EQ(Names(), "T.P ABBBB ABCCC DDDD ");
    // BBBB moved onto the line from the aircraft (45N 0E) to DDDD (48N 1E).
    EXPECT_LT(route->GetWayPoint(1)->GetLongitude(), 0.5);
}

TEST_F(DirPageTest, AbeamDropsTheWaypointsThatCannotBeMadeAbeam)
{
    char reasons[512] = {};
    // The page writes its reason into this buffer, so it has to exist before the key that triggers
    // the revision.
    fmc->debugTextBuffer = reasons;
    route->ClearFlightPlan();
    Build({{"AAAA", 45.0, 0.0}, {"BBBB", 46.0, 1.0}, {"---", 46.5, 1.0, DISC_WAYPOINT}, {"CCCC", 47.0, 1.0},
           {"DDDD", 48.0, 1.0}});
    Frame(kNoKey);
    Press(kL5);  // DDDD on row 4
    EXPECT_EQ(Frame(kL2), kId);
    // The discontinuity cannot be projected onto the new leg and is dropped; the real waypoints
    // stay with AB before their names.
    EXPECT_EQ(Names(), "T.P ABBBB ABCCC DDDD ");
    EXPECT_STREQ(reasons, "Deleted some waypoints that cant be made Abeam");
}

TEST_F(DirPageTest, RadialsInsertTheInterceptPointAndWhereDueADiscontinuity)
{
    struct Case {
        int key;
        const char* course;
        bool done;
        const char* names;
        const char* message;
        float track = 0.0f;
    } cases[] = {
        {kR2, "270", true, "T.P OUT-BND --- BBBB CCCC DDDD ", ""},   // RADIAL OUT always breaks the plan
        {kR1, "90", true, "T.P IN-BND BBBB CCCC DDDD ", ""},         // joined where the radial meets the track
        {kR1, "360", false, "AAAA BBBB CCCC DDDD ", ""},
        {kR2, "090", false, "AAAA BBBB CCCC DDDD ", "NOT ON INTERCEPT HDG", 180.0f},  // flying away from it
    };
    // The aircraft is southwest of BBBB at 45N 0E. Flying north it meets a line running west from
    // BBBB near 46N 0E, which is both radial 270 outbound and course 90 inbound. The outbound 090
    // runs east, away from a southbound aircraft, and is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.course);
        // A revision rewrites the plan and the shared record, so each case builds both again.
        route->ClearFlightPlan();
        *fmc = RoutePageInterface{};
        fmc->fmsInputs.presentLatitude = 45.0;
        fmc->fmsInputs.presentLongitude = 0.0;
        fmc->fmsInputs.sensorRecord0.speedValid = 1;
        fmc->fmsInputs.sensorRecord1.anglesValid = 1;
        fmc->fmsInputs.sensorRecord1.angleA = c.track;
        Build({{"AAAA", 45.0, 0.0}, {"BBBB", 46.0, 1.0}, {"CCCC", 47.0, 1.0}, {"DDDD", 48.0, 1.0}});
        CMcduBasePage::SetPreviousPage(McduPageId::kFlightPlan);
        Frame(kNoKey);
        Press(kL2);  // BBBB
        Frame(c.key, c.course);
        Frame(kNoKey);
        // A refused course leaves the page in state 1, so the crew can enter another.
        EXPECT_EQ(dir.GetState(), c.done ? 3 : 1);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Posted(), c.message);
        if (std::string(c.course) == "360") {
            EXPECT_EQ(fmc->radialInCourse, 0);  // the refused course is not kept
        }
    }
}

TEST_F(DirPageTest, TypedIdentsAreFoundOnceOrThroughDuplicateNames)
{
    Frame(kNoKey);
    Press(kL1, "ZZZ");
    EXPECT_EQ(Posted(), "ZZZ NOT IN DATA BASE");
    EXPECT_EQ(dir.GetState(), 0);

    Press(kL1, "DUP");
    EXPECT_EQ(Title(), "     DUPLICATE NAMES     ");
    Press(kL6);  // RETURN
    EXPECT_EQ(dir.GetState(), 0);
    EXPECT_EQ(Title(), "        DIRECT TO        ");
    Press(kL1, "DUP");
    EXPECT_EQ(Title(), "     DUPLICATE NAMES     ");
    Press(kL1);
    // A duplicate picked from the list ends in the same state as an ident that was found only
    // once.
    EXPECT_EQ(dir.GetState(), 2);
    EXPECT_EQ(Data(0).substr(0, 4), "*DUP");
}

TEST_F(DirPageTest, DirectToAnEnteredIdentPutsItBehindTheAircraft)
{
    Frame(kNoKey);
    Press(kL1, "ONE");
    EXPECT_EQ(dir.GetState(), 2);
    EXPECT_EQ(Data(0).substr(0, 4), "*ONE");
    EXPECT_EQ(Frame(kL1), kId);
    EXPECT_EQ(Frame(kNoKey), McduPageId::kFlightPlan);
    EXPECT_EQ(std::string(route->GetNameAtSlot(1)), "ONE");
    // The typed waypoint goes in ahead of the TO waypoint, so the rest of the plan still follows
    // it.
    EXPECT_EQ(std::string(route->GetNameAtSlot(2)), "BBBB");
}

TEST_F(DirPageTest, AFullPlanRefusesWhatWouldNotFitAndStaysAsItWas)
{
    std::vector<Point> points;
    std::vector<std::string> names;
    // Counts the waypoints already in the plan, because Build adds to them; the plan ends up
    // exactly full.
    while (route->GetNumberOfWayPoints() + static_cast<int>(points.size()) < CRouteManager::kMaxWayPoints) {
        names.push_back("P" + std::to_string(points.size()));
        points.push_back({nullptr, 48.5 + 0.01 * static_cast<double>(points.size()), 1.0});
    }
    // The pointers are taken only once the vector has stopped growing: growth moves the strings,
    // and pointers taken earlier would be left dangling.
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i].ident = names[i].c_str();
    Build(points);
    const std::string before = Names();
    struct Case {
        int chooseKey;
        const char* text;
        int actionKey;
        const char* actionText;
    } cases[] = {
        {kL1, "ONE", kL1, ""},     // DIRECT to a typed ident: one more waypoint
        {kL2, "", kR2, "270"},     // RADIAL OUT from the TO waypoint: a point and a discontinuity
    };
    for (const Case& c : cases) {
        fmc->typeOneMessage[0] = {};
        CMcduBasePage::SetPreviousPage(McduPageId::kFlightPlan);
        Frame(kNoKey);
        Press(c.chooseKey, c.text);
        Frame(c.actionKey, c.actionText);
        Frame(kNoKey);
        // The whole plan has to be unchanged, also where one of the two points needed might have
        // gone in before the refusal.
        EXPECT_EQ(Names(), before) << c.text;
        EXPECT_EQ(Posted(), "NOT ALLOWED") << c.text;
        EXPECT_NE(dir.GetState(), 3) << c.text;
    }
}

TEST_F(DirPageTest, LeavingAndComingBackStartsAgain)
{
    Frame(kNoKey);
    Press(kL3);
    EXPECT_EQ(dir.GetState(), 1);
    // Any previous page other than its own counts as leaving, so the next frame drops the chosen
    // target.
    CMcduBasePage::SetPreviousPage(McduPageId::kFlightPlan);
    Frame(kNoKey);
    EXPECT_EQ(dir.GetState(), 0);
    EXPECT_EQ(fmc->directToSelected, 0);
}

}  // namespace
