// FMS inputs of the top object and its transfers to the FMC and IRS: the
// host's input block copied into both plans, radio tuning, the timed
// discretes and the guidance values the host reads back.
#include "fmgs/fmgc/CDualFmc.h"
#include "fmgs/mcdu/base/McduPageIds.h"

#include "foundation/BlockAccess.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/FmgcLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A station record of this type fills the side's VOR entry; a record of another type goes to the
// ADF entry.
constexpr int kVorType = 3;
// Database frequencies count hundredths, so 11390 becomes 113.9.
constexpr double kDatabaseFrequencyScale = 100.0;

// Level at cruise: within this band of the cruise altitude for longer than
// kLevelConfirmTime of accumulated frame time.
constexpr double kLevelBand = 50.0;         // m
constexpr double kLevelConfirmTime = 5.0;   // s
// The change is measured from one call to the next and must exceed this step, so rounding noise
// raises nothing.
constexpr double kCruiseChangeStep = 2.0;   // m
// How long each discrete holds its byte.
constexpr double kLevelAtCruisePulse = 10.0;  // s
constexpr double kCruiseChangePulse = 2.0;
constexpr double kTodPulse = 5.0;
constexpr double kDestinationPulse = 5.0;
constexpr double kPagePulse = 2.0;
constexpr double kUpdatePulse = 2.0;
// INIT A and page 5 raise the page discrete.

constexpr std::int32_t kPreflightPhase = 1;
constexpr std::int32_t kTakeOffPhase = 2;
constexpr std::int32_t kApproachPhase = 6;

constexpr float kNoSpeed = -1.0f;
constexpr float kNoDestinationElevation = -1000.0f;

// The descent window opens within 200 NM of the destination below FL200.
constexpr double kDescentWindowDistance = 200.0 * kMetresPerNm;
constexpr std::uint16_t kDescentWindowFlightLevel = 200;

// A 3 degree approach path: height gained per metre from the threshold.
constexpr double kApproachPathGradient = 0.0524;

// The destination ILS is auto-tuned within 180 NM.
constexpr double kIlsAutoTuneDistance = 180.0 * kMetresPerNm;
constexpr std::int32_t kIlsApproachType = 1;

// Characters 4..6 of the arrival runway name the approach for the ND.
constexpr int kApproachIdentFirst = 4;
// Indices count from zero: "ABCD27L" gives "27L".
constexpr int kApproachIdentCount = 3;

}  // namespace

// Both plans get the same bytes, so the record's layout must match the host's block exactly. The
// senders below read phase, position and validity from the copy in fmcData, not from the block,
// and so see the inputs as of the last call of this method.
void CDualFmc::FmsInputs()
{
    const unsigned char* block = sharedMemory->raw + kGsFmsInputBlock;
    std::memcpy(&fmcData.fmsInputs, block, sizeof fmcData.fmsInputs);
    std::memcpy(&secFmcData.fmsInputs, block, sizeof secFmcData.fmsInputs);
}

void CDualFmc::SendRadioNavData()
{
    // Both sides are tuned before anything is written, so the host reads back the stations chosen
    // in this same call.
    AutoTuneNavaid(0);
    AutoTuneNavaid(1);
    unsigned char* raw = sharedMemory->raw;
    const RoutePageInterface& r = fmcData;
    for (int side = 0; side < kSides; ++side) {
        const fmgs::RadioTuningRecord& vor = r.vorEntries[side];
        const fmgs::RadioTuningRecord& adf = r.adfEntries[side];
        // The host's fields carry the low 16 bits of the index.
        WriteAt<std::uint16_t>(raw, kGsFmsVorNavaid + 2 * side, static_cast<std::uint16_t>(vor.navaidIndex));
        WriteAt<std::uint16_t>(raw, kGsFmsVorCourse + 2 * side, vor.course);
        WriteAt<std::uint16_t>(raw, kGsFmsAdfNavaid + 2 * side, static_cast<std::uint16_t>(adf.navaidIndex));
        WriteAt<std::int32_t>(raw, kGsFmsRadioSelected + 4 * side, r.radioSelected[side]);
        // One byte per side covers both receivers: a manual VOR or a manual ADF is enough to set
        // it.
        raw[kGsFmsManualTuning + side] = vor.manual != 0 || adf.manual != 0 ? 1 : 0;
    }
    const fmgs::IlsTuningRecord& ils = r.ilsRecord;
    const bool ilsTuned = ils.set != 0 || ils.manual != 0;
    // The record can still hold an old index and course when neither flag is set, so untuned is
    // sent explicitly as station -1 with course 0.
    WriteAt<std::int32_t>(raw, kGsFmsIlsNavaid, ilsTuned ? ils.navaidIndex : -1);
    WriteAt<std::int32_t>(raw, kGsFmsIlsManual, ilsTuned && ils.manual != 0 ? 1 : 0);
    WriteAt<std::int32_t>(raw, kGsFmsIlsCourse, ilsTuned ? ils.course : 0);
}

