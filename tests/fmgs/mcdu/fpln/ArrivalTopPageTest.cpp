#include "fmgs/mcdu/fpln/ArrivalTopPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ArrivalPagesFixture.h"

#include "foundation/GeoFunctions.h"

namespace {

using namespace McduKey;

using ArrivalTopPageTest = ArrivalPagesFixture;

TEST_F(ArrivalTopPageTest, TheArrivalKeyLeadsToTheArrivalPage)
{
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
        plan = std::make_unique<CRouteManager>();
        ASSERT_TRUE(plan->InitialiseRouteManagement({fmc.get(), perfRecord.get()}));
        ASSERT_TRUE(plan->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
        ArrivalPages set;
        Attach(set);
        CityPair("LFMN", "LFBO");
        ASSERT_EQ(ChooseApproach(set, c.approach), McduPageId::kArrivalStar);
        Enter(set.arrival, McduPageId::kArrival, McduPageId::kArrivalStar);
        EXPECT_EQ(Press(set.arrival, kR6, McduPageId::kArrival), McduPageId::kFlightPlan);

        const int fix = plan->FindFirstSlotOfType(ILS_INCPT_WAYPOINT);
        ASSERT_GT(fix, 0) << ::testing::PrintToString(Names());
        EXPECT_EQ(NameAt(fix), c.fix);
        const RunwayRecord& runway = fmc->approachList[fmc->selectedApproach].runway;
        const GeoPosition threshold{runway.longitude, runway.latitude};
        const GeoPosition at{plan->GetWayPoint(fix)->GetLongitude(), plan->GetWayPoint(fix)->GetLatitude()};
        EXPECT_NEAR(GreatCircleDistanceMetres(&threshold, &at), 14000.0, 50.0);  // the two earth models differ by 0.2 %
        const int destination = plan->FindDestinationSlot();
        ASSERT_GT(destination, fix);
        EXPECT_EQ(NameAt(destination).substr(0, 4), "LFBO");
        EXPECT_EQ(plan->GetNumberOfWayPoints() > destination + 1, c.missedApproach)
            << ::testing::PrintToString(Names());
        EXPECT_EQ(fmc->arrivalExists, 1);
        EXPECT_EQ(fmc->approachKind, fmc->pendingApproachKind);
        EXPECT_EQ(fmc->arrivalSelection.items[0].selected, 1);
    }
}

TEST_F(ArrivalTopPageTest, SecondaryPagesInsertWithReturnAndShowSecFpln)
{
    ArrivalPages secondary;
    Attach(secondary, 0, true);
    ASSERT_EQ(ChooseApproach(secondary, "{ILS14R", 0, true), McduPageId::kSecArrivalStar);
    Enter(secondary.arrival, McduPageId::kSecArrival, McduPageId::kSecArrivalStar);
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
    EXPECT_EQ(Press(secondary.arrival, kL6, McduPageId::kSecArrival), McduPageId::kSecFlightPlan);
    EXPECT_EQ(fmc->arrivalExists, 1);
    EXPECT_EQ(fmc->returnRecord.set, 0);  // the secondary plan tunes nothing
}

}  // namespace
