// Headless window, simulated loop clock and a private working folder for
// driving the main dialog in tests.
#pragma once

#include "foundation/LoopPlatform.h"
#include "ostrel/DialogWindow.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

class CKestovaDlg;

class FakeDialogWindow : public DialogWindow {
public:
    struct Copy {
        int clientX, clientY, sourceX, sourceY, width, height;
    };

    bool Create(const std::string& title, int clientWidth, int clientHeight, std::string&) override
    {
        title_ = title;
        width_ = clientWidth;
        height_ = clientHeight;
        open_ = true;
        return true;
    }
    void Destroy() override { open_ = false; }
    void SetTitle(const std::string& title) override { title_ = title; }
    void ClientSize(int& width, int& height) const override
    {
        width = width_;
        height = height_;
    }
    bool IsHiddenOrMinimised() const override { return minimised_; }
    bool IsActive() const override { return active_; }
    bool IsKeyDown(WindowKey key) const override { return keys_.count(key) != 0; }
    void Invalidate() override { ++invalidations_; }
    bool PollEvent(WindowEvent& event) override
    {
        if (events_.empty())
            return false;
        event = events_.front();
        events_.pop_front();
        return true;
    }
    bool WaitForEvent(double) override { return !events_.empty(); }
    void DrawImage(const Image&, int clientX, int clientY, int sourceX, int sourceY, int width, int height) override
    {
        copies_.push_back({clientX, clientY, sourceX, sourceY, width, height});
    }
    void FillRect(int, int, int, int, uint32_t) override { ++fills_; }
    void Present() override { ++presents_; }

    void Resize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }
    void Press(WindowKey key) { keys_.insert(key); }
    void Release(WindowKey key) { keys_.erase(key); }

    std::string title_;
    int width_ = 0;
    int height_ = 0;
    bool open_ = false;
    bool minimised_ = false;
    bool active_ = true;
    std::set<WindowKey> keys_;
    int invalidations_ = 0;
    int fills_ = 0;
    int presents_ = 0;
    std::vector<Copy> copies_;
    std::deque<WindowEvent> events_;
};

// A loop clock that moves only when the loop reads or waits on it, and a
// message pump that hands scripted events to the dialog once the dialog's
// tick counter has reached each event's tick.
class FakeLoopPlatform : public LoopPlatform {
public:
    struct Scripted {
        unsigned atTick;
        WindowEvent event;
        // Run before and after the event is handed over (may be empty).
        std::function<void()> before;
        std::function<void()> after;
    };

    bool CounterFrequency(int64_t& countsPerSecond) override
    {
        countsPerSecond = 1000000000;
        return true;
    }
    int64_t ReadCounter() override
    {
        now_ += 100000; // every reading costs 0.1 ms
        return now_;
    }
    uint32_t ReadMilliseconds() override { return static_cast<uint32_t>(ReadCounter() / 1000000); }
    bool DispatchOneMessage() override;
    void Wait(double seconds) override { now_ += static_cast<int64_t>(seconds * 1e9); }

    void At(unsigned tick, WindowEvent event, std::function<void()> after = {}, std::function<void()> before = {})
    {
        script_.push_back({tick, event, std::move(before), std::move(after)});
    }

    CKestovaDlg* dialog_ = nullptr;
    std::deque<Scripted> script_;
    int64_t now_ = 0;
    int dispatched_ = 0;
    // The pump's own nesting: above 1 means a handler ran a loop of its own.
    int depth_ = 0;
    int maxDepth_ = 0;
};

WindowEvent MakeEvent(WindowEventType type, int x = 0, int y = 0, int wheelDelta = 0);

// A private working folder and shared-memory names for one test. The folder
// becomes the working directory (the program reads its settings file from
// there) and is removed, with both blocks, at the end.
class DialogSandbox {
public:
    DialogSandbox();
    ~DialogSandbox();
    DialogSandbox(const DialogSandbox&) = delete;
    DialogSandbox& operator=(const DialogSandbox&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    // Writes a 24-bit bitmap of the given size.
    void WritePicture(const std::string& name, int width, int height) const;
    void WriteFile(const std::string& name, const std::string& text) const;
    // Settings that name the picture and the bitmap folder, plus extra lines
    // under [FILES].
    void WriteSettings(const std::string& picture, const std::string& extraFiles = "") const;

private:
    std::string folder_;
    std::string previous_;
};

// Runs fn with standard error captured; messages boxes land there without a
// display.
std::string CaptureMessages(const std::function<void()>& fn);
