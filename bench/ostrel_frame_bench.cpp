// One complete frame of the program as it runs: the real-time tick (one
// panel processed), the paint with every visible display drawn under the
// full-update option, and the picture copied into a window-sized frame
// buffer. The dialog runs over the tests' headless window and loop clock,
// with the built cockpit picture and control bitmaps and a block that powers
// every unit; both NDs draw ARC at 160 NM over the busy map data set of the
// map benchmark (its databases in place of the sample data, its route,
// traffic and terrain). The displays are drawn side by side, as the program
// draws them; the serial form draws them one after another for comparison.
#include "NdBusyData.h"

#include "support/DialogDoubles.h"
#include "support/GenericSimBuilder.h"

#include "units/CDisplayManager.h"
#include "nd/BaseHsi.h"
#include "ostrel/CKestovaDlg.h"
#include "shm/EwdEngineRecord.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdFmBlock.h"
#include "shm/NdRecord.h"
#include "shm/PfdRecord.h"
#include "shm/EwdEngineRecord.h"
#include "shm/SdControlBlock.h"
#include "shm/SdDataBlock.h"
#include "platform/CopyArea.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A full-HD screen's window.
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;

// Copies and fills land in a frame buffer of the window's size, as they do
// in the window's back buffer, which keeps them until a resize.
class FrameBufferWindow : public FakeDialogWindow {
public:
    bool KeepsBackBuffer() const override { return true; }
    unsigned BackBufferGeneration() override { return generation_; }
    void Resize(int width, int height)
    {
        FakeDialogWindow::Resize(width, height);
        ++generation_;
    }
    void DrawImage(const Image& image, int clientX, int clientY, int sourceX, int sourceY, int width,
                   int height) override
    {
        CopyArea area{sourceX, sourceY, clientX, clientY, width, height};
        if (image.Empty() || !ClipCopyArea(area, image.Width(), image.Height(), width_, height_))
            return;
        Fit();
        copiedPixels_ += static_cast<double>(area.width) * area.height;
        const uint8_t* source = image.Data();
        for (int row = 0; row < area.height; ++row)
            std::memcpy(&pixels_[static_cast<std::size_t>(area.targetY + row) * width_ + area.targetX],
                        source + static_cast<std::size_t>(area.sourceY + row) * image.Stride() + area.sourceX * 4,
                        static_cast<std::size_t>(area.width) * 4);
    }
    void FillRect(int clientX, int clientY, int width, int height, uint32_t rgb) override
    {
        Fit();
        const int left = std::max(clientX, 0);
        const int top = std::max(clientY, 0);
        const int right = std::min(clientX + width, width_);
        const int bottom = std::min(clientY + height, height_);
        for (int y = top; y < bottom; ++y)
            std::fill_n(&pixels_[static_cast<std::size_t>(y) * width_ + left], std::max(right - left, 0), rgb);
    }
    void Present() override { ++presents_; }

    std::vector<uint32_t> pixels_;
    double copiedPixels_ = 0.0;

private:
    unsigned generation_ = 0;
    void Fit() { pixels_.resize(static_cast<std::size_t>(width_) * height_); }
};

// The six display positions powered and updating, level flight at 250 kt and
// 10,000 ft heading 090, both NDs in ARC at 160 NM over the busy data set,
// the E/WD's engines at cruise and the SD's ENGINE page on both engines
// running, both ND clocks, the full-update option on.
void WriteFixture(unsigned char* gs)
{
    GenericSimBuilder host(gs);
    host.SetInEveryUnitRecord(kRecordUpdateFlag, 1).PowerEveryUnit(0x3F);
    for (int side = 0; side < 2; ++side) {
        host.Pfd(side)
            .Set(PfdRecord::kPitch, 2.5f)
            .Set(PfdRecord::kHeading, 90.0f)
            .Set(PfdRecord::kAirspeed, 128.6f)   // m/s
            .Set(PfdRecord::kAltitude, 3048.0f); // m
    }
    const char* clocks[2] = {"1234", "1235"};
    for (int side = 0; side < 2; ++side) {
        nd_busy::WriteSide(gs, side, 90.0f);
        host.SetText(kGsNdFmBlock + kGsNdFmBlockSize * side + NdFmBlock::kTime, clocks[side], 5);
    }
    // The E/WD's engine display (the A320 family's, no fit being set) at cruise.
    using R = EwdEngineRecord;
    EwdRecordBuilder ewd = host.Ewd();
    ewd.Set<int>(R::kEngineType, 4).SetWithStatus(R::kFuelOnBoard, 12100.0f, 0);
    ewd.SetText(R::kModeText, "CRZ", R::kModeTextSize).Set<float>(R::kThrustLimitA320, 1.30f);
    for (int n = 0; n < 2; ++n) {
        const std::size_t pair = R::kPairStride * static_cast<std::size_t>(n);
        const std::size_t word = R::kWordStride * static_cast<std::size_t>(n);
        ewd.SetWithStatus(R::kEpr + pair, 1.30f, 0).SetWithStatus(R::kN1 + pair, 80.0f, 0);
        ewd.SetWithStatus(R::kN2 + pair, 89.5f, 0).SetWithStatus(R::kEgt + pair, 600.0f, 0);
        ewd.SetWithStatus(R::kFuelFlow1 + pair, 1250.0f, 0);
        ewd.Set<float>(R::kEgtAmber + word, 750.0f).Set<float>(R::kEgtRed + word, 800.0f);
    }
    host.Sd().Set<int>(SdControlBlock::kPageNumber, kSdPageEngine);
    for (std::size_t n = 0; n < 2; ++n) {
        using F = SdEngineFields;
        const std::size_t sd = kGsSdDataBlock;
        host.Set<float>(sd + F::kN2 + F::kStride8 * n, 88.4f)
            .Set<float>(sd + F::kFuelUsed + F::kStride8 * n, 1240.0f)
            .Set<float>(sd + F::kOilQuantity + F::kStride24 * n, 18.5f)
            .Set<float>(sd + F::kOilPressure + F::kStride24 * n, 5.5f)
            .Set<float>(sd + F::kOilTemperature + F::kStride24 * n, 96.0f)
            .Set<float>(sd + F::kN1Vibration + F::kStride24 * n, 0.8f)
            .Set<float>(sd + F::kN2Vibration + F::kStride24 * n, 1.1f)
            .Set<float>(sd + F::kNacelleTemperature + F::kStride8 * n, 120.0f);
    }
    host.Set<short>(kGsEcamSwitching + kEcamSwitchingWord, 10);
    host.Set<unsigned char>(kGsFullUpdateOption, 1);
}

