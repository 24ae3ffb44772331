#include "foundation/RTLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Simulated time in microseconds. Every clock read moves it on by one
// microsecond, waits jump it forward, and the loop's work advances it by
// whatever the test says the work took.
class FakePlatform : public LoopPlatform {
public:
    bool hasCounter = true;
    int64_t now = 1000000;
    uint32_t millisecondBase = 0;
    std::deque<std::function<void()>> messages;
    std::function<bool()> messageSource; // consulted when the queue is empty
    std::string log;                     // 'M' per message handled, 'I' per frame
    int waits = 0;
    long reads = 0;
    RTLoop* guarded = nullptr; // stopped when the loop runs away

    bool CounterFrequency(int64_t& countsPerSecond) override
    {
        countsPerSecond = 1000000;
        return hasCounter;
    }
    int64_t ReadCounter() override { return Tick(); }
    uint32_t ReadMilliseconds() override { return millisecondBase + static_cast<uint32_t>(Tick() / 1000); }
    bool DispatchOneMessage() override
    {
        if (!messages.empty()) {
            auto handler = messages.front();
            messages.pop_front();
            log += 'M';
            handler();
            return true;
        }
        if (messageSource && messageSource()) {
            log += 'M';
            return true;
        }
        return false;
    }
    void Wait(double seconds) override
    {
        ++waits;
        Advance(seconds);
    }
    // With absoluteWaits set, a wait to a deadline goes to the deadline
    // itself plus the given oversleep, as a real sleep would; the deadline
    // and the clock on return are noted.
    bool absoluteWaits = false;
    int64_t oversleep = 0;
    std::vector<int64_t> deadlines, wokenAt;
    void WaitUntil(int64_t deadline) override
    {
        if (!absoluteWaits) {
            LoopPlatform::WaitUntil(deadline);
            return;
        }
        ++waits;
        deadlines.push_back(deadline);
        now = std::max(now, deadline + oversleep);
        wokenAt.push_back(now);
    }
    void Advance(double seconds) { now += std::llround(seconds * 1e6); }

private:
    int64_t Tick()
    {
        if (++reads > 20000000 && guarded) {
            guarded->Stop();
            ADD_FAILURE() << "loop ran away";
        }
        return now++;
    }
};

class TestLoop : public RTLoop {
public:
    TestLoop(int rate, FakePlatform& platform) : RTLoop(rate, platform), platform_(platform)
    {
        platform.guarded = this;
    }

    std::map<int, double> workTime;                // frame number (1-based) -> seconds
    double defaultWork = 0.001;
    std::map<int, std::function<void(TestLoop&)>> actions; // run at the start of that frame
    int stopAfter = -1;
    std::vector<int> indexes, states;
    std::vector<int64_t> starts;
    std::vector<RTLoopStatistics> seen; // statistics as seen inside each frame

    int Iterate(int frameIndex, int state) override
    {
        int frame = static_cast<int>(indexes.size()) + 1;
        indexes.push_back(frameIndex);
        states.push_back(state);
        starts.push_back(platform_.now);
        platform_.log += 'I';
        RTLoopStatistics s;
        GetStatistics(s);
        seen.push_back(s);
        if (auto a = actions.find(frame); a != actions.end())
            a->second(*this);
        auto w = workTime.find(frame);
        platform_.Advance(w != workTime.end() ? w->second : defaultWork);
        if (frame == stopAfter)
            Stop();
        return 0;
    }

    int RunFrames(int frames)
    {
        stopAfter = frames;
        Start();
        return Run();
    }

    RTLoopStatistics Statistics() const
    {
        RTLoopStatistics s;
        GetStatistics(s);
        return s;
    }

private:
    FakePlatform& platform_;
};

constexpr double kCount = 1e-6; // one simulated clock count, seconds

} // namespace