// Tunes the host's proposed station into the side's VOR or ADF entry,
// whichever its type asks for; the station's index goes with it.
void CDualFmc::AutoTuneNavaid(int side)
{
    if (side < 0 || side >= kSides)
        return;
    const FmsInputRecord& in = fmcData.fmsInputs;
    fmgs::RadioTuningRecord& vor = fmcData.vorEntries[side];
    // With none of the three sensors valid there is no position to tune from. Only the VOR entry
    // loses its tuned mark; its station and frequency stay, and the ADF entry is not touched.
    if (in.sensorRecord0.navValid == 0 && in.sensorRecord1.navValid == 0 && in.sensorRecord2.navValid == 0) {
        vor.tuned = 0;
        return;
    }
    // A manually tuned VOR is kept. The return comes before the station lookup, so neither entry
    // of this side changes.
    if (vor.manual != 0)
        return;
    const std::int32_t index = in.autoTuneIndex[side];
    NavAidRecord navaid{};
    // An index the lookup does not know leaves both entries with their previous station.
    if (!identLookup.GetByIndex(index, &navaid))
        return;
    fmgs::RadioTuningRecord& entry = navaid.type == kVorType ? vor : fmcData.adfEntries[side];
    entry.tuned = 1;
    entry.navaidIndex = index;
    SafeStrCopy(entry.ident, navaid.ident, sizeof entry.ident);
    entry.frequency = navaid.frequency / kDatabaseFrequencyScale;
}

// Works in three steps whose order matters: events arm countdown timers, each byte is written as 1
// while its timer is above zero, and only then do the timers run down by the frame time. An armed
// pulse is therefore seen in at least one call, even when a frame lasts longer than the pulse.
void CDualFmc::SendFmsDiscretes()
{
    const double dt = frameTime;
    RoutePageInterface& r = fmcData;
    const double aircraftAltitude = ReadAt<double>(sharedMemory->raw, kGsAircraftAltitude);
    // A cruise altitude of zero counts as none entered; without that test an aircraft near sea
    // level would pass as level at cruise.
    if (std::fabs(aircraftAltitude - r.cruiseAltitude) < kLevelBand && r.cruiseAltitude != 0.0)
        levelAtCruiseTime += dt;
    else
        levelAtCruiseTime = 0.0;
    // The time must exceed the limit: with 0.5 s frames ten calls make exactly 5.0 s and the
    // eleventh arms the timer. It is armed again in each call while level, so the byte falls about
    // 10 s after the aircraft leaves the band.
    if (levelAtCruiseTime > kLevelConfirmTime)
        discreteTimers[kLevelAtCruiseTimer] = kLevelAtCruisePulse;

    // The request flags are cleared as they are taken, so one event gives one pulse. A new event
    // during a pulse restarts its full time.
    if (r.todSequenced != 0) {
        discreteTimers[kTodTimer] = kTodPulse;
        r.todSequenced = 0;
    }
    if (r.newDestinationInserted != 0) {
        discreteTimers[kDestinationTimer] = kDestinationPulse;
        r.newDestinationInserted = 0;
    }
    // The reference moves with every call, so a slow drift of 1.5 m per call never raises the
    // discrete, while a step of 300 m does so once.
    if (std::fabs(r.cruiseAltitude - lastCruiseAltitude) > kCruiseChangeStep)
        discreteTimers[kCruiseChangeTimer] = kCruiseChangePulse;
    lastCruiseAltitude = r.cruiseAltitude;
    // Either side showing one of the pages is enough. The timer is renewed while the page stays
    // up, so the byte outlasts it by up to 2 s.
    for (const std::int32_t page : r.pageIdOfSide)
        if (page == McduPageId::kInitA || page == McduPageId::kNoPage5)
            discreteTimers[kPageTimer] = kPagePulse;
    if (r.fmcUpdateRequest != 0) {
        discreteTimers[kUpdateTimer] = kUpdatePulse;
        r.fmcUpdateRequest = 0;
    }

    unsigned char* raw = sharedMemory->raw;
    raw[kGsFmsLevelAtCruise] = discreteTimers[kLevelAtCruiseTimer] > 0.0 ? 1 : 0;
    raw[kGsFmsCruiseAltitudeChanged] = discreteTimers[kCruiseChangeTimer] > 0.0 ? 1 : 0;
    raw[kGsFmsTodSequenced] = discreteTimers[kTodTimer] > 0.0 ? 1 : 0;
    raw[kGsFmsDestinationChanged] = discreteTimers[kDestinationTimer] > 0.0 ? 1 : 0;
    raw[kGsFmsInitPageShown] = discreteTimers[kPageTimer] > 0.0 ? 1 : 0;
    // This one has no timer: the plan's own flag is passed on and is not cleared here.
    raw[kGsFmsIlsDecelSequenced] = r.ilsDecelSequenced;
    raw[kGsFmsApproachActivation] = discreteTimers[kUpdateTimer] > 0.0 ? 1 : 0;
    // Timers may run below zero, which reads the same as expired. A 2 s pulse with 0.5 s frames is
    // written at 2.0, 1.5, 1.0 and 0.5, so four calls send 1 and the fifth sends 0.
    for (double& timer : discreteTimers)
        timer -= dt;
}

