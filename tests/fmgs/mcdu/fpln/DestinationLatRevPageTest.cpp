/*
 * Shows the lateral revision page of the destination and checks its text and where its keys lead,
 * for the active and the secondary plan. The plan is built with two waypoints and a destination
 * set separately. The fixture records the calls made to the route link, so a test can tell a key
 * that only changes the page from one that also changes the plan.
 */
#include "fmgs/mcdu/fpln/DestinationLatRevPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PlanPageFixture.h"

namespace {

using namespace McduKey;

struct DestinationLatRevTest : PlanPageFixture {
    void SetUp() override
    {
        PlanPageFixture::SetUp();
        Build({{"LFPG", 49.0, 2.5}, {"BBB", 48.0, 3.0}});
        waypoint destination{};
        std::strncpy(destination.ident, "EGLL", sizeof destination.ident - 1);
        destination.latitude = 51.5;
        destination.longitude = -0.5;
        destination.databaseRef = 12;
        plan->SetDestinationData(destination);
    }
};

TEST_F(DestinationLatRevTest, ScreenShowsTheDestinationAndItsPrompts)
{
    CDestinationLatRevPage page;
    Attach(page);
    page.Update(kNoKey, "", McduPageId::kDestinationLatRev);
    EXPECT_EQ(Title(), "     LAT REV FROM EGLL   ");
    // The sign of a coordinate becomes its letter and the fraction becomes minutes: -0.5 degrees
    // shows as 000^30.0W.
    EXPECT_EQ(Label(0), "    51^30.0N 000^30.0W   ");
    EXPECT_EQ(Data(0), "                ARRIVAL> ");
    EXPECT_EQ(Data(4), "<ALT                     ");
    EXPECT_EQ(Data(5), "<RETURN                  ");
    EXPECT_EQ(Data(2).substr(17, 7), "[     ]");
}

TEST_F(DestinationLatRevTest, KeysLeadToThePagesOfTheirPlan)
{
    struct Case {
        bool secondary;
        bool alternate;
        int key;
        int expected;
    } cases[] = {
        {false, false, kL5, McduPageId::kAlternate}, {false, false, kL6, McduPageId::kFlightPlan},
        {false, false, kR1, McduPageId::kArrivalTop}, {false, false, kL1, McduPageId::kDestinationLatRev},
        {false, false, kL4, McduPageId::kDestinationLatRev}, {false, true, kL4, McduPageId::kFlightPlan},
        {true, false, kL5, McduPageId::kSecAlternate}, {true, false, kL6, McduPageId::kSecFlightPlan},
        {true, false, kR1, McduPageId::kSecArrivalTop},  {true, true, kL4, McduPageId::kSecFlightPlan},
    };
    for (const Case& c : cases) {
        CDestinationLatRevPage page;
        Attach(page, c.secondary);
        // The record of calls is shared by the cases, so it is emptied to count only those of this
        // one.
        route.calls.clear();
        // This flag decides what 4L does: without an alternate the key stays on the page, with one
        // it enables the alternate and returns to the plan.
        fmc->alternateAvailable = c.alternate ? 1 : 0;
        const int id = c.secondary ? McduPageId::kSecDestinationLatRev : McduPageId::kDestinationLatRev;
        page.Update(kNoKey, "", id);
        EXPECT_EQ(page.Update(c.key, "", id), c.expected) << c.key << " sec " << c.secondary;
        if (c.alternate) {
            ASSERT_EQ(route.calls.size(), 1u);
            EXPECT_EQ(route.calls[0], "EnableAlternate 2");
        }
    }
}

}  // namespace
