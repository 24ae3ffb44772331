// One flight plan: the ordered table of up to 250 waypoint objects, the FROM
// and TO waypoints of the active leg, Unique Ids, the route-change handshake
// with the performance manager and the queries every other part uses.
//
// The table owns its waypoints: slots 0 .. count-1 hold objects in plan
// order and every object leaves the table only by being destroyed or handed
// back to a caller; nothing is ever shared between two slots.
#pragma once

#include "fmgs/base/RoutePageInterface.h"
#include "fmgs/base/RoutePerfInterface.h"
#include "fmgs/route/CBkgAbeam.h"
#include "fmgs/route/CBkgRadial.h"
#include "fmgs/route/CWayPoint.h"
#include "fmgs/route/FlightPlanSaveExtras.h"
#include "fmgs/route/HoldSteering.h"
#include "fmgs/route/RouteRecords.h"
#include "fmgs/route/StoredApp.h"
#include "foundation/GeoFunctions.h"
#include "foundation/LogFileClass.h"
#include "foundation/QN_ErrorReport.h"
#include "foundation/QN_Remember.h"
#include "navdb/CAirportManager.h"
#include "navdb/Terrain.h"
#include "navdb/WayPointManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CPerformanceManager;

// The two records a plan's route manager works on.
struct RouteInterfaces {
    RoutePageInterface* page;
    RoutePerfInterface* perf;
};

// A runway end kept for the origin (side 0) or the destination (side 1).
struct RouteRunwayRecord {
    double longitude;
    double latitude;
    double third;
    char runway[5];
};

// One leg as the leg update measures it.
struct LegRecord {
    double runningDistance;
    waypoint current;
    waypoint start;
    double length;  // m
    double course;  // rad
    bool firstLeg;
};

class CRouteManager : public QN_ErrorReport {
public:
    static constexpr int kSlots = 250;
    // An insertion needs slot 249 to stay free (the table keeps one in reserve).
    static constexpr int kMaxWayPoints = 249;
    // Unique Ids of the active plan run 1..256, those of the secondary plan 257..32767.
    static constexpr int kActiveFirstId = 1;
    static constexpr int kActiveLastId = 256;
    static constexpr int kSecondaryFirstId = 257;
    static constexpr int kSecondaryLastId = 32767;
    static constexpr int kCreationHoldOff = 100;

    CRouteManager();
    ~CRouteManager();
    CRouteManager(const CRouteManager&) = delete;
    CRouteManager& operator=(const CRouteManager&) = delete;

    static void RegisterRevisions();

    // ---- set-up ----
    void Reset();
    void SetAsSecondary();
    bool InitialiseRouteManagement(const RouteInterfaces& interfaces);
    void SetPerformanceManagerPtr(CPerformanceManager* manager);
    bool ReadFixDataBase(const char* fileName);
    bool ReadNavDataBase(const char* folder);
    const char* GetNavDataBaseIdent() const { return navDataBaseIdent_; }
    void RequestDataBaseSwap() { swapRequest_ = true; }
    bool ConsumeDataBaseSwapRequest();
    void SetKeepSequencedSteps() { keepSequencedSteps_ = true; }
    bool KeepSequencedSteps() const { return keepSequencedSteps_; }
    // The performance manager's ClearStep(line, altitude, failed), for a sequenced step not flown.
    void SetStepClearHook(std::function<void(int, double, bool)> hook) { stepClearHook_ = std::move(hook); }
    void SetRunwayRecord(int side, const char* runway, double latitude, double longitude, double third);
    bool GetRunwayRecord(int side, double* latitude, double* longitude, double* third) const;
    void ApplyDestinationRunwayRecord();
    WayPointManager& GetWayPointManager() { return wayPoints_; }
    CAirportManager& GetAirportManager() { return airports_; }

    // ---- slot table ----
    void ClearSlots();
    bool PutWayPoint(int slot, std::unique_ptr<CWayPoint> object);
    bool ReplaceWayPoint(int slot, std::unique_ptr<CWayPoint> object);
    bool OpenSlot(int slot);
    void ShiftSlotsDown(int first, int n);
    void CloseSlot(int slot);
    void DeleteSlotObject(int slot);
    void IncrementWayPointCount();
    void DecrementWayPointCount();
    void ClearSlotsAboveCount();
    int GetNumberOfWayPoints() const;
    bool HasFreeSlot() const { return slots_[kSlots - 1] == nullptr; }
    bool CanInsertAt(int slot) const;
    void CheckWaypointIndex();
    void ClearFromWaypoint() { from_ = nullptr; }
    void ClearToWaypoint() { to_ = nullptr; }
    void RefreshToFrom();
    void UpDateToFrom();

