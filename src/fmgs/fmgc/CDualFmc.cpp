// The FMGC top object: construction, the aircraft fit, the resets and the
// host links.
#include "fmgs/fmgc/CDualFmc.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"
#include "shm/ArincBusBlock.h"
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
constexpr int kConstructionFit = 8;

// Go-around and take-off altitudes a reset sets: 1500 ft.
constexpr double kDefaultAccelerationAltitude = 1500.0 * kMetresPerFoot;

static_assert(std::is_trivially_copyable_v<RoutePageInterface>);
static_assert(std::is_trivially_copyable_v<RoutePerfInterface>);

}  // namespace

CDualFmc::CDualFmc(GenericSimBlock* shm, int unused)
{
    for (auto& sideDetectors : clrDetector)
        for (QN_Remember& detector : sideDetectors)
            detector.SetBool(false);
    unpowered.SetBool(false);
    initialisedOk = 1;
    frameCounter = 0;
    subFrame = 0;
    powerOffTimer = 0.0;
    tocDeletedLatch = 0;
    endOfFlightLatch = 0;
    fmcData.modelTime = 0.0;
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
    SelectAircraftFit(kConstructionFit);
}

// The members' own destructors run after the two owned objects are gone.
CDualFmc::~CDualFmc()
{
    initMessage.reset();
    arincBus.reset();
}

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
    const auto fixFile = ReadTextAt<kGsSettingsSlotSize>(sharedMemory->raw, kGsFixFile);
    if (!route.ReadFixDataBase(fixFile.data()))
        NoteInitialiseFailure(route);
    const auto navFolder = ReadTextAt<kGsSettingsSlotSize>(sharedMemory->raw, kGsNavDataPath);
    if (!route.ReadNavDataBase(navFolder.data()))
        NoteInitialiseFailure(route);
}

void CDualFmc::InitialiseSecondaryPlan()
{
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
    screenIndex = std::clamp(index, 0, kMcduScreenSides - 1);
}

// Everything but the reserved head of the screen block.
void CDualFmc::ClearScreenBlock()
{
    if (sharedMemory == nullptr)
        return;
    unsigned char* screen = sharedMemory->raw + McduScreenOffset(screenIndex);
    std::memset(screen + kMcduScreenWords, 0, kMcduScreenBlockSize - kMcduScreenWords);
}

void CDualFmc::SelectAircraftFit(int fit)
{
    unsigned char* raw = sharedMemory != nullptr ? sharedMemory->raw : nullptr;
    if (fit == 5 || fit == 6) {
        for (CMcduManagement& manager : mcdu)
            manager.SetLimitsFits5To6(fit);
        fitA320 = 0;
    } else if (fit >= 7 && fit <= 9) {
        if (raw != nullptr) {
            keyRecord[0] = raw + kGsMcduKeysFits7To9;
            keyRecord[1] = raw + kGsMcduKeysFits7To9 + kMcduKeyRecordStride;
        }
        for (CMcduManagement& manager : mcdu)
            manager.SetLimitsFits7To9(fit);
        fitA320 = 0;
        vmoKt = 330.0;
        mmo = 0.86;
        pathGain = 1.0;
        pathRate = 0.1;
        pathLimit = 10.0;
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
        vmoMs = vmoKt / kKnotsPerMetrePerSecond;
    }
    for (int side = 0; side < kSides; ++side)
        mcdu[side].SetKeyRecord(side, keyRecord[side]);
}

// ---- Resets ----

void CDualFmc::ResetFmgs()
{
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
    SettingsFileClass* const debugFile = record.debugFile;
    void* const printWindow = record.printWindow;
    char* const debugTextBuffer = record.debugTextBuffer;
    std::memset(&record, 0, sizeof record);
    record.debugFile = debugFile;
    record.printWindow = printWindow;
    record.debugTextBuffer = debugTextBuffer;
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
    phase8Latch = 0;
    fmcData.todSequenced = 0;
    fmcData.ilsDecelSequenced = 0;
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
    hostMessageBuffer = buffer;
}

int CDualFmc::GetMcdu1PageId() const
{
    return mcdu[0].GetCurrentPage();
}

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

CWayPoint* CDualFmc::CopyWayPoint(int slot)
{
    CWayPoint* point = TheRoute.GetWayPoint(slot);
    if (point != nullptr)
        scratchWayPoint.Copy(point);
    return point;
}

void CDualFmc::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "QN-P-00001-02_DualFmc", {kRevisionHeader, kRevisionSource});
    mcdu[0].RegisterRevisions();
    CMessages::RegisterRevisions();
    CRouteManager::RegisterRevisions();
    CPerformanceManager::RegisterRevisions();
}

void CDualFmc::Update(double) {}
