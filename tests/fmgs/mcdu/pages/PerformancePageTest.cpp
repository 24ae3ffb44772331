// The PERF key: the page of the flight phase, on the active and the SEC plan.
#include "fmgs/mcdu/pages/PerformancePage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"

namespace {

using namespace McduKey;

// Shows that the page behind the PERF key is a switch: Update returns the id of another page,
// chosen by the flight phase, and draws nothing itself. Two objects, one for the active plan and
// one linked to the SEC plan, are asked under the same phase and must give matching pages of their
// own plan.
class PerformancePageTest : public PerfPageFixture {
protected:
    CPerformancePage perfKey;
    CPerformancePage secPerfKey;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(perfKey.Initialise(shm.get(), Links()));
        ASSERT_TRUE(secPerfKey.Initialise(shm.get(), Links(true)));
    }
};

TEST_F(PerformancePageTest, OpensThePageOfTheFlightPhase)
{
    struct Case {
        // Phase 8 gives the take-off page just as 0 to 2 do. The values 9 and -1 lie outside the
        // phases and give kAcStatus for both plans.
        int phase, active, secondary;
    } const cases[] = {{0, McduPageId::kTakeOff, McduPageId::kSecTakeOff},
                       {1, McduPageId::kTakeOff, McduPageId::kSecTakeOff},
                       {2, McduPageId::kTakeOff, McduPageId::kSecTakeOff},
                       {3, McduPageId::kClimb, McduPageId::kSecClimb}, {4, McduPageId::kCruise, McduPageId::kSecCruise},
                       {5, McduPageId::kDescent, McduPageId::kSecDescent},
                       {6, McduPageId::kApproach, McduPageId::kSecApproach},
                       {7, McduPageId::kGoAround, McduPageId::kSecGoAround},
                       {8, McduPageId::kTakeOff, McduPageId::kSecTakeOff},
                       {9, McduPageId::kAcStatus, McduPageId::kAcStatus},
                       {-1, McduPageId::kAcStatus, McduPageId::kAcStatus}};
    for (const Case& c : cases) {
        SetPhase(c.phase);
        // The block is zeroed in each turn, so the check at the end of the turn shows that neither
        // call wrote a nonzero byte.
        BlankScreen();
        // A key and a typed text are passed here, and the answer must still depend on the phase
        // alone.
        EXPECT_EQ(perfKey.Update(kL3, "140", McduPageId::kPerformance), c.active) << c.phase;
        EXPECT_EQ(secPerfKey.Update(kNoKey, "", McduPageId::kSecPerformance), c.secondary) << c.phase;
        EXPECT_TRUE(ScreenIsBlank());
    }
}

}  // namespace