    // ---- creation and deletion ----
    std::unique_ptr<CWayPoint> CreateNewWayPoint(waypoint& record);
    std::unique_ptr<CWayPoint> CreateNewWayPointAtSlot(waypoint& record, int slot);
    void DeleteWayPoint(std::unique_ptr<CWayPoint> object);
    void DeleteAllWayPoints();
    void DeleteLastWayPoint();
    void InheritPreviousSlot(int slot);
    int PeekNextUniqueId() const;
    void FailNextAllocation() { failNextAllocation_ = true; }

    // ---- queries by slot ----
    CWayPoint* GetWayPoint(int slot);
    bool GetWayPointData(int slot, waypoint& record);
    int GetUniqueIdAtSlot(int slot) const;
    bool IsFromWayPoint(int uniqueId) const;
    const char* GetNameAtSlot(int slot);
    const char* GetTypeTextAtSlot(int slot);
    const char* GetFromName();
    const char* GetToName();
    const char* GetFromTypeText();
    const char* GetToTypeText();
    CWayPoint* GetToWaypoint() const { return to_; }
    CWayPoint* GetFromWaypoint() const { return from_; }
    void GetToWayPointData(waypoint& record) const;
    void GetFromWayPointData(waypoint& record) const;
    CWayPoint* GetScratchWayPoint() { return &presentPosition_; }

    // ---- queries by Unique Id ----
    CWayPoint* AcquireWayPoint(int uniqueId);
    bool AcquireWayPoint(CWayPoint& out, int uniqueId);
    bool AcquireWayPoint(waypoint& out, int uniqueId);
    int GetSlotOfUniqueId(int uniqueId) const;
    int FindSlotOfUniqueId(int uniqueId) const;
    double GetEstAltById(int uniqueId) const;
    double GetWindDirById(int uniqueId) const;
    double GetWindSpeedById(int uniqueId) const;
    int FindUniqueIdByDatabaseIndex(int databaseRef) const;

    // ---- queries by kind and name ----
    CWayPoint* FindWayPointOfType(int kind) const;
    int FindUniqueIdOfKind(int kind) const;
    CWayPoint* GetDestinationWaypoint() const;
    CWayPoint* GetIlsInterceptWaypoint() const;
    int GetDestinationWaypointPlace();
    int FindDestinationSlot() const;
    int FindLastDestinationSlot() const;
    int FindEndOfRouteSlot() const;
    int FindTopOfClimbSlot() const;
    int FindTopOfDescentSlot() const;
    int FindFirstStarSlot() const;
    int FindLastStarSlot() const;
    bool GetTopOfDescentData(waypoint& record) const;
    bool HasDiscontinuity() const;
    int CountStandardWayPoints() const;
    void CheckTemporaryPresent();
    bool IsTemporaryPlan() const { return temporaryPlan_; }
    bool IsToTopOfDescent() const;
    static bool IsProfilePseudoWaypoint(const CWayPoint* object);
    int FindSlotByName(const char* name) const;
    int FindUniqueIdByName(const char* name) const;
    bool IsCruiseWayPoint(const char* name) const;
    const char* GetCmsStartName();
    const char* GetCmsEndName();
    void ClearCms();
    bool GetFixByIndex(int index, NavAidRecord* record);

    // ---- constraint edits ----
    void ClearConstraint(int slot);
    void ClearAltConstraint(int slot);
    void ClearSpdConstraint(int slot);
    void SetTgtAltConstraint(int slot, double altitude, bool above, bool below);
    void UpdateTgtAlt(int slot, double altitude);
    void UpdateTgtSpd(int slot, double speed);

    // ---- route-change handshake ----
    void SetRouteChange(const char* editor, bool flag);
    void SetRouteChangeIn(const char* editor, int frames);
    void RouteChangeCountdown();
    bool ConsumeRouteChange();
    bool IsRouteChangeSet() const { return routeChange_; }
    bool RouteUpdateDone() const { return routeUpdateDone_; }
    void SetRouteUpdateDone(bool done) { routeUpdateDone_ = done; }
    int GetRouteUpdateCount() const { return routeUpdateCount_; }

