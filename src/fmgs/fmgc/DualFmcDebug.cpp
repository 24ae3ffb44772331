// Debug interface of the top object for the engineering tools: jumps along
// the active plan, debug switches, single values, waypoint copies, and the
// data screen's FMGS pages.
#include "fmgs/fmgc/CDualFmc.h"

#include "foundation/BlockAccess.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/FmgcDebugLayout.h"
#include "shm/FmgcGuidanceLayout.h"
#include "shm/FmgcLayout.h"
#include "shm/FmgcNdLayout.h"

#include <cmath>
#include <cstring>

namespace {

// JumpBefore sets this before its first step, so the inhibit is in force while it consumes
// waypoints itself.
constexpr int kJumpSequenceInhibit = 25;  // frames
constexpr int kNoSubFrameJobs = 10;       // a sub-frame that runs none of the ND jobs
constexpr int kLastSubPage = 10;
constexpr int kLineSize = static_cast<int>(kGsDataScreenLineSize);
constexpr int kPhaseDescent = 5;

char Flag(int value)
{
    return value != 0 ? 'T' : 'F';
}

// Host values reach the tables only as numbers.
double Finite(double value)
{
    // NaN and both infinities become 0.0; finite values pass unchanged.
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

// ---- jumps ----

void CDualFmc::RunJumpStep()
{
    // The waypoint must be consumed and the route updated first, because the steering, display,
    // altitude and speed outputs that follow are worked out from the new leg. The MCDUs come last
    // so that they update after those results.
    TheRoute.ConsumeWaypoint();
    TheRoute.UpdateAllWayPoints();
    ComputeLateralSteering();
    SendNavDisplayData(kNoSubFrameJobs);
    SendAfcsAltitudes();
    ComputeAtsCommands();
    SendFmsDiscretes();
    for (CMcduManagement& m : mcdu)
        m.Update();
}

// Steps the plan forward until the waypoint just before the target slot becomes the FROM waypoint
// in slot 0. For target slot 5, the waypoint now in slot 4 has to arrive in slot 0. TopOfClimb,
// TopOfDescent and Named differ only in their log texts and in whether the weights are set
// afterwards.
bool CDualFmc::JumpBefore(int target, JumpKind kind)
{
    // A null result ends the jump before anything has been sequenced or inhibited.
    CWayPoint* before = CopyWayPoint(target - 1);
    if (before == nullptr)
        return false;
    // Kept apart: the waypoint itself may be sequenced away.
    const int id = before->GetUniqueId();
    char ident[waypoint::kIdentSize + 1];
    SafeStrCopy(ident, before->GetName(), sizeof ident);
    // Fuel and weight are read now, since this waypoint's slot changes as the plan is stepped.
    // With 8000 kg predicted fuel and a ZFW of 60000 kg, the gross weight is 68000 kg.
    const double fuel = before->GetEfob();  // kg
    const double grossWeight = fuel + fmcData.weightsBlock.zfw;
    // Counted before stepping, so the number of attempts stays fixed while waypoints are consumed
    // and the loop ends even if the id does not turn up.
    const int count = TheRoute.GetNumberOfWayPoints();
    switch (kind) {
    case JumpKind::TopOfClimb: log.Write("CDualFmc::JumpToToc->Waypoint Before T/C is %s Id %d", ident, id); break;
    case JumpKind::TopOfDescent: log.Write("CDualFmc::JumpToTod->Waypoint Before T/D is %s Id %d", ident, id); break;
    case JumpKind::Named: log.Write("CDualFmc::JumpTo->Waypoint Before is %s Id %d", ident, id); break;
    }
    TheRoute.SetSequenceInhibit(kJumpSequenceInhibit);
    bool reached = false;
    for (int i = 0; i < count; ++i) {
        // Slot 0 is fetched again on each pass because a step can change what it holds. The unique
        // id is compared rather than the ident, as idents can repeat in a route. Testing before
        // stepping means no step is run if the waypoint is already FROM.
        CWayPoint* from = CopyWayPoint(0);
        if (from != nullptr && from->GetUniqueId() == id) {
            reached = true;
            break;
        }
        if (kind == JumpKind::TopOfDescent)
            log.WriteLine("CDualFmc::JumpToTod->request TheRoute.ConsumeWaypoint");
        else if (kind == JumpKind::Named)
            log.WriteLine("CDualFmc::JumpTo->request TheRoute.ConsumeWaypoint");
        RunJumpStep();
    }
    // Steps already run are not undone, so after a failure here the caller finds the plan
    // advanced.
    if (!reached) {
        if (kind == JumpKind::Named)
            log.Write("CDualFmc::JumpTo->Unable to sequence through waypoints to %s", ident);
        return false;
    }
    // A jump to the top of climb leaves fuel and weight as they are; the other two kinds load the
    // values predicted for the waypoint reached.
    if (kind != JumpKind::TopOfClimb) {
        // The gross weight moves the ZFW by the fuel on board it finds, so
        // the fuel goes first and the ZFW stays what it was.
        perfManager.SetFuelOnBoard(fuel / 1000.0);
        // The performance manager takes thousands of kilograms: 68000 kg is passed as 68.0.
        perfManager.SetGrossWeight(grossWeight / 1000.0);
    }
    return true;
}

// Passes the slot of the top of climb itself; JumpBefore does the step back by one, so the plan
// stops with that point still ahead.
bool CDualFmc::JumpToToc()
{
    return JumpBefore(TheRoute.FindTopOfClimbSlot(), JumpKind::TopOfClimb);
}

bool CDualFmc::JumpToTod()
{
    return JumpBefore(TheRoute.FindTopOfDescentSlot(), JumpKind::TopOfDescent);
}

// Accepts only waypoints of the cruise segment and stops with the named one still ahead. A null
// ident is refused without a log entry.
bool CDualFmc::JumpTo(const char* ident)
{
    if (ident == nullptr)
        return false;
    if (!TheRoute.IsCruiseWayPoint(ident)) {
        log.Write("CDualFmc::JumpTo->Waypoint %s is not part of the cruise segment", ident);
        return false;
    }
    const int slot = TheRoute.FindSlotByName(ident);
    // Slot 0 is the FROM waypoint and has no predecessor to stop at, so the first usable slot is
    // 1.
    if (slot < 1) {
        log.Write("CDualFmc::JumpTo->No Waypoint exists before %s ", ident);
        return false;
    }
    return JumpBefore(slot, JumpKind::Named);
}

// ---- switches and setters ----

void CDualFmc::EnableDebugMode()
{
    // These four settings go together, and nothing in this method switches them back. Only the
    // first MCDU has its cruise level check suspended.
    debugSteering = 1;
    mcdu[0].SuspendCrzFlightLevelCheck();
    perfManager.EnableSequencingRecalc();
    TheRoute.SetKeepSequencedSteps();
}

// Changes the input that the descent steering, guidance messages and approach status read. The
// phase word in shared memory is not written here, so the target level check and the pilot units
// page do not see the change from this call alone.
void CDualFmc::SetPhaseOfFlight(int phase)
{
    fmcData.fmsInputs.phaseOfFlight = phase;
}

void CDualFmc::SetPerfFreeze(std::uint8_t value)
{
    routePerf.perfFreeze = value;
}

void CDualFmc::SetUnknownProgramPin()
{
    messages[0].SetUnknownPinRequest();
}

// ---- reads ----

bool CDualFmc::IsAlignIrsAvailable()
{
    // Only the first MCDU is asked.
    return mcdu[0].IsAlignIrsAvailable();
}

void CDualFmc::GetMissingDataBits(int* bits)
{
    perfManager.GetMissingDataBits(bits);
}

bool CDualFmc::HasDiscontinuity()
{
    return TheRoute.HasDiscontinuity();
}

// A result of 0 means there is no top of climb to use, which is how GetTopOfClimbData treats it.
int CDualFmc::GetTopOfClimbSlot()
{
    return TheRoute.FindTopOfClimbSlot();
}

int CDualFmc::GetTopOfDescentSlot()
{
    return TheRoute.FindTopOfDescentSlot();
}

// Gives a point on the climb halfway along the leg to the top of climb. The output is filled step
// by step and a failed position calculation comes after altitude and course are set, so use it
// only when the result is true.
bool CDualFmc::GetTopOfClimbData(ProfilePointData& out)
{
    const int slot = TheRoute.FindTopOfClimbSlot();
    waypoint r{};
    if (slot == 0 || !TheRoute.GetWayPointData(slot, r))
        return false;
    // The point lies before the top of climb, so its altitude is set 500 below that waypoint's
    // target.
    out.altitude = r.targetAltitude - 500.0;
    out.course = r.course;
    // Half the leg back from the top of climb.
    const GeoPosition at{r.longitude, r.latitude};
    GeoPosition point{};
    // A negative distance along the course goes backwards: a leg of 20000 places the point 10000
    // before the waypoint.
    if (!PositionFromBearingDistance(&at, r.course, -0.5 * r.legDistance, &point))
        return false;
    out.latitude = point.latitude;
    out.longitude = point.longitude;
    out.trueAirspeed = r.predictedTas;
    return true;
}

// Starts from the waypoint one slot before the top of descent and moves forward along its course
// by half its leg distance. Altitude and speed come from that same record. As with the climb
// point, use the output only when the result is true.
bool CDualFmc::GetTopOfDescentData(ProfilePointData& out)
{
    waypoint r{};
    if (!TheRoute.GetWayPointData(TheRoute.FindTopOfDescentSlot() - 1, r))
        return false;
    out.altitude = r.targetAltitude;
    out.course = r.course;
    // GeoPosition takes longitude first, then latitude.
    const GeoPosition at{r.longitude, r.latitude};
    GeoPosition point{};
    if (!PositionFromBearingDistance(&at, r.course, 0.5 * r.legDistance, &point))
        return false;
    out.latitude = point.latitude;
    out.longitude = point.longitude;
    out.trueAirspeed = r.predictedTas;
    return true;
}

// The text lives in a member buffer, so the next call overwrites what an earlier pointer shows.
// Callers that need to keep it must copy it.
const char* CDualFmc::GetTakeOffRunwayIdent()
{
    // The precision limits the read to the size of the ident field, so a name that fills it
    // without a terminator is not read past its end.
    if (fmcData.takeOffRunwayValid != 0)
        SafeFormat(takeOffRunwayText, sizeof takeOffRunwayText, "%.*s",
                   static_cast<int>(sizeof fmcData.takeOffRunwayIdent), fmcData.takeOffRunwayIdent);
    else
        SafeFormat(takeOffRunwayText, sizeof takeOffRunwayText, "%s", "----");
    return takeOffRunwayText;
}

double CDualFmc::GetTakeOffRunwayLength()
{
    // Zero stands for no valid take-off runway, matching the dashes in GetTakeOffRunwayIdent.
    return fmcData.takeOffRunwayValid != 0 ? fmcData.takeOffRunwayLength : 0.0;
}

const char* CDualFmc::GetDestinationIdent()
{
    // Bounded by the field size for the same reason as the runway ident, and kept in its own
    // buffer, so the two texts do not overwrite each other.
    SafeFormat(destinationIdentText, sizeof destinationIdentText, "%.*s",
               static_cast<int>(sizeof fmcData.toIdent), fmcData.toIdent);
    return destinationIdentText;
}

const char* CDualFmc::GetDestinationName()
{
    SafeStrCopy(destinationNameText, TheRoute.GetDestinationName(), sizeof destinationNameText);
    return destinationNameText;
}

bool CDualFmc::GetDestinationPosition(GeoPosition& out)
{
    // Checked first because the fetch below reports no failure. On false the caller's position is
    // left untouched.
    if (!TheRoute.HasDestinationData())
        return false;
    waypoint r{};
    TheRoute.GetDestinationData(r);
    out.longitude = r.longitude;
    out.latitude = r.latitude;
    return true;
}

double CDualFmc::GetRouteLength()
{
    return fmcData.routeLengthLatched;
}

double CDualFmc::GetDistanceToDestination()
{
    return fmcData.distanceToDestination;
}

bool CDualFmc::IsEndRunwaySequenced()
{
    return TheRoute.IsEndRunwaySequenced();
}

bool CDualFmc::IsLocSequenced()
{
    return TheRoute.IsLocSequenced();
}

bool CDualFmc::IsInHold()
{
    return TheRoute.IsInHold();
}

bool CDualFmc::IsHoldExitRequested()
{
    return TheRoute.IsHoldExitRequested();
}

double CDualFmc::GetBlockFuel()
{
    // Reading the fuel also refreshes the copy in routePerf, so this call changes state; GetZfw
    // does the same for its own copy.
    routePerf.blockFuelCopy = perfManager.GetBlockFuel();
    return routePerf.blockFuelCopy;
}

double CDualFmc::GetZfw()
{
    routePerf.zfwCopy = perfManager.GetZfw();
    return routePerf.zfwCopy;
}

double CDualFmc::GetGrossWeight()
{
    return perfManager.GetGrossWeight();
}

double CDualFmc::GetGrossWeightCg()
{
    return perfManager.GetGrossWeightCg();
}

double CDualFmc::GetFuelOnBoard()
{
    return perfManager.GetFuelOnBoard();
}

double CDualFmc::GetVapp()
{
    return fmcData.vapp;
}

double CDualFmc::GetAccelerationAltitude()
{
    return fmcData.accelerationAltitudeEntry;
}

double CDualFmc::GetDestinationElevation()
{
    return fmcData.destinationElevation;
}

// ---- waypoint copies ----

void CDualFmc::CopyWayPointOfKinds(int slot, CWayPoint* out, int kindA, int kindB)
{
    if (out == nullptr)
        return;
    // An empty slot or another kind of waypoint leaves the output as it was, and nothing is
    // returned to tell the caller. Set the output to a known state before calling.
    CWayPoint* w = TheRoute.GetWayPoint(slot);
    if (w != nullptr && (w->GetType() == kindA || w->GetType() == kindB))
        out->Copy(w);
}

// Holds in the missed approach have their own kind and are accepted as well.
void CDualFmc::CopyMissedApproachWaypoint(int slot, CWayPoint* out)
{
    CopyWayPointOfKinds(slot, out, MAPP_WAYPOINT, MAPP_HOLD_WAYPOINT);
}

// Standard waypoints pass too, so a successful copy does not prove that the slot belongs to the
// STAR. CopySidWaypoint works the same way.
void CDualFmc::CopyStarWaypoint(int slot, CWayPoint* out)
{
    CopyWayPointOfKinds(slot, out, STAR_WAYPOINT, STANDARD_WAYPOINT);
}

void CDualFmc::CopySidWaypoint(int slot, CWayPoint* out)
{
    CopyWayPointOfKinds(slot, out, SID_WAYPOINT, STANDARD_WAYPOINT);
}

// ---- data-screen pages ----

char* CDualFmc::DebugLine(int line)
{
    return TextAt(sharedMemory->raw, kGsDataScreenPage + static_cast<std::size_t>(line) * kGsDataScreenLineSize);
}

void CDualFmc::UpdateDebugPages()
{
    // The page methods and DebugLine use the pointer without a test of their own and rely on this
    // one.
    if (sharedMemory == nullptr)
        return;
    if (ReadAt<std::int16_t>(sharedMemory->raw, kGsDataScreenSelector) != kDataScreenFmgsSelection)
        return;
    int subPage = ReadAt<std::int16_t>(sharedMemory->raw, kGsDataScreenSubPage);
    // The header is formatted before the range check, so a request for page 12 shows that number
    // once above the content of page 0. The corrected word gives 0 on the next update.
    SafeFormat(DebugLine(0), kLineSize, "       FMGS %d ", subPage);
    if (subPage < 0 || subPage > kLastSubPage) {
        subPage = 0;
        WriteAt<std::int16_t>(sharedMemory->raw, kGsDataScreenSubPage, 0);
    }
    switch (subPage) {
    case 0: ShowHoldDebugPage(); break;
    case 1: ShowGreenDotDebugPage(); break;
    case 2: ShowPilotUnitsDebugPage(); break;
    case 3: ShowRadioDebugPage(); break;
    case 4: ShowVdevDebugPage(); break;
    case 5: ShowSpeedsDebugPage(); break;
    case 6: ShowVmoMmoDebugPage(); break;
    case 7: ShowGoAroundDebugPage(); break;
    case 8: ShowFlightPlanDebugPage(); break;
    case 9: ShowTurnControlDebugPage(); break;
    default: break;  // the header only
    }
}

void CDualFmc::ShowHoldDebugPage()
{
    // The page works on its own copy of the hold record, zeroed before the route fills it.
    fmgs::HoldRecord hold{};
    TheRoute.GetHoldData(hold);
    SafeFormat(DebugLine(2), kLineSize, "Is In Hold ... %c", Flag(hold.holding));
    SafeFormat(DebugLine(3), kLineSize, "Exit Requested ...%c", Flag(hold.holdFlag2));
    SafeFormat(DebugLine(4), kLineSize, "Turn Direction ...%c", hold.holdTurnLeft != 0 ? 'L' : 'R');
    SafeFormat(DebugLine(5), kLineSize, "Circuits ...%d", hold.holdCircuitCounter);
    SafeFormat(DebugLine(6), kLineSize, "Up leg crs ...%3.0f", hold.holdOutboundCourse);
    SafeFormat(DebugLine(7), kLineSize, "Dn leg crs ...%3.0f", hold.holdInboundCourse);
    SafeFormat(DebugLine(8), kLineSize, "Course ...%3.0f", hold.holdCourseCommand);
    char state[10];
    // The buffer must outlive the call, as the returned text is formatted straight afterwards.
    SafeFormat(DebugLine(9), kLineSize, "Leg ...%s", TheRoute.GetHoldStateText(state, sizeof state));
    if (CWayPoint* to = TheRoute.GetToWaypoint())
        SafeFormat(DebugLine(10), kLineSize, "TO WPT ...%s", to->GetName());
    else
        SafeFormat(DebugLine(10), kLineSize, "%s", "TO WPT ...INVALID");
    if (CWayPoint* from = TheRoute.GetFromWaypoint())
        SafeFormat(DebugLine(11), kLineSize, "FROM WPT ...%s", from->GetName());
    else
        SafeFormat(DebugLine(11), kLineSize, "%s", "FROM WPT...INVALID");
    const unsigned char* raw = sharedMemory->raw;
    SafeFormat(DebugLine(12), kLineSize, "STR CRS ...%f",
               static_cast<double>(ReadAt<float>(raw, FmgcNdLayout::kCourseToFly)));
    SafeFormat(DebugLine(13), kLineSize, "NAV VALID ...%c", Flag(ReadAt<std::uint8_t>(raw, FmgcNdLayout::kNavValid)));
    SafeFormat(DebugLine(14), kLineSize, "DO DEV ...%c", Flag(ReadAt<std::uint8_t>(raw, FmgcNdLayout::kLegValid)));
}

// Green-dot speeds are held in m/s and shown in knots; the Mach value is shown as it is. The
// commanded values come from shared memory, so they show what was actually sent.
void CDualFmc::ShowGreenDotDebugPage()
{
    char phase[10];
    GetFlightPhaseName(phase, sizeof phase);
    const unsigned char* raw = sharedMemory->raw;
    SafeFormat(DebugLine(2), kLineSize, "Phase Of Flight ... %s", phase);
    SafeFormat(DebugLine(5), kLineSize, "Green Dot VCAS ...%3.0f", fmcData.greenDotCas * kKnotsPerMetrePerSecond);
    SafeFormat(DebugLine(6), kLineSize, "Green Dot VTAS ...%3.0f", fmcData.greenDotTas * kKnotsPerMetrePerSecond);
    SafeFormat(DebugLine(7), kLineSize, "Green Dot MACH ...%4.3f", fmcData.greenDotMach);
    // The Mach target word holds thousandths: 780 is shown as 0.780.
    SafeFormat(DebugLine(8), kLineSize, "CMD Mach ...%4.3f", ReadAt<std::uint16_t>(raw, kGsAtsMachTarget) / 1000.0);
    // This word holds whole m/s, so the display moves in steps of about 2 knots: 129 m/s is shown
    // as 251.
    SafeFormat(DebugLine(9), kLineSize, "CMD Vcas ...%3.0f",
               ReadAt<std::uint16_t>(raw, kGsAtsCasTarget) * kKnotsPerMetrePerSecond);
}

void CDualFmc::ShowPilotUnitsDebugPage()
{
    const unsigned char* raw = sharedMemory->raw;
    // These host values also go into the performance tables below, so they are made finite before
    // use. The fuel flow is only printed and is taken as it is.
    const double weight = Finite(ReadAt<double>(raw, kGsHostGrossMass));
    const double altitude = Finite(ReadAt<double>(raw, kGsHostAltitude));
    const double tas = Finite(ReadAt<double>(raw, kGsHostTrueAirspeed));
    const double mach = Finite(ReadAt<double>(raw, kGsHostMach));
    const double verticalSpeed = Finite(ReadAt<double>(raw, kGsHostVerticalSpeed));
    const double fuelFlow = ReadAt<double>(raw, kGsHostFuelFlow);
    SafeFormat(DebugLine(1), kLineSize, "%s", "Pilot units ft, knots etc.");
    SafeFormat(DebugLine(2), kLineSize, "Weight ...%7.2f", weight);
    SafeFormat(DebugLine(3), kLineSize, "Alt ...%7.2f", altitude * kFeetPerMetre);
    SafeFormat(DebugLine(4), kLineSize, "Vtas ...%7.2f", tas * kKnotsPerMetrePerSecond);
    SafeFormat(DebugLine(5), kLineSize, "Mach ...%7.2f", mach);
    const int phase = ReadAt<std::int32_t>(raw, kGsFmgsPhase);
    // Climb and cruise compare predicted with actual climb rate and fuel flow; descent compares
    // descent rates on lines of its own. Other phases show only the basic values above.
    if (phase == 3 || phase == 4) {
        SafeFormat(DebugLine(7), kLineSize, "Pred ROC ...%7.2f",
                   perfManager.GetClimbRate(weight, altitude, tas) * kFeetPerMinutePerMetrePerSecond);
        // The host's vertical speed is negated for display: -5.08 m/s is shown as 1000 ft/min. The
        // descent branch uses the same sign.
        SafeFormat(DebugLine(8), kLineSize, "Actual ROC ...%7.2f", -verticalSpeed * kFeetPerMinutePerMetrePerSecond);
        // The prediction is halved and multiplied by 3600 before it is shown: 1.4 becomes 2520.
        SafeFormat(DebugLine(10), kLineSize, "Pred Ff ...%7.2f",
                   perfManager.GetFuelFlow(weight, altitude, tas, mach) / 2.0 * 3600.0);
        SafeFormat(DebugLine(11), kLineSize, "Actual Ff ...%7.2f", fuelFlow);
    } else if (phase == kPhaseDescent) {
        SafeFormat(DebugLine(13), kLineSize, "Pred Decs ...%7.2f",
                   perfManager.GetDescentRate(weight, altitude, tas) * kFeetPerMinutePerMetrePerSecond);
        SafeFormat(DebugLine(14), kLineSize, "Actual Decs ...%7.2f", -verticalSpeed * kFeetPerMinutePerMetrePerSecond);
    }
}

void CDualFmc::ShowRadioDebugPage()
{
    const unsigned char* raw = sharedMemory->raw;
    SafeFormat(DebugLine(2), kLineSize, "VOR 1 ... %d", fmcData.vorEntries[0].navaidIndex);
    SafeFormat(DebugLine(3), kLineSize, "VOR 2 ... %d", fmcData.vorEntries[1].navaidIndex);
    SafeFormat(DebugLine(4), kLineSize, "ADF 1 ... %d", fmcData.adfEntries[0].navaidIndex);
    SafeFormat(DebugLine(5), kLineSize, "ADF 2 ... %d", fmcData.adfEntries[1].navaidIndex);
    SafeFormat(DebugLine(6), kLineSize, "SELECTED L ... %c", Flag(fmcData.radioSelected[0]));
    SafeFormat(DebugLine(7), kLineSize, "SELECTED R ... %c", Flag(fmcData.radioSelected[1]));
    // The left and right flags are neighbouring bytes, the right one directly after the left.
    SafeFormat(DebugLine(8), kLineSize, "MANUAL TUNE L ... %c", Flag(ReadAt<std::uint8_t>(raw, kGsFmsManualTuning)));
    SafeFormat(DebugLine(9), kLineSize, "MANUAL TUNE R ... %c",
               Flag(ReadAt<std::uint8_t>(raw, kGsFmsManualTuning + 1)));
}

// Shows the values behind the descent-too-high message of SendGuidanceMessages: managed profile,
// phase, idle thrust, and the validity and size of the deviation. The deviation is in metres.
void CDualFmc::ShowVdevDebugPage()
{
    const unsigned char* raw = sharedMemory->raw;
    const float deviation = ReadAt<float>(raw, kGsFmsVerticalDeviation);
    SafeFormat(DebugLine(2), kLineSize, "IN MNGD PROFILE ... %c", Flag(fmcData.fmsInputs.guidanceBytes[0]));
    SafeFormat(DebugLine(3), kLineSize, "IN POF DESCENT ... %c",
               Flag(fmcData.fmsInputs.phaseOfFlight == kPhaseDescent));
    SafeFormat(DebugLine(4), kLineSize, "THRUST AT IDLE ... %c", Flag(fmcData.fmsInputs.inputByte268));
    SafeFormat(DebugLine(5), kLineSize, "VDEV VALID ... %c",
               Flag(ReadAt<std::uint8_t>(raw, kGsFmsVerticalDeviationValid)));
    SafeFormat(DebugLine(6), kLineSize, "VDEV AT LIMIT ... %c", Flag(deviation > 200.0f));
    SafeFormat(DebugLine(8), kLineSize, "VDEV ... %f", static_cast<double>(deviation));
}

void CDualFmc::ShowSpeedsDebugPage()
{
    const unsigned char* raw = sharedMemory->raw;
    SafeFormat(DebugLine(2), kLineSize, "%s", "SPEEDS IN KNOTS");
    SafeFormat(DebugLine(3), kLineSize, "VLS ... %f",
               ReadAt<double>(raw, kGsHostMinimumSpeed) * kKnotsPerMetrePerSecond);
    // Two pairs of lines share a label. For green dot, the CAS in knots comes first and the Mach
    // second; for the autothrust target, the Mach comes first and the CAS second.
    SafeFormat(DebugLine(4), kLineSize, "G DOT ... %f", fmcData.greenDotCas * kKnotsPerMetrePerSecond);
    SafeFormat(DebugLine(5), kLineSize, "G DOT ... %f", fmcData.greenDotMach);
    SafeFormat(DebugLine(6), kLineSize, "A/THR TGT ... %f", ReadAt<std::uint16_t>(raw, kGsAtsMachTarget) / 1000.0);
    SafeFormat(DebugLine(7), kLineSize, "A/THR TGT ... %f",
               ReadAt<std::uint16_t>(raw, kGsAtsCasTarget) * kKnotsPerMetrePerSecond);
    // The descent window words are printed as stored, without the knots conversion used for the
    // other speeds.
    SafeFormat(DebugLine(8), kLineSize, "DES UPPER ... %d", ReadAt<std::uint16_t>(raw, kGsAtsDescentWindowUpper));
    SafeFormat(DebugLine(9), kLineSize, "DES LOWER ... %d", ReadAt<std::uint16_t>(raw, kGsAtsDescentWindowLower));
    SafeFormat(DebugLine(10), kLineSize, "VMO ... %f", vmoCas * kKnotsPerMetrePerSecond);
}

void CDualFmc::ShowVmoMmoDebugPage()
{
    SafeFormat(DebugLine(3), kLineSize, "VMO KTS ... %7.3f", vmoKt);
    SafeFormat(DebugLine(4), kLineSize, "VMO m/s ... %7.3f", vmoMs);
    // vmoCas is in m/s and needs the conversion here, while maxCas further down is already in
    // knots. The names do not show the unit, so check it before reusing either.
    SafeFormat(DebugLine(5), kLineSize, "VMO Use Kts ... %7.3f", vmoCas * kKnotsPerMetrePerSecond);
    SafeFormat(DebugLine(6), kLineSize, "VMO Use m/s ... %7.3f", vmoCas);
    SafeFormat(DebugLine(7), kLineSize, "VMO/MMO Kts ... %7.3f", maxCas);
    SafeFormat(DebugLine(8), kLineSize, "VMO/MMO m/s ... %7.3f", maxCasMs);
    SafeFormat(DebugLine(10), kLineSize, "MMO ... %7.3f", mmo);
    SafeFormat(DebugLine(11), kLineSize, "MMO Use ... %7.3f", mmoCas);
    SafeFormat(DebugLine(12), kLineSize, "MMO/VMO ... %7.3f", machMax);
}

void CDualFmc::ShowGoAroundDebugPage()
{
    // Indexed directly by the flight phase, so the order of the texts must follow the phase
    // numbers: 3 is climb, 5 descent, 7 go-around.
    static const char* const kPhaseLines[] = {"PHASE ... XXX", "PHASE ... PREFLT",  "PHASE ... T/O",
                                              "PHASE ... CLB", "PHASE ... CRZ",     "PHASE ... DESCENT",
                                              "PHASE ... APP", "PHASE ... G/A",     "PHASE ... DONE"};
    constexpr int kPhases = static_cast<int>(sizeof kPhaseLines / sizeof kPhaseLines[0]);
    const unsigned char* raw = sharedMemory->raw;
    const int phase = fmcData.fmsInputs.phaseOfFlight;
    SafeFormat(DebugLine(2), kLineSize, "%s", "   G/A Speed Reference ");
    SafeFormat(DebugLine(3), kLineSize, "BUG SPD ... %7.3f", gaBugKt);
    SafeFormat(DebugLine(4), kLineSize, "VLS SPD ... %7.3f", gaVlsKt);
    SafeFormat(DebugLine(5), kLineSize, "MAX G/A SPD ... %7.3f", gaMaxKt);
    SafeFormat(DebugLine(6), kLineSize, "GA SPD ... %7.3f", gaSpeedKt);
    // A phase outside the table falls back to dashes instead of indexing past its end: 8 is DONE,
    // 9 shows the dashes.
    SafeFormat(DebugLine(8), kLineSize, "%s", phase >= 0 && phase < kPhases ? kPhaseLines[phase] : "PHASE ... ---");
    SafeFormat(DebugLine(9), kLineSize, "O/P APP BUG SPD ... %7.3f",
               static_cast<double>(ReadAt<float>(raw, kGsAtsThrustTarget)));
    SafeFormat(DebugLine(10), kLineSize, "O/P TGT FLT SPD ... %7.3f",
               ReadAt<std::uint16_t>(raw, kGsAtsCasTarget) * kKnotsPerMetrePerSecond);
}

void CDualFmc::ShowFlightPlanDebugPage()
{
    SafeFormat(DebugLine(1), kLineSize, "%s", "   FLIGHT PLAN");
    SafeFormat(DebugLine(2), kLineSize, "FROM...%s", TheRoute.GetFromName());
    SafeFormat(DebugLine(3), kLineSize, " TYPE... %s", TheRoute.GetFromTypeText());
    SafeFormat(DebugLine(4), kLineSize, "TO...%s", TheRoute.GetToName());
    SafeFormat(DebugLine(5), kLineSize, " TYPE...%s", TheRoute.GetToTypeText());
    for (int slot = 0; slot < 4; ++slot) {
        SafeFormat(DebugLine(7 + 2 * slot), kLineSize, "WPT %d...%s", slot, TheRoute.GetNameAtSlot(slot));
        SafeFormat(DebugLine(8 + 2 * slot), kLineSize, " TYPE...%s", TheRoute.GetTypeTextAtSlot(slot));
    }
}

void CDualFmc::ShowTurnControlDebugPage()
{
    static const char* const kStateLines[] = {"STATE ...BEGIN", "STATE ...TURNING", "STATE ...DIRECT"};
    SafeFormat(DebugLine(2), kLineSize, "%s", "   DF TURN CONTROL ");
    SafeFormat(DebugLine(3), kLineSize, "IN TURN CTL ... %c", Flag(inTurnControl));
    SafeFormat(DebugLine(4), kLineSize, "INIT HDG ... %7.3f", initialHeading);
    if (turnControlState >= kTurnBegin && turnControlState <= kTurnDirect)
        SafeFormat(DebugLine(5), kLineSize, "%s", kStateLines[turnControlState]);
    SafeFormat(DebugLine(6), kLineSize, "BRG REL ... %7.3f", relativeBearing);
    SafeFormat(DebugLine(7), kLineSize, "BRG RANGE ... %9.1f", bearingRange);
    SafeFormat(DebugLine(8), kLineSize, "BRG DIR ... %7.3f", bearingDeg);
}
