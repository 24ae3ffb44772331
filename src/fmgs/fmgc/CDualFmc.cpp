// The FMGC top object: construction, the aircraft fit, the per-frame
// schedule with its power logic, the resets, the housekeeping jobs and the
// host links.
#include "fmgs/fmgc/CDualFmc.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/DelayTimers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/ArincBusBlock.h"
#include "shm/FccBlock.h"
#include "shm/FmgcLayout.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduKeyRecord.h"
#include "shm/McduScreenBlock.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

const char kRevisionSource[] = "%Z% DualFmc QN-P-0001-02 DualFmc.cpp $Revision: 1.1 $";
const char kRevisionHeader[] = "%Z% DualFmc QN-P-0001-02 DualFmc.h $Revision: 1.1 $";

constexpr int kInitMessageModule = 27;
constexpr int kArincBusIndex = 1;
// This fit falls in the 7 to 9 branch of SelectAircraftFit, so a new object starts with the 330 kt
// and 0.86 limits and the key records at kGsMcduKeysFits7To9.
constexpr int kConstructionFit = 8;

// An MCDU power input must hold this long before it powers the model, which
// then runs on for kPowerOffDelay after both inputs have gone.
constexpr double kPowerOnTime = 0.5;     // s
constexpr double kPowerOffDelay = 20.0;  // s
// Screen-state word value while the MCDU is supplied and its display on.
constexpr std::int32_t kScreenStateOn = 3;
// RunSubFrame has one slot for each value from 0 to 5. Raising this without adding a case gives
// frames that fall through to the empty default.
constexpr int kSubFrames = 6;
// Fuel is burnt every kFuelBurnFrames frames for that many frame times.
constexpr int kFuelBurnFrames = 20;
// The pending route text and the perf message take up to 23 characters.
constexpr int kPendingTextSize = 24;
// In this lateral mode the SEC F-PLN may be activated only with the TO waypoint of the ND.
constexpr std::int32_t kSecActivateLateralMode = 5;
// Aircraft altitude margin below which the aircraft counts as not above the FCU altitude.
constexpr double kAboveFcuMargin = 5.0;  // m

// These numbers are compared directly with the phase words in shared memory and in fmsInputs, so
// they must keep their values. A phase of 0 can also arrive; SendTransitionAltitude treats it like
// preflight.
enum FlightPhase : std::int32_t {
    kPhasePreflight = 1,
    kPhaseTakeOff = 2,
    kPhaseClimb = 3,
    kPhaseCruise = 4,
    kPhaseDescent = 5,
    kPhaseApproach = 6,
    kPhaseGoAround = 7,
    kPhaseDone = 8,
};

// Go-around and take-off altitudes a reset sets: 1500 ft.
constexpr double kDefaultAccelerationAltitude = 1500.0 * kMetresPerFoot;

// The resets clear these records with memset. A member with a constructor or a destructor, such as
// a string, would be corrupted by that, and these asserts stop the build first.
static_assert(std::is_trivially_copyable_v<RoutePageInterface>);
static_assert(std::is_trivially_copyable_v<RoutePerfInterface>);

}  // namespace

