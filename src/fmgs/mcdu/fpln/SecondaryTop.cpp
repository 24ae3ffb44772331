/*
 * Runs the secondary index page, which copies the active flight plan into the secondary one,
 * deletes the secondary or makes it active. A plan here is two things that must move together: the
 * waypoints in a route manager and a RoutePageInterface record. Both transfers clear the target,
 * copy waypoints and record, and then name the ETP again by the target's own ids. The target keeps
 * its own pointers, and activation also keeps the live flight data. The owner must hand over the
 * managers and the active record before either transfer can run; Update draws first and then acts
 * once per key press.
 */
#include "fmgs/mcdu/fpln/SecondaryTop.h"

#include "fmgs/route/CRouteManager.h"
#include "fmgs/mcdu/fpln/ArivalPage.h"

#include <cstring>
#include <memory>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 SecondaryTop.cpp $Revision: 1.2 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 SecondaryTop.h $Revision: 1.1 $";

const std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryPageLink}, {kEntryPageLink, kEntryPageLink}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone},     {kEntryNone, kEntryNone},         {kEntryNone, kEntryNone},
};

const char kBlankLines[12][kMcduTextSize] = {
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

// The addresses a plan record holds belong to its own plan.
struct PlanRecordLinks {
    // These are saved before a whole-record copy or clear and put back after it; otherwise both
    // records would share one plan's buffers, or a clear would lose them.
    SettingsFileClass* debugFile;
    char* debugTextBuffer;
    void* printWindow;
    char* messageBufferLinks[2];
    char* starNames[30];

    explicit PlanRecordLinks(const RoutePageInterface& record)
        : debugFile(record.debugFile), debugTextBuffer(record.debugTextBuffer), printWindow(record.printWindow)
    {
        // The byte counts come from this struct, so the array lengths 2 and 30 must match those of
        // the record.
        std::memcpy(messageBufferLinks, record.messageBufferLinks, sizeof messageBufferLinks);
        std::memcpy(starNames, record.starRequest.names, sizeof starNames);
    }
    void Restore(RoutePageInterface& record) const
    {
        record.debugFile = debugFile;
        record.debugTextBuffer = debugTextBuffer;
        record.printWindow = printWindow;
        std::memcpy(record.messageBufferLinks, messageBufferLinks, sizeof messageBufferLinks);
        std::memcpy(record.starRequest.names, starNames, sizeof starNames);
    }
};

// What the active record knows of the flight itself rather than of its plan:
// the time, the position, the fuel on board and what has been sequenced. A
// plan made active keeps them, or the flight would go back to the moment its
// copy was taken.
struct LiveFields {
    // A field kept over activation has to appear here, in the constructor and in Restore; one left
    // out of Restore would take its value from the secondary record.
    FmsInputRecord fmsInputs;
    double modelTime;
    double presentCourseDeg;
    double steeringAngleCopy;
    double fuelOnBoard;
    double hostFuelOnBoard;
    double weightFob;
    double weightGrossWeight;
    double weightCg;
    double grossWeight;
    waypoint lastSequencedRecord;
    std::int32_t sequencedCount;
    char lastSequencedTime[7];
    double lastSequencedAltitudeActual;
    double lastSequencedTemperature;
    double lastSequencedValueB;
    double lastSequencedValueC;
    double lastSequencedFob;
    double lastSequencedExtra;
    std::int32_t historyCount;
    fmgs::HistoryRecord sequencedHistory[fmgs::kPlanSlots];
    fmgs::WindSet historyWinds;
    std::int32_t historyWindCount;
    std::int32_t framesSinceSequencing;
    std::uint8_t sequencePerfArmed;
    std::uint8_t sequencePerfUpdateDue;
    std::uint8_t todSequenced;
    std::uint8_t ilsDecelSequenced;
    std::uint8_t endRunwaySequenced;
    std::uint8_t locSequenced;

    explicit LiveFields(const RoutePageInterface& r)
        : fmsInputs(r.fmsInputs), modelTime(r.modelTime), presentCourseDeg(r.presentCourseDeg),
          steeringAngleCopy(r.steeringAngleCopy), fuelOnBoard(r.fuelOnBoard), hostFuelOnBoard(r.hostFuelOnBoard),
          weightFob(r.weightFob), weightGrossWeight(r.weightGrossWeight), weightCg(r.weightCg),
          grossWeight(r.weightsBlock.grossWeight), lastSequencedRecord(r.lastSequencedRecord),
          sequencedCount(r.sequencedCount), lastSequencedAltitudeActual(r.lastSequencedAltitudeActual),
          lastSequencedTemperature(r.lastSequencedTemperature), lastSequencedValueB(r.lastSequencedValueB),
          lastSequencedValueC(r.lastSequencedValueC), lastSequencedFob(r.lastSequencedFob),
          lastSequencedExtra(r.lastSequencedExtra), historyCount(r.historyCount), historyWinds(r.historyWinds),
          historyWindCount(r.historyWindCount), framesSinceSequencing(r.framesSinceSequencing),
          sequencePerfArmed(r.sequencePerfArmed), sequencePerfUpdateDue(r.sequencePerfUpdateDue),
          todSequenced(r.todSequenced), ilsDecelSequenced(r.ilsDecelSequenced),
          endRunwaySequenced(r.endRunwaySequenced), locSequenced(r.locSequenced)
    {
        std::memcpy(lastSequencedTime, r.lastSequencedTime, sizeof lastSequencedTime);
        std::memcpy(sequencedHistory, r.sequencedHistory, sizeof sequencedHistory);
    }
    void Restore(RoutePageInterface& r) const
    {
        r.fmsInputs = fmsInputs;
        r.modelTime = modelTime;
        r.presentCourseDeg = presentCourseDeg;
        r.steeringAngleCopy = steeringAngleCopy;
        r.fuelOnBoard = fuelOnBoard;
        r.hostFuelOnBoard = hostFuelOnBoard;
        r.weightFob = weightFob;
        r.weightGrossWeight = weightGrossWeight;
        r.weightCg = weightCg;
        // Only this member of weightsBlock is carried over; the rest of the block comes from the
        // activated plan.
        r.weightsBlock.grossWeight = grossWeight;
        r.lastSequencedRecord = lastSequencedRecord;
        r.sequencedCount = sequencedCount;
        std::memcpy(r.lastSequencedTime, lastSequencedTime, sizeof lastSequencedTime);
        r.lastSequencedAltitudeActual = lastSequencedAltitudeActual;
        r.lastSequencedTemperature = lastSequencedTemperature;
        r.lastSequencedValueB = lastSequencedValueB;
        r.lastSequencedValueC = lastSequencedValueC;
        r.lastSequencedFob = lastSequencedFob;
        r.lastSequencedExtra = lastSequencedExtra;
        r.historyCount = historyCount;
        std::memcpy(r.sequencedHistory, sequencedHistory, sizeof sequencedHistory);
        r.historyWinds = historyWinds;
        r.historyWindCount = historyWindCount;
        r.framesSinceSequencing = framesSinceSequencing;
        r.sequencePerfArmed = sequencePerfArmed;
        r.sequencePerfUpdateDue = sequencePerfUpdateDue;
        r.todSequenced = todSequenced;
        r.ilsDecelSequenced = ilsDecelSequenced;
        r.endRunwaySequenced = endRunwaySequenced;
        r.locSequenced = locSequenced;
    }
};

// The record's ETP and ETP references name waypoints by Unique Id, and a
// copied waypoint has an id of its own plan: they are named again from the
// plan the record now goes with, or its ETP would be inserted a second time.
void LinkEtp(CRouteManager& route, RoutePageInterface& record)
{
    // Needs the waypoints and the record already in place, as it searches the route and writes the
    // result to the record. With no ETP the id becomes -1 and the present flag 0.
    const int slot = route.FindLastSlotOfType(ETP_WAYPOINT);
    const CWayPoint* etp = slot >= 0 ? route.GetWayPoint(slot) : nullptr;
    record.etpUniqueId = etp != nullptr ? etp->GetUniqueId() : -1;
    record.etpPresent = etp != nullptr ? 1 : 0;
    for (int reference = 0; reference < 2; ++reference) {
        // A reference that is not set has no waypoint to look for. For the others the slot is
        // found before the id is updated.
        if (record.etpReferenceRecords[reference].set == 0)
            continue;
        route.FindReferenceSlot(reference);
        route.UpdateReferenceUniqueId(reference);
    }
}

}  // namespace