TEST(RTLoop, RatesOutsideRangeRunAtOneHertz)
{
    struct Case { int rate; double period; };
    const Case cases[] = {{0, 1.0}, {-5, 1.0}, {INT_MIN, 1.0}, {1001, 1.0}, {1, 1.0}, {1000, 0.001}, {20, 0.05}};
    for (const Case& c : cases) {
        FakePlatform p;
        RTLoop loop(c.rate, p);
        RTLoopTiming t;
        loop.GetTiming(t);
        EXPECT_DOUBLE_EQ(c.period, t.nominalPeriod) << c.rate;
        EXPECT_TRUE(t.hasPerformanceCounter);

        p.hasCounter = false;
        RTLoop fallback(c.rate, p);
        fallback.GetTiming(t);
        EXPECT_DOUBLE_EQ(0.016, t.nominalPeriod) << c.rate;
        EXPECT_FALSE(t.hasPerformanceCounter);
    }
    RTLoop standalone;
    RTLoopTiming t;
    standalone.GetTiming(t);
    EXPECT_DOUBLE_EQ(1.0, t.nominalPeriod);
    EXPECT_TRUE(t.hasPerformanceCounter);
}

TEST(RTLoop, StateMachine)
{
    enum Op { Start, Stop, Toggle };
    struct Step { Op op; bool result; int state; };
    const std::vector<Step> steps = {
        {Toggle, false, 2}, {Stop, true, 2},  {Start, true, 0},  {Start, true, 0},
        {Toggle, true, 1},  {Start, true, 1}, {Toggle, false, 0}, {Toggle, true, 1},
        {Stop, true, 2},    {Toggle, false, 2}, {Start, true, 0}, {Stop, true, 2},
    };
    FakePlatform p;
    RTLoop loop(20, p);
    EXPECT_EQ(RTLoop::Stopped, loop.GetState());
    for (size_t i = 0; i < steps.size(); ++i) {
        bool r = steps[i].op == Start ? loop.Start() : steps[i].op == Stop ? loop.Stop() : loop.TogglePause();
        EXPECT_EQ(steps[i].result, r) << "step " << i;
        EXPECT_EQ(steps[i].state, loop.GetState()) << "step " << i;
    }
}

TEST(RTLoop, RunWhileStoppedReturnsAtOnce)
{
    FakePlatform p;
    TestLoop loop(50, p);
    EXPECT_EQ(0, loop.Run());
    EXPECT_TRUE(loop.indexes.empty());
    EXPECT_EQ(-1, loop.RTLoop::Iterate(0, 0));
}

TEST(RTLoop, PacesFramesAndSleepsBeforeSpinning)
{
    FakePlatform p;
    TestLoop loop(100, p);
    long readsBefore = p.reads;
    EXPECT_EQ(40, loop.RunFrames(40));
    EXPECT_EQ(RTLoop::Stopped, loop.GetState());

    ASSERT_EQ(40u, loop.starts.size());
    for (size_t i = 1; i < loop.starts.size(); ++i) {
        EXPECT_NEAR(10000, loop.starts[i] - loop.starts[i - 1], 10) << i;
        EXPECT_EQ(static_cast<int>(i % 16), loop.indexes[i]);
        EXPECT_EQ(RTLoop::Running, loop.states[i]);
    }
    // It sleeps until 0.2 ms before each deadline instead of spinning
    // through the whole period (a clock read takes 1 us here).
    EXPECT_GE(p.waits, 39);
    EXPECT_LT(p.reads - readsBefore, 40 * 300);

    RTLoopStatistics s = loop.Statistics();
    EXPECT_EQ(40, s.totalFrames);
    EXPECT_NEAR(0.01, s.measuredPeriod, 10 * kCount);
    EXPECT_NEAR(39 * 0.01, s.periodSum, 400 * kCount);
    EXPECT_EQ(0, s.lateFrames);
    EXPECT_EQ(0, s.iterationOverruns);
    EXPECT_EQ(0, s.spare);

    // A second run carries the frame count on.
    EXPECT_EQ(45, loop.RunFrames(45));
}

