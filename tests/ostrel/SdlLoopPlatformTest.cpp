/*
 * Tests the loop platform on SDL: its clock, its event dispatch, its two waits and the pacing of a
 * real RTLoop. Events are pushed into SDL's queue, which the whole process shares, so the fixture
 * empties it before each test. They then come out through the window and reach the handler one per
 * DispatchOneMessage call. The waits only end when an event arrives and leave it queued for the
 * next dispatch. Deadlines use the platform's own nanosecond counter.
 */
#include "ostrel/SdlLoopPlatform.h"

#include "foundation/RTLoop.h"

#include "support/TestDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

class SdlLoopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string shown = EnsureTestDisplay();
        std::string error;
        // Without a usable display the test is skipped, not failed, and its body doesn't run.
        if (!window.Create("Loop platform test", 200, 100, error))
            GTEST_SKIP() << "no window (" << shown << "): " << error;
        WindowEvent e;
        // Opening a window produces events of its own, which would upset the exact counts and
        // orders expected below.
        while (window.PollEvent(e)) {
        }
    }

    static void Push(Uint32 type)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_WINDOWEVENT)
            e.window.event = SDL_WINDOWEVENT_CLOSE;
        if (type == SDL_MOUSEBUTTONDOWN) {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = 1;
        }
        // SDL copies the event into its queue, so the local variable may go out of scope. Pushing
        // is allowed from other threads, which the wait tests use.
        SDL_PushEvent(&e);
    }

    Window window;
};

// Stops itself through the window's close event, as the program does.
class ClosingLoop : public RTLoop {
public:
    ClosingLoop(LoopPlatform& platform, int closeAt) : RTLoop(20, platform), closeAt_(closeAt) {}
    int Iterate(int, int) override
    {
        // The count is raised first, so closeAt means the frame number from 1. Equality makes the
        // close event go out once only.
        if (++frames == closeAt_) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&e);
        }
        return 0;
    }
    int frames = 0;

private:
    int closeAt_;
};

} // namespace

TEST(SdlLoopPlatformClock, SteadyNanosecondCounter)
{
    // Never created, since the clock functions need no window.
    Window unused;
    SdlLoopPlatform platform(unused);
    int64_t frequency = 0;
    ASSERT_TRUE(platform.CounterFrequency(frequency));
    EXPECT_EQ(frequency, 1000000000);
    const int64_t c0 = platform.ReadCounter();
    const uint32_t m0 = platform.ReadMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int64_t elapsed = platform.ReadCounter() - c0;
    EXPECT_GE(elapsed, 20000000);
    EXPECT_LT(elapsed, 1000000000);
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF6 to 10
    // gives 20.
    const uint32_t ms = platform.ReadMilliseconds() - m0;
    EXPECT_GE(ms, 19u);
    EXPECT_LT(ms, 1000u);
    // Without a window there is nothing to pump and nothing to wait for.
    EXPECT_FALSE(platform.DispatchOneMessage());
}

TEST_F(SdlLoopPlatformTest, DispatchesOneEventPerCall)
{
    SdlLoopPlatform platform(window);
    std::vector<WindowEventType> seen;
    platform.SetHandler([&](const WindowEvent& e) { seen.push_back(e.type); });
    Push(SDL_MOUSEBUTTONDOWN);
    Push(SDL_WINDOWEVENT);
    // The paint request is made last and is also delivered last, after the two queued events.
    // Together they make three dispatches, and the fourth finds nothing.
    window.Invalidate();

    ASSERT_TRUE(platform.DispatchOneMessage());
    EXPECT_EQ(seen, std::vector<WindowEventType>{WindowEventType::LeftDown});
    ASSERT_TRUE(platform.DispatchOneMessage());
    ASSERT_TRUE(platform.DispatchOneMessage());
    EXPECT_FALSE(platform.DispatchOneMessage());
    EXPECT_EQ(seen, (std::vector<WindowEventType>{WindowEventType::LeftDown, WindowEventType::Close,
                                                  WindowEventType::Paint}));
}

TEST_F(SdlLoopPlatformTest, WaitEndsWhenAnEventArrives)
{
    SdlLoopPlatform platform(window);
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        Push(SDL_MOUSEBUTTONDOWN);
    });
    const auto start = std::chrono::steady_clock::now();
    platform.Wait(3.0);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    poster.join();
    // The poster sleeps 30 ms but starts before the clock is read, so the measured wait may be a
    // little shorter; 20 ms leaves room for that.
    EXPECT_GE(waited, 0.02);
    EXPECT_LT(waited, 1.0);
    int count = 0;
    platform.SetHandler([&](const WindowEvent&) { ++count; });
    // The event that ended the wait must still be in the queue, otherwise no handler would ever
    // see it.
    EXPECT_TRUE(platform.DispatchOneMessage());
    EXPECT_EQ(count, 1);
}

TEST_F(SdlLoopPlatformTest, WaitUntilEndsAtTheDeadlineOrWhenAnEventArrives)
{
    SdlLoopPlatform platform(window);
    // Without an event, not back before the deadline (the window system
    // may still send one of its own, which ends the wait early).
    for (int64_t ahead : {int64_t{500000}, int64_t{2500000}, int64_t{40000000}}) {
        // The counter runs in nanoseconds, so the steps are 0.5, 2.5 and 40 ms, from below one
        // millisecond to well above it.
        const int64_t deadline = platform.ReadCounter() + ahead;
        platform.WaitUntil(deadline);
        const int64_t back = platform.ReadCounter();
        // An event found here may have ended the wait early, so the lower bound is checked only
        // when the queue is empty.
        if (!platform.DispatchOneMessage()) {
            EXPECT_GE(back, deadline) << ahead;
        }
        EXPECT_LT(back - deadline, 1000000000) << ahead;
        // Empties the queue so that a leftover event can't cut the next deadline short.
        while (platform.DispatchOneMessage()) {
        }
    }

    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        Push(SDL_MOUSEBUTTONDOWN);
    });
    const int64_t start = platform.ReadCounter();
    // The deadline is three seconds away and the event comes after about 30 ms, so a return within
    // one second can only be due to the event.
    platform.WaitUntil(start + 3000000000);
    const int64_t waited = platform.ReadCounter() - start;
    poster.join();
    EXPECT_GE(waited, 20000000);
    EXPECT_LT(waited, 1000000000);
    EXPECT_TRUE(platform.DispatchOneMessage());
}

TEST_F(SdlLoopPlatformTest, PacesTheLoopAndStopsOnClose)
{
    SdlLoopPlatform platform(window);
    ClosingLoop loop(platform, 10);
    // Closes the circle: frame 10 pushes the close event, the platform hands it to this handler,
    // and Stop ends Run. The count of exactly 10 below shows that this happens before another
    // frame starts.
    platform.SetHandler([&](const WindowEvent& e) {
        if (e.type == WindowEventType::Close)
            loop.Stop();
    });
    ASSERT_TRUE(loop.Start());
    const auto start = std::chrono::steady_clock::now();
    loop.Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(loop.frames, 10);
    // Ten frames at 20 Hz: nine periods after the first.
    EXPECT_GT(seconds, 0.40);
    // Nine periods of 50 ms are 450 ms. The limits leave 50 ms below and 250 ms above for timer
    // error and a busy machine.
    EXPECT_LT(seconds, 0.70);
}
