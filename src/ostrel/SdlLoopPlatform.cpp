#include "ostrel/SdlLoopPlatform.h"

namespace {

// SDL waits for events in whole milliseconds and may come back a little
// after its time; the last stretch before a deadline is slept to it.
constexpr int64_t kEventWaitMargin = 2000000;

} // namespace

bool SdlLoopPlatform::CounterFrequency(int64_t& countsPerSecond)
{
    countsPerSecond = 1000000000;
    return true;
}

int64_t SdlLoopPlatform::ReadCounter()
{
    return MonotonicNanoseconds();
}

uint32_t SdlLoopPlatform::ReadMilliseconds()
{
    return static_cast<uint32_t>(MonotonicNanoseconds() / 1000000);
}

bool SdlLoopPlatform::DispatchOneMessage()
{
    WindowEvent event;
    if (!window_.PollEvent(event))
        return false;
    if (handler_)
        handler_(event);
    return true;
}

void SdlLoopPlatform::Wait(double seconds)
{
    window_.WaitForEvent(seconds);
}

void SdlLoopPlatform::WaitUntil(int64_t deadline)
{
    const int64_t remaining = deadline - MonotonicNanoseconds();
    if (remaining <= 0)
        return;
    if (remaining > kEventWaitMargin && window_.WaitForEvent(static_cast<double>(remaining - kEventWaitMargin) * 1e-9))
        return;
    SleepUntilMonotonic(deadline);
}
