// Whatever the host writes and wherever the user clicks, a frame must
// neither crash nor read or write outside what it owns: 2,000 whole frames
// of the dialog (the tick with its panel, mouse events at random points and
// on the panels, held keys, window sizes, and the paint of the cockpit
// picture), first with the whole GenericSim block and the trainer block's
// terrain area random, then with NaN, infinite and huge values at the display
// records' fields. Meant for the sanitizer build, where any report fails the
// run.
#include "DialogTestSupport.h"

#include "support/GenericSimBuilder.h"

#include "foundation/BlockAccess.h"
#include "nd/CStandardHsi.h"
#include "ostrel/CKestovaDlg.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "shm/TerrainGrid.h"
#include "panels/PanelManager.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kFramesPerPass = 1000;

// The display records and what the units and their items read beside them:
// E/WD, PFD and ND records, the flight-management blocks with the TCAS feed,
// the SD control and data blocks, the ECAM message blocks, the FMA records
// and the standby record.
struct Span {
    std::size_t from;
    std::size_t to;
};
constexpr std::size_t kNdRecordsEnd = kGsNdRecord + 2 * kGsNdRecordSize;
constexpr Span kRecordSpans[] = {
    {kGsEwdRecord, kGsPfdRecord},
    {kGsPfdRecord, kGsNdRecord},
    {kGsNdRecord, kNdRecordsEnd},
    {kNdRecordsEnd, kGsSdControlBlock},
    {kGsSdControlBlock, kGsEcamMessageBlock},
    {kGsEcamMessageBlock, kGsEcamMessageBlock + 2 * kGsEcamMessageBlockSize},
    {kGsFmaRecord, kGsFmaRecord + 2 * kGsFmaRecordStride},
    {kGsStandbyRecord, kGsPanelInputs},
};

std::filesystem::path CockpitPicture()
{
    return std::filesystem::path(OSTREL_BUILD_DATA) / "Pictures" / "Cockpit.bmp";
}

// Window sizes a user may leave the window at: the whole picture in view, the
// start-up size, a full-HD screen, and all but closed.
constexpr std::pair<int, int> kWindowSizes[] = {{2800, 2700}, {1068, 585}, {1920, 1080}, {40, 30}, {0, 0}};

constexpr WindowEventType kMouseEvents[] = {
    WindowEventType::LeftDown,  WindowEventType::LeftUp,           WindowEventType::LeftDoubleClick,
    WindowEventType::RightDown, WindowEventType::RightUp,          WindowEventType::RightDoubleClick,
    WindowEventType::Wheel,     WindowEventType::MouseMove,        WindowEventType::MouseMove,
    WindowEventType::LeftDown,  WindowEventType::LeftUp,           WindowEventType::Wheel,
};

constexpr WindowKey kKeys[] = {WindowKey::Left,   WindowKey::Up,       WindowKey::Right, WindowKey::Down,
                               WindowKey::PageUp, WindowKey::PageDown, WindowKey::Home};

