/*
 * Drives the lateral revision page of the origin and checks its text, its links to other pages and
 * what it asks of the route. The page takes what it shows from the shared FMC record, so the tests
 * set fields there, run a frame and read the screen. Key tests run a frame without a key first, so
 * that the key counts as newly pressed.
 */
#include "fmgs/mcdu/fpln/LatRev.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PlanPageFixture.h"

namespace {

using namespace McduKey;

struct LatRevTest : PlanPageFixture {
    CLatRevPage latRev;

    void SetUp() override
    {
        PlanPageFixture::SetUp();
        Attach(latRev);
        Build({{"LFPG", 49.0, 2.5}, {"BBB", 48.0, 3.0}});
        fmc->fplnTopSlot = 0;
    }
};

TEST_F(LatRevTest, ScreenShowsTheOriginAndTheInitPositionOnlyWithAValidCityPair)
{
    latRev.Update(kNoKey, "", McduPageId::kLatRev);
    EXPECT_EQ(Title(), "     LAT REV FROM LFPG { ");
    EXPECT_EQ(Label(0), std::string(25, ' '));
    EXPECT_EQ(Data(0), "<DEPARTURE     FIX INFO> ");
    EXPECT_EQ(Data(2).substr(17, 7), "[     ]");
    EXPECT_EQ(Data(3).substr(18, 6), "[    ]");

    // The position appears only once the city pair is valid. Decimal degrees become degrees and
    // minutes: 49.5 reads 49^30.0N, and -2.25 reads 002^15.0W, as 0.25 of a degree is 15 minutes
    // and the minus sign gives west.
    fmc->fromToEntry.valid = 1;
    fmc->initLatitude.value = 49.5;
    fmc->initLongitude.value = -2.25;
    latRev.Update(kNoKey, "", McduPageId::kLatRev);
    EXPECT_EQ(Label(0), "    49^30.0N 002^15.0W   ");
}

TEST_F(LatRevTest, LinkKeysLeadToThePagesOfTheirPlanOncePerPress)
{
    struct Case {
        bool secondary;
        int key;
        int expected;
    } cases[] = {
        {false, kL1, McduPageId::kDeparture}, {false, kL6, McduPageId::kFlightPlan}, {false, kR1, McduPageId::kFixInfo},
        {false, kPrevPage, McduPageId::kFlightPlan}, {false, kL2, McduPageId::kLatRev},
        {true, kL1, McduPageId::kSecDeparture}, {true, kL6, McduPageId::kSecFlightPlan},
        {true, kR1, McduPageId::kSecLatRev}, {true, kPrevPage, McduPageId::kSecFlightPlan},
    };
    for (const Case& c : cases) {
        CLatRevPage page;
        Attach(page, c.secondary);
        const int id = c.secondary ? McduPageId::kSecLatRev : McduPageId::kLatRev;
        page.Update(kNoKey, "", id);
        EXPECT_EQ(page.Update(c.key, "", id), c.expected) << c.key << " sec " << c.secondary;
        // The key is still down in this frame, so the page returns its own id and does not follow
        // the link again.
        EXPECT_EQ(page.Update(c.key, "", id), id) << "held " << c.key;
    }
}

TEST_F(LatRevTest, AlternateEnableNeedsAnAlternateRoute)
{
    latRev.Update(kNoKey, "", McduPageId::kLatRev);
    EXPECT_EQ(latRev.Update(kL4, "", McduPageId::kLatRev), McduPageId::kLatRev);
    // Without an alternate the key must not reach the route at all, which the empty list of
    // recorded calls shows.
    EXPECT_TRUE(route.calls.empty());

    fmc->alternateAvailable = 1;
    fmc->fplnTopSlot = 1;
    // This frame releases 4L from the press above; otherwise the next one would count as held.
    latRev.Update(kNoKey, "", McduPageId::kLatRev);
    EXPECT_EQ(Data(3).substr(0, 5), "{ALTN");
    EXPECT_EQ(latRev.Update(kL4, "", McduPageId::kLatRev), McduPageId::kFlightPlan);
    ASSERT_EQ(route.calls.size(), 1u);
    // The slot handed to the route is the one at the top of the flight plan, set to 1 above.
    EXPECT_EQ(route.calls[0], "EnableAlternate 1");
}

TEST_F(LatRevTest, NewDestinationNotInTheDatabaseLeavesThePage)
{
    latRev.Update(kNoKey, "", McduPageId::kLatRev);
    EXPECT_EQ(latRev.Update(kR4, "ZZZZ", McduPageId::kLatRev), McduPageId::kLatRev);
    EXPECT_EQ(Message(), "NOT IN DATA BASE");
    // A refused ident leaves nothing pending, so no new destination is waiting to be inserted.
    EXPECT_EQ(fmc->newDestinationPending, 0);
}

TEST_F(LatRevTest, PendingNewDestinationShowsItsIdent)
{
    fmc->newDestinationPending = 1;
    std::memcpy(fmc->newDestinationIdent, "EGLL", 4);
    latRev.Update(kNoKey, "", McduPageId::kLatRev);
    EXPECT_EQ(Data(3).substr(18, 4), "EGLL");
}

}  // namespace
