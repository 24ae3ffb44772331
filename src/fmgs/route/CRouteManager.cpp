#include "fmgs/route/CRouteManager.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7104:02 RouteManager.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7104:01 RouteManager.cpp $Revision: 1.1 $";

}  // namespace

CRouteManager::CRouteManager()
{
    RegisterRevisions();
    Reset();
}

CRouteManager::~CRouteManager()
{
    DeleteAllWayPoints();
}

void CRouteManager::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "QN-P-00001-02_RouteManager", {kRevisionHeader, kRevisionSource});
    CWayPoint::RegisterRevisions();
    RegisterBackgroundRevisions();
}

void CRouteManager::Reset()
{
    ClearSlots();
    count_ = 0;
    latchedRouteLength_ = 0.0;
    distanceToGo_ = 0.0;
    toDistanceStale_ = false;
    nextUniqueId_ = kActiveFirstId;
    routeUpdateCount_ = 0;
    distanceToDestination_ = 0.0;
    routeChangeCountdown_ = 0;
    pendingTextSet_ = false;
    temporaryPlan_ = false;
    page_ = nullptr;
    perf_ = nullptr;
    performance_ = nullptr;
    dumpEnabled_ = true;
    climbSpeedLimitId_ = -1;
    descentSpeedLimitId_ = -1;
    presentPosition_.Reset();
    presentPosition_.SetName("PPOS");
    presentPosition_.SetType(PRESENT_POS_WAYPOINT);
    keepSequencedSteps_ = false;
    secondary_ = false;
    swapRequest_ = false;
    creationHoldOff_ = 0;
    originEntered_ = false;
    runningDistance_ = 0.0;
    takeOffTimeLatch_ = false;
    alternateRunningSum_ = alternateDistance_ = alternateDistanceKm_ = alternateDistanceNm_ = 0.0;
    enabledAfterSlot_ = tempDestSlot_ = tempDestId_ = -1;
    alternateFuel_ = nullptr;
    alternateFuelOwner_ = nullptr;
    holdExitTime_ = nullptr;
    holdExitTimeOwner_ = nullptr;
    ResetSequencing();
}

void CRouteManager::SetAsSecondary()
{
    secondary_ = true;
    nextUniqueId_ = kSecondaryFirstId;
}

bool CRouteManager::InitialiseRouteManagement(const RouteInterfaces& interfaces)
{
    if (interfaces.page == nullptr) {
        SetError("CRouteManager::InitialiseRouteManagement", "NULL Ptr for RoutePage Interface");
        return false;
    }
    if (interfaces.perf == nullptr) {
        SetError("CRouteManager::InitialiseRouteManagement", "NULL Ptr for RoutePerf Interface");
        return false;
    }
    page_ = interfaces.page;
    perf_ = interfaces.perf;
    for (auto& line : page_->slotIdTable)
        line.uniqueId = -1;
    // The table may already hold a plan: its objects go with it.
    for (auto& slot : slots_)
        slot.reset();
    count_ = 0;
    page_->historyCount = 0;
    from_ = to_ = nullptr;
    std::memset(runways_, 0, sizeof runways_);
    StartBackgroundTasks();
    return true;
}

void CRouteManager::SetPerformanceManagerPtr(CPerformanceManager* manager)
{
    performance_ = manager;
    if (manager == nullptr)
        SetError("CRouteManager::SetPerformanceManagerPtr", "NULL Ptr given for Performanace Manager Object");
}

bool CRouteManager::ReadFixDataBase(const char* fileName)
{
    if (wayPoints_.ReadFixDataBase(fileName))
        return true;
    SetError("CRouteManager::ReadFixDataBase", wayPoints_.GetErrorText());
    return false;
}

bool CRouteManager::ReadNavDataBase(const char* folder)
{
    if (!wayPoints_.ReadNavAidDataBase(folder)) {
        SetError("CRouteManager::ReadNavDataBase", wayPoints_.GetErrorText());
        return false;
    }
    SafeStrCopy(navDataBaseIdent_, wayPoints_.GetAiracCycle(), sizeof navDataBaseIdent_);
    return true;
}