// A null shm does not stop construction: the owned objects get null pointers, ReadDataBases
// records the error and clears initialisedOk, and Update later returns at once.
CDualFmc::CDualFmc(GenericSimBlock* shm, int unused)
{
    for (auto& sideDetectors : clrDetector)
        for (QN_Remember& detector : sideDetectors)
            detector.SetBool(false);
    unpowered.SetBool(false);
    // Set before any member is initialised, because NoteInitialiseFailure can only clear it. One
    // failure leaves it 0 through the rest of construction, whatever succeeds afterwards.
    initialisedOk = 1;
    frameCounter = 0;
    subFrame = 0;
    powerOffTimer = 0.0;
    tocDeletedLatch = 0;
    endOfFlightLatch = 0;
    fmcData.modelTime = 0.0;
    // ResetFmcData, called below, carries this pointer across its memset, so it needs a definite
    // value before that call.
    fmcData.debugFile = nullptr;
    hostMessageBuffer = nullptr;
    ResetAtsState();
    ResetLateralSteering();

    ResetFmcData();
    ResetRoutePerfData();

    sharedMemory = shm;
    initMessage = std::make_unique<QNP0001_02_InitMessage>(shm != nullptr ? shm->raw : nullptr, kInitMessageModule);
    initMessage->Post("CDualFmc::CDualFmc", "Instansaited Fmc Model QN-P-0001-02-7038");
    arincBus = std::make_unique<QNP0001_02_ArincBus>(kArincBusIndex,
                                                     shm != nullptr ? shm->raw + kGsArincBus1 : nullptr);
    static_cast<void>(unused);
    // ClearScreenBlock works on the block this index selects, so the index is set before the first
    // clear.
    SetScreenIndex(0);

    ResetFmgsState();
    InitialiseSecondaryPlan();

    for (int side = 0; side < kSides; ++side) {
        mcdu[side].SetRoutePageInterface(&fmcData);
        if (!mcdu[side].InitialiseMcduManager(shm, &TheRoute, &perfManager, side))
            NoteInitialiseFailure(mcdu[side]);
    }

    if (!TheRoute.InitialiseRouteManagement({&fmcData, &routePerf}))
        NoteInitialiseFailure(TheRoute);
    TheRoute.SetPerformanceManagerPtr(&perfManager);
    ReadDataBases(TheRoute);

    const PerformanceLinks links{&TheRoute, &routePerf, &fmcData};
    if (!perfManager.Initialise(&links))
        NoteInitialiseFailure(perfManager);

    for (int side = 0; side < kSides; ++side)
        if (!messages[side].InitialiseMcduManager(shm, &fmcData, side))
            NoteInitialiseFailure(messages[side]);

    fmcData.printWindow = nullptr;
    ClearScreenBlock();
    frameCounter = 0;

    secRoute.SetAsSecondary();
    // Comes after the managers are initialised, since it hands each of them its limits and its key
    // record pointer.
    SelectAircraftFit(kConstructionFit);
}

// The members' own destructors run after the two owned objects are gone.
CDualFmc::~CDualFmc()
{
    initMessage.reset();
    arincBus.reset();
}

// Construction carries on after a failure, so one pass can report several members.
void CDualFmc::NoteInitialiseFailure(QN_ErrorReport& member)
{
    SetErrorText(member.GetErrorText());
    initialisedOk = 0;
}

// Both plans read the same fix and navaid files named in the block. The host
// may fill a path slot to its last byte: read it bounded.
void CDualFmc::ReadDataBases(CRouteManager& route)
{
    if (sharedMemory == nullptr) {
        SetError("CDualFmc::ReadDataBases", "Shared Memory pointer is NULL");
        initialisedOk = 0;
        return;
    }
    // The text is held in a local so that the pointer from data() stays valid for the whole of the
    // read call.
    const auto fixFile = ReadTextAt<kGsSettingsSlotSize>(sharedMemory->raw, kGsFixFile);
    if (!route.ReadFixDataBase(fixFile.data()))
        NoteInitialiseFailure(route);
    const auto navFolder = ReadTextAt<kGsSettingsSlotSize>(sharedMemory->raw, kGsNavDataPath);
    if (!route.ReadNavDataBase(navFolder.data()))
        NoteInitialiseFailure(route);
}

void CDualFmc::InitialiseSecondaryPlan()
{
    // Both MCDU sides are given the same secondary route, performance manager and page record, so
    // a change made on one side acts on the plan the other side uses.
    for (CMcduManagement& manager : mcdu) {
        manager.SetSecRoutePageInterface(&secFmcData);
        if (!manager.InitialiseSecFltPlan(&secRoute, &secPerfManager))
            NoteInitialiseFailure(manager);
    }
    if (!secRoute.InitialiseRouteManagement({&secFmcData, &secRoutePerf}))
        NoteInitialiseFailure(secRoute);
    secRoute.SetPerformanceManagerPtr(&secPerfManager);
    ReadDataBases(secRoute);
    const PerformanceLinks links{&secRoute, &secRoutePerf, &secFmcData};
    if (!secPerfManager.Initialise(&links))
        NoteInitialiseFailure(secPerfManager);
}

void CDualFmc::SetScreenIndex(int index)
{
    // An index out of range is pulled to the nearest block, for example -1 to 0, so the offset
    // computed from it stays within the screen blocks.
    screenIndex = std::clamp(index, 0, kMcduScreenSides - 1);
}

// Everything but the reserved head of the screen block.
void CDualFmc::ClearScreenBlock()
{
    if (sharedMemory == nullptr)
        return;
    unsigned char* screen = sharedMemory->raw + McduScreenOffset(screenIndex);
    // The length is the block size less the skipped head, so the clear ends exactly at the end of
    // this block and does not run into the next one.
    std::memset(screen + kMcduScreenWords, 0, kMcduScreenBlockSize - kMcduScreenWords);
}

