// The started main dialog over host blocks it cannot trust: the input,
// repeated over the whole GenericSim and trainer blocks, then one to four
// frames as the loop runs them (window size, hidden or inactive window, a
// held key, the tick, mouse events on the panels or anywhere around the
// window, the paint), with the dialog's own invariants checked after each.
// The first bytes of the input are also the frames' script.
#include "FuzzSupport.h"

#include "foundation/BlockAccess.h"
#include "ostrel/CKestovaDlg.h"
#include "panels/PanelManager.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "support/DialogDoubles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

constexpr std::size_t kUnitRecords[] = {kGsPfdRecord, kGsPfdRecord + kGsPfdRecordSize, kGsNdRecord,
                                        kGsNdRecord + kGsNdRecordSize, kGsEwdRecord, kGsSdControlBlock};

// The whole picture in view, the start-up size, a full-HD screen, all but
// closed.
constexpr std::pair<int, int> kWindowSizes[] = {{2800, 2700}, {1068, 585}, {1920, 1080}, {40, 30}, {0, 0}};

constexpr WindowEventType kMouseEvents[] = {
    WindowEventType::LeftDown,        WindowEventType::LeftUp,   WindowEventType::LeftDoubleClick,
    WindowEventType::RightDown,       WindowEventType::RightUp,  WindowEventType::RightDoubleClick,
    WindowEventType::Wheel,           WindowEventType::MouseMove, WindowEventType::KeyDown,
    WindowEventType::KeyUp,
};

constexpr WindowKey kKeys[] = {WindowKey::Left,   WindowKey::Up,       WindowKey::Right, WindowKey::Down,
                               WindowKey::PageUp, WindowKey::PageDown, WindowKey::Home,  WindowKey::Other};

constexpr int kWheelDeltas[] = {-240, -120, -1, 1, 120, 240};

struct Started {
    std::unique_ptr<DialogFolder> folder;
    FakeDialogWindow window;
    FakeLoopPlatform platform;
    std::unique_ptr<CKestovaDlg> dialog;
    unsigned char* genericSim = nullptr;
    unsigned char* trainer = nullptr;
    int32_t genericSimUse = 0;
    int32_t trainerUse = 0;
};

Started* started = nullptr;

// The dialog goes before its folder: it holds the blocks and the folder.
void Stop()
{
    if (started == nullptr)
        return;
    started->dialog.reset();
    started->folder.reset();
}

void Start()
{
    const std::filesystem::path back = std::filesystem::current_path();
    started = new Started;
    started->folder = std::make_unique<DialogFolder>("fuzz", OSTREL_COCKPIT_BITMAPS);
    started->folder->WriteSettings(OSTREL_COCKPIT_PICTURE);
    std::string error;
    started->window.Create("Ostrel", kWindowSizes[0].first, kWindowSizes[0].second, error);
    started->dialog = std::make_unique<CKestovaDlg>(started->window, started->platform);
    started->platform.dialog_ = started->dialog.get();
    started->dialog->OnInitDialog();
    if (!started->dialog->IsReady() || started->dialog->GetGenericSim() == nullptr ||
        started->dialog->GetTrnShm() == nullptr) {
        std::fprintf(stderr, "the dialog did not start: %s\n", started->dialog->GetErrorText());
        std::abort();
    }
    std::atexit(Stop);
    // What the dialog reads after its start-up is named by absolute paths;
    // the fuzzer's own folders may be relative.
    std::filesystem::current_path(back);
    started->dialog->RefreshWindowRect();
    for (int tick = 0; tick < 20; ++tick)
        started->dialog->OnRealTimeTick();
    started->genericSim = started->dialog->GetGenericSim();
    started->trainer = started->dialog->GetTrnShm();
    started->genericSimUse = ReadAt<int32_t>(started->genericSim, kGsUseCounter);
    started->trainerUse = ReadAt<int32_t>(started->trainer, kTsUseCounter);
}