bool CRouteManager::ConsumeDataBaseSwapRequest()
{
    const bool request = swapRequest_;
    swapRequest_ = false;
    return request;
}

void CRouteManager::SetRunwayRecord(int side, const char* runway, double latitude, double longitude, double third)
{
    if (side < 0 || side > 1)
        return;
    RouteRunwayRecord& r = runways_[side];
    std::memset(r.runway, 0, sizeof r.runway);
    if (runway != nullptr)
        SafeStrCopy(r.runway, runway, sizeof r.runway);
    r.latitude = latitude;
    r.longitude = longitude;
    r.third = third;
}

bool CRouteManager::GetRunwayRecord(int side, double* latitude, double* longitude, double* third) const
{
    if (side < 0 || side > 1)
        return false;
    const RouteRunwayRecord& r = runways_[side];
    if (latitude)
        *latitude = r.latitude;
    if (longitude)
        *longitude = r.longitude;
    if (third)
        *third = r.third;
    return true;
}

void CRouteManager::ApplyDestinationRunwayRecord()
{
    const int slot = FindEndOfRouteSlot();
    if (slot < 0 || !OccupiedSlot(slot))
        return;
    CWayPoint* w = slots_[slot].get();
    w->ClearTurnCurve();
    w->SetLatitude(runways_[1].latitude);
    w->SetLongitude(runways_[1].longitude);
    const WaypointLonLat p{runways_[1].longitude, runways_[1].latitude};
    w->SetCurveStart(p);
    w->SetCurveCentre(p);
    w->SetCurveEnd(p);
}

// ---- slot table ----

bool CRouteManager::OccupiedSlot(int slot) const
{
    return ValidSlot(slot) && slots_[slot] != nullptr;
}

void CRouteManager::ClearSlots()
{
    from_ = to_ = nullptr;
    count_ = 0;
    for (auto& slot : slots_)
        slot.reset();
}

bool CRouteManager::PutWayPoint(int slot, std::unique_ptr<CWayPoint> object)
{
    // An occupied slot is never overwritten: its object would be lost.
    if (!ValidSlot(slot) || object == nullptr || slots_[slot] != nullptr)
        return false;
    slots_[slot] = std::move(object);
    RefreshToFrom();
    return true;
}

bool CRouteManager::ReplaceWayPoint(int slot, std::unique_ptr<CWayPoint> object)
{
    if (!ValidSlot(slot) || object == nullptr)
        return false;
    ForgetObject(slots_[slot].get());
    slots_[slot] = std::move(object);
    RefreshToFrom();
    return true;
}

bool CRouteManager::CanInsertAt(int slot) const
{
    return count_ >= 0 && count_ < kMaxWayPoints && slot >= 0 && slot <= count_ && slots_[kSlots - 2] == nullptr;
}

bool CRouteManager::OpenSlot(int slot)
{
    // Refused when full or outside the plan: the move would drop slot 248.
    if (!CanInsertAt(slot))
        return false;
    for (int i = kSlots - 2; i > slot; --i)
        slots_[i] = std::move(slots_[i - 1]);
    RefreshToFrom();
    return true;
}

void CRouteManager::ShiftSlotsDown(int first, int n)
{
    if (!ValidSlot(first) || n <= 0)
        return;
    n = std::min(n, kSlots);
    // Whatever is overwritten or pushed below slot 0 leaves the plan.
    for (int i = std::max(0, first - n); i < first; ++i) {
        ForgetObject(slots_[i].get());
        slots_[i].reset();
    }
    for (int i = first; i < kSlots; ++i) {
        const int destination = i - n;
        if (destination >= 0)
            slots_[destination] = std::move(slots_[i]);
        else {
            ForgetObject(slots_[i].get());
            slots_[i].reset();
        }
    }
    count_ = std::max(0, count_ - n);
    RefreshToFrom();
}