// Fits 5 and 6 change only the page limits and the fitA320 flag, and keep the key records and
// speed limits already set. A number outside 5 to 13 matches no branch and leaves the set-up as it
// was.
void CDualFmc::SelectAircraftFit(int fit)
{
    unsigned char* raw = sharedMemory != nullptr ? sharedMemory->raw : nullptr;
    if (fit == 5 || fit == 6) {
        for (CMcduManagement& manager : mcdu)
            manager.SetLimitsFits5To6(fit);
        fitA320 = 0;
    } else if (fit >= 7 && fit <= 9) {
        // Without shared memory the key record pointers keep their former values instead of being
        // built from a null base.
        if (raw != nullptr) {
            keyRecord[0] = raw + kGsMcduKeysFits7To9;
            keyRecord[1] = raw + kGsMcduKeysFits7To9 + kMcduKeyRecordStride;
        }
        for (CMcduManagement& manager : mcdu)
            manager.SetLimitsFits7To9(fit);
        // An A330 fit after an A320 one takes the A330 set-up back.
        perfManager.SetA330Performance();
        secPerfManager.SetA330Performance();
        fitA320 = 0;
        vmoKt = 330.0;
        mmo = 0.86;
        pathGain = 1.0;
        pathRate = 0.1;
        pathLimit = 10.0;
        // Derived from vmoKt, so it must follow that assignment: 330 kt gives about 169.8 m/s.
        vmoMs = vmoKt / kKnotsPerMetrePerSecond;
    } else if (fit >= 10 && fit <= 13) {
        if (raw != nullptr) {
            keyRecord[0] = raw + kGsMcduKeysFits10To13;
            keyRecord[1] = raw + kGsMcduKeysFits10To13 + kMcduKeyRecordStride;
        }
        for (CMcduManagement& manager : mcdu)
            manager.SetLimitsFits10To13(fit);
        perfManager.SetA320Performance();
        secPerfManager.SetA320Performance();
        fitA320 = 1;
        vmoKt = 350.0;
        mmo = 0.82;
        pathGain = 0.1;
        pathRate = 0.2;
        pathLimit = 10.0;
        // The same derivation as for fits 7 to 9: 350 kt gives about 180.1 m/s.
        vmoMs = vmoKt / kKnotsPerMetrePerSecond;
    }
    for (int side = 0; side < kSides; ++side)
        mcdu[side].SetKeyRecord(side, keyRecord[side]);
}

// ---- Per frame ----

void CDualFmc::Update(double dt)
{
    // Runs one host frame. Inputs are read first, then the screen power and state words are set,
    // then the power logic picks the powered or the unpowered model. The phase-8 check, the screen
    // copy and the go-around check come after the model and run in either power state.
    if (sharedMemory == nullptr)
        return;
    unsigned char* raw = sharedMemory->raw;
    ++frameCounter;
    frameTime = dt;
    // A freeze ends the frame before the inputs are read, so the power timers, previousSupply and
    // the screen words hold their values until it is lifted.
    if (raw[kGsSensorFreeze] != 0)
        return;

    // Must come first: the display bytes, the power timing and the model below all read
    // fmcData.fmsInputs.
    FmsInputs();
    // UpdateScreenStates tests these bytes, so they are written before it runs.
    for (int side = 0; side < kSides; ++side)
        raw[McduScreenOffset(side) + kMcduPower] = fmcData.fmsInputs.mcduDisplay[side];
    UpdateScreenStates();

    // Side 1 is timed only while side 0 has not yet qualified. If side 0 then drops out, side 1
    // may still need its half second, and the 20 s off delay keeps the model powered meanwhile.
    bool powerTest = UpdateMcduPowerTime(0, dt);
    if (!powerTest)
        powerTest = UpdateMcduPowerTime(1, dt);
    if (OffDelayActive(powerTest, kPowerOffDelay, &powerOffTimer, dt))
        DoPoweredModel(dt);
    else
        DoUnPoweredModel();

    CheckFlightPhaseDone();
    // Stored only after UpdateScreenStates has compared it with the present supply. Moved ahead of
    // that call, it would hide the loss of supply and the state words would stay at 3.
    previousSupply = raw[kGsMcduSupply];
    UpdateDebugPages();
    // Copied after the state words and any ClearScreenBlock of a phase-8 reset, so the copy shows
    // the outcome of this frame. One memcpy covers both sides because their blocks lie next to
    // each other.
    std::memcpy(raw + kGsMcduScreenCopy, raw + kGsMcduScreens, kSides * kMcduScreenBlockSize);
    CheckGoAround();
    UpdateAboveFcuAltitude();
}