CSecondaryTopPage::CSecondaryTopPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CSecondaryTopPage::~CSecondaryTopPage() = default;

void CSecondaryTopPage::SetPlanManagers(CRouteManager* route, CPerformanceManager* perf)
{
    secRoute = route;
    secPerf = perf;
}

void CSecondaryTopPage::SetActivePlanLinks(CRouteManager* route, CPerformanceManager* perf,
                                           RoutePageInterface* record)
{
    activeRoute = route;
    activePerf = perf;
    activeRecord = record;
}

void CSecondaryTopPage::SetPageLinks(CMcduBasePage* takeOff, CMcduBasePage* stepAlts, CArivalPage* arrival,
                                     CMcduBasePage* secTakeOff, CMcduBasePage* secStepAlts,
                                     CMcduBasePage* secArrival)
{
    pageLinks[0] = takeOff;
    pageLinks[1] = stepAlts;
    pageLinks[2] = arrival;
    pageLinks[3] = secTakeOff;
    pageLinks[4] = secStepAlts;
    pageLinks[5] = secArrival;
    // Kept under its own type as well, because ActivateSecondary calls TuneArrivalIls on it.
    activeArrival = arrival;
}

// The plan counts as complete with at least one waypoint and with the from/to, cruise altitude,
// cost index and ZFW entries all made. The result decides which prompts are shown and whether the
// delete, activate and performance keys work.
bool CSecondaryTopPage::IsSecondaryComplete() const
{
    if (fmcBlock == nullptr || secRoute == nullptr)
        return false;
    const RoutePageInterface& f = *fmcBlock;
    return secRoute->GetWayPointCount() > 0 && f.fromToEntry.valid != 0 && f.cruiseAltitudeEntered != 0 &&
           f.costIndexEntered != 0 && f.zfwEntry.valid != 0;
}

int CSecondaryTopPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    SendText(McduTitleRecord{"SEC INDEX", kMcduTitlePrompt});
    SendTwelveLines(kBlankLines, kMcduTitlePrompt);
    ShowPageData();
    UpdateData();

    // Worked out anew on each frame before the lines and keys use it, so after a delete the
    // prompts change on the next frame.
    complete = IsSecondaryComplete() ? 1 : 0;
    // A complete secondary plan may be made the active one.
    fmcBlock->secActivateAllowed = complete;
    ShowLines();
    SetScratchPad(scratchpadText);

    int next = id;
    // Copying and activating touch both plans, so they need both routes and the active record; the
    // secondary record is the page's own fmcBlock.
    const bool plansLinked = secRoute != nullptr && activeRoute != nullptr && activeRecord != nullptr;
    // A key acts on the first frame it is down and then waits for a frame without a key, or
    // holding COPY ACTIVE would repeat the copy every frame.
    if (keyReleased != 0 && key != 0) {
        switch (key) {
        case 1:
            if (plansLinked)
                CopyActive();
            break;
        case 2:
            next = McduPageId::kSecFlightPlan;
            break;
        case 7:
            next = McduPageId::kSecInitA;
            break;
        case 3:
            if (complete != 0 && secRoute != nullptr)
                ClearSecondary();
            break;
        case 4:
            if (complete != 0 && fmcBlock->secActivateAllowed != 0 && plansLinked)
                ActivateSecondary();
            break;
        case 8:
            if (complete != 0)
                next = McduPageId::kSecPerformance;
            break;
        default:
            break;
        }
    }
    keyReleased = key == 0 ? 1 : 0;
    return next;
}

void CSecondaryTopPage::ShowLines()
{
    SendText(MakeMcduText("<-COPY ACTIVE", 0, 0, kMcduEntry));
    SendText(MakeMcduText("<SEC F-PLN", 1, 0, kMcduTitlePrompt));
    if (complete != 0) {
        SendText(MakeMcduText("PERF>", 1, 19, kMcduTitlePrompt));
        SendText(MakeMcduText("<-DELETE SEC", 2, 0, kMcduEntry));
        if (fmcBlock->secActivateAllowed != 0)
            SendText(MakeMcduText("*ACTIVATE SEC", 3, 0, kMcduMandatory));
    } else {
        SendText(MakeMcduText("INIT>", 0, 19, kMcduTitlePrompt));
    }
}

