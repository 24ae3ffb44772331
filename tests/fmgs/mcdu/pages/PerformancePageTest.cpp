// The PERF key: the page of the flight phase, on the active and the SEC plan.
#include "fmgs/mcdu/pages/PerformancePage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"

namespace {

using namespace McduKey;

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
        int phase, active, secondary;
    } const cases[] = {{0, 18, 90}, {1, 18, 90}, {2, 18, 90}, {3, 19, 91}, {4, 20, 92}, {5, 21, 93},
                       {6, 22, 94}, {7, 73, 95}, {8, 18, 90}, {9, 0, 0},   {-1, 0, 0}};
    for (const Case& c : cases) {
        SetPhase(c.phase);
        BlankScreen();
        EXPECT_EQ(perfKey.Update(kL3, "140", McduPageId::kPerformance), c.active) << c.phase;
        EXPECT_EQ(secPerfKey.Update(0, "", McduPageId::kSecPerformance), c.secondary) << c.phase;
        EXPECT_TRUE(ScreenIsBlank());
    }
}

}  // namespace