void CRouteManager::CloseSlot(int slot)
{
    if (slot < 1 || slot >= kSlots)
        return;
    ForgetObject(slots_[slot].get());
    slots_[slot].reset();
    for (int i = slot; i < kSlots - 1; ++i)
        slots_[i] = std::move(slots_[i + 1]);
}

void CRouteManager::DeleteSlotObject(int slot)
{
    if (!OccupiedSlot(slot))
        return;
    std::unique_ptr<CWayPoint> object = std::move(slots_[slot]);
    DeleteWayPoint(std::move(object));
}

void CRouteManager::IncrementWayPointCount()
{
    if (count_ < kSlots)
        ++count_;
}

void CRouteManager::DecrementWayPointCount()
{
    if (count_ > 0)
        --count_;
}

void CRouteManager::ClearSlotsAboveCount()
{
    for (int i = GetNumberOfWayPoints(); i < kSlots; ++i) {
        ForgetObject(slots_[i].get());
        slots_[i].reset();
    }
}

int CRouteManager::GetNumberOfWayPoints() const
{
    return std::clamp(count_, 0, kMaxWayPoints);
}

void CRouteManager::CheckWaypointIndex()
{
    if (count_ < 0) {
        LogRouteText("CRouteManager::CheckWaypointIndex Index < 0");
        return;
    }
    int highest = 0;
    for (int i = 0; i < kSlots; ++i)
        if (slots_[i])
            highest = i;
    if (count_ > highest + 1) {
        LogRouteText("CRouteManager::CheckWaypointIndex Index > NULL entries");
        count_ = highest + 1;
    }
}

void CRouteManager::RefreshToFrom()
{
    CWayPoint* first = slots_[0].get();
    CWayPoint* second = slots_[1].get();
    if (first == nullptr || second == nullptr || first->IsTemporaryKind() || second->IsTemporaryKind())
        return;
    from_ = first;
    to_ = second;
    if (count_ >= 1) {
        fromSlot_ = 0;
        toSlot_ = 1;
    }
    // The distance to a TO waypoint that left the plan must not outlive it
    // until the next route cycle: the climb predictions measure the first leg by it.
    if (toDistanceStale_)
        RefreshDistanceToGo();
    UpDateToFrom();
}

void CRouteManager::UpDateToFrom()
{
    if (page_ == nullptr || page_->debugFile == nullptr)
        return;
    if (from_)
        log_.Write("CRouteManager::UpDateToFrom->FROM waypoint is %s %d %p", from_->GetName(), from_->GetUniqueId(),
                   static_cast<void*>(from_));
    if (to_)
        log_.Write("CRouteManager::UpDateToFrom->TO waypoint is %s %d %p", to_->GetName(), to_->GetUniqueId(),
                   static_cast<void*>(to_));
}

// ---- creation and deletion ----

bool CRouteManager::UniqueIdInUse(int id) const
{
    for (const auto& slot : slots_)
        if (slot && slot->GetUniqueId() == id)
            return true;
    return false;
}

int CRouteManager::PeekNextUniqueId() const
{
    const int first = secondary_ ? kSecondaryFirstId : kActiveFirstId;
    const int last = secondary_ ? kSecondaryLastId : kActiveLastId;
    int id = std::clamp(nextUniqueId_, first, last);
    for (int tries = 0; tries <= last - first; ++tries) {
        if (!UniqueIdInUse(id))
            return id;
        id = id == last ? first : id + 1;
    }
    return -1;
}

int CRouteManager::NextUniqueId()
{
    const int id = PeekNextUniqueId();
    if (id < 0)
        return -1;
    const int first = secondary_ ? kSecondaryFirstId : kActiveFirstId;
    const int last = secondary_ ? kSecondaryLastId : kActiveLastId;
    nextUniqueId_ = id == last ? first : id + 1;
    return id;
}

