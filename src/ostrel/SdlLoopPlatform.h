// The frame loop's clock, message pump and idle wait for the program's
// window: the monotonic clock, the window's event queue and a wait that ends
// when an event arrives.
#pragma once

#include "foundation/LoopPlatform.h"
#include "platform/Window.h"

#include <functional>

class SdlLoopPlatform : public LoopPlatform {
public:
    using Handler = std::function<void(const WindowEvent&)>;

    // The window must outlive this object.
    explicit SdlLoopPlatform(Window& window) : window_(window) {}

    // Receives every event the pump takes off the queue.
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    bool CounterFrequency(int64_t& countsPerSecond) override;
    int64_t ReadCounter() override;
    uint32_t ReadMilliseconds() override;
    bool DispatchOneMessage() override;
    void Wait(double seconds) override;
    // Ends early when an event arrives, except within the last 2 ms.
    void WaitUntil(int64_t deadline) override;

private:
    Window& window_;
    Handler handler_;
};