    // ---- active leg and distances ----
    bool HasToLeg() const;
    double GetActiveLegCourse();
    void GetActiveLegPosition(GeoPosition& out) const { out = toPosition_; }
    double GetBearingErrorToTo(double heading);
    bool GetToPosition(double* latitude, double* longitude) const;
    double DistanceFromPresentPosition(const GeoPosition& position) const;
    double BearingFromPresentPosition(const GeoPosition& position) const;
    double GetDistanceToGo() const { return distanceToGo_; }
    double GetDistanceToDestination();
    double DistanceBetweenTurns(const CWayPoint* a, const CWayPoint* b) const;
    double GetAlongRouteDistanceTo(const CWayPoint* object) const;
    void SetPlanCentreSlot(int slot, int side);
    int GetPlanCentreUniqueId(int side);

    // ---- insertion ----
    // Each inserter refuses (-1) when the plan is full or the slot lies
    // outside 0..count; nothing is then created or lost.
    int InsertWayPoint(waypoint& record, int slot);
    int InsertWayPoint(int slot, int databaseIndex);
    int InsertWayPoint(int slot, int databaseIndex, waypoint_type kind);
    int InsertDiscontinuity(int slot, bool returnId = false);
    int UpdateEndWayPoint(const ProcedureLegEntry& entry);
    int InsertStarWayPoint(const ProcedureLegEntry& entry);
    int GetLastInsertedUniqueId() const { return lastInsertedId_; }

    // ---- origin and destination ----
    void SetOriginData(const waypoint& record) { origin_.SetData(record); }
    void SetDestinationData(const waypoint& record) { destination_.SetData(record); }
    void GetOriginData(waypoint& record) const { origin_.GetData(record); }
    void GetDestinationData(waypoint& record) const { destination_.GetData(record); }
    bool HasDestinationData() const { return destination_.IsValid(); }
    const char* GetOriginName();
    const char* GetDestinationName();
    int GetOriginDataBaseRef() const { return origin_.IsValid() ? origin_.GetDatabaseRef() : -1; }
    int GetDestinationDataBaseRef() const { return destination_.IsValid() ? destination_.GetDatabaseRef() : -1; }
    bool IsOriginEntered() const { return originEntered_; }
    void SetOriginEntered() { originEntered_ = true; }
    void ClearOriginEntered() { originEntered_ = false; }
    void SetStartWayPoint(waypoint record);
    void UpdateStartWayPoint(waypoint record);
    void UpdateEndWayPoint(waypoint record);
    void SetDestinationRecord(waypoint record);
    void SetDestinationEta(int eta) { destination_.SetEta(eta); }
    bool AddOriginWayPoint(const char* ident);
    bool AddDestinationWayPoint(const char* ident, int slot = 1);
    double GetDestinationElevation() const { return destinationElevation_; }

    // ---- leg update ----
    void UpdateWayPoint(int slot);
    void UpdateAllWayPoints();
    int GetPredictionStartTime();
    double ComputeLegGeometry(LegRecord& leg) const;
    static void CarryCumulativeDistance(CWayPoint& w, const CWayPoint& previous, double length);
    void ComputeTurnCurve(CWayPoint* current, CWayPoint* previous, bool allowed);
    static void ClearTurnCurveAt(CWayPoint& current, CWayPoint& previous);
    static bool ComputeTurnAngle(bool* rightTurn, double* angle, double outbound, double inbound);
    static double ComputeTurnRadius(double angle, double speed);
    double TurnSpeedFromSensors(double fallback) const;
    void CheckPredictionDefaults(int slot, CWayPoint& w);
    double GetAlongRouteDistanceToSlot(int slot, int flag) const;
    double GetDistanceToSlot(int slot) const;
    double GetDistanceToTopOfDescent() const;
    bool ComputeAbeamPoint(const GeoPosition& a, const GeoPosition& b, int slot);
    // The true airspeed (m/s) of a Mach number (0.2 to below 1) or of a
    // calibrated airspeed (1 and above, m/s) at the altitude (m); 0 otherwise.
    double ConvertSpeedForAltitude(double speed, double altitude) const;
    double GetLatchedRouteLength() const { return latchedRouteLength_; }
    void SetDistanceToGo(double d) { distanceToGo_ = d; }

    // ---- segments ----
    void UpdateSegmentSlots();