std::unique_ptr<CWayPoint> CRouteManager::CreateNewWayPoint(waypoint& record)
{
    const int kind = record.kind;
    const bool markerKind = kind == DISC_WAYPOINT || kind == END_WAYPOINT || kind == END_OF_ROUTE_WAYPOINT ||
                            kind == SEC_END_WAYPOINT || kind == END_OF_ALTN_RTE_WPT;
    // A point at exactly 0/0 is an unset position; the equator and the prime
    // meridian on their own are real places.
    const bool unset = std::fabs(record.latitude) <= 0.0001 && std::fabs(record.longitude) <= 0.0001;
    if (!markerKind && unset)
        return nullptr;

    record.ident[waypoint::kIdentSize - 1] = 0;
    const int id = PeekNextUniqueId();
    if (id < 0)
        return nullptr;

    std::unique_ptr<CWayPoint> object;
    if (!failNextAllocation_)
        object.reset(new (std::nothrow) CWayPoint);
    failNextAllocation_ = false;
    if (!object) {
        log_.Write("CRouteManager::CreateNewWayPoint -> Unable to create waypoint for %s", record.ident);
        return nullptr;
    }
    record.uniqueId = static_cast<std::int16_t>(NextUniqueId());
    object->SetData(record);
    log_.Write("CRouteManager::CreateNewWayPoint ->Created waypoint for %s with Unique Id of %d", record.ident,
               record.uniqueId);
    AdjustForOffset(record.slotId, object.get());
    object->SetMagVar(terrain_.GetMagVar(record.latitude, record.longitude));
    creationHoldOff_ = kCreationHoldOff;
    return object;
}

std::unique_ptr<CWayPoint> CRouteManager::CreateNewWayPointAtSlot(waypoint& record, int slot)
{
    alternatePart_ = false;
    missedApproachPart_ = false;
    classifiedSlot_ = slot;
    if (page_ != nullptr) {
        UpdateSegmentSlots();
        const int d = FindDestinationSlot();
        alternatePart_ = !page_->noAlternateSegment && page_->alternateFirstSlot <= slot &&
                         slot <= page_->alternateLastSlot;
        const bool missedRange =
            !page_->noMissedApproachSegment && page_->missedApproachFirstSlot <= slot &&
            (page_->noAlternateSegment || page_->alternateFirstSlot >= slot);
        missedApproachPart_ = d >= 0 && slot >= d && (slot == d + 1 || missedRange);
    }
    std::unique_ptr<CWayPoint> object = CreateNewWayPoint(record);
    if (!object)
        return nullptr;
    if (alternatePart_)
        object->SetType(object->GetType() == TEMPORAY_WAYPOINT ? TEMP_ALTERNATE_WAYPOINT : ALTERNATE_ROUTE_WAYPOINT);
    else if (missedApproachPart_ && object->GetType() != MAPP_HOLD_WAYPOINT &&
             object->GetType() != MAPP_FIX_WAYPOINT)
        object->SetType(MAPP_WAYPOINT);
    return object;
}

void CRouteManager::ForgetObject(const CWayPoint* object)
{
    if (object == nullptr)
        return;
    if (object == from_)
        from_ = nullptr;
    if (object == to_) {
        to_ = nullptr;
        toDistanceStale_ = true;
    }
}

void CRouteManager::DeleteWayPoint(std::unique_ptr<CWayPoint> object)
{
    if (!object)
        return;
    // Deleting the hold being flown must not leave the steering in it.
    if (object->IsHoldEntered())
        ResetHoldFlags();
    log_.Write("CRouteManager::DeleteWayPoint->Deleting waypoint %s ", object->GetName());
    ForgetObject(object.get());
}

void CRouteManager::ResetHoldFlags()
{
    log_.WriteLine("CRouteManager::ResetHoldFlags->Resetting all hold flags");
    holdFlag2_ = 0;
    holdExitRequested_ = 0;
    holding_ = 0;
}

void CRouteManager::DeleteAllWayPoints()
{
    for (auto& slot : slots_)
        DeleteWayPoint(std::move(slot));
    nextUniqueId_ = secondary_ ? kSecondaryFirstId : kActiveFirstId;
}

