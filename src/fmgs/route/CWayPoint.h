// One point of a flight plan: its 336-byte waypoint record (what callers
// build and copy) plus the predictions, constraint details, step, control-leg
// and RTA data the route and performance code keep with it.
#pragma once

#include "foundation/CAtmosphere.h"
#include "foundation/LogFileClass.h"
#include "foundation/QN_ErrorReport.h"
#include "fmgs/route/HoldPatern.h"
#include "shm/WaypointRecord.h"

#include <cstdint>

class SettingsFileClass;

// A control leg given by the procedure reader: altitude (9) or course (17).
struct ControlLegEntry {
    std::int32_t kind;
    std::int32_t value;
    double first;
    double second;
};

class CWayPoint : public QN_ErrorReport {
public:
    static constexpr double kNoCurve = -99.999;
    static constexpr double kResetCstrAlt = 10000000.0;
    static constexpr double kClearedCstrAlt = 100000.0;

    CWayPoint();
    ~CWayPoint();

    static void RegisterRevisions();

    // Record and validity.
    void SetData(const waypoint& record);
    bool GetData(waypoint& record) const;
    const waypoint& Record() const { return record_; }
    void SetValid() { valid_ = 1; }
    void ClearValid() { valid_ = 0; }
    bool IsValid() const { return valid_ != 0; }
    void Copy(const CWayPoint* source);
    void Reset();

    // Identity.
    int GetUniqueId() const { return record_.uniqueId; }
    void SetUniqueId(int id) { record_.uniqueId = static_cast<std::int16_t>(id); }
    int GetSlotId() const { return record_.slotId; }
    void SetSlotId(int slot) { record_.slotId = static_cast<std::int16_t>(slot); }
    bool IsOverfly() const { return record_.overfly != 0; }
    void SetOverfly() { record_.overfly = 1; }
    int GetDatabaseRef() const { return record_.databaseRef; }
    const char* GetName();
    void SetName(const char* ident);
    void SetAirway(const char* airway);
    waypoint_type GetType() const { return record_.kind; }
    void SetType(waypoint_type kind) { record_.kind = kind; }
    waypoint_pof GetPhase() const { return record_.phase; }
    void SetPhase(waypoint_pof phase);

    // Constraint.
    wpt_alt_constraint GetCstrType() const { return record_.constraint; }
    void SetCstrType(int kind);
    wpt_alt_constraint GetPrevCstrType() const { return previousCstr_; }
    void RestoreCstrType() { SetCstrType(previousCstr_); }
    double GetCstrAlt() const { return cstrAltitude_; }
    double GetCstrMissedBy() const { return cstrMissedBy_; }
    void SetCstrMissedBy(double m) { cstrMissedBy_ = m; }
    bool IsAltCstr() const;
    bool IsSpdCstr() const;
    void ClearConstraint();
    void ClearSpdConstraint();
    void ClearAltPart();

    // Position.
    double GetLatitude() const { return record_.latitude; }
    double GetLongitude() const { return record_.longitude; }
    double GetLatitudeOf(bool base) const { return base ? record_.baseLatitude : record_.latitude; }
    double GetLongitudeOf(bool base) const { return base ? record_.baseLongitude : record_.longitude; }
    void SetLatitude(double latitude);
    void SetLongitude(double longitude);
    void SetOffsetPosition(const WaypointLonLat& position);
    void SetBasePosition(const WaypointLonLat& position);
    void ClearOffset();
    bool IsOffset() const { return record_.offsetMark != 0; }

    // Altitudes.
    double GetTgtAlt() const { return record_.targetAltitude; }
    int GetTgtAltFeet();
    void SetTgtAlt(double altitude);
    void SetTgtAlt(double altitude, waypoint_pof phase);
    void SetTgtAlt(double altitude, wpt_alt_constraint kind);
    void SetConstrainedAlt(double predicted);
    double GetLevelAlt() const { return record_.levelAltitude; }
    void SetLevelAlt(double altitude);
    double GetEstAlt() const { return estAltitude_; }
    void SetEstAlt(double altitude);
    void SetAccelDecelEstAlt(double altitude);

