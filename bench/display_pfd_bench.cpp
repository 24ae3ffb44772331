// Both PFDs and the three standby instruments painted from host records
// into the cockpit picture, as a paint with the full-update option does.
#include "display/CBaseDisplay.h"
#include "units/CPfd.h"
#include "shm/SharedBlocks.h"
#include "pfd/AltitudeStrips.h"
#include "pfd/CStndbyAlt.h"
#include "pfd/CStndbyAsi.h"
#include "pfd/CStndbyAtt.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include "support/GenericSimBuilder.h"
#include "support/PfdFixtures.h"
#include "support/UnitPlacement.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The cockpit picture and the positions of the two PFDs and the standby
// attitude, airspeed and altimeter in it.
constexpr int kPictureWidth = 2560;
constexpr int kPictureHeight = 2600;
struct Place {
    int x, y, width, height;
};
constexpr Place kPfdPlaces[2] = {{17, 1807, 370, 370}, {2160, 1807, 370, 370}};
constexpr Place kStandbyPlaces[3] = {{936, 1900, 200, 200}, {836, 1820, 79, 79}, {965, 1822, 78, 78}};
constexpr double kScale = 370.0 / 800.0;

struct Cockpit {
    Image picture{kPictureWidth, kPictureHeight};
    CairoDeviceContext dc{&picture};
    CBaseDisplay ctx;
    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    CPfd pfd[2];
    CStndbyAtt attitude;
    CStndbyAsi airspeed;
    CStndbyAlt altimeter;
    PfdRecord records[2] = {};
    FmaRecord fmas[2] = {};
    StandbyRecord standby = StandbyFixture();
    int frame = 0;

    Cockpit()
    {
        RegisterAltitudeStrips();
        ctx.SetDC(&dc, block.get());
        ctx.UseArialForFont200();
        ctx.CreateFonts(100, 75, 95, 125, 90, 65, 110);
        for (int side = 0; side < 2; ++side) {
            pfd[side].SetUnitIndex(side);
            pfd[side].Initialise(Init(kPfdPlaces[side], side));
            pfd[side].SetDigitBitmaps(kAltitudeDigitStripId, kAltitudeTensStripId);
        }
        attitude.Initialise(Init(kStandbyPlaces[0], 0));
        airspeed.Initialise(Init(kStandbyPlaces[1], 0));
        altimeter.Initialise(Init(kStandbyPlaces[2], 0));
        FillPfdFixture(PfdScenario::IlsApproach, records[0], fmas[0]);
        FillPfdFixture(PfdScenario::ClimbingTurn, records[1], fmas[1]);
    }

    UnitInitRecord Init(const Place& p, int side)
    {
        return PlaceUnit(side, {p.x, p.y, p.x + p.width, p.y + p.height}, kScale, &ctx, block.get());
    }

    // The aircraft moves a little every frame, so that the tapes and the
    // sphere redraw at new places as they do in flight.
    void Move()
    {
        ++frame;
        const float wobble = static_cast<float>(frame % 200) / 200.0f;
        for (PfdRecord& r : records) {
            WriteAt(r.raw, PfdRecord::kPitch, 1.0f + 4.0f * wobble);
            WriteAt(r.raw, PfdRecord::kRoll, -10.0f + 20.0f * wobble);
            WriteAt(r.raw, PfdRecord::kHeading, 250.0f + 10.0f * wobble);
            WriteAt(r.raw, PfdRecord::kAltitude, 400.0f + 50.0f * wobble);
            WriteAt(r.raw, PfdRecord::kAirspeed, 70.0f + 5.0f * wobble);
        }
        standby.pitch = 1.0 + 4.0 * wobble;
        standby.roll = -10.0 + 20.0 * wobble;
        standby.altitude = 400.0 + 50.0 * wobble;
        standby.airspeed = 70.0 + 5.0 * wobble;
    }

    void PaintPfds()
    {
        pfd[0].Update(records[0], fmas[0]);
        pfd[1].Update(records[1], fmas[1]);
    }

    void PaintStandby()
    {
        attitude.Draw(standby);
        airspeed.Draw(standby);
        altimeter.Draw(standby);
    }
};

void BothPfds(benchmark::State& state)
{
    Cockpit cockpit;
    for (auto _ : state) {
        cockpit.Move();
        cockpit.PaintPfds();
    }
    CBaseDisplayHead::SetGenericSim(nullptr);
}

void BothPfdsAndStandby(benchmark::State& state)
{
    Cockpit cockpit;
    for (auto _ : state) {
        cockpit.Move();
        cockpit.PaintPfds();
        cockpit.PaintStandby();
    }
    CBaseDisplayHead::SetGenericSim(nullptr);
}

} // namespace

BENCHMARK(BothPfds)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BothPfdsAndStandby)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