void CRouteManager::DeleteLastWayPoint()
{
    const int last = count_ - 1;
    if (!OccupiedSlot(last))
        return;
    DeleteSlotObject(last);
    --count_;
    ClearSlotsAboveCount();
}

void CRouteManager::InheritPreviousSlot(int slot)
{
    char line[120];
    if (slot <= 0) {
        SafeFormat(line, sizeof line, "CRouteManager::InheritPreviousSlot -> Cant inherit from FROM to TO WAYPPOINT Slot %d",
                   slot);
        LogRouteText(line);
        return;
    }
    if (!OccupiedSlot(slot)) {
        SafeFormat(line, sizeof line, "CRouteManager::InheritPreviousSlot -> Null waypoint for Slot %d", slot);
        LogRouteText(line);
        return;
    }
    const CWayPoint* previous = slots_[slot - 1].get();
    if (previous == nullptr) {
        SafeFormat(line, sizeof line, "CRouteManager::InheritPreviousSlot -> Null waypoint for previous to Slot %d",
                   slot);
        LogRouteText(line);
        return;
    }
    CWayPoint* w = slots_[slot].get();
    switch (previous->GetType()) {
    case HOLD_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case TEMP_DECCEL_WAYPOINT:
    case HOLD_FIX_WAYPOINT: previous->InheritStep(w); break;
    case STANDARD_WAYPOINT:
    case XING_WAYPOINT:
    case COMPUTED_WAYPOINT:
        previous->InheritStep(w);
        previous->InheritTgtAlt(w);
        previous->InheritSpeeds(w);
        break;
    default: break;
    }
}

// ---- segments ----

void CRouteManager::UpdateSegmentSlots()
{
    if (page_ == nullptr)
        return;
    int sidFirst = 0, sidLast = 0, enrouteStart = 999;
    int starFirst = 999, starLast = 0, arrivalStart = 999;
    int approachFirst = 999, approachLast = -1;
    int altnFirst = 999, altnLast = -1;
    int mappFirst = 999, mappLast = 0;
    const int n = GetNumberOfWayPoints();
    for (int s = 0; s < n; ++s) {
        const CWayPoint* w = slots_[s].get();
        if (w == nullptr)
            continue;
        switch (w->GetType()) {
        case SID_WAYPOINT:
            sidFirst = std::min(sidFirst, s);
            sidLast = std::max(sidLast, s);
            enrouteStart = std::min(enrouteStart, s);
            break;
        case STAR_WAYPOINT:
            starFirst = std::min(starFirst, s);
            starLast = std::max(starLast, s);
            arrivalStart = std::min(arrivalStart, s);
            break;
        case END_WAYPOINT:
        case END_OF_ROUTE_WAYPOINT:
            if (arrivalStart == 999)
                arrivalStart = s;
            break;
        case END_RWY_WAYPOINT:
        case ILS_INCPT_WAYPOINT:
        case ILS_DECEL_WAYPOINT:
            approachFirst = std::min(approachFirst, s);
            approachLast = std::max(approachLast, s);
            if (arrivalStart == 999)
                arrivalStart = s;
            break;
        case ALTERNATE_WAYPOINT:
        case ALTN_ORIGIN_WAYPOINT:
        case ALTERNATE_ROUTE_WAYPOINT:
        case SEC_RUNWAY_WAYPOINT:
        case END_OF_ALTN_RTE_WPT:
            altnFirst = std::min(altnFirst, s);
            altnLast = std::max(altnLast, s);
            if (arrivalStart == 999)
                arrivalStart = s;
            break;
        case MAPP_WAYPOINT:
        case MAPP_HOLD_WAYPOINT:
        case MAPP_FIX_WAYPOINT:
            mappFirst = std::min(mappFirst, s);
            mappLast = std::max(mappLast, s);
            if (arrivalStart == 999)
                arrivalStart = s;
            break;
        default: break;
        }
    }
    RoutePageInterface& p = *page_;
    p.noSidSegment = sidFirst == 0 && sidLast == 0;
    p.sidFirstSlot = sidFirst;
    p.sidLastSlot = sidLast;
    p.noStarSegment = starFirst == 0 && starLast == 0;
    p.starFirstSlot = starFirst;
    p.starLastSlot = starLast;
    p.noApproachSegment = approachFirst == 999 || approachLast == -1;
    p.approachFirstSlot = approachFirst;
    p.approachLastSlot = approachLast;
    p.noMissedApproachSegment = mappFirst == 999;
    p.missedApproachFirstSlot = mappFirst;
    p.missedApproachLastSlot = mappLast;
    p.noAlternateSegment = altnFirst == 999;
    p.alternateFirstSlot = altnFirst;
    p.alternateLastSlot = altnLast;
    if (arrivalStart < 999 && enrouteStart == 999)
        enrouteStart = 0;
    p.noEnrouteSegment = enrouteStart == 999 || arrivalStart == 999;
    p.enrouteFirstSlot = enrouteStart + 1;
    p.enrouteLastSlot = arrivalStart - 1;
}