// The displays drawn side by side by the display manager's threads (as the
// program draws them), or one after another on the painting thread.
void RunFrames(benchmark::State& state, bool serial)
{
    DialogFolder folder("frame_bench", OSTREL_BUILD_DATA "/CockpitBitmaps");
    const std::string nav = OSTREL_NAVDATA;
    folder.WriteFile("Ostrel.ini", "[DIRECTORY_PATHS]\nCockpitPanelBitMaps = " + folder.Folder() +
                                       "\nNavData = " + nav + "\n[FILES]\nMainPicture = " OSTREL_BUILD_DATA
                                       "/Pictures/Cockpit.bmp\nAirports = " + nav + "/airports.dat\nRunways = " +
                                       nav + "/runways.dat\nFixData = " + nav + "/fixes.dat\n");
    FrameBufferWindow window;
    FakeLoopPlatform platform;
    std::string error;
    window.Create("Ostrel", CKestovaDlg::kInitialClientWidth, CKestovaDlg::kInitialClientHeight, error);
    auto dialog = std::make_unique<CKestovaDlg>(window, platform);
    platform.dialog_ = dialog.get();
    dialog->OnInitDialog();
    if (!dialog->IsReady()) {
        state.SkipWithError("the dialog did not start");
        return;
    }
    dialog->GetDisplayManager().SetSerialDrawing(serial);
    WriteFixture(dialog->GetGenericSim());
    // The busy databases take the place of the sample data in the shared
    // tables; the route and a complete set of intruders go to the shared
    // tables through an HSI base of the bench's own.
    const auto databases = nd_busy::MakeDatabases();
    nd_busy::WriteTerrain(dialog->GetTrnShm());
    nd_busy::TerrainBands bands;
    dialog->GetDisplayManager().SetNdTerrainData(&bands.set);
    auto hsi = std::make_unique<BaseHsi>(dialog->GetDisplayManager().GetNdTables());
    map_test::StreamRoute(reinterpret_cast<GenericSimBlock*>(dialog->GetGenericSim()), *hsi, nd_busy::Route(), 1);
    nd_busy::StoreIntruders(*hsi);
    window.Resize(kWindowWidth, kWindowHeight);
    dialog->RefreshWindowRect();
    // Past the start-up ticks and the displays' first draws.
    for (int frame = 0; frame < 60; ++frame) {
        dialog->OnRealTimeTick();
        dialog->OnPaint();
    }

    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    window.copiedPixels_ = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        dialog->OnRealTimeTick();
        dialog->OnPaint();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    benchmark::DoNotOptimize(window.pixels_.data());
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
        state.counters["max_ms"] = frames.back();
    }
    // Picture pixels copied to the window per frame.
    if (!frames.empty())
        state.counters["copied_px"] = window.copiedPixels_ / static_cast<double>(frames.size());
    state.counters["visible_displays"] = dialog->GetDisplayManager().GetVisibleCount();
}
void BM_OstrelFrame(benchmark::State& state)
{
    RunFrames(state, false);
}

void BM_OstrelFrameSerial(benchmark::State& state)
{
    RunFrames(state, true);
}

// Wall time per frame; the CPU time is that of every thread of the process.
BENCHMARK(BM_OstrelFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_OstrelFrameSerial)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