// The screen-state words read 3 while the MCDU is supplied and its display
// on; they drop to 0 once when the supply goes.
void CDualFmc::UpdateScreenStates()
{
    unsigned char* raw = sharedMemory->raw;
    const bool supplied = raw[kGsMcduSupply] != 0;
    for (int side = 0; side < kSides; ++side) {
        unsigned char* screen = raw + McduScreenOffset(side);
        // When the supply goes from 1 to 0, previousSupply is still 1, so 0 is written; on the
        // next frame it is 0 and the words are left alone. A display switched off while the supply
        // stays on also gets 0.
        std::int32_t state = 0;
        if (supplied && screen[kMcduPower] != 0)
            state = kScreenStateOn;
        else if (previousSupply == 0)
            continue;
        for (int word = 0; word < kMcduScreenWordCount; ++word)
            WriteAt<std::int32_t>(screen, kMcduScreenWords + 4 * word, state);
    }
}

// The time is added first and then zeroed if the input is off, so a single frame without power
// starts the count again. The test is strict: with dt 0.25 s the sums are 0.25, 0.5 and 0.75, and
// only the third frame returns true.
bool CDualFmc::UpdateMcduPowerTime(int side, double dt)
{
    side = std::clamp(side, 0, kSides - 1);
    McduPower& power = mcduPower[side];
    power.on = fmcData.fmsInputs.mcduPower[side];
    power.onTime += dt;
    if (power.on == 0)
        power.onTime = 0.0;
    return power.onTime > kPowerOnTime;
}

// Flight phase 8: the end-of-flight report once an episode, then the model
// reset; leaving it stores the winds kept.
void CDualFmc::CheckFlightPhaseDone()
{
    if (ReadAt<std::int32_t>(sharedMemory->raw, kGsFmgsPhase) == kPhaseDone) {
        if (phase8Latch != 0)
            return;
        // Kept apart from phase8Latch, which a reset clears. If power is lost during phase 8, that
        // reset lets the block below run again, but this latch stops the managers from getting a
        // second end-of-flight report.
        if (endOfFlightLatch == 0) {
            for (CMcduManagement& manager : mcdu)
                manager.OnFlightDone();
            endOfFlightLatch = 1;
        }
        ResetFmgs();
        // Must follow ResetFmgs, which clears this latch through ResetFmgsState. Set earlier, it
        // would be lost and the whole reset would repeat on each frame of phase 8.
        phase8Latch = 1;
        return;
    }
    // The latch is read before it is cleared below, so the managers are told once, on the first
    // frame after phase 8.
    if (phase8Latch != 0)
        for (CMcduManagement& manager : mcdu)
            manager.OnLeaveFlightDone();
    phase8Latch = 0;
    endOfFlightLatch = 0;
}

void CDualFmc::DoPoweredModel(double dt)
{
    CheckWaypointIndexes();
    // Counts powered time only, and goes back to zero with each reset because it lives in the
    // record that ResetFmcData clears.
    fmcData.modelTime += dt;
    // Incremented before use, so the first powered frame after construction runs slot 1; the order
    // is then 1, 2, 3, 4, 5, 0.
    if (++subFrame >= kSubFrames)
        subFrame = 0;
    unpowered.SetBool(false);
    if (unpowered.FallingEdge())
        log.WriteLine("CDualFmc::DoPoweredModel->MCDU Powerwed On");
    // Runs ahead of the manager updates so that the pages see a CLR key press on the frame it
    // happens.
    SetClearFlags();
    for (CMcduManagement& manager : mcdu)
        manager.Update();
    static_cast<void>(UpdateAtsReferenceSpeeds());

    RunSubFrame(subFrame);

    // From here on the steps are not tied to one slot; the steering and the AFCS altitudes are
    // worked out on every powered frame.
    ComputeLateralSteering();
    SendNavDisplayData(subFrame);
    SendAfcsAltitudes();
    if (debugSteering != 0)
        ComputeDebugDescentSteering();
    else
        ComputeDescentSteering();
    for (CMessages& handler : messages)
        handler.DoMessages();

    // The present dt stands for all twenty frames, which assumes a steady frame time: at 0.05 s
    // each step covers 1.0 s. Both calls must get the same span and factor, or the weight and the
    // fuel would drift apart.
    if (frameCounter % kFuelBurnFrames == 0) {
        const double factor = ReadAt<double>(sharedMemory->raw, kGsSpeedFactor);
        perfManager.BurnFuel(dt * kFuelBurnFrames, factor);
        perfManager.UpdateGrossWeightFromFuel(dt * kFuelBurnFrames, factor);
    }
    SendPendingTexts();
    UpdateSecActivateAllowed();
}

