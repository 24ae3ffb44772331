#include "fmgs/mcdu/fpln/DestinationLatRevPage.h"

#include "PlanPageFixture.h"

namespace {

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
    page.Update(0, "", McduPageId::kDestinationLatRev);
    EXPECT_EQ(Title(), "     LAT REV FROM EGLL   ");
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
        {false, false, 5, 69}, {false, false, 6, 26}, {false, false, 7, 34}, {false, false, 1, 36},
        {false, false, 4, 36}, {false, true, 4, 26},  {true, false, 5, 99},  {true, false, 6, 78},
        {true, false, 7, 98},  {true, true, 4, 78},
    };
    for (const Case& c : cases) {
        CDestinationLatRevPage page;
        Attach(page, c.secondary);
        route.calls.clear();
        fmc->alternateAvailable = c.alternate ? 1 : 0;
        const int id = c.secondary ? McduPageId::kSecDestinationLatRev : McduPageId::kDestinationLatRev;
        page.Update(0, "", id);
        EXPECT_EQ(page.Update(c.key, "", id), c.expected) << c.key << " sec " << c.secondary;
        if (c.alternate) {
            ASSERT_EQ(route.calls.size(), 1u);
            EXPECT_EQ(route.calls[0], "EnableAlternate 2");
        }
    }
}

}  // namespace