    // Speeds.
    double GetTgtSpeed() const { return record_.targetSpeed; }
    // Stores a target speed as given (CAS m/s, or Mach below 1.0).
    void SetTgtSpeedValue(double speed) { record_.targetSpeed = speed; }
    double GetPredSpeedRaw() const { return record_.predictedTas; }
    double GetPredSpeed() const;
    double GetVtas() const;
    double GetSpdCstr() const { return speedCstr_; }
    void SetSpdCstr(double value);
    bool SetTgtVtas(double tas);
    void SetTgtCas(double cas);
    void SetTgtSpeed(double cas);
    bool IsCms() const { return cms_ != 0; }
    void SetCmsMach(double mach);
    void ClearCms() { cms_ = 0; }

    // Course and distances.
    double GetCourse() const;
    void SetCourse(double radians);
    void LatchCourse();
    double GetRouteDistance() const { return record_.routeDistance; }
    void SetRouteDistance(double d) { record_.routeDistance = d; }
    double GetLegDistance() const { return record_.legDistance; }
    void SetLegDistance(double d) { record_.legDistance = d; }
    double GetCumDistance() const { return record_.cumDistance; }
    void SetCumDistance(double d) { record_.cumDistance = d; }
    double GetPredLegDistance() const;
    void LatchPredLegDistance();
    double GetPlanDistance() const { return planDistance_; }
    void SetPlanDistance(double d) { planDistance_ = d; }
    double GetTurnDistance() const { return record_.turnDistance; }
    void SetTurnDistance(double d);
    double LimitToLegWindow(double d) const;
    void SetLegWindowMin(double d) { legWindowMin_ = d; }
    double GetLegWindowMin() const { return legWindowMin_; }
    double GetLegWindowMax() const { return legWindowMax_; }
    void SetCrossingWindow(double a, double b);
    double LimitToCrossingWindow(double d) const;

    // Times.
    int GetEta() const { return record_.eta; }
    void SetEta(int seconds);
    void SetLegTimeAndEta(double distance, int start, double speed);
    double GetLegTime() const;

    // Predictions.
    double GetEfob() const { return efob_; }
    void SetEfob(double kg) { efob_ = kg; }
    double GetLegFuel() const { return legFuel_; }
    void SetLegFuel(double kg) { legFuel_ = kg; }
    double GetPredVerticalSpeed() const { return predVerticalSpeed_; }
    void SetPredVerticalSpeed(double v) { predVerticalSpeed_ = v; }
    double GetWindDir() const { return windDirection_; }
    double GetWindSpeed() const { return windSpeed_; }
    double GetWindComponent() const { return windComponent_; }
    void SetWind(double speed, double direction);
    double GetGroundSpeed();
    void UpdateGroundSpeed();
    double GetMagVar() const { return magVar_; }
    void SetMagVar(double degrees) { magVar_ = degrees; }
    bool TakeRecomputeMark();
    void SetRecomputeMark() { recompute_ = 1; }

    // Steps.
    int GetStepIndex() const { return stepIndex_; }
    bool HasStep() const { return stepIndex_ != -1; }
    double GetStepAltitude() const { return stepAltitude_; }
    int GetStepNumber() const { return stepNumber_; }
    bool HasStepAltitude() const { return stepAltitude_ > 1.0 && stepNumber_ >= 0; }
    void SetStep(int index, double altitude);
    void SetStepData(int index, double altitude, int number);
    void ClearStep();
    void RemoveStep(int index, double altitude);
    double GetStepDistance() const { return stepDistance_; }
    void SetStepDistance(double d) { stepDistance_ = d; }

    // Marks.
    bool IsFromWayPoint() const { return fromMark_ != 0; }
    void SetFromMark() { fromMark_ = 1; }
    bool IsToWayPoint() const { return toMark_ != 0; }
    void SetToMark() { toMark_ = 1; }
    void ClearFromToMarks() { fromMark_ = toMark_ = 0; }
    bool IsAltitudeEntered() const { return record_.altitudeEntered != 0; }
    void SetAltitudeEntered() { record_.altitudeEntered = 1; }
    void ClearAltitudeEntered() { record_.altitudeEntered = 0; }
    void SetProcedureMark() { record_.procedureMark = 1; }
    int GetHoldNumber() const { return holdNumber_; }
    void SetHoldNumber(int n) { holdNumber_ = n; }