// Spreads the work over six frames. Performance updates sit in the even slots and route management
// in the odd ones, so each runs on every second powered frame and the two never share one. A job
// listed in a single slot runs once in six powered frames.
void CDualFmc::RunSubFrame(int slot)
{
    switch (slot) {
    case 0:
        UpdatePerformanceManagers();
        SendRadioNavData();
        SendFmsDiscretes();
        SendDestinationElevation();
        SendDerate();
        break;
    case 1:
        TheRoute.DoRouteManagement();
        secRoute.DoRouteManagement();
        SendGreenDotSpeeds();
        ComputeAtsCommands();
        SendVerticalDeviation();
        AutoTuneDestinationIls();
        break;
    case 2:
        UpdatePerformanceManagers();
        SendIrsAlignment();
        SendFmsDiscretes();
        SendAfcsValues();
        SendApproachType();
        break;
    case 3:
        TheRoute.DoRouteManagement();
        secRoute.DoRouteManagement();
        ComputeAtsCommands();
        SendMinimums();
        SendApproachDeviation();
        SendTransitionAltitude();
        Spare();
        break;
    case 4:
        // Checked before the performance update, so a data base swap clears the plan first and the
        // update does not work on the old one.
        CheckDataBaseSwap();
        DeleteTopOfClimbInCruise();
        UpdatePerformanceManagers();
        SendDescentWindow();
        SendApproachStatus();
        break;
    case 5:
        // Done before route management in this slot, so that pass already works without the
        // deleted points.
        DeleteAltCtlWaypoints();
        SendTakeOffSpeeds();
        TheRoute.DoRouteManagement();
        secRoute.DoRouteManagement();
        SendFlexTemperature();
        SendInHold();
        UpdateNavAccuracy();
        SendTakeOffFlaps();
        break;
    default:
        break;
    }
}

// Both plans run with the host's flight phase and their own input copy.
void CDualFmc::UpdatePerformanceManagers()
{
    // This is the host's own phase word. UpdateNavAccuracy and CheckGoAround use phaseOfFlight
    // from the FMS input block instead, so the two must not be swapped without care.
    const std::int32_t hostPhase = ReadAt<std::int32_t>(sharedMemory->raw, kGsFmgsPhase);
    const FmsInputRecord& in = fmcData.fmsInputs;
    const PerfUpdateInput active{hostPhase, in.groundSpeed, in.altitude, in.guidanceAltitude};
    perfManager.Update(active);
    const FmsInputRecord& secIn = secFmcData.fmsInputs;
    const PerfUpdateInput secondary{hostPhase, secIn.groundSpeed, secIn.altitude, secIn.guidanceAltitude};
    secPerfManager.Update(secondary);
}

// The route manager's text first; else the performance manager's with its colour.
void CDualFmc::SendPendingTexts()
{
    char text[kPendingTextSize] = {};
    // A route text ends the method, so the performance manager is not asked for its message on
    // that frame.
    if (TheRoute.GetPendingMcduText(text, kPendingTextSize)) {
        for (CMessages& handler : messages)
            handler.SetMessage(text, 0);
        return;
    }
    int colour = 0;
    if (perfManager.GetPerfMessage(text, kPendingTextSize, &colour))
        for (CMessages& handler : messages)
            handler.SetMessage(text, colour);
}

void CDualFmc::UpdateSecActivateAllowed()
{
    std::uint8_t allowed = 1;
    if (fmcData.fmsInputs.lateralMode == kSecActivateLateralMode) {
        const auto toIdent = ReadTextAt<kGsFmsToIdentSize>(sharedMemory->raw, kGsFmsToIdent);
        CWayPoint* to = secRoute.GetWayPoint(1);
        // Slot 1 of the plan is its TO waypoint, slot 0 being the FROM. An empty secondary plan
        // gives a null pointer and so forbids activation in this lateral mode.
        allowed = to != nullptr && MatchStrings(to->GetName(), toIdent.data()) ? 1 : 0;
    }
    secFmcData.secActivateAllowed = allowed;
}

void CDualFmc::DoUnPoweredModel()
{
    unpowered.SetBool(true);
    if (unpowered.RisingEdge()) {
        log.WriteLine("CDualFmc::DoUnPoweredModel->MCDU Powerwed Off");
        ResetFmgs();
    }
    // Put back from the copy kept outside the plan record, so the host's buffer is linked again on
    // each unpowered frame.
    fmcData.debugTextBuffer = static_cast<char*>(hostMessageBuffer);
    ResetLateralSteering();
}

