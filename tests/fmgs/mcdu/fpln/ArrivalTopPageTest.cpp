/*
 * Presses keys on the arrival pages over a real route manager and checks what then stands in the
 * plan and in the shared FMGC record. The usual path is an approach chosen on ARRIVAL, optionally
 * a STAR with its via and transition, then INSERT or ERASE. Choices live in the plan as temporary
 * waypoints until a key settles them. The tests depend on frame order: a page has to be entered
 * from the page before it, then drawn, before a key on it means anything.
 */
#include "fmgs/mcdu/fpln/ArrivalTopPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ArrivalPagesFixture.h"

#include "foundation/GeoFunctions.h"

#include <numbers>

namespace {

using namespace McduKey;

// The set is passed in because the fixture's own pages were attached to the plan that NewPlan
// replaces.
struct ArrivalTopPageTest : ArrivalPagesFixture {
    // A new plan from LFMN to LFBO, with the set of pages over it.
    void NewPlan(ArrivalPages& set)
    {
        // The order matters: Attach hands plan.get() to each page, so the new manager has to exist
        // first, and the airports have to be read before the city pair is entered.
        plan = std::make_unique<CRouteManager>();
        ASSERT_TRUE(plan->InitialiseRouteManagement({fmc.get(), perfRecord.get()}));
        ASSERT_TRUE(plan->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
        Attach(set);
        CityPair("LFMN", "LFBO");
    }
};

TEST_F(ArrivalTopPageTest, TheArrivalKeyLeadsToTheArrivalPage)
{
    // One frame without a key is enough: the top page shows nothing of its own here and passes
    // straight on to ARRIVAL.
    EXPECT_EQ(pages.top.Update(kNoKey, "", McduPageId::kArrivalTop), McduPageId::kArrival);
    ArrivalPages secondary;
    Attach(secondary, 0, true);
    EXPECT_EQ(secondary.top.Update(kNoKey, "", McduPageId::kSecArrivalTop), McduPageId::kSecArrival);
}

TEST_F(ArrivalTopPageTest, InsertedApproachGivesItsFixAndTheMissedApproachAfterTheDestination)
{
    struct Case {
        const char* approach;
        const char* fix;
        bool missedApproach;
    };
    // The missed-approach file holds LFBO 14R only.
    const Case cases[] = {{"{ILS14R", "CF14R", true}, {"{RNV14R", "FAF14R", true}, {"{32L", "FAF32L", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.approach);
        ArrivalPages set;
        // An ASSERT inside a helper only leaves the helper; this wrapper ends the test as well, so
        // no case runs on a half-built plan.
        ASSERT_NO_FATAL_FAILURE(NewPlan(set));
        ASSERT_EQ(ChooseApproach(set, c.approach), McduPageId::kArrivalStar);
        // Going back from STAR to ARRIVAL without choosing a STAR makes 6R insert the approach
        // alone.
        Enter(set.arrival, McduPageId::kArrival, McduPageId::kArrivalStar);
        EXPECT_EQ(Press(set.arrival, kR6, McduPageId::kArrival), McduPageId::kFlightPlan);

        const int fix = plan->FindFirstSlotOfType(ILS_INCPT_WAYPOINT);
        ASSERT_GT(fix, 0) << ::testing::PrintToString(Names());
        EXPECT_EQ(NameAt(fix), c.fix);
        const RunwayRecord& runway = fmc->approachList[fmc->selectedApproach].runway;
        const GeoPosition threshold{runway.longitude, runway.latitude};
        const GeoPosition at{plan->GetWayPoint(fix)->GetLongitude(), plan->GetWayPoint(fix)->GetLatitude()};
        EXPECT_NEAR(GreatCircleDistanceMetres(&threshold, &at), 14000.0, 1.0);
        // On the approach side: seen from the threshold the fix lies against
        // the runway course, farther from the runway's far end than from it.
        EXPECT_NEAR(AbsAngleDifference(DepartureCourse(&threshold, &at) * 180.0 / std::numbers::pi,
                                       ReciprocalBearing(runway.course)),
                    0.0, 0.5);
        // This tells the two sides apart. With a 3500 m runway, a fix 14000 m out on the approach
        // side is 17500 m from the far end, a difference of +3500; on the other side it would be
        // 10500 m, a difference of -3500.
        GeoPosition farEnd{};
        ASSERT_TRUE(PositionFromBearingDistance(&threshold, runway.course, runway.length, &farEnd));
        EXPECT_NEAR(GreatCircleDistanceMetres(&farEnd, &at) - GreatCircleDistanceMetres(&threshold, &at),
                    runway.length, 100.0);
        const int destination = plan->FindDestinationSlot();
        ASSERT_GT(destination, fix);
        EXPECT_EQ(NameAt(destination).substr(0, 4), "LFBO");
        // Slots behind the destination can only come from the missed approach, so 32L has to end
        // the plan at its destination.
        EXPECT_EQ(plan->GetNumberOfWayPoints() > destination + 1, c.missedApproach)
            << ::testing::PrintToString(Names());
        EXPECT_EQ(fmc->arrivalExists, 1);
        EXPECT_EQ(fmc->approachKind, fmc->pendingApproachKind);
        EXPECT_EQ(fmc->arrivalSelection.items[0].selected, 1);
    }
}

// A discontinuity the crew left between origin and destination stays
// through the STAR's INSERT and ERASE.
TEST_F(ArrivalTopPageTest, TheDiscontinuityAfterTheOriginOutlivesInsertAndErase)
{
    struct Case {
        int key;  // 12 INSERT, 6 ERASE
        bool star;
    };
    for (const Case c : {Case{12, true}, Case{6, false}}) {
        SCOPED_TRACE(c.key);
        ArrivalPages set;
        ASSERT_NO_FATAL_FAILURE(NewPlan(set));
        plan->InsertDiscontinuity(1);
        ASSERT_EQ(Names(), (std::vector<std::string>{"LFMN", "---", "LFBO"}));
        ASSERT_EQ(ChooseApproach(set, "{ILS14R"), McduPageId::kArrivalStar);
        ASSERT_EQ(ChooseStar(set, "{GAI7N"), McduPageId::kArrivalVia);
        ASSERT_EQ(Enter(set.via, McduPageId::kArrivalVia, McduPageId::kArrivalStar), McduPageId::kArrivalTrans);
        Enter(set.trans, McduPageId::kArrivalTrans, McduPageId::kArrivalVia);
        // Temporary waypoints must exist before the key, or the zero count afterwards would prove
        // nothing.
        ASSERT_GT(CountOfKind(TEMP_STAR_WAYPOINT), 0);
        Press(set.trans, c.key, McduPageId::kArrivalTrans);

        const std::vector<std::string> names = Names();
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(names[0], "LFMN");
        EXPECT_EQ(KindAt(1), DISC_WAYPOINT) << ::testing::PrintToString(names);
        // After INSERT the slot behind the discontinuity holds the first STAR waypoint; after
        // ERASE the destination has moved back there.
        EXPECT_EQ(KindAt(2), c.star ? STAR_WAYPOINT : END_WAYPOINT) << ::testing::PrintToString(names);
        EXPECT_EQ(CountOfKind(TEMP_STAR_WAYPOINT), 0);
        if (!c.star) {
            EXPECT_EQ(names, (std::vector<std::string>{"LFMN", "---", "LFBO"}));
        }
    }
}

TEST_F(ArrivalTopPageTest, SecondaryPagesInsertWithReturnAndShowSecFpln)
{
    ArrivalPages secondary;
    Attach(secondary, 0, true);
    ASSERT_EQ(ChooseApproach(secondary, "{ILS14R", 0, true), McduPageId::kSecArrivalStar);
    Enter(secondary.arrival, McduPageId::kSecArrival, McduPageId::kSecArrivalStar);
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
    // On the secondary page 6L both returns and inserts, as arrivalExists shows next.
    EXPECT_EQ(Press(secondary.arrival, kL6, McduPageId::kSecArrival), McduPageId::kSecFlightPlan);
    EXPECT_EQ(fmc->arrivalExists, 1);
    EXPECT_EQ(fmc->returnRecord.set, 0);  // the secondary plan tunes nothing
}

}  // namespace