    // ==== Background crossing tasks and along-route geometry ====
    // FIX INFO searches: eight tasks, each given one step in a 17-call cycle.
    static constexpr int kBackgroundCycleLength = 17;
    static void RegisterBackgroundRevisions();
    void StartBackgroundTasks();
    void DoBackgroundTasks();
    int GetBackgroundCycle() const { return backgroundCycle_; }
    const CBkgAbeam& GetAbeamTask(int fix) const { return abeamTasks_[fix == 1 ? 1 : 0]; }
    const CBkgRadial& GetRadialTask(int n) const { return radialTasks_[n >= 0 && n < 6 ? n : 0]; }

    // Along-route geometry. Distances in metres, courses and offsets as the
    // waypoints hold them; an offset is positive to the left of the course.
    int FindWaypoint(double distanceFromEnd);
    int FindWaypointFromStart(double distanceFromStart);
    // The position functions write the computed position (0/0 on failure).
    bool ComputeGeogPosition(int slot, double distanceBack);
    bool ComputeGeogPositionFwd(int slot, double distance);
    bool ComputeGeogPosition(int slot, double distance, double course);
    // The point `distance` on from `start` along the leg it begins, on the great
    // circle to the leg's end (the next waypoint unless `end` is given): the
    // stored leg course is the one on arrival there and leads off a long leg.
    // `withinLeg` stops a point asked beyond the leg's end there.
    bool PositionAlongLeg(const CWayPoint& start, double distance, GeoPosition& out,
                          const CWayPoint* end = nullptr, bool withinLeg = false) const;
    // Back from the waypoint along its own course (the deceleration search's form).
    bool ComputeGeogPositionOld(int slot, double distance);
    // The waypoint in the slot moved by a lateral offset.
    bool ComputeGeogPositionOffset(int slot, double offset);
    void GetComputedPosition(GeoPosition& out) const { out = geogPosition_; }
    // Latitude/longitude crossing points.
    // The number of points inserted.
    int InsertXingPoints(double firstValue, double step, int count, bool isLatitude, bool deleteOld);
    int ComputeXingPoint(double value, bool isLatitude);
    bool LegCrossesValue(int slot, double value, bool isLatitude);
    int FindLatitudeCrossingLeg(double latitude);
    int FindLongitudeCrossingLeg(double longitude);
    // Lateral offsets.
    void ApplyOffsets(double offset);
    bool ComputeOffset(CWayPoint* waypoint, double offset);
    void AdjustForOffset(CWayPoint* waypoint);
    void AdjustForOffset(int slot, CWayPoint* waypoint);
    void ClearOffsetsFromHold();
    // Turn-controlled legs: A is the turn-controlled waypoint, B the one before it.
    bool ComputeControlledTurn(bool turnLeft, CWayPoint* a, CWayPoint* b);
    void ResetTurnCurve(CWayPoint* waypoint);
    void UpdateSteeringFlag(CWayPoint* a, CWayPoint* b);

private:
    void DeleteXingWayPoints();
    bool OffsetFrom(const GeoPosition& at, double course, double offset);
    // The computed position: cleared by every position function and the
    // place/bearing/distance builders, written by them on success.
    GeoPosition geogPosition_{0.0, 0.0};
    CBkgAbeam abeamTasks_[CBkgTask::kFixes];
    CBkgRadial radialTasks_[CBkgTask::kFixes * CBkgTask::kRadials];
    int backgroundCycle_ = 0;

public:
    // ==== end of background crossing tasks and along-route geometry ====

    // ---- texts ----
    void PostMcduText(const char* text);
    void SetPendingMcduText(const char* text);
    bool GetPendingMcduText(char* buffer, int length);
    void LogRouteText(const char* text);
    void DumpWayPoints();

    int GetCreationHoldOff() const { return creationHoldOff_; }

    // Hold flags of the flown hold.
    void ResetHoldFlags();
    // Hold entry states: direct, teardrop and parallel.
    static constexpr int kHoldDownLeg = 0;
    static constexpr int kHoldTearDrop = 6;
    static constexpr int kHoldParallel = 7;
    // The entry from the heading against the inbound course (degrees).
    static int HoldEntryForHeading(double heading, double inboundCourse, bool leftTurn);
    static bool AnglesWithin(double a, double b, double tolerance);
    bool IsInHold() const { return holding_ != 0; }