void CDualFmc::CheckWaypointIndexes()
{
    TheRoute.CheckWaypointIndex();
    secRoute.CheckWaypointIndex();
}

void CDualFmc::SetClearFlags()
{
    for (int side = 0; side < kSides; ++side)
        SetClearFlag(side);
}

// Turns the two CLR key bytes into single events. If both rise on the same frame, the first key
// wins and the rise of the second is not acted on. Without a key record the side is skipped.
void CDualFmc::SetClearFlag(int side)
{
    const unsigned char* keys = keyRecord[side];
    if (keys == nullptr)
        return;
    clrDetector[side][0].SetBool(keys[kMcduKeyClrA] != 0);
    clrDetector[side][1].SetBool(keys[kMcduKeyClrB] != 0);
    const bool riseA = clrDetector[side][0].RisingEdge();
    const bool riseB = clrDetector[side][1].RisingEdge();
    if (riseA) {
        log.WriteLine("CDualFmc::SetClearFlag->Setting McduData->ClearSet to false");
        messages[side].SendClrPressedNow();
        fmcData.ClearSet[side] = 0;
    } else if (riseB) {
        log.WriteLine("CDualFmc::SetClearFlag->Setting McduData->ClearSet");
        fmcData.ClearSet[side] = 1;
        secFmcData.ClearSet[side] = 1;
        if (fmcData.clrToScratchpad[side] != 0)
            mcdu[side].ShowScratchpadText("CLR");
    }
}

void CDualFmc::CheckDataBaseSwap()
{
    if (!TheRoute.ConsumeDataBaseSwapRequest())
        return;
    // Zeroes both plan records and clears the active plan. The speed target is then marked
    // invalid, as it was worked out from the plan just removed.
    ResetFlightPlans();
    SetAtsTargetValid(false);
    log.WriteLine("CDualFmc::CheckDataBaseSwap->Data base has been swapped");
}

// ---- Housekeeping jobs ----

void CDualFmc::DeleteAltCtlWaypoints()
{
    // Cruise and descent are left out on purpose of the case list: in those phases the points stay
    // in the plan.
    switch (ReadAt<std::int32_t>(sharedMemory->raw, kGsFmgsPhase)) {
    case kPhaseTakeOff:
    case kPhaseClimb:
    case kPhaseApproach:
    case kPhaseGoAround:
        TheRoute.DeleteAltCtlWaypoint();
        break;
    default:
        break;
    }
}

void CDualFmc::DeleteTopOfClimbInCruise()
{
    // The latch limits the deletion to once. Leaving cruise does not clear it; ReInitialiseFmc
    // does.
    if (tocDeletedLatch != 0 || ReadAt<std::int32_t>(sharedMemory->raw, kGsFmgsPhase) != kPhaseCruise)
        return;
    TheRoute.DeleteTopOfClimb();
    tocDeletedLatch = 1;
}

// Sends -1 before and after the flight (phases 0, 1 and 8), the origin's altitude in take-off and
// climb, and the destination's from cruise to go-around. For any other phase, such as 9, the last
// value sent is left standing.
void CDualFmc::SendTransitionAltitude()
{
    const std::int32_t phase = ReadAt<std::int32_t>(sharedMemory->raw, kGsFmgsPhase);
    float altitude = 0.0f;
    if (phase == 0 || phase == kPhasePreflight || phase == kPhaseDone)
        altitude = -1.0f;
    else if (phase == kPhaseTakeOff || phase == kPhaseClimb)
        altitude = static_cast<float>(fmcData.originTransitionAltitude);
    else if (phase >= kPhaseCruise && phase <= kPhaseGoAround)
        altitude = static_cast<float>(fmcData.destinationTransitionAltitude);
    else
        return;
    WriteAt<float>(sharedMemory->raw, kGsFmsTransitionAltitude, altitude);
}

void CDualFmc::SendTakeOffFlaps()
{
    WriteAt<std::int32_t>(sharedMemory->raw, kGsFmsTakeOffFlaps, fmcData.toFlapsEntered != 0 ? fmcData.toFlaps : 1);
}