// Ends all pulses and the level count. The host's bytes change only at the next SendFmsDiscretes,
// and lastCruiseAltitude is kept, so a cruise altitude that has moved by more than the step still
// raises its pulse then.
void CDualFmc::ResetFmsDiscretes()
{
    std::fill(std::begin(discreteTimers), std::end(discreteTimers), 0.0);
    levelAtCruiseTime = 0.0;
}

void CDualFmc::SendMinimums()
{
    WriteAt<float>(sharedMemory->raw, kGsFmsMinimumDescentAltitude, static_cast<float>(fmcData.minimumDescentAltitude));
    WriteAt<float>(sharedMemory->raw, kGsFmsDecisionHeight, static_cast<float>(fmcData.decisionHeight));
}

// The table order V1, VR, V2 is the order of the host's floats, four bytes apart. All three are
// rewritten in each call, so the speeds turn to -1 as soon as the phase is neither preflight nor
// take-off, even though the entries remain in the plan.
void CDualFmc::SendTakeOffSpeeds()
{
    const RoutePageInterface& r = fmcData;
    const bool beforeTakeOff =
        r.fmsInputs.phaseOfFlight == kPreflightPhase || r.fmsInputs.phaseOfFlight == kTakeOffPhase;
    const struct {
        std::uint8_t entered;
        std::int32_t knots;
    } speeds[kFmsTakeOffSpeedCount] = {{r.v1Entered, r.v1Knots}, {r.vrEntered, r.vrKnots}, {r.v2Entered, r.v2Knots}};
    for (int i = 0; i < kFmsTakeOffSpeedCount; ++i) {
        float value = kNoSpeed;
        if (beforeTakeOff && speeds[i].entered != 0)
            value = static_cast<float>(speeds[i].knots * kTakeOffMetresPerSecondPerKnot);
        WriteAt<float>(sharedMemory->raw, kGsFmsTakeOffSpeeds + 4 * i, value);
    }
}

void CDualFmc::SendDestinationElevation()
{
    // The route's own destination comes first, then the FROM/TO entry; with neither, the host gets
    // -1000 as the mark for no elevation.
    float elevation = kNoDestinationElevation;
    if (TheRoute.HasDestinationData()) {
        waypoint destination{};
        TheRoute.GetDestinationData(destination);
        // The destination waypoint carries its elevation as its target altitude.
        elevation = static_cast<float>(destination.targetAltitude);
    } else if (fmcData.fromToEntry.valid != 0) {
        elevation = static_cast<float>(fmcData.destinationElevation);
    }
    WriteAt<float>(sharedMemory->raw, kGsFmsDestinationElevation, elevation);
}

void CDualFmc::SendDescentWindow()
{
    // Both flight levels are read back from shared memory, so they are as fresh as their last
    // write there.
    const unsigned char* raw = sharedMemory->raw;
    const std::uint16_t toFlightLevel = ReadAt<std::uint16_t>(raw, kGsFmsToTargetFlightLevel);
    const std::uint16_t cruiseFlightLevel = ReadAt<std::uint16_t>(raw, kGsFmsCruiseFlightLevel);
    // All four conditions must hold and the limits themselves are outside: 120 NM out with target
    // level 150 and cruise level 350 opens the window, target level 200 does not. A step descent
    // still in the route keeps it closed.
    const bool open = TheRoute.GetDistanceToDestination() < kDescentWindowDistance &&
                      toFlightLevel < kDescentWindowFlightLevel && toFlightLevel < cruiseFlightLevel &&
                      !TheRoute.HasStepDescent();
    sharedMemory->raw[kGsFmsDescentWindow] = open ? 1 : 0;
}