void CSecondaryTopPage::CopyPlanRecord(const RoutePageInterface& from, RoutePageInterface& to)
{
    if (&from == &to)
        return;
    // The target's pointers are taken before the memcpy overwrites them with the source's, so the
    // order of these three steps matters.
    const PlanRecordLinks own(to);
    std::memcpy(static_cast<void*>(&to), &from, sizeof to);
    own.Restore(to);
}

void CSecondaryTopPage::ClearPlanRecord(RoutePageInterface& record)
{
    const PlanRecordLinks own(record);
    // Everything is zeroed, entry flags included, so IsSecondaryComplete turns false after a
    // delete; only the plan's own pointers survive.
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    own.Restore(record);
}

void CSecondaryTopPage::CopyWayPoints(CRouteManager& from, CRouteManager& to)
{
    // Copies slot for slot from 0, so 12 waypoints land in slots 0 to 11. Nothing is removed from
    // the target here; both callers clear it first.
    const int count = from.GetWayPointCount();
    for (int slot = 0; slot < count; ++slot)
        to.CopyWayPoint(from.GetWayPoint(slot), slot);
}

// Only an origin or destination a plan has is handed on.
void CSecondaryTopPage::CopyEnds(CRouteManager& from, CRouteManager& to)
{
    waypoint record{};
    if (from.GetOriginName()[0] != 0) {
        from.GetOriginData(record);
        to.SetOriginData(record);
    }
    if (from.HasDestinationData()) {
        // The record is blanked between its two uses, so no field of the origin is left over in
        // the destination.
        record = waypoint{};
        from.GetDestinationData(record);
        to.SetDestinationData(record);
    }
}

void CSecondaryTopPage::ClearSecondary()
{
    if (secRoute != nullptr)
        secRoute->ClearFlightPlan();
    ClearPlanRecord(*fmcBlock);
}

// Unlike ClearSecondary this checks no pointer, so the caller must have made sure of the active
// links, as plansLinked does in Update.
void CSecondaryTopPage::ClearActive()
{
    activeRoute->ClearFlightPlan();
    ClearPlanRecord(*activeRecord);
}

void CSecondaryTopPage::CopyActive()
{
    // The old secondary plan goes first, so none of its waypoints remain behind the copied ones
    // when the active plan is shorter.
    ClearSecondary();
    CopyWayPoints(*activeRoute, *secRoute);
    CopyEnds(*activeRoute, *secRoute);
    CopyPlanRecord(*activeRecord, *fmcBlock);
    // The record just copied still names its ETP by the active plan's ids; they are replaced with
    // those of the copied waypoints.
    LinkEtp(*secRoute, *fmcBlock);
    secRoute->SetOriginEntered();
    secRoute->UpdateAllWayPoints();
    secRoute->AcceptOriginDestination();
}

// Makes the secondary plan the active one by copying it over; the secondary itself is not cleared
// and stays available afterwards.
void CSecondaryTopPage::ActivateSecondary()
{
    // The snapshot has to be taken before ClearActive zeroes the record. It holds the whole
    // sequencing history, so it goes on the heap and not the stack.
    const auto live = std::make_unique<LiveFields>(*activeRecord);
    ClearActive();
    CopyWayPoints(*secRoute, *activeRoute);
    CopyPlanRecord(*fmcBlock, *activeRecord);
    // The copied record brings the secondary's flight data with it; the snapshot goes over that,
    // so position, time, fuel and sequencing continue from the active record.
    live->Restore(*activeRecord);
    LinkEtp(*activeRoute, *activeRecord);
    activeRoute->SetOriginEntered();
    activeRoute->ListStepWayPoints();
    if (activeArrival != nullptr)
        activeArrival->TuneArrivalIls();
    secRoute->UpdateAllWayPoints();
    CopyEnds(*secRoute, *activeRoute);
    activeRoute->AcceptOriginDestination();
}