void Repeat(const uint8_t* data, std::size_t size, unsigned char* block, std::size_t blockSize, std::size_t from)
{
    for (std::size_t at = 0; at < blockSize; ++at)
        block[at] = data[(from + at) % size];
}

// A client point: on a panel, or anywhere in and around the window.
std::pair<int, int> MousePoint(FuzzCursor& in)
{
    CKestovaDlg& dialog = *started->dialog;
    const CFrontCockpitManager& cockpit = dialog.GetCockpit();
    const uint8_t where = in.Byte();
    if ((where & 1) == 0 && cockpit.GetPanelCount() > 1) {
        const PanelEntry& e = cockpit.GetEntry(1 + (where >> 1) % (cockpit.GetPanelCount() - 1));
        const int x = e.x + in.Int(0, std::max(0, e.width)) - dialog.GetScrollX() + dialog.GetPictureOriginX();
        const int y = e.y + in.Int(0, std::max(0, e.height)) - dialog.GetScrollY() + dialog.GetPictureOriginY();
        return {x, y};
    }
    const FakeDialogWindow& window = started->window;
    return {in.Int(-100, window.width_ + 100), in.Int(-100, window.height_ + 100)};
}

void Frame(FuzzCursor& in)
{
    CKestovaDlg& dialog = *started->dialog;
    FakeDialogWindow& window = started->window;
    const uint8_t resize = in.Byte();
    if (resize >= 0xF0) {
        const auto [width, height] = kWindowSizes[(resize - 0xF0) % std::size(kWindowSizes)];
        window.Resize(width, height);
        dialog.RefreshWindowRect();
    }
    const uint8_t flags = in.Byte();
    window.minimised_ = (flags & 0xF0) == 0xF0;
    window.active_ = (flags & 0x0C) != 0x0C;
    window.keys_.clear();
    if ((flags & 0x03) == 0x03)
        window.Press(kKeys[in.Byte() % std::size(kKeys)]);

    dialog.OnRealTimeTick();
    for (int count = in.Int(0, 4); count > 0; --count) {
        const WindowEventType type = kMouseEvents[in.Byte() % std::size(kMouseEvents)];
        const auto [x, y] = MousePoint(in);
        WindowEvent event = MakeEvent(type, x, y, kWheelDeltas[in.Byte() % std::size(kWheelDeltas)]);
        event.key = kKeys[in.Byte() % std::size(kKeys)];
        dialog.HandleEvent(event);
    }
    // A paint that leaves the displays alone (held key, hidden window)
    // writes no format back.
    for (std::size_t record : kUnitRecords)
        WriteAt<unsigned char>(started->genericSim, record + kRecordFormatShown, 0);
    dialog.HandleEvent(MakeEvent(WindowEventType::Paint));
    for (std::size_t record : kUnitRecords)
        FUZZ_CHECK(ReadAt<unsigned char>(started->genericSim, record + kRecordFormatShown) <= 5,
                   "a format that is none of the six");
    const CDisplayManager& manager = dialog.GetDisplayManager();
    FUZZ_CHECK(manager.GetRotationIndex() >= 0 && manager.GetRotationIndex() < std::max(1, manager.GetVisibleCount()),
               "a rotation index outside the visible list");
    FUZZ_CHECK(!dialog.IsClosing(), "the dialog closing by itself");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Repeat(data, size, started->genericSim, kGenericSimBlockSize, 0);
    Repeat(data, size, started->trainer, kTrnShmBlockSize, kGenericSimBlockSize);
    // The use counters belong to the attach machinery, and the do-not-draw
    // byte would keep every paint out of the displays.
    WriteAt<int32_t>(started->genericSim, kGsUseCounter, started->genericSimUse);
    WriteAt<int32_t>(started->trainer, kTsUseCounter, started->trainerUse);
    WriteAt<unsigned char>(started->genericSim, kGsDoNotDraw, 0);

    FuzzCursor in(data, size);
    for (int frame = in.Int(1, 4); frame > 0; --frame)
        Frame(in);
    return 0;
}
