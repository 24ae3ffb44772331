// The main dialog's window and loop clock without a display, and a private
// working folder for it: shared by the dialog tests and the frame benchmark.
#pragma once

#include "foundation/LoopPlatform.h"
#include "ostrel/CKestovaDlg.h"
#include "ostrel/DialogWindow.h"
#include "support/ShmTestNames.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

inline WindowEvent MakeEvent(WindowEventType type, int x = 0, int y = 0, int wheelDelta = 0)
{
    WindowEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.wheelDelta = wheelDelta;
    return event;
}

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
    static constexpr unsigned kTickSafetyLimit = 5000;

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
    bool DispatchOneMessage() override
    {
        if (!dialog_)
            return false;
        if (script_.empty() || dialog_->GetTickCounter() < script_.front().atTick) {
            // A loop that nobody closes would run for ever.
            if (dialog_->GetTickCounter() < kTickSafetyLimit)
                return false;
            At(0, MakeEvent(WindowEventType::Close));
        }
        Scripted next = std::move(script_.front());
        script_.pop_front();
        if (next.before)
            next.before();
        ++dispatched_;
        ++depth_;
        maxDepth_ = std::max(maxDepth_, depth_);
        dialog_->HandleEvent(next.event);
        --depth_;
        if (next.after)
            next.after();
        return true;
    }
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

// A private working folder and shared-memory names for one dialog. The
// folder becomes the working directory (the program reads its settings file
// from there) and is removed, with the blocks, at the end. The folder is also
// the cockpit-bitmap folder: the built control bitmaps' folders are linked
// into it.
class DialogFolder {
public:
    DialogFolder(const std::string& name, const std::string& bitmapFolder) : names_(name)
    {
        const std::string unique = "dlg" + std::to_string(getpid()) + "_" + name;
        folder_ = (std::filesystem::temp_directory_path() / unique).string();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(folder_);
        for (const auto& entry : std::filesystem::directory_iterator(bitmapFolder))
            std::filesystem::create_directory_symlink(entry.path(),
                                                      std::filesystem::path(folder_) / entry.path().filename());
        // Message boxes go to standard error.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    ~DialogFolder()
    {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    DialogFolder(const DialogFolder&) = delete;
    DialogFolder& operator=(const DialogFolder&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    void WriteFile(const std::string& name, const std::string& text) const
    {
        std::ofstream out(Path(name), std::ios::binary);
        out << text;
    }
    // Settings that name the picture and the bitmap folder, plus extra lines
    // under [FILES].
    void WriteSettings(const std::string& picture, const std::string& extraFiles = "") const
    {
        WriteFile("Ostrel.ini", "[DIRECTORY_PATHS]\nCockpitPanelBitMaps = " + folder_ +
                                    "\n\n[FILES]\nMainPicture = " + picture + "\n" + extraFiles + "\n");
    }

private:
    // Block names of its own, so that dialogs running side by side do not meet.
    ShmTestNames names_;
    std::string folder_;
    std::string previous_;
};