TEST(RTLoop, SleepsToAnAbsoluteDeadlineAndSpinsAtMostAFifthOfAMillisecond)
{
    // Each frame sleeps once, to 0.2 ms before the frame's deadline, and
    // spins the rest; a sleep that wakes late leaves less to spin, one that
    // wakes past the deadline none.
    struct Case { int64_t oversleep; int64_t spin; };
    for (const Case& c : {Case{0, 200}, Case{60, 140}, Case{450, 0}}) {
        FakePlatform p;
        p.absoluteWaits = true;
        p.oversleep = c.oversleep;
        TestLoop loop(20, p);
        loop.RunFrames(30);
        ASSERT_EQ(30u, loop.starts.size());
        ASSERT_EQ(29u, p.deadlines.size()) << c.oversleep;
        for (size_t i = 1; i < loop.starts.size(); ++i) {
            // The deadline follows the frame start before it, not the time
            // the wait was asked for.
            const int64_t deadline = loop.starts[i - 1] - 2 + 50000; // 2 clock reads before Iterate
            EXPECT_EQ(deadline - 200, p.deadlines[i - 1]) << c.oversleep << " frame " << i;
            const int64_t spun = loop.starts[i] - 2 - p.wokenAt[i - 1];
            EXPECT_LE(spun, c.spin + 3) << c.oversleep << " frame " << i;
            EXPECT_GE(spun, c.spin) << c.oversleep << " frame " << i;
        }
        EXPECT_NEAR(0.05 + (c.oversleep > 200 ? (c.oversleep - 200) * kCount : 0), loop.Statistics().measuredPeriod,
                    5 * kCount);
    }
}

TEST(RTLoop, LateFramesAndOverruns)
{
    // A 15 ms iteration at 100 Hz overruns and makes the next frame's period
    // late; late frames count only after 17 frames and 121 frames apart.
    struct Case { const char* name; std::map<int, double> work; int late; int overruns; };
    const Case cases[] = {
        {"late frame within the first 17", {{16, 0.015}}, 0, 1},
        {"first countable late frame", {{17, 0.015}}, 1, 1},
        {"second one too soon", {{17, 0.015}, {137, 0.015}}, 1, 2},
        {"second one 121 frames on", {{17, 0.015}, {138, 0.015}}, 2, 2},
        {"every overrun counts", {{30, 0.011}, {31, 0.011}, {32, 0.011}}, 1, 3},
        {"within 2 percent", {{30, 0.0101}}, 0, 0},
    };
    for (const Case& c : cases) {
        FakePlatform p;
        TestLoop loop(100, p);
        loop.workTime = c.work;
        loop.RunFrames(150);
        RTLoopStatistics s = loop.Statistics();
        EXPECT_EQ(c.late, s.lateFrames) << c.name;
        EXPECT_EQ(c.overruns, s.iterationOverruns) << c.name;
    }
}

TEST(RTLoop, LateFrameIsNotCaughtUp)
{
    FakePlatform p;
    TestLoop loop(100, p);
    loop.workTime[3] = 0.025;
    loop.RunFrames(6);
    EXPECT_NEAR(25000, loop.starts[3] - loop.starts[2], 10);
    // The schedule restarts from the late frame's start.
    EXPECT_NEAR(10000, loop.starts[4] - loop.starts[3], 10);
    EXPECT_NEAR(10000, loop.starts[5] - loop.starts[4], 10);
}

TEST(RTLoop, BlockAveragesAndHistory)
{
    FakePlatform p;
    TestLoop loop(100, p);
    for (int frame = 1; frame <= 20; ++frame)
        loop.workTime[frame] = frame * 1e-4;
    loop.RunFrames(20);

    RTLoopStatistics s = loop.Statistics();
    // Until a block of 16 is complete the averages are 0.
    EXPECT_EQ(0.0, loop.seen[15].averageIterationTime);
    EXPECT_EQ(0.0, loop.seen[15].averageFrameTime);
    // Mean of 0.1 .. 1.6 ms, each with the one count of its closing clock read.
    EXPECT_NEAR(8.5e-4 + kCount, s.averageIterationTime, 1e-9);
    EXPECT_GT(s.averageFrameTime, s.averageIterationTime);
    EXPECT_LT(s.averageFrameTime, s.averageIterationTime + 5 * kCount);
    // Frame k's iteration time lands in slot k mod 16.
    for (int frame = 5; frame <= 20; ++frame)
        EXPECT_NEAR(frame * 1e-4 + kCount, s.iterationTimes[frame % 16], 1e-9) << frame;
    EXPECT_NEAR(2e-3 + kCount, s.lastIterationTime, 1e-9);
    EXPECT_GE(s.lastFrameTime, s.lastIterationTime);
}