    // ---- flight-plan editing and the temporary plan ----
    // Inserters refuse (-1, false or null) when the plan is full or the slot
    // lies outside 0..count; nothing is created or lost then.
    int InsertEndOfRoute(int slot);
    void ClearFlightPlan();
    int AddWayPoint(int slot, int databaseIndex);
    int InsertAirportWayPoint(int slot, const NamedPositionRecord& position);
    int InsertComputedWayPoint(int slot, const NamedPositionRecord& position);
    int InsertIlsWayPoint(const NamedPositionRecord& position, bool nearRunway);
    bool InsertPdWaypint(NavAidRecord place, int slot, const char* ident, double magneticBearing, double distance,
                         bool temporary);
    bool InsertPdWaypint(const PdWaypointEntry& entry);
    bool InsertPdWaypint(int slot, const char* ident, int databaseIndex, double magneticBearing, double distance,
                         bool temporary);
    bool InsertPdWaypint(int slot, const char* ident, const PlaceDistanceRecord& placeDistance, bool temporary);
    int CopyWayPoint(const CWayPoint* source, int slot);
    int InsertThisWayPoint(waypoint record, int slot);
    int InsertFromWayPoint();
    void InsertDiscontinuityAfterSid();
    void CutBetween(int end, int start);
    void DeleteWayPoint(int slot);
    void DeleteThisWayPoint(int uniqueId);
    void DeleteWayPointsOfType(int kind);
    void DeleteAllOfKind(int kind);
    void DeletePseudoWayPoints();
    int GetWayPointCount() const { return GetNumberOfWayPoints(); }
    int GetDataBaseRefAtSlot(int slot) const;
    void SetCruiseAltitude(double altitude);
    void SetOverflyById(int uniqueId);
    void LogWaypointIndex();
    bool GetComputedPosition(double* latitude, double* longitude) const;
    // Alternate-route waypoints a flight-plan file adds.
    int InsertAltRouteWayPoint(int slot, const NamedPositionRecord& position);
    int InsertAltRouteWayPoint(int slot, int databaseIndex);
    int FindAlternateSlot() const;
    // Temporary plan.
    void InsertTemporaryWaypoints(int fromKind, int toKind);
    void MakeTemporaryPermanent();
    void InsertTemporarySid();
    void InsertTemporaryStar();
    void EraseTemporaryPlan();
    void EraseTemporarySid();
    void EraseTemporaryStar();
    void RemoveDoubleDiscontinuities();
    void DeleteDiscontinuitiesFrom(int slot);
    void SetProcedureName(bool isSid, const char* name);
    void SetCourseViaText(bool isV2, double trueCourse);
    void SetTypeById(int uniqueId, int kind);
    void ClearTurnCurveById(int uniqueId);
    char* GetRoutePageViaText();
    int FindFirstSlotOfType(int kind) const;
    int FindLastSlotOfType(int kind) const;
    bool IsDesDecelAtSlot(int slot) const;
    bool HasRtaAtSlot(int slot) const;
    void SetToTargetAltitude();
    void GetLastTempStar(TempStarItem* items, int capacity) const;
    // ---- sequencing: the per-frame cycle ----
    // One call per route frame: one leg recomputed, the TO waypoint watched
    // and sequenced; a plan of n waypoints is refreshed every n + 8 calls.
    bool DoRouteManagement();
    bool AtNextWaypoint();
    void ConsumeWaypoint();
    void SetSequenceInhibit(int frames) { sequenceCountdown_ = frames; }
    void AcceptOriginDestination();
    void CheckSequencePerfUpdate(double distanceToGo);
    void ArmSequencePerfUpdate();
    void ResetSequencePerfUpdate();
    bool IsSequencePerfUpdateDue() const;
    bool IsEndRunwaySequenced() const;
    bool IsLocSequenced() const;
    void DeleteAltCtlWaypoint();
    void DeleteTurnCtlWaypoint();
    void ConvertMissedApproachWaypoints();
    void UpdateStoredApproach();
    void DeleteStoredApproachWaypoints();
    void InitialisePresentPositionWaypoint();
    void UpdatePresentPositionWaypoint();
    void SelectHeadingSource();
    int GetLegUpdateIndex() const { return legUpdateIndex_; }
    bool IsExitingHold() const { return exitingHold_ != 0; }
    StoredApp& GetStoredApproach() { return storedApproach_; }
    // ---- end of sequencing ----

private:
    bool ValidSlot(int slot) const { return slot >= 0 && slot < kSlots; }
    bool OccupiedSlot(int slot) const;
    CWayPoint* PlaceNewWayPoint(waypoint& record, int slot, bool bySegment);
    int NextUniqueId();
    bool UniqueIdInUse(int id) const;
    void ForgetObject(const CWayPoint* object);
    void RefreshDistanceToGo();
    const char* SlotText(int slot, bool name);
    const FmsInputRecord* Inputs() const { return page_ ? &page_->fmsInputs : nullptr; }

