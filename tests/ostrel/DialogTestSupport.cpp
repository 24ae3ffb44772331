#include "DialogTestSupport.h"

#include "ostrel/CKestovaDlg.h"
#include "platform/NamedBlock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr unsigned kTickSafetyLimit = 5000;

void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

bool FakeLoopPlatform::DispatchOneMessage()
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

WindowEvent MakeEvent(WindowEventType type, int x, int y, int wheelDelta)
{
    WindowEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.wheelDelta = wheelDelta;
    return event;
}

DialogSandbox::DialogSandbox()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    const std::string unique = "dlg" + std::to_string(getpid()) + "_" + name;
    folder_ = (std::filesystem::temp_directory_path() / unique).string();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(folder_);
    // The folder is also the cockpit-bitmap folder: the built control
    // bitmaps' folders are linked into it.
    for (const auto& entry : std::filesystem::directory_iterator(OSTREL_COCKPIT_BITMAPS))
        std::filesystem::create_directory_symlink(entry.path(), std::filesystem::path(folder_) / entry.path().filename());
    // Block names of its own, so that tests running side by side do not meet.
    setenv("OSTREL_SHM_PREFIX", (unique + "_").c_str(), 1);
    // Message boxes go to standard error.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

DialogSandbox::~DialogSandbox()
{
    NamedBlock::Remove("GenericSimSharedMemory");
    NamedBlock::Remove("TrnShmSpace");
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    unsetenv("OSTREL_SHM_PREFIX");
}

void DialogSandbox::WritePicture(const std::string& name, int width, int height) const
{
    const int rowSize = (width * 3 + 3) & ~3;
    const uint32_t pixelBytes = static_cast<uint32_t>(rowSize * height);
    std::string bmp = "BM";
    PutLe(bmp, 54 + pixelBytes, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 54, 4);
    PutLe(bmp, 40, 4);
    PutLe(bmp, static_cast<uint32_t>(width), 4);
    PutLe(bmp, static_cast<uint32_t>(height), 4);
    PutLe(bmp, 1, 2);
    PutLe(bmp, 24, 2);
    PutLe(bmp, 0, 4);
    PutLe(bmp, pixelBytes, 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 0, 4);
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row.push_back(static_cast<char>(x & 0xFF));
            row.push_back(static_cast<char>(y & 0xFF));
            row.push_back(static_cast<char>(0x80));
        }
        row.resize(static_cast<std::size_t>(rowSize), '\0');
        bmp += row;
    }
    WriteFile(name, bmp);
}

void DialogSandbox::WriteFile(const std::string& name, const std::string& text) const
{
    std::ofstream out(Path(name), std::ios::binary);
    out << text;
}

void DialogSandbox::WriteSettings(const std::string& picture, const std::string& extraFiles) const
{
    WriteFile("Ostrel.ini", "[DIRECTORY_PATHS]\nCockpitPanelBitMaps = " + folder_ +
                                "\n\n[FILES]\nMainPicture = " + picture + "\n" + extraFiles + "\n");
}

std::string CaptureMessages(const std::function<void()>& fn)
{
    ::testing::internal::CaptureStderr();
    fn();
    return ::testing::internal::GetCapturedStderr();
}
