// One frame of the flight control computers: the three A330 computers reading
// their sensor and flap buses and writing their commands, side records and
// output bus, in the normal law (with both protections) and in the direct law;
// and the A320 set of two ELACs and three SECs running their full cycle.
#include "fcc/A330Rig.h"
#include "fcc/ElacSecRig.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

void A330Frame(benchmark::State& state, int law)
{
    A330Rig rig;
    std::array<std::unique_ptr<QNP0001_02_FlightControlComputer>, 3> fcc;
    for (int side = 0; side < 3; ++side)
        fcc[side] = std::make_unique<QNP0001_02_FlightControlComputer>(rig.Block(), side);
    FccInputs in = PoweredInputs(law);
    in.stickPitch = 2.0;
    in.stickRoll = 1.0;
    RigSensors sensors;
    int frame = 0;
    for (auto _ : state) {
        // The aircraft moves a little between frames, as it would.
        sensors.pitch = 2.0 + std::sin(frame * 0.01);
        sensors.roll = 10.0 * std::sin(frame * 0.005);
        rig.Send(sensors);
        for (auto& computer : fcc)
            computer->Update(1.0 / 60.0, in);
        benchmark::DoNotOptimize(rig.Block()[kGsFccSideRecord]);
        ++frame;
    }
}

void BM_A330ComputersNormalLaw(benchmark::State& state)
{
    A330Frame(state, kFccNormal);
}
BENCHMARK(BM_A330ComputersNormalLaw)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_A330ComputersDirectLaw(benchmark::State& state)
{
    A330Frame(state, kFccDirect);
}
BENCHMARK(BM_A330ComputersDirectLaw)->Repetitions(9)->ReportAggregatesOnly(true);

// The two elevator/aileron and three spoiler/elevator computers, each with
// its roll law, in the normal law with the stick held.
void BM_A320ElacSecSet(benchmark::State& state)
{
    ElacRig rig;
    std::array<std::unique_ptr<CElacSec>, 5> set;
    for (int i = 0; i < 5; ++i) {
        set[i] = std::make_unique<CElacSec>();
        rig.Attach(*set[i], i + 1);
    }
    ElacSensors sensors;
    rig.Send(sensors);
    for (auto& elac : set) {
        ElacRig::Cycle(*elac, 1.0 / 60.0);
        elac->ResetLaws();
        elac->ResetLawWeights();
    }
    int frame = 0;
    double sink = 0.0;
    for (auto _ : state) {
        sensors.pitch = 2.0 + std::sin(frame * 0.01);
        sensors.roll = 10.0 * std::sin(frame * 0.005);
        rig.Send(sensors);
        for (auto& elac : set) {
            ElacRig::Cycle(*elac, 1.0 / 60.0, 2.0);
            A320RollLawInputs roll;
            roll.timeStep = 1.0 / 60.0;
            roll.V = elac->GetAirspeed();
            roll.phi = elac->GetRoll();
            sink += elac->RollLaw().Compute(1.0, roll);
        }
        benchmark::DoNotOptimize(sink);
        ++frame;
    }
}
BENCHMARK(BM_A320ElacSecSet)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