    char navDataBaseIdent_[50] = {};
    CPerformanceManager* performance_ = nullptr;
    bool keepSequencedSteps_ = false;
    std::function<void(int, double, bool)> stepClearHook_;
    bool secondary_ = false;
    RoutePageInterface* page_ = nullptr;
    RoutePerfInterface* perf_ = nullptr;

    CWayPoint presentPosition_;
    CAirportManager airports_;
    WayPointManager wayPoints_;
    Terrain terrain_;
    CWayPoint origin_;
    CWayPoint destination_;
    LogFileClass log_;

    std::array<std::unique_ptr<CWayPoint>, kSlots> slots_;
    int count_ = 0;

    CWayPoint* from_ = nullptr;
    CWayPoint* to_ = nullptr;
    int fromSlot_ = 0;
    int toSlot_ = 1;
    GeoPosition toPosition_{0.0, 99.0};
    double bearingToTo_ = 0.0;

    int nextUniqueId_ = kActiveFirstId;

    bool routeChange_ = false;
    int routeChangeCountdown_ = 0;
    int routeUpdateCount_ = 0;
    bool routeUpdateDone_ = false;

    char pendingText_[23] = {};
    bool pendingTextSet_ = false;
    char cmsEndName_[waypoint::kIdentSize] = {};
    char textBuffer_[25] = {};

    std::int16_t planCentreSlot_[2] = {};
    bool temporaryPlan_ = false;
    bool swapRequest_ = false;
    int lastMissingUniqueId_ = -1;
    bool dumpEnabled_ = true;
    RouteRunwayRecord runways_[2] = {};

    double distanceToGo_ = 0.0;
    bool toDistanceStale_ = false;  // the TO waypoint the distance was measured to was deleted
    double distanceToDestination_ = 0.0;
    double latchedRouteLength_ = 0.0;
    int creationHoldOff_ = 0;
    std::uint8_t holding_ = 0;
    std::uint8_t holdFlag2_ = 0;
    std::uint8_t holdExitRequested_ = 0;
    bool failNextAllocation_ = false;

    int lastInsertedId_ = -1;
    double runningDistance_ = 0.0;
    waypoint currentRecord_{};
    waypoint previousRecord_{};
    waypoint lastGoodRecord_{};
    bool takeOffTimeLatch_ = false;
    bool originEntered_ = false;
    double destinationElevation_ = 0.0;
    char nameBuffer_[250] = {};
    CAtmosphere atmosphere_;

    // Slot classification of the last CreateNewWayPointAtSlot.
    int classifiedSlot_ = -1;
    bool alternatePart_ = false;
    bool missedApproachPart_ = false;

