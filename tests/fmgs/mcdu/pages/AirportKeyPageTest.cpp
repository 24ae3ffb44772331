// The AIRPORT key: presses choose the alternate, the destination and the
// origin in turn.
#include "fmgs/mcdu/pages/AirportKeyPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "fmgs/route/CWayPoint.h"
#include "fmgs/mcdu/fpln/PlanPageFixture.h"

namespace {

using namespace McduKey;

// The plan has its alternate in slot 4, its destination in slot 2 and its origin in slot 0, so the
// selected slot tells which airport was chosen.
class AirportKeyPageTest : public PlanPageFixture {
protected:
    CAirportKeyPage airport;
    void SetUp() override
    {
        PlanPageFixture::SetUp();
        Attach(airport);
        Build({{"LFPG", 49.0, 2.5, FIRST_WAYPOINT},
               {"ALPHA", 49.5, 3.5},
               {"EDDF", 50.0, 8.5, END_WAYPOINT},
               {"BRAVO", 50.2, 8.7},
               {"EDDK", 50.8, 7.1}});
        // Waypoints after the destination are taken as missed approach; make the last the alternate.
        plan->GetWayPoint(4)->SetType(ALTERNATE_WAYPOINT);
    }
};

TEST_F(AirportKeyPageTest, PressesCycleAlternateDestinationOrigin)
{
    const int expected[] = {4, 2, 0, 4, 2};
    for (int slot : expected) {
        // No key is passed: each Update call counts as one press of AIRPORT and hands over to the
        // flight plan at once.
        EXPECT_EQ(airport.Update(kNoKey, "", McduPageId::kAirportKey), McduPageId::kFlightPlan);
        EXPECT_EQ(airport.GetSelectedSlot(), slot);
    }
}

TEST_F(AirportKeyPageTest, ResetStartsAgainFromTheAlternate)
{
    // Two presses leave the destination selected. A third would give the origin, slot 0, so slot 4
    // below shows that Reset restarted the cycle.
    airport.Update(kNoKey, "", McduPageId::kAirportKey);
    airport.Update(kNoKey, "", McduPageId::kAirportKey);
    airport.Reset();
    airport.Update(kNoKey, "", McduPageId::kAirportKey);
    EXPECT_EQ(airport.GetSelectedSlot(), 4);
}

TEST_F(AirportKeyPageTest, DrawsNothing)
{
    // Zeroed first, so that any byte the page writes to the screen block shows up as non-zero.
    std::memset(shm->raw + McduScreenOffset(0), 0, kMcduScreenBlockSize);
    airport.Update(kNoKey, "", McduPageId::kAirportKey);
    const unsigned char* block = shm->raw + McduScreenOffset(0);
    for (std::size_t i = 0; i < kMcduScreenBlockSize; ++i)
        ASSERT_EQ(block[i], 0) << i;
}

}  // namespace
