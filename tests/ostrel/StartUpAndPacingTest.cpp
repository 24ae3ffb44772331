// Figures: start-up to ready with the sample navigation data and a
// full-size cockpit picture, and the loop's pacing over 200 frames on the
// steady clock. Prints both; asserts only bounds that a loaded machine keeps.
#include "DialogTestSupport.h"

#include "ostrel/CKestovaDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kFrames = 200;
constexpr double kPeriod = 0.05;

// The window notes the time of every paint request: one per tick.
class TimingWindow : public FakeDialogWindow {
public:
    void Invalidate() override { ticks.push_back(Clock::now()); }
    std::vector<Clock::time_point> ticks;
};

// The steady clock, with a pump that closes the dialog after the frames.
class TimedPlatform : public SteadyLoopPlatform {
public:
    bool DispatchOneMessage() override
    {
        if (!dialog || closed || dialog->GetTickCounter() < kFrames)
            return false;
        closed = true;
        dialog->HandleEvent(MakeEvent(WindowEventType::Close));
        return true;
    }
    CKestovaDlg* dialog = nullptr;
    bool closed = false;
};

TEST(StartUpAndPacing, FiguresWithTheSampleData)
{
    DialogSandbox sandbox;
    sandbox.WritePicture("Cockpit.bmp", 2730, 2610);
    sandbox.WriteProgramSettings("Cockpit.bmp");

    TimingWindow window;
    TimedPlatform platform;
    std::string error;
    window.Create("Ostrel", CKestovaDlg::kInitialClientWidth, CKestovaDlg::kInitialClientHeight, error);
    CKestovaDlg dialog(window, platform);
    platform.dialog = &dialog;

    std::string messages;
    const Clock::time_point start = Clock::now();
    messages = CaptureMessages([&] { dialog.OnInitDialog(); });
    const double startUp = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_TRUE(dialog.IsReady()) << messages;
    EXPECT_EQ(messages, "") << "every database should load";

    dialog.OnLButtonDown(0, 300, 300); // runs the loop until the pump closes it
    ASSERT_EQ(window.ticks.size(), kFrames);

    std::vector<double> periods;
    for (std::size_t i = 1; i < window.ticks.size(); ++i)
        periods.push_back(std::chrono::duration<double>(window.ticks[i] - window.ticks[i - 1]).count());
    double sum = 0;
    double worst = 0;
    int late = 0;
    for (double p : periods) {
        sum += p;
        worst = std::max(worst, std::fabs(p - kPeriod));
        if (p > kPeriod * 1.02)
            ++late;
    }
    const double mean = sum / static_cast<double>(periods.size());
    std::printf("start-up to ready: %.1f ms\n", startUp * 1000.0);
    std::printf("pacing over %u frames: mean period %.3f ms, worst deviation %.3f ms, late frames (over 51 ms) %d\n",
                kFrames, mean * 1000.0, worst * 1000.0, late);
    RecordProperty("startup_ms", static_cast<int>(startUp * 1000.0 + 0.5));
    RecordProperty("late_frames", late);

    // The bound catches a start-up that loads or lays out far more than it
    // should; a sanitized build on a machine running both suites at once
    // takes several times as long for the same work.
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(startUp, 8.0);
#else
    EXPECT_LT(startUp, 2.0);
#endif
    EXPECT_NEAR(mean, kPeriod, 0.005);
}

} // namespace