// ---- route-change handshake ----

void CRouteManager::SetRouteChange(const char* editor, bool flag)
{
    if (page_ != nullptr && page_->debugFile != nullptr) {
        log_.WriteLine("  ");
        log_.Write("  >>>>>>>>> %s set RouteChange %c <<<<< ", editor ? editor : "", flag ? 'T' : 'F');
        log_.WriteLine("  ");
    }
    routeChange_ = flag;
}

void CRouteManager::SetRouteChangeIn(const char* editor, int frames)
{
    if (page_ != nullptr && page_->debugFile != nullptr) {
        log_.WriteLine("  ");
        log_.Write("  >>>>>>>>> %s set RouteChange in %d Frames<<<<< ", editor ? editor : "", frames);
        log_.WriteLine("  ");
    }
    routeChangeCountdown_ = frames;
}

void CRouteManager::RouteChangeCountdown()
{
    if (routeChangeCountdown_ <= 0)
        return;
    --routeChangeCountdown_;
    if (routeChangeCountdown_ == 0)
        SetRouteChange("RouteChangeCntr TimeOut", true);
}

bool CRouteManager::ConsumeRouteChange()
{
    if (!routeChange_ || !routeUpdateDone_)
        return false;
    routeChange_ = false;
    return true;
}

// ---- texts ----

void CRouteManager::PostMcduText(const char* text)
{
    if (text == nullptr || page_ == nullptr || page_->debugTextBuffer == nullptr)
        return;
    char* buffer = page_->debugTextBuffer;
    std::memset(buffer, 0, 500);
    std::strncpy(buffer, text, 499);
    buffer[500] = 1;
}

void CRouteManager::SetPendingMcduText(const char* text)
{
    if (text == nullptr)
        return;
    SafeStrCopy(pendingText_, text, sizeof pendingText_);
    pendingTextSet_ = true;
}

bool CRouteManager::GetPendingMcduText(char* buffer, int length)
{
    if (buffer == nullptr || length <= 0 || !pendingTextSet_)
        return false;
    SafeStrCopy(buffer, pendingText_, std::min<int>(length, sizeof pendingText_));
    pendingTextSet_ = false;
    return true;
}

void CRouteManager::LogRouteText(const char* text)
{
    if (text != nullptr && page_ != nullptr && page_->debugFile != nullptr)
        log_.WriteLine(text);
}

void CRouteManager::DumpWayPoints()
{
    if (!dumpEnabled_)
        return;
    const char* rule = "<=========================== Waypoint Dump ===========================>";
    log_.WriteLine(rule);
    log_.WriteLine("|");
    log_.WriteLine(" ");
    log_.Write("Number Of Waypoint is % d", count_);
    for (int i = 0; i < kSlots; ++i) {
        if (slots_[i])
            slots_[i]->WriteDebugLine();
        else
            log_.Write("Invalid waypoint for slot % d", i);
    }
    log_.WriteLine(" ");
    log_.WriteLine("|");
    log_.WriteLine(rule);
}
