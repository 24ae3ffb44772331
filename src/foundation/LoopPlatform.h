// Clock, message pump and idle hooks of the frame loop, so that the
// application can plug in its own event queue and tests a simulated clock.
#pragma once

#include <chrono>
#include <cstdint>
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
};

// Steady clock, no message queue, thread sleep.
class SteadyLoopPlatform : public LoopPlatform {
public:
    bool CounterFrequency(int64_t& countsPerSecond) override
    {
        countsPerSecond = 1000000000;
        return true;
    }

    int64_t ReadCounter() override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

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
};