    // Flight-plan editing.
    CWayPoint* PutNewWayPoint(std::unique_ptr<CWayPoint> object, int slot);
    int InsertAltRouteRecord(int slot, waypoint& record);
    bool InsertPdRecord(waypoint& record, int slot);
    // Sequencing state.
    void ResetSequencing();
    void TakeOriginChange();
    void TakeDestinationChange();
    void RecordSequencing(CWayPoint& p);
    int legUpdateIndex_ = 0;
    int sequenceCountdown_ = -10;
    double previousDistanceToGo_ = 0.0;
    double closureRate_ = 0.0;
    double goingAwayTimer_ = 0.0;
    std::uint8_t exitingHold_ = 0;
    QN_Remember originDetector_;
    QN_Remember destinationDetector_;
    StoredApp storedApproach_;
    // ---- alternate route and new destination (RouteManagerAlternate.cpp, RouteManagerNewDest.cpp) ----
public:
    // The alternate route stands after the END_OF_ROUTE_WAYPOINT: its origin
    // (a copy of the destination), its route, the alternate airport, an end marker.
    void DeleteAlternateRoute();
    void InsertAlternateOrigin();
    int AddAlnernateWayPoint();
    void AddAltnEndOf(int slot);
    // Measured once per leg pass in place of the ordinary leg update.
    void UpdateAlternateLeg(int slot);
    double GetAlternateDistance() const { return alternateDistanceNm_; }
    double GetAlternateDistanceMetres() const { return alternateDistance_; }
    double GetAlternateDistanceKm() const { return alternateDistanceKm_; }
    // The performance library computes the alternate fuel and time into the
    // plan's page record for a distance (m); it registers itself here.
    using AlternateFuelFunction = void (*)(void* owner, double distance);
    void SetAlternateFuelFunction(AlternateFuelFunction function, void* owner);
    // It also recomputes the time to leave a flown hold when the hold fix is
    // reached on the inbound leg; it registers itself here.
    using HoldExitTimeFunction = void (*)(void* owner);
    void SetHoldExitTimeFunction(HoldExitTimeFunction function, void* owner);
    // Enabling copies the alternate route into the plan after a slot as a
    // temporary plan; accepting keeps it and drops the rest of the old plan.
    void EnableAlternate(int afterSlot);
    int AlnernateTempAltn(bool isAlternate, int uniqueId, int slot);
    void AcceptTemporaryAlternate();
    void MakeAlternateDestination();
    int GetEnabledAfterSlot() const { return enabledAfterSlot_; }
    int GetTempDestSlot() const { return tempDestSlot_; }
    int GetTempDestUniqueId() const { return tempDestId_; }
    // NEW DEST: the revision the lateral-revision page recorded in the page record.
    void InsertNewDestination(int value);
    void EraseNewDestination();
    void SetDestinationFromRecord(const char* ident, int index, double elevation);
    void SetDestinationFromNewDest();
    void UpdateDestinationFromNewDest(int slot);
    void CopyAlternateRouteAfter(int slot);
    void MoveAlternateRouteTo(int slot);

private:
    int PutPlainRecord(waypoint& record, int slot);
    double alternateRunningSum_ = 0.0;
    double alternateDistance_ = 0.0;    // m
    double alternateDistanceKm_ = 0.0;
    double alternateDistanceNm_ = 0.0;
    int enabledAfterSlot_ = -1;
    int tempDestSlot_ = -1;
    int tempDestId_ = -1;
    AlternateFuelFunction alternateFuel_ = nullptr;
    void* alternateFuelOwner_ = nullptr;
    HoldExitTimeFunction holdExitTime_ = nullptr;
    void* holdExitTimeOwner_ = nullptr;
    // ---- holds: insertion and the flown hold (RouteManagerHold.cpp) ----
public:
    static constexpr double kHoldSpeed = 120.894723845584;   // m/s, 235 kt
    static constexpr double kLongLegAltitude = 4267.200000017069;  // m, 14,000 ft
    static double HoldLegTimeFor(double altitude) { return altitude > kLongLegAltitude ? 90.0 : 60.0; }
    int InsertHoldWayPoint(int uniqueId);
    int InsertHoldWayPoint(int uniqueId, bool left, double course, const char* name);
    int InsertHoldWayPoint(int uniqueId, bool left, const char* name);
    int InsertHoldWayPoint(int slot, int uniqueId, const waypoint& record);
    bool FindDeccelPoint(double predictedSpeed, double holdSpeed, int uniqueId);
    void MakeTemporaryHoldPermanent();
    void EraseTemporaryHold();
    bool InitialiseHoldPatern(CWayPoint* object);
    // False when the hold could not be set up for the waypoint.
    bool EnterHold(CWayPoint* object);
    void UpdateHoldPatern();
    bool UpdateHoldPatern(CWayPoint* object);
    double GetHoldCourse(double dt);
    void SetHoldExit(bool flag);
    void ResumeHold();
    bool IsHoldExitRequested() const;
    void ClearHoldState();
    void GetHoldData(fmgs::HoldRecord& out) const;
    const char* GetHoldStateText(char* buffer, int size) const;
    int GetHoldState() const;
    int GetHoldNumber() const;
    void GetHoldEntryPoints(HoldEntryPoints& out) const { out = holdSteer_.entryPoints; }
    bool IsOnFlightPlanLeg() const { return holdSteer_.onFlightPlanLeg; }
    void GetHoldLegPoints(double* latitude, double* longitude) const;
    double GetToHoldLegTime() const;
    bool CheckHoldLeg(const GeoPosition& target, double dt);
    void CheckHoldExit(double dt);
    void TurnCommandToward(double target, double rate = 0.25);
    // Test access to the frame-by-frame steering scratch values.
    const HoldSteering& GetHoldSteering() const { return holdSteer_; }

private:
    fmgs::HoldRecord* HoldRec() { return page_ ? &page_->hold : nullptr; }
    void PublishHoldFlags();
    double HoldTrueAirspeed() const;
    void ComputeHoldWind();
    bool TurnsLeft() const;
    double HoldHeading() const;
    double HoldTrack() const;
    void MakeEntryPoints(bool tearDrop);
    int NextHoldState(int state, bool entry, double dt);
    CWayPoint* HoldInsertSource(int uniqueId);
    void FinishHoldInsert(CWayPoint* source, int holdId);
    // Course flown into a waypoint (on arrival, degrees): its own stored course is the next leg's.
    double CourseIntoWayPoint(const CWayPoint& w) const;