    // Turn curve.
    WaypointLonLat GetCurveStart() const { return record_.curveStart; }
    WaypointLonLat GetCurveCentre() const { return record_.curveCentre; }
    WaypointLonLat GetCurveEnd() const { return record_.curveEnd; }
    void SetCurveStart(const WaypointLonLat& p);
    void SetCurveCentre(const WaypointLonLat& p);
    void SetCurveEnd(const WaypointLonLat& p);
    double GetCurveRadius() const { return record_.curveRadius; }
    void SetCurveRadius(double radius, bool rightTurn);
    void ClearTurnCurve();
    bool IsCurveAllowed() const { return true; }
    double GetCurveDistance() const { return curveDistance_; }
    void SetCurveDistance(double d) { curveDistance_ = d; }
    bool GetCurveMark() const { return curveMark_ != 0; }
    void SetCurveMark(bool mark) { curveMark_ = mark ? 1 : 0; }

    // Control legs.
    bool IsAltCtl() const { return altCtl_ != 0; }
    double GetAltCtlMetres() const { return altCtlMetres_; }
    int GetAltCtlFeet() const { return altCtlFeet_; }
    void SetAltCtl(int feet);
    void SetCourseCtl(int course, int value);
    bool IsTurnCtl();
    void SetTurnCtl(int value);
    void ClearTurnCtl();
    int GetTurnCtlValue() const { return turnCtlValue_; }
    ControlLegEntry GetCtlLeg() const { return ctlLeg_; }
    void SetCtlLeg(const ControlLegEntry& entry) { ctlLeg_ = entry; }
    int GetCtlLegKind() const { return ctlLeg_.kind; }
    void SetCtlLegKind(int kind) { ctlLeg_.kind = kind; }
    bool GetSteeringFlag() const { return steering_ != 0; }
    void SetSteeringFlag(bool on) { steering_ = on ? 1 : 0; }

    void SetRunwayData(bool end, const waypoint& source);

    // RTA.
    bool HasRta() const { return rtaSet_ != 0; }
    int GetRta() const { return HasRta() ? rtaTime_ : -1; }
    int GetRtaTime() const { return GetRta(); }
    int GetRtaDelta() const { return HasRta() ? rtaTime_ - record_.eta : 0; }
    wpt_alt_constraint GetRtaCstrType() const { return HasRta() ? rtaCstr_ : NO_CSTR; }
    void SetRta(int time, wpt_alt_constraint kind);
    void ClearRta();
    void ClearRtaMark() { rtaSet_ = 0; }
    bool GetRtaError() const;

    // Kind groups.
    bool IsHoldType() const { return IsHoldTypeKind(record_.kind); }
    bool IsDatabaseHoldKind() const;
    bool IsEndOrDisc() const;
    bool IsDiscOrRouteEnd() const;
    bool IsTemporaryKind() const;
    bool IsAlternateKind() const;
    bool IsStepKind() const;
    bool IsPerfSequenceKind() const;
    static bool IsHoldTypeKind(int kind);

    // Hold geometry as the record carries it.
    int GetHoldInboundCourse() const;

    // The hold; every change of its definition is copied into the record's
    // geometry block (only on hold kinds, whose block is the hold layout).
    double GetHoldLegTime() const { return IsHoldType() ? hold_.GetLegTime() : -1.0; }
    double GetHoldLegDistance() const { return IsHoldType() ? hold_.GetLegDistance() : -1.0; }
    const char* GetHoldTurnText();
    bool IsHoldLeftTurn() const { return hold_.IsLeftTurn(); }
    double GetHoldTurnRadius() const { return hold_.GetTurnRadius(); }
    const char* GetHoldName() const { return hold_.GetName(); }
    bool IsHoldModified() const { return hold_.IsModified(); }
    bool DefineHold(const HoldDefinition& definition, bool left);
    bool DefineRightHold(const HoldDefinition& definition) { return DefineHold(definition, false); }
    void SetHoldInboundCourse(int degrees);
    void SetHoldTurnDirection(bool left);
    void SetHoldLegTime(double seconds);
    void SetHoldSpeed(double speed);
    void SetHoldCourseMagnetic(bool left, double course);
    void RestoreHold();
    int GetHoldState() const { return hold_.GetHoldState(); }
    void SetHoldState(int state) { hold_.SetHoldState(state); }
    bool IsHoldEntered() const { return IsHoldType() && hold_.IsEntered(); }
    void MarkHoldEntered();
    int GetActiveHoldState() const { return IsHoldEntered() ? hold_.GetHoldState() : 0; }
    void SetHoldExitMark(bool on);
    void SetHoldCounter(int count);
    void SetHoldFlag(bool on);
    const HoldPatern& Hold() const { return hold_; }