// Acts on the frame the FMS phase becomes go-around, then serves a
// prediction request of the pages.
void CDualFmc::CheckGoAround()
{
    // Read straight from shared memory, because a phase-8 or power-off reset earlier in the same
    // frame has already zeroed the copy in fmcData.
    const std::int32_t phase =
        ReadAt<std::int32_t>(sharedMemory->raw, kGsFmsInputBlock + offsetof(FmsInputRecord, phaseOfFlight));
    // ResetFmgsState sets lastFmsPhase to 0, so after a reset in mid go-around this block acts
    // once more.
    if (phase == kPhaseGoAround && phase != lastFmsPhase) {
        fmcData.ilsDecelSequenced = 0;
        mcdu[0].ResetCruiseFlightLevel();
    }
    lastFmsPhase = phase;
    if (fmcData.predictionRequest != 0) {
        perfManager.ComputeWaypointEfob();
        // Clearing the flag after the computation merges several requests made within one frame
        // into one.
        fmcData.predictionRequest = 0;
    }
}

void CDualFmc::UpdateAboveFcuAltitude()
{
    const FmsInputRecord& in = fmcData.fmsInputs;
    // The FCU altitude is in hundreds of feet: 350 means 35000 ft or 10668 m, so the flag needs
    // more than 10673 m. After a reset in the same frame the inputs are zero and the flag becomes
    // 0.
    aboveFcuAltitude = in.altitude - kAboveFcuMargin > in.fcuAltitude * 100.0 * kMetresPerFoot ? 1 : 0;
}

// The figures are fixed per phase, not measured. An unlisted phase keeps the former ones.
void CDualFmc::UpdateNavAccuracy()
{
    fmgs::AccuracyBlock& accuracy = fmcData.accuracyBlock;
    double estimated = accuracy.estAccuracy;
    double required = accuracy.reqAccuracy;
    switch (fmcData.fmsInputs.phaseOfFlight) {
    case kPhaseTakeOff:
        estimated = 0.85;
        required = 2.0;
        break;
    case kPhaseClimb:
    case kPhaseCruise:
        estimated = 0.22;
        required = 2.0;
        break;
    case kPhaseDescent:
        estimated = 0.28;
        required = 1.0;
        break;
    case kPhaseApproach:
    case kPhaseGoAround:
        estimated = 0.25;
        required = 0.3;
        break;
    case kPhasePreflight:
    case kPhaseDone:
        estimated = 2.7;
        required = 1.0;
        break;
    default:
        break;
    }
    accuracy.estAccuracy = estimated;
    // An entered requirement survives phase changes, while the estimate is always replaced. The
    // text compares the two: 2.0 - 0.85 in take-off gives HIGH, 1.0 - 2.7 in preflight gives LOW,
    // and equal values count as HIGH.
    if (accuracy.reqAccuracyEntered == 0)
        accuracy.reqAccuracy = required;
    SafeStrCopy(accuracy.accuracyText, accuracy.reqAccuracy - accuracy.estAccuracy >= 0.0 ? "HIGH" : "LOW",
                sizeof accuracy.accuracyText);
}

void CDualFmc::Spare() {}

// ---- Resets ----

void CDualFmc::ResetFmgs()
{
    // The resets overlap: this call already runs ResetFlightPlans, ResetFmcData and
    // ResetRoutePerfData, which follow again. Any step added to them must therefore stand being
    // run several times in a row.
    ReInitialiseFmc();
    ResetFlightPlans();
    ResetFmcData();
    ResetRoutePerfData();
    ResetAtsState();
    perfManager.ResetFuelData();
    perfManager.ResetPredictions();
    for (CMessages& handler : messages)
        handler.ResetConditions();
    for (CMcduManagement& manager : mcdu) {
        manager.ClearCurrentPage();
        manager.ReInitialiseAllPages();
        manager.ResetSecPages();
    }
    secPerfManager.ResetFuelData();
    secPerfManager.ResetPredictions();
    // Comes last so that nothing the page resets may write here remains. It also drops the entered
    // mark, so the required accuracy follows the flight phase again.
    std::memset(&fmcData.accuracyBlock, 0, sizeof fmcData.accuracyBlock);
}

void CDualFmc::ReInitialiseFmc()
{
    unpowered.SetBool(false);
    initialisedOk = 1;
    frameCounter = 0;
    ResetNavDisplayFrameCounter();
    tocDeletedLatch = 0;
    ResetFlightPlans();
    ResetFmcData();
    ResetRoutePerfData();
    ResetFmgsState();
    ClearScreenBlock();
    for (CMcduManagement& manager : mcdu)
        manager.ReInitialiseAllPages();
    log.WriteLine("CDualFmc::ReInitialiseFmc->Re-Initialised the MCDU/FMC");
}

// Also used on its own for a data base swap. Unlike ReInitialiseFmc, it does not itself reset
// frameCounter, tocDeletedLatch or the two RoutePerfInterface records.
void CDualFmc::ResetFlightPlans()
{
    ResetFmgsState();
    ResetFmcData();
    TheRoute.ClearFlightPlan();
    for (CMcduManagement& manager : mcdu)
        manager.ResetMcduPages();
}

