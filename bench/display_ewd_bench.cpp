// The upper E/WD with the A330 engine display drawn from a take-off record
// into the cockpit picture, as a paint does for an A330 fit.
#include "display/CBaseDisplay.h"
#include "units/CEwd.h"
#include "shm/SharedBlocks.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include "support/GenericSimBuilder.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

using R = EwdEngineRecord;

// The upper ECAM position of the cockpit picture, at the program's scale.
constexpr int kPictureWidth = 2560;
constexpr int kPictureHeight = 2600;
constexpr int kLeft = 1100;
constexpr int kTop = 1807;
constexpr int kSize = 370;

void BM_EwdEngineDisplay(benchmark::State& state)
{
    Image picture(kPictureWidth, kPictureHeight);
    CairoDeviceContext dc(&picture);
    auto block = GenericSimBuilder::NewBlock();
    CBaseDisplay ctx;
    ctx.SetDC(&dc, block.get());
    ctx.UseArialForFont200();
    ctx.CreateFonts(100, 75, 95, 125, 90, 65, 110);

    GenericSimBuilder gs(*block);
    EwdRecordBuilder ewd = gs.Ewd();
    ewd.Set<unsigned char>(R::kUpdateFlag, 1).Set<unsigned char>(R::kPowerBits, 0x3F);
    ewd.Set<int>(R::kEngineType, static_cast<int>(state.range(0))).SetWithStatus(R::kFuelOnBoard, 85400.0f, 0);
    ewd.SetText(R::kModeText, "TOGA", R::kModeTextSize).Set<float>(R::kThrustLimit, 1.52f);
    ewd.Set<unsigned char>(R::kFlapPosition, 16).Set<float>(R::kFlapActual, 17.0f).Set<float>(R::kSlatActual, 18.0f);
    for (int n = 0; n < 2; ++n) {
        const std::size_t pair = R::kPairStride * static_cast<std::size_t>(n);
        const std::size_t word = R::kWordStride * static_cast<std::size_t>(n);
        ewd.SetWithStatus(R::kEpr + pair, 1.51f, 0).SetWithStatus(R::kN1 + pair, 96.5f, 0);
        ewd.SetWithStatus(R::kN2 + pair, 98.4f, 0).SetWithStatus(R::kN3 + pair, 97.0f, 0);
        ewd.SetWithStatus(R::kEgt + pair, 870.0f, 0).SetWithStatus(R::kFuelFlow1 + pair, 9800.0f, 0);
        ewd.Set<float>(R::kEgtAmber + word, 850.0f).Set<float>(R::kEgtRed + word, 900.0f);
    }

    CEwd unit;
    unit.SetUnitIndex(5);
    UnitAreaRecord area;
    area.scale = static_cast<double>(kSize) / 800.0;
    area.left = kLeft;
    area.top = kTop;
    area.right = kLeft + kSize;
    area.bottom = kTop + kSize;
    area.context = &ctx;
    area.genericSim = block.get();
    unit.Initialise(area);
    unit.SetAircraftFit(9);
    // Past the self test that follows power-up.
    for (int i = 0; i < 120; ++i)
        unit.Update(ewd.Get(), nullptr, nullptr, &dc);
    for (auto _ : state) {
        unit.Update(ewd.Get(), nullptr, nullptr, &dc);
        benchmark::DoNotOptimize(picture.Data());
    }
    CBaseDisplayHead::SetGenericSim(nullptr);
}
BENCHMARK(BM_EwdEngineDisplay)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
