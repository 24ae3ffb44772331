// Clock, message pump and idle hooks of the frame loop, so that the
// application can plug in its own event queue and tests a simulated clock.
#pragma once

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

class LoopPlatform {
public:
    virtual ~LoopPlatform() = default;

    // Counts per second of the high-resolution counter; false when there is
    // no such counter and the loop has to fall back to ReadMilliseconds.
    virtual bool CounterFrequency(int64_t& countsPerSecond) = 0;
    virtual int64_t ReadCounter() = 0;
    // Coarse millisecond timer; it may wrap around at 2^32.
    virtual uint32_t ReadMilliseconds() = 0;
    // Takes one pending message off the queue and handles it; false when
    // the queue was empty.
    virtual bool DispatchOneMessage() = 0;
    // Idles for about the given time; may return early, for example when a
    // message arrives.
    virtual void Wait(double seconds) = 0;
    // Idles until the counter reaches the deadline (a ReadCounter value);
    // may return early, like Wait. Taking the deadline rather than a span
    // keeps the time between reading the counter and sleeping out of it.
    virtual void WaitUntil(int64_t deadline)
    {
        int64_t countsPerSecond = 0;
        if (!CounterFrequency(countsPerSecond) || countsPerSecond <= 0)
            return;
        const int64_t remaining = deadline - ReadCounter();
        if (remaining > 0)
            Wait(static_cast<double>(remaining) / static_cast<double>(countsPerSecond));
    }
};

// The monotonic clock in nanoseconds, and a sleep to one of its values.
inline int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

inline void SleepUntilMonotonic(int64_t nanoseconds)
{
    const timespec until{static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

// Monotonic clock, no message queue, thread sleep.
class SteadyLoopPlatform : public LoopPlatform {
public:
    bool CounterFrequency(int64_t& countsPerSecond) override
    {
        countsPerSecond = 1000000000;
        return true;
    }

    int64_t ReadCounter() override { return MonotonicNanoseconds(); }

    uint32_t ReadMilliseconds() override
    {
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }

    bool DispatchOneMessage() override { return false; }

    void Wait(double seconds) override
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    void WaitUntil(int64_t deadline) override { SleepUntilMonotonic(deadline); }
};
