#include "ostrel/SdlLoopPlatform.h"

#include <chrono>

bool SdlLoopPlatform::CounterFrequency(int64_t& countsPerSecond)
{
    countsPerSecond = 1000000000;
    return true;
}

int64_t SdlLoopPlatform::ReadCounter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

uint32_t SdlLoopPlatform::ReadMilliseconds()
{
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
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