// SendDescentPathPoint reads this validity byte back from shared memory, so this method has to run
// first for the display to follow the same frame's state.
void CDualFmc::SendVerticalDeviation()
{
    WriteAt<float>(sharedMemory->raw, kGsFmsVerticalDeviation, static_cast<float>(fmcData.verticalDeviation));
    sharedMemory->raw[kGsFmsVerticalDeviationValid] = fmcData.verticalDeviationValid;
}

// The height above a 3 degree path to the destination, in approach only.
void CDualFmc::SendApproachDeviation()
{
    unsigned char* raw = sharedMemory->raw;
    const RoutePageInterface& r = fmcData;
    float deviation = 0.0f;
    std::uint8_t valid = 0;
    // In other phases, or with the approach status byte at zero, both the deviation and its
    // validity are sent as zero.
    if (r.fmsInputs.phaseOfFlight == kApproachPhase && raw[kGsFmsApproachStatus] != 0) {
        double distance = 0.0;
        // Without a destination waypoint the distance stays zero and a figure is still computed,
        // but validity stays 0 and tells the host to disregard it.
        if (CWayPoint* destination = TheRoute.GetWayPoint(TheRoute.FindDestinationSlot())) {
            const GeoPosition present{r.fmsInputs.presentLongitude, r.fmsInputs.presentLatitude};
            const GeoPosition threshold{destination->GetLongitude(), destination->GetLatitude()};
            distance = std::fabs(DistanceMetres(&present, &threshold));
            valid = 1;
        }
        // At 10000 m from the threshold with an elevation of 100 m the path is at 100 + 524 = 624
        // m; an aircraft at 650 m gets +26, positive meaning above the path.
        const double pathAltitude = r.destinationElevation + kApproachPathGradient * distance;
        deviation = static_cast<float>(r.fmsInputs.guidanceAltitude - pathAltitude);
    }
    WriteAt<float>(raw, kGsFmsApproachDeviation, deviation);
    raw[kGsFmsApproachDeviationValid] = valid;
}

void CDualFmc::SendApproachType()
{
    unsigned char* raw = sharedMemory->raw;
    WriteAt<std::int32_t>(raw, kGsFmsApproachType, fmcData.approachTypeUser);
    WriteAt<std::int32_t>(raw, kGsFmsRouteApproachType, fmcData.approachTypeUser);
    for (int i = 0; i < kApproachIdentCount; ++i)
        raw[kGsFmsRouteApproachIdent + i] = static_cast<unsigned char>(fmcData.arrivalRunway[kApproachIdentFirst + i]);
    // The terminator goes into a fourth byte, so the host's field must hold one more than the
    // characters copied.
    raw[kGsFmsRouteApproachIdent + kApproachIdentCount] = 0;
}

// The ILS the ARRIVAL page stored is tuned once the aircraft is airborne
// and near enough the destination.
void CDualFmc::AutoTuneDestinationIls()
{
    RoutePageInterface& r = fmcData;
    // Only an ILS approach with a stored record gets past this test. Exactly 180 NM still tunes.
    if (r.fmsInputs.onGround != 0 || r.distanceToDestination > kIlsAutoTuneDistance ||
        r.approachTypeUser != kIlsApproachType || r.returnRecord.set == 0)
        return;
    // The whole record is copied while its set flag is still up, because SendRadioNavData needs
    // that flag to publish the ILS. Clearing the source afterwards makes the transfer happen once,
    // so later changes to the tuned ILS are not overwritten.
    r.ilsRecord = r.returnRecord;
    r.returnRecord.set = 0;
}

void CDualFmc::SendIrsAlignment()
{
    unsigned char* raw = sharedMemory->raw;
    RoutePageInterface& r = fmcData;
    // Without a request only the byte is cleared; the last position sent stays in its fields and
    // has no meaning then.
    if (r.alignIrsRequest == 0) {
        raw[kGsFmsAlignIrsRequest] = 0;
        return;
    }
    // The request itself is not cleared here, so the byte and the INIT position are sent again in
    // each call while it stands.
    r.alignIrsDone = 1;
    raw[kGsFmsAlignIrsRequest] = 1;
    WriteAt<double>(raw, kGsFmsAlignLatitude, r.initLatitude.value);
    WriteAt<double>(raw, kGsFmsAlignLongitude, r.initLongitude.value);
}