namespace {

// Zeroes a plan record whole but for the host's links, which outlive a reset.
void ZeroPlanRecord(RoutePageInterface& record)
{
    // The three links are saved, wiped with the rest and put back. A new host pointer added to the
    // record needs the same treatment, or the first reset loses it.
    SettingsFileClass* const debugFile = record.debugFile;
    void* const printWindow = record.printWindow;
    char* const debugTextBuffer = record.debugTextBuffer;
    std::memset(&record, 0, sizeof record);
    record.debugFile = debugFile;
    record.printWindow = printWindow;
    record.debugTextBuffer = debugTextBuffer;
    // A zero would be a valid-looking altitude at sea level, so these six fields get 1500 ft,
    // which is 457.2 m.
    record.goAroundThrustReductionAltitude = kDefaultAccelerationAltitude;
    record.goAroundAccelerationAltitude = kDefaultAccelerationAltitude;
    record.goAroundValue = kDefaultAccelerationAltitude;
    record.thrustReductionAltitudeEntry = kDefaultAccelerationAltitude;
    record.accelerationAltitudeEntry = kDefaultAccelerationAltitude;
    record.engineOutAccelAltitudeEntry = kDefaultAccelerationAltitude;
}

}  // namespace

void CDualFmc::ResetFmcData()
{
    ZeroPlanRecord(fmcData);
    ZeroPlanRecord(secFmcData);
}

void CDualFmc::ResetRoutePerfData()
{
    std::memset(&routePerf, 0, sizeof routePerf);
    std::memset(&secRoutePerf, 0, sizeof secRoutePerf);
}

void CDualFmc::ResetFmgsState()
{
    ResetFmsDiscretes();
    ResetNavDisplayState();
    ResetHoldSteeringState();
    // Clearing the latch here is why CheckFlightPhaseDone sets it only after its reset.
    phase8Latch = 0;
    fmcData.todSequenced = 0;
    fmcData.ilsDecelSequenced = 0;
    // After a reset each side must hold its power input for more than half a second again.
    // powerOffTimer is not touched here, so the off delay can carry a powered model across that
    // gap.
    for (McduPower& power : mcduPower)
        power.onTime = 0.0;
    lastFmsPhase = 0;
}

// ---- Host links and getters ----

void CDualFmc::SetPrintWindow(void* window)
{
    fmcData.printWindow = window;
}

void CDualFmc::SetDebugOutput(SettingsFileClass* file)
{
    fmcData.debugFile = file;
}

void CDualFmc::SetMessageBuffer(char* buffer)
{
    fmcData.debugTextBuffer = buffer;
    // A second copy outside the plan record, from which DoUnPoweredModel restores the link. Only
    // the pointer is kept, so the host's buffer must outlive its use here.
    hostMessageBuffer = buffer;
}

int CDualFmc::GetMcdu1PageId() const
{
    return mcdu[0].GetCurrentPage();
}

// Slot 0 is the FROM waypoint. A result of 0.0 can mean either a true zero or that there is no
// such waypoint; the two getters below behave alike.
double CDualFmc::GetFromLatitude()
{
    waypoint record{};
    return TheRoute.GetWayPointData(0, record) ? record.latitude : 0.0;
}

double CDualFmc::GetFromLongitude()
{
    waypoint record{};
    return TheRoute.GetWayPointData(0, record) ? record.longitude : 0.0;
}

double CDualFmc::GetFromCourse()
{
    waypoint record{};
    return TheRoute.GetWayPointData(0, record) ? record.course : 0.0;
}

int CDualFmc::GetWayPointCount() const
{
    return TheRoute.GetWayPointCount();
}

// Returns the route's own waypoint, not the copy, so a change through the pointer alters the
// active plan. When the slot gives null, scratchWayPoint keeps what it held before.
CWayPoint* CDualFmc::CopyWayPoint(int slot)
{
    CWayPoint* point = TheRoute.GetWayPoint(slot);
    if (point != nullptr)
        scratchWayPoint.Copy(point);
    return point;
}

void CDualFmc::RegisterRevisions()
{
    // Static, so the flag is shared by all objects of this class and not kept per object.
    static bool done = false;
    ReportRevisionsOnce(done, "QN-P-00001-02_DualFmc", {kRevisionHeader, kRevisionSource});
    mcdu[0].RegisterRevisions();
    CMessages::RegisterRevisions();
    CRouteManager::RegisterRevisions();
    CPerformanceManager::RegisterRevisions();
}