    HoldSteering holdSteer_{};

    // ---- pseudo waypoints, speed limits and steps (RouteManagerPseudo.cpp) ----
public:
    // Inserters called by the performance manager clear the route-change mark.
    int InsertPesudoWaypint(const char* label, int kind, const PseudoWayPointEntry& entry);
    void InsertTopOfClimb(const PseudoWayPointEntry& entry);
    void DeleteTopOfClimb();
    int InsertTopOfDescent(const PseudoWayPointEntry& entry);
    void DeleteTopOfDescent();
    void InsertClbSpdLim();
    void InsertDescentSpdLim();
    void DeleteClimbAccelWayPoint();
    void DeleteDescentDecelWayPoint();
    void DeletePassedSpeedLimitWayPoints();
    int GetClimbSpeedLimitId() const { return climbSpeedLimitId_; }
    int GetDescentSpeedLimitId() const { return descentSpeedLimitId_; }
    void UpdateIlsDecel();
    void DeleteIlsDecelWayPoint();
    int InsertILSDecelWaypint(const PseudoWayPointEntry& entry, int slot);
    bool InsertV2Waypoint(const ProcedureLegEntry& entry, double distance);
    bool InsertGeograqphicStep(int stepNumber, bool isClimb, int slot, double distance, double stepAltitude);
    bool InsertOptimum(double distanceFromEnd, double altitude);
    void CheckSequencedStep(CWayPoint* w);
    bool HasStepDescent() const;
    void ListStepWayPoints();
    // Distance from the upper end of a leg to where its profile crosses limitAlt.
    static double SpeedLimitCrossingDistance(double upperAlt, double lowerAlt, double legLength, double limitAlt);

private:
    double ProfileLegWindow(const CWayPoint& start, double legLength, int endSlot, double d) const;
    int climbSpeedLimitId_ = -1;
    int descentSpeedLimitId_ = -1;

    // ---- equi-time point (RouteManagerEtp.cpp) ----
public:
    void SetReferenceWaypoint(const char* ident, int reference);
    bool ComputeEpt();
    void UpdateEtp();
    void RemoveEtp();
    void EstimateEtpDistance();
    void ClearEtpReferences();
    void MarkEtpReferencePassed(int uniqueId);
    int GetReferenceTime(int reference);
    void StoreReferenceSlot(int reference, int slot);
    void FindReferenceSlot(int reference);
    void UpdateReferenceUniqueId(int reference);
    void SetReferenceSlot(int reference, int slot);
    void ComputeEtpRefBearing(int reference, bool fromEtp);
    void ComputeEtpRefDistance(int reference, bool fromEtp);
    void ComputeEtpRefTime(int reference, bool fromEtp);
    void ComputeEtpBearing();
    void ComputeDistanceToEtp();
    void ComputeTimeToEtp();
    // True when new predictions have moved the halfway time away from the ETP placed.
    bool EtpOffItsTime();

private:
    int EtpStartTime();
    int etpTimesUsed_[2] = {0, 0};  // the reference times the ETP was placed with

    // ---- flight-plan save file (RouteManagerSave.cpp) ----
public:
    static constexpr int kPlanNameMax = 12;
    // Plan names that may become part of a file name: 1..12 of A-Z, 0-9, '_', '-'.
    static bool IsValidPlanName(const char* name);
    void SaveFlightPlan(SettingsFileClass* file);
    // Refuses a section whose counted waypoint lines are missing or do not
    // read, before anything of the plan is changed.
    bool RestoreFlightPlan(SettingsFileClass* file, const char* section);
    // Whether every waypoint line the section counts is there and reads (a
    // section of a finished flight counts its waypoints and has no line). Each
    // fault is logged; the first goes to why.
    bool CheckSavedWayPoints(const char* fileName, const char* section, char* why, int whySize);
    // A waypoint read from its saved line; -1 (nothing inserted) for a line
    // that does not read.
    int InsertRestoredWayPoint(int slot, const char* savedLine);
    void RestoreAlternateAirport();
    FlightPlanSaveExtras& GetSaveExtras() { return saveExtras_; }

private:
    FlightPlanSaveExtras saveExtras_{};
};