class FrameRobustness : public StartedDialog {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(CockpitPicture())) << CockpitPicture();
        ASSERT_NO_FATAL_FAILURE(StartReady(CockpitPicture().string()));
        // Every position in view.
        SizeWindow(2800, 2700);
        Ticks(20);
        useCounter = ReadAt<std::int32_t>(gs, kGsUseCounter);
    }

    int Pick(int count) { return static_cast<int>(random() % static_cast<std::uint64_t>(count)); }

    void FillRandom()
    {
        for (std::size_t at = 0; at + 8 <= kGenericSimBlockSize; at += 8)
            WriteAt<std::uint64_t>(gs, at, random());
        // The block's use counter belongs to the attach machinery, and the
        // do-not-draw byte would keep every paint out of the displays.
        WriteAt<std::int32_t>(gs, kGsUseCounter, useCounter);
        WriteAt<unsigned char>(gs, kGsDoNotDraw, 0);
        // The trainer block's terrain area too: grid, fine table, version and centre.
        unsigned char* ts = dialog->GetTrnShm();
        for (std::size_t at = kTsTerrainGrid; at + 8 <= kTsUseCounter; at += 8)
            WriteAt<std::uint64_t>(ts, at, random());
    }

    // Now and then another window size, a hidden window or held keys; mostly
    // the whole picture in view with no key down, so that the displays draw.
    void ChangeWindowAndKeys(int frame)
    {
        if (frame % 50 == 49) {
            const auto [width, height] = kWindowSizes[frame / 50 % std::size(kWindowSizes)];
            window.Resize(width, height);
            dialog->RefreshWindowRect();
        }
        window.minimised_ = Pick(40) == 0;
        window.active_ = Pick(20) != 0;
        window.keys_.clear();
        if (Pick(10) == 0)
            window.Press(kKeys[Pick(static_cast<int>(std::size(kKeys)))]);
    }

    // A client point: on a panel, or anywhere in and around the window.
    std::pair<int, int> MousePoint()
    {
        const CFrontCockpitManager& cockpit = dialog->GetCockpit();
        if (Pick(2) == 0 && cockpit.GetPanelCount() > 1) {
            const PanelEntry& e = cockpit.GetEntry(1 + Pick(cockpit.GetPanelCount() - 1));
            const int x = e.x + Pick(e.width + 1) - dialog->GetScrollX() + dialog->GetPictureOriginX();
            const int y = e.y + Pick(e.height + 1) - dialog->GetScrollY() + dialog->GetPictureOriginY();
            return {x, y};
        }
        return {Pick(window.width_ + 200) - 100, Pick(window.height_ + 200) - 100};
    }

    void MouseEvents()
    {
        const int wheelDeltas[] = {-240, -120, -1, 1, 120, 240};
        for (int count = Pick(5); count > 0; --count) {
            const auto [x, y] = MousePoint();
            const WindowEventType type = kMouseEvents[Pick(static_cast<int>(std::size(kMouseEvents)))];
            dialog->HandleEvent(MakeEvent(type, x, y, wheelDeltas[Pick(static_cast<int>(std::size(wheelDeltas)))]));
        }
    }

    // One frame as the loop runs it: the tick, the events that arrived, the
    // paint. After it the shown formats in the records are real formats.
    void Frame(int frame)
    {
        ChangeWindowAndKeys(frame);
        dialog->OnRealTimeTick();
        MouseEvents();
        // A paint that leaves the displays alone (held key, hidden window)
        // writes no format back.
        GenericSimBuilder(gs).SetInEveryUnitRecord(kRecordFormatShown, 0);
        dialog->HandleEvent(MakeEvent(WindowEventType::Paint));
        for (std::size_t record : kDisplayUnitRecords)
            ASSERT_LE(ReadAt<unsigned char>(gs, record + kRecordFormatShown), 5) << record;
        const CDisplayManager& manager = dialog->GetDisplayManager();
        ASSERT_LT(manager.GetRotationIndex(), std::max(1, manager.GetVisibleCount()));
        ASSERT_FALSE(dialog->IsClosing());
        if (manager.GetDrawnRows()[0] != -1)
            ++framesDrawn;
    }

    std::int32_t useCounter = 0;
    int framesDrawn = 0;
    std::mt19937_64 random{20261217};
};

TEST_F(FrameRobustness, WholeFramesOnRandomBlockAndExtremeRecordValues)
{
    for (int frame = 0; frame < kFramesPerPass; ++frame) {
        FillRandom();
        ASSERT_NO_FATAL_FAILURE(Frame(frame)) << "random pass, frame " << frame;
    }

    const float floats[] = {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            FLT_MAX, -FLT_MAX, 3.0e9f, -3.0e9f, FLT_MIN, -0.0f};
    const double doubles[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), DBL_MAX, -DBL_MAX, 1e300, -1e300,
                              9.3e18, DBL_MIN};
    for (int frame = 0; frame < kFramesPerPass; ++frame) {
        FillRandom();
        const int variant = frame % 3;
        int pick = frame;
        for (const Span& span : kRecordSpans) {
            for (std::size_t at = span.from; at + 8 <= span.to; at += 8) {
                ++pick;
                if (variant == 0) {
                    // Values with a valid status beside them.
                    WriteAt<float>(gs, at, floats[pick % std::size(floats)]);
                    WriteAt<std::int32_t>(gs, at + 4, 0);
                } else if (variant == 1) {
                    WriteAt<double>(gs, at, doubles[pick % std::size(doubles)]);
                } else {
                    WriteAt<float>(gs, at, floats[pick % std::size(floats)]);
                    WriteAt<float>(gs, at + 4, floats[(pick + 3) % std::size(floats)]);
                }
            }
        }
        // Powered and updating, with the ND modes and SD pages in turn, so
        // that the units draw their content from those values.
        GenericSimBuilder host(gs);
        host.SetInEveryUnitRecord(kRecordUpdateFlag, 1).PowerEveryUnit(0x3F);
        const int ndModes[] = {1, 2, 3, 4, 5, 32, 0, -1};
        host.Set<std::int32_t>(NdRecordAt(0) + NdRecord::kMode, ndModes[frame % 8]);
        host.Set<std::int32_t>(NdRecordAt(1) + NdRecord::kMode, ndModes[(frame + 3) % 8]);
        host.Sd().Set<std::int32_t>(SdControlBlock::kPageNumber, 5 + frame % 28);
        host.Set<unsigned char>(kGsFullUpdateOption, 1);
        ASSERT_NO_FATAL_FAILURE(Frame(kFramesPerPass + frame)) << "extreme-value pass, frame " << frame;
    }
    // Most frames reached the displays.
    EXPECT_GT(framesDrawn, kFramesPerPass);
}

} // namespace