TEST(RTLoop, MaximaCountFromTheSixtiethFrameAfterAClear)
{
    struct Case { int resetAt; int slowAt; bool counted; };
    const Case cases[] = {
        {0, 59, false}, {0, 60, true}, {100, 158, false}, {100, 159, true},
    };
    for (const Case& c : cases) {
        FakePlatform p;
        TestLoop loop(100, p);
        loop.workTime[c.slowAt] = 0.012;
        if (c.resetAt) {
            loop.workTime[70] = 0.012; // an overrun and a late frame before the reset
            loop.actions[c.resetAt] = [](TestLoop& l) { EXPECT_TRUE(l.ResetStatistics()); };
        }
        loop.RunFrames(170);
        RTLoopStatistics s = loop.Statistics();
        double slowest = c.counted ? 0.012 : 0.001;
        EXPECT_NEAR(slowest, s.maxIterationTime, 5 * kCount) << c.resetAt << " " << c.slowAt;
        EXPECT_NEAR(slowest, s.maxFrameTime, 10 * kCount) << c.resetAt << " " << c.slowAt;
        EXPECT_EQ(1, s.iterationOverruns); // the reset dropped the earlier one
        EXPECT_EQ(1, s.lateFrames); // a reset keeps the late frames
    }
}

TEST(RTLoop, PausedLoopStillIteratesWithoutIterationStatistics)
{
    FakePlatform p;
    TestLoop loop(100, p);
    loop.actions[5] = [](TestLoop& l) { EXPECT_TRUE(l.TogglePause()); };
    loop.actions[10] = [](TestLoop& l) { EXPECT_FALSE(l.TogglePause()); };
    loop.RunFrames(12);
    ASSERT_EQ(12u, loop.states.size());
    EXPECT_EQ(RTLoop::Running, loop.states[4]);
    EXPECT_EQ(RTLoop::Paused, loop.states[5]);
    EXPECT_EQ(RTLoop::Paused, loop.states[9]);
    EXPECT_EQ(RTLoop::Running, loop.states[10]);

    const RTLoopStatistics& paused = loop.seen[6]; // written by frame 6
    EXPECT_EQ(0.0, paused.lastIterationTime);
    EXPECT_EQ(0.0, paused.maxIterationTime);
    EXPECT_GT(paused.lastFrameTime, 0.0);
    EXPECT_NEAR(0.001 + kCount, paused.iterationTimes[6], 1e-9);
    EXPECT_GT(loop.Statistics().lastIterationTime, 0.0);
}

TEST(RTLoop, FallbackRunsEvery16MillisecondsWithoutFrameTime)
{
    struct Case { const char* name; uint32_t base; };
    const Case cases[] = {{"plain", 0}, {"across the timer wrap", 0xFFFFFFFFu - 1500}};
    for (const Case& c : cases) {
        FakePlatform p;
        p.hasCounter = false;
        p.millisecondBase = c.base;
        TestLoop loop(100, p);
        loop.defaultWork = 0.005;
        EXPECT_EQ(150, loop.RunFrames(150)) << c.name;
        for (size_t i = 1; i < loop.starts.size(); ++i)
            ASSERT_NEAR(16000, loop.starts[i] - loop.starts[i - 1], 1000) << c.name << " " << i;
        RTLoopStatistics s = loop.Statistics();
        EXPECT_DOUBLE_EQ(0.016, s.measuredPeriod) << c.name;
        EXPECT_NEAR(0.005, s.lastIterationTime, 0.0011) << c.name;
        EXPECT_EQ(0.0, s.lastFrameTime) << c.name;
        EXPECT_EQ(0.0, s.maxFrameTime) << c.name;
        EXPECT_EQ(0.0, s.averageFrameTime) << c.name;
        EXPECT_EQ(0, s.lateFrames) << c.name; // on-time frames are not late
    }
}