    // Texts, written into the object's text buffer.
    const char* GetTypeText();
    const char* GetTypeShortText();
    const char* GetPhaseText();
    const char* GetCstrText();
    void WriteDebugLine();

    // Inheritance into a replacing waypoint; a null destination does nothing.
    void InheritStep(CWayPoint* destination) const;
    void InheritTgtAlt(CWayPoint* destination) const;
    void InheritSpeeds(CWayPoint* destination) const;
    void InheritPhase(CWayPoint* destination) const;

    static const char* TypeText(int kind, char* buffer, int size);
    static const char* TypeShortText(int kind, char* buffer, int size);
    static const char* PhaseText(int phase);
    static const char* CstrText(int constraint);

private:
    void ResetOnce();
    void StoreHoldGeometry();
    void WriteEtaText();

    char textBuffer_[200] = {};
    std::uint8_t courseLatched_ = 0;
    double latchedCourse_ = 0.0;
    waypoint record_{};
    double estAltitude_ = 0.0;
    double cstrMissedBy_ = 0.0;
    double cstrAltitude_ = kResetCstrAlt;
    double legWindowMin_ = 0.0;
    double legWindowMax_ = 0.0;
    double crossingWindowMin_ = 0.0;
    double crossingWindowMax_ = 0.0;
    double speedCstr_ = 0.0;
    std::uint8_t speedCstrMach_ = 0;
    int stepIndex_ = -1;
    double stepAltitude_ = -1.0;
    int stepNumber_ = -1;
    std::uint8_t cms_ = 0;
    double efob_ = 0.0;
    double groundSpeed_ = 0.0;
    double windSpeed_ = 0.0;
    double windDirection_ = 0.0;
    double windComponent_ = 0.0;
    double legFuel_ = 0.0;
    double predVerticalSpeed_ = 0.0;
    double predLegDistance_ = 0.0;
    std::uint8_t recompute_ = 0;
    double magVar_ = 0.0;
    ControlLegEntry ctlLeg_{};
    char typeText_[64] = {};
    CAtmosphere atmosphere_;
    char identCopy_[waypoint::kIdentSize] = {};
    std::uint8_t valid_ = 0;
    std::uint8_t fromMark_ = 0;
    std::uint8_t toMark_ = 0;
    wpt_alt_constraint previousCstr_ = NO_CSTR;
    int etaWork_ = 0;
    int holdNumber_ = -1;
    std::uint8_t altCtl_ = 0;
    std::uint8_t courseCtl_ = 0;
    std::uint8_t turnCtl_ = 0;
    int altCtlFeet_ = 0;
    int ctlCourse_ = 0;
    double altCtlMetres_ = 0.0;
    double ctlCourseValue_ = 0.0;
    int turnCtlValue_ = 0;
    std::uint8_t steering_ = 0;
    LogFileClass log_;
    double planDistance_ = 0.0;
    double stepDistance_ = 0.0;
    std::uint8_t offsetMarkA_ = 0;
    std::uint8_t offsetMarkB_ = 0;
    std::uint8_t rtaSet_ = 0;
    int rtaTime_ = 0;
    wpt_alt_constraint rtaCstr_ = NO_CSTR;
    double curveDistance_ = 0.0;
    std::uint8_t curveMark_ = 0;
    HoldPatern hold_;

    // ---- save file lines (WayPointSave.cpp) ----
public:
    static constexpr int kLineFields = 15;
    static constexpr int kHoldLineFields = 18;
    // Hold kinds write the short waypoint line and a hold line.
    static bool IsSavedAsHold(int kind);
    // Copies a text for a '|'-delimited line: delimiters, brackets, '=' and
    // control characters become '_'.
    static void CleanLineText(char* out, int size, const char* text);
    bool StoreWayPoint(int slot, SettingsFileClass* file);
    bool StoreEndWayPoint(SettingsFileClass* file);
    bool RestoreWayPoint(const char* text);
    bool RestoreHoldLine(const char* text, char* name, int size);
};