TEST(RTLoop, SetRateChangesPeriodButNotNominalPeriod)
{
    struct Case { bool counter; int newRate; double period; };
    const Case cases[] = {{true, 50, 0.02}, {true, 0, 0.01}, {true, -4, 0.01}, {false, 50, 0.016}};
    for (const Case& c : cases) {
        FakePlatform p;
        p.hasCounter = c.counter;
        TestLoop loop(100, p);
        RTLoopTiming before, after;
        loop.GetTiming(before);
        loop.SetRate(c.newRate);
        loop.GetTiming(after);
        EXPECT_EQ(before.nominalPeriod, after.nominalPeriod);
        loop.RunFrames(5);
        EXPECT_NEAR(c.period, loop.Statistics().measuredPeriod, 0.0011) << c.newRate;
    }
}

TEST(RTLoop, MeasuredPeriodIsInSecondsInsideIterate)
{
    FakePlatform p;
    TestLoop loop(100, p);
    loop.RunFrames(3);
    EXPECT_NEAR(0.01, loop.seen[2].measuredPeriod, 10 * kCount);
}

TEST(RTLoop, FramesWaitWhileMessagesKeepArriving)
{
    FakePlatform p;
    TestLoop loop(100, p);
    // Five messages queued before the start, each taking 30 ms.
    for (int i = 0; i < 5; ++i)
        p.messages.push_back([&p] { p.Advance(0.03); });
    // A message posted by a frame is handled before the next frame.
    loop.actions[2] = [&p](TestLoop&) { p.messages.push_back([] {}); };
    // Later a stream of 300 messages, 1 ms apart, spanning many periods.
    int stream = 0;
    loop.actions[4] = [&](TestLoop&) {
        p.messageSource = [&] {
            if (stream >= 300)
                return false;
            ++stream;
            p.Advance(0.001);
            return true;
        };
    };
    loop.RunFrames(6);
    EXPECT_EQ("MMMMMIIMII" + std::string(300, 'M') + "II", p.log);
}

TEST(RTLoop, StopEndsRunBeforeTheNextFrame)
{
    struct Case { const char* name; bool fromMessage; };
    for (const Case& c : {Case{"from the frame's work", false}, Case{"from a dispatched message", true}}) {
        FakePlatform p;
        TestLoop loop(100, p);
        if (c.fromMessage)
            loop.actions[3] = [&p](TestLoop& l) { p.messages.push_back([&l] { EXPECT_TRUE(l.Stop()); }); };
        else
            loop.actions[3] = [](TestLoop& l) { l.Stop(); };
        loop.Start();
        EXPECT_EQ(3, loop.Run()) << c.name;
        EXPECT_EQ(3u, loop.indexes.size()) << c.name;
        EXPECT_EQ(RTLoop::Stopped, loop.GetState());
        EXPECT_EQ(3, loop.Statistics().totalFrames);
    }
}

TEST(RTLoop, RunsStandaloneOnTheSteadyClock)
{
    struct CountingLoop : RTLoop {
        CountingLoop() : RTLoop(1000) {}
        int frames = 0;
        int Iterate(int, int) override
        {
            if (++frames == 20)
                Stop();
            return 0;
        }
    } loop;
    auto begin = std::chrono::steady_clock::now();
    loop.Start();
    EXPECT_EQ(20, loop.Run());
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_GE(elapsed, 0.019);
    RTLoopStatistics s;
    loop.GetStatistics(s);
    EXPECT_GE(s.measuredPeriod, 0.001);
    EXPECT_NEAR(0.019, s.periodSum, 0.5);
}
