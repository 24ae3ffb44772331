/*
 * Holds one point of a route: a plain record that GetData hands out, and around it the
 * predictions, constraints, step, hold and control-leg state. SetData or Copy fills it, then
 * setters refine it, working in metres, metres per second and degrees while log lines show feet
 * and knots. Order matters: speed conversions use estAltitude_, the turn window uses the leg
 * distance, and the wind component uses the course, so these must be set first. Hold edits go to
 * hold_ and are then written into the record's geometry. Text getters return shared buffers that a
 * later call overwrites.
 */
#include "fmgs/route/CWayPoint.h"

#include "foundation/ConfigControl.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <numbers>

namespace {

const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7101:02 WayPoint.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7101:01 WayPoint.cpp $Revision: 1.1 $";

// Above this estimated altitude SetTgtVtas keeps the target speed as a Mach number even without a
// Mach constraint.
constexpr double kMachAltitude = 25000.0 * kMetresPerDisplayFoot;
// Limits for SetTgtCas alone, about 108 and 154 m/s. Other speed setters do not apply them.
constexpr double kMinCas = 210.0 * kMetresPerSecondPerKnot;
constexpr double kMaxCas = 300.0 * kMetresPerSecondPerKnot;

// Long kind texts; null where the kind has none.
constexpr const char* kLongTypeTexts[kWaypointTypeCount] = {
    "SID_WAYPOINT", "HOLD_WAYPOINT", "STAR_WAYPOINT", "FIRST_WAYPOINT", "DISC_WAYPOINT", "END_WAYPOINT",
    "STANDARD_WAYPOINT", "END_OF_ROUTE_WAYPOINT", "RUNWAY_WAYPOINT", "TEMPORAY_WAYPOINT",
    "END_RWY_WAYPOINT", "TEMP_SID_WAYPOINT", "TEMP_STAR_WAYPOINT", "TOD_WAYPOINT", "TOC_WAYPOINT",
    "ILS_INCPT_WAYPOINT", "STEP_CLIMB_WAYPOINT", "STEP_DESCENT_WAYPOINT", "TEMP_HOLD_WAYPOINT",
    "DATABASE_HOLD_WYPT", "TEMP_DECCEL_WAYPOINT", "DECCEL_WAYPOINT", "HOLD_FIX_WAYPOINT", "XING_WAYPOINT",
    "DES_DECCEL_WAYPOINT", "CLB_ACCELL_WAYPOINT", "ALTERNATE_WAYPOINT", "ALTN_ORIGIN_WAYPOINT",
    "PRESENT_POS_WAYPOINT", "ETP_WAYPOINT", nullptr, "SPEED_LIMIT_WAYPOINT", "V2_WAYPOINT",
    "ILS_DECEL_WAYPOINT", "COMPUTED_WAYPOINT", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, "END_OF_ALTN_RTE_WPT", nullptr, nullptr,
};

// Indexed by phase. The size must match the bound tested in PhaseText, and the null entry at 6
// reads there as "UNKNOWN".
constexpr const char* kPhaseTexts[9] = {"T/O", "RNWY", "CLIMB", "CRZ", "DESCENT", "APPRCH", nullptr,
                                        "C LEVEL", "D LEVEL"};

// Indexed by constraint minus ABOVE_ALT, so the order must follow the enum from ABOVE_ALT to
// SPD_BELOW_ALT without gaps.
constexpr const char* kCstrTexts[] = {"ABOVE ALT",  "AT ALT",     "BELOW ALT", "NO CSTR",
                                      "CSTR UNABLE", "CSTR IGNORE", "SPD + ALT", "SPD AT ALT", "SPD - ALT"};

// CSTR_UNABLE still counts as an altitude constraint, so SetTgtAlt keeps cstrAltitude_ in step
// with it. CSTR_IGNORE and SPD_CSTR do not count.
bool IsAltitudeConstraint(int c)
{
    return c == ABOVE_ALT || c == AT_ALT || c == BELOW_ALT || c == CSTR_UNABLE || c == SPD_ABOVE_ALT ||
           c == SPD_AT_ALT || c == SPD_BELOW_ALT;
}

// A speed constraint back to its altitude-only form.
wpt_alt_constraint WithoutSpeed(wpt_alt_constraint c)
{
    switch (c) {
    case SPD_ABOVE_ALT: return ABOVE_ALT;
    case SPD_AT_ALT: return AT_ALT;
    case SPD_BELOW_ALT: return BELOW_ALT;
    case SPD_CSTR: return NO_CSTR;
    // Altitude-only kinds, CSTR_UNABLE and CSTR_IGNORE have no speed part to drop and pass through
    // unchanged.
    default: return c;
    }
}

// Reads the full kIdentSize bytes whatever the text length, so the source must be a whole ident
// field, not a short string. StoreText10 is the one for ordinary strings.
void CopyIdent(char* destination, const char* source)
{
    std::memcpy(destination, source, waypoint::kIdentSize);
    destination[waypoint::kIdentSize - 1] = 0;
}

// An ident or airway text of at most 10 characters, cut within the field.
void StoreText10(char* destination, const char* source)
{
    // Wiping the field first zero-fills the tail after a short text and turns a null source into
    // an empty text. The source must therefore not point into the destination.
    std::memset(destination, 0, waypoint::kIdentSize);
    if (source == nullptr)
        return;
    std::size_t n = strnlen(source, waypoint::kIdentSize - 1);
    std::memcpy(destination, source, n);
}

}  // namespace

CWayPoint::CWayPoint()
{
    RegisterRevisions();
    Reset();
}

CWayPoint::~CWayPoint() = default;

void CWayPoint::RegisterRevisions()
{
    // One flag for all waypoints, since the constructor comes through here for every object built.
    static bool done = false;
    ReportRevisionsOnce(done, "QN-P-00001-02_WayPoint", {kRevisionHeader, kRevisionSource});
    HoldPatern::RegisterRevisions();
}

void CWayPoint::Reset()
{
    ResetOnce();
    hold_.Reset();
    ResetOnce();
}

void CWayPoint::ResetOnce()
{
    // Zeroes the whole record, so fields whose reset value is not zero, such as spare, phase and
    // constraint, have to be set after this line.
    std::memset(&record_, 0, sizeof record_);
    estAltitude_ = cstrMissedBy_ = 0.0;
    legWindowMin_ = legWindowMax_ = crossingWindowMin_ = crossingWindowMax_ = 0.0;
    speedCstr_ = 0.0;
    speedCstrMach_ = 0;
    efob_ = groundSpeed_ = windSpeed_ = windDirection_ = windComponent_ = 0.0;
    legFuel_ = predVerticalSpeed_ = predLegDistance_ = 0.0;
    recompute_ = 0;
    planDistance_ = stepDistance_ = 0.0;
    offsetMarkA_ = offsetMarkB_ = 0;
    fromMark_ = toMark_ = 0;
    rtaSet_ = 0;
    rtaTime_ = 0;
    rtaCstr_ = NO_CSTR;
    courseLatched_ = 0;
    latchedCourse_ = 0.0;
    magVar_ = 0.0;
    curveDistance_ = 0.0;
    curveMark_ = 0;
    record_.spare = -1;
    valid_ = 0;
    record_.phase = POF_NONE;
    SetCstrType(NO_CSTR);
    // SetCstrType has just saved the zeroed constraint as the previous one. This replaces it with
    // NO_CSTR.
    previousCstr_ = NO_CSTR;
    record_.procedureMark = 0;
    cstrAltitude_ = kResetCstrAlt;
    // -1 marks "no step" in the altitude, number and index, because 0 could be a real index.
    // ClearStep writes the same three values.
    stepAltitude_ = -1.0;
    stepNumber_ = -1;
    stepIndex_ = -1;
    holdNumber_ = -1;
    std::memset(typeText_, 0, sizeof typeText_);
    std::memset(identCopy_, 0, sizeof identCopy_);
    ctlLeg_ = ControlLegEntry{};
    altCtl_ = courseCtl_ = turnCtl_ = 0;
    altCtlFeet_ = ctlCourse_ = turnCtlValue_ = 0;
    altCtlMetres_ = ctlCourseValue_ = 0.0;
    steering_ = 0;
    cms_ = 0;
    etaWork_ = 0;
}

// Takes the record over but drops its predicted speed and turn distance. State outside the record,
// such as the step, the estimated altitude and hold_, is not touched, so a reused object keeps it
// unless Reset runs first.
void CWayPoint::SetData(const waypoint& record)
{
    record_ = record;
    valid_ = 1;
    // These two kinds are put in the climb phase whatever phase the record brought.
    if (record_.kind == SID_WAYPOINT || record_.kind == V2_WAYPOINT)
        record_.phase = POF_CLIMB;
    record_.predictedTas = 0.0;
    record_.turnDistance = 0.0;
    if (record_.kind == STANDARD_WAYPOINT) {
        // Any constraint the record brought for a standard waypoint moves to previousCstr_, except
        // CSTR_UNABLE, which SetCstrType does not save.
        SetCstrType(NO_CSTR);
        record_.procedureMark = 0;
    }
    // The ident must end within its field whatever the caller built.
    record_.ident[waypoint::kIdentSize - 1] = 0;
    CopyIdent(identCopy_, record_.ident);
    // The base position starts equal to the position, giving ClearOffset a place to return to.
    record_.baseLatitude = record_.latitude;
    record_.baseLongitude = record_.longitude;
}

bool CWayPoint::GetData(waypoint& record) const
{
    // Before SetData, or a Copy from a valid waypoint, there is nothing to hand out and the
    // caller's record stays as it was.
    if (!valid_)
        return false;
    record = record_;
    return true;
}

// Makes this waypoint a working double of the source under its own identity. Members not assigned
// below keep this object's values, so a new member that should travel with a copy needs its own
// line here.
void CWayPoint::Copy(const CWayPoint* source)
{
    if (source == nullptr || source == this)
        return;
    // The unique id is saved before the record is overwritten and put back after, so two waypoints
    // do not end up sharing an id.
    const std::int16_t ownId = record_.uniqueId;
    record_ = source->record_;
    record_.uniqueId = ownId;
    // The record is already the source's, so the test goes by the new kind. For a non-hold kind
    // hold_ keeps its old content.
    if (IsHoldType())
        hold_.Copy(source->hold_);
    legWindowMin_ = source->legWindowMin_;
    legWindowMax_ = source->legWindowMax_;
    crossingWindowMin_ = source->crossingWindowMin_;
    crossingWindowMax_ = source->crossingWindowMax_;
    stepAltitude_ = source->stepAltitude_;
    stepNumber_ = source->stepNumber_;
    speedCstr_ = source->speedCstr_;
    speedCstrMach_ = source->speedCstrMach_;
    ctlLeg_ = source->ctlLeg_;
    altCtl_ = source->altCtl_;
    courseCtl_ = source->courseCtl_;
    turnCtl_ = source->turnCtl_;
    altCtlFeet_ = source->altCtlFeet_;
    ctlCourse_ = source->ctlCourse_;
    altCtlMetres_ = source->altCtlMetres_;
    ctlCourseValue_ = source->ctlCourseValue_;
    turnCtlValue_ = source->turnCtlValue_;
    steering_ = source->steering_;
    estAltitude_ = source->estAltitude_;
    cstrMissedBy_ = source->cstrMissedBy_;
    cstrAltitude_ = source->cstrAltitude_;
    stepIndex_ = source->stepIndex_;
    cms_ = source->cms_;
    efob_ = source->efob_;
    groundSpeed_ = source->groundSpeed_;
    windDirection_ = source->windDirection_;
    windSpeed_ = source->windSpeed_;
    windComponent_ = source->windComponent_;
    legFuel_ = source->legFuel_;
    predLegDistance_ = source->predLegDistance_;
    predVerticalSpeed_ = source->predVerticalSpeed_;
    recompute_ = source->recompute_;
    magVar_ = source->magVar_;
    valid_ = source->valid_;
}

// The text stays good until the next GetName or GetHoldTurnText call, which use the same buffer.
// The type, phase and constraint getters use another one, so a name and one of those can go in the
// same log call.
const char* CWayPoint::GetName()
{
    std::memset(textBuffer_, 0, sizeof textBuffer_);
    std::memcpy(textBuffer_, record_.ident, waypoint::kIdentSize);
    textBuffer_[waypoint::kIdentSize] = 0;
    return textBuffer_;
}

void CWayPoint::SetName(const char* ident)
{
    StoreText10(record_.ident, ident);
    CopyIdent(identCopy_, record_.ident);
}

void CWayPoint::SetAirway(const char* airway)
{
    StoreText10(record_.airway, airway);
}

void CWayPoint::SetPhase(waypoint_pof phase)
{
    record_.phase = phase;
    log_.Write("CWayPoint::SetPhase->Setting Phase to %s for %s", PhaseText(phase), GetName());
}

void CWayPoint::SetCstrType(int kind)
{
    // CSTR_UNABLE is not saved, so previousCstr_ keeps the real constraint when the mark is set
    // twice: AT_ALT, then CSTR_UNABLE, then CSTR_UNABLE again still leaves AT_ALT there.
    if (record_.constraint != CSTR_UNABLE)
        previousCstr_ = record_.constraint;
    record_.constraint = kind == 0 ? NO_CSTR : static_cast<wpt_alt_constraint>(kind);
}

bool CWayPoint::IsAltCstr() const
{
    return IsAltitudeConstraint(record_.constraint);
}

bool CWayPoint::IsSpdCstr() const
{
    // A range test, so the speed kinds must stay together in the enum, from SPD_ABOVE_ALT up to
    // SPD_CSTR.
    return record_.constraint >= SPD_ABOVE_ALT && record_.constraint <= SPD_CSTR;
}

void CWayPoint::ClearConstraint()
{
    // Written directly rather than through SetCstrType, so previousCstr_ keeps what it had.
    record_.constraint = NO_CSTR;
    record_.altitudeEntered = 0;
    record_.targetAltitude = 0.0;
    record_.targetSpeed = 0.0;
    speedCstr_ = 0.0;
    speedCstrMach_ = 0;
    cstrAltitude_ = kClearedCstrAlt;
    record_.rtaMark = 0;
    rtaSet_ = 0;
    rtaTime_ = 0;
    rtaCstr_ = static_cast<wpt_alt_constraint>(0);
}

void CWayPoint::ClearSpdConstraint()
{
    // While the waypoint is marked unable or ignored, the real constraint waits in previousCstr_,
    // so the speed part is removed there and the mark stays. A saved SPD_AT_ALT becomes AT_ALT
    // while the current kind remains CSTR_UNABLE.
    if (record_.constraint == CSTR_UNABLE || record_.constraint == CSTR_IGNORE)
        previousCstr_ = WithoutSpeed(previousCstr_);
    else
        record_.constraint = WithoutSpeed(record_.constraint);
    record_.altitudeEntered = 0;
    record_.targetSpeed = 0.0;
    speedCstr_ = 0.0;
    speedCstrMach_ = 0;
}

// The counterpart of ClearSpdConstraint: a combined kind keeps its speed half, so SPD_AT_ALT
// becomes SPD_CSTR, while a plain altitude kind becomes NO_CSTR. speedCstr_ and the target speed
// are left alone.
void CWayPoint::ClearAltPart()
{
    switch (record_.constraint) {
    case ABOVE_ALT:
    case AT_ALT:
    case BELOW_ALT:
    case CSTR_UNABLE:
    case CSTR_IGNORE: record_.constraint = NO_CSTR; break;
    case SPD_ABOVE_ALT:
    case SPD_AT_ALT:
    case SPD_BELOW_ALT: record_.constraint = SPD_CSTR; break;
    default: break;
    }
    record_.altitudeEntered = 0;
    record_.targetAltitude = 0.0;
}

// Moves the base position too, so a later ClearOffset returns to this latitude and not to the
// earlier one. SetLongitude does the same for its half.
void CWayPoint::SetLatitude(double latitude)
{
    record_.latitude = latitude;
    record_.baseLatitude = latitude;
}

void CWayPoint::SetLongitude(double longitude)
{
    record_.longitude = longitude;
    record_.baseLongitude = longitude;
}

// Moves only the current position. The base stays behind, which is what lets ClearOffset undo the
// offset.
void CWayPoint::SetOffsetPosition(const WaypointLonLat& position)
{
    record_.longitude = position.longitude;
    record_.latitude = position.latitude;
    record_.offsetMark = 1;
}

// The reverse of SetOffsetPosition: the current position stays and only the place to return to
// changes.
void CWayPoint::SetBasePosition(const WaypointLonLat& position)
{
    record_.baseLongitude = position.longitude;
    record_.baseLatitude = position.latitude;
    record_.offsetMark = 1;
}

void CWayPoint::ClearOffset()
{
    record_.latitude = record_.baseLatitude;
    record_.longitude = record_.baseLongitude;
    record_.offsetMark = 0;
    offsetMarkA_ = offsetMarkB_ = 0;
}

int CWayPoint::GetTgtAltFeet()
{
    // Adding 0.5 before the cut rounds to the nearest foot, so 3048 m gives 10000. SetLevelAlt
    // stores hundreds of feet in this same field, so it holds whichever unit was written last.
    record_.levelOrFeet = static_cast<std::int32_t>(record_.targetAltitude * kFeetPerMetre + 0.5);
    return record_.levelOrFeet;
}

void CWayPoint::SetTgtAlt(double altitude)
{
    // The constraint altitude is kept apart from the target, because SetConstrainedAlt may later
    // move the target to a prediction and still needs the original limit.
    if (IsAltCstr())
        cstrAltitude_ = altitude;
    record_.targetAltitude = altitude;
    record_.altitudeEntered = 1;
    log_.Write("CWayPoint::SetTgtAlt->For waypoint %s of type %s at alt %f ft", GetName(), GetTypeText(),
               altitude * kFeetPerMetre);
}

// The phase argument only selects this overload and is not used. Unlike the other two, this one
// does not mark the altitude as entered.
void CWayPoint::SetTgtAlt(double altitude, waypoint_pof)
{
    if (IsAltCstr())
        cstrAltitude_ = altitude;
    record_.targetAltitude = altitude;
    log_.Write("CWayPoint::SetTgtAlt::enum waypoint_pof Pof->For waypoint %s of type %s at alt %f ft", GetName(),
               GetTypeText(), altitude * kFeetPerMetre);
}

void CWayPoint::SetTgtAlt(double altitude, wpt_alt_constraint kind)
{
    record_.targetAltitude = altitude;
    // The kind must be set before the IsAltCstr test below, so that cstrAltitude_ is judged by the
    // new constraint and not the old one.
    SetCstrType(kind);
    record_.altitudeEntered = 1;
    if (IsAltCstr())
        cstrAltitude_ = altitude;
    log_.Write("CWayPoint::SetTgtAlt::enum wpt_alt_constraint->For waypoint %s of type %s at alt %f ft",
               GetName(), GetTypeText(), altitude * kFeetPerMetre);
}

// Moves the target to a predicted altitude as far as the constraint allows. With ABOVE_ALT at 2500
// m, a prediction of 3000 becomes the target, while 2000 leaves the target as it was.
// cstrAltitude_ itself never changes here.
void CWayPoint::SetConstrainedAlt(double predicted)
{
    switch (record_.constraint) {
    case ABOVE_ALT:
    case SPD_ABOVE_ALT:
        if (predicted >= cstrAltitude_)
            record_.targetAltitude = predicted;
        break;
    case AT_ALT:
    case SPD_AT_ALT: record_.targetAltitude = cstrAltitude_; break;
    case BELOW_ALT:
    case SPD_BELOW_ALT:
        if (predicted < cstrAltitude_)
            record_.targetAltitude = predicted;
        break;
    // With no altitude limit in force, which here includes CSTR_UNABLE and CSTR_IGNORE, the
    // prediction is taken as it is.
    default: record_.targetAltitude = predicted; break;
    }
}

void CWayPoint::SetLevelAlt(double altitude)
{
    // NaN reads as 0 rather than reaching the integer conversion.
    record_.levelAltitude = std::isnan(altitude) ? 0.0 : std::clamp(altitude, 0.0, 22000.0);
    // Gives hundreds of feet, cut down. The half metre keeps a whole level from dropping to the
    // one below through conversion error: 10668 m becomes 35001 ft and so 350.
    record_.levelOrFeet = static_cast<std::int32_t>((record_.levelAltitude + 0.5) * kFeetPerMetre) / 100;
}

void CWayPoint::SetEstAlt(double altitude)
{
    // These two kinds take their estimate only from SetAccelDecelEstAlt, so a general update over
    // the route cannot overwrite it.
    if (record_.kind == DES_DECCEL_WAYPOINT || record_.kind == CLB_ACCELL_WAYPOINT)
        return;
    estAltitude_ = altitude;
}

void CWayPoint::SetAccelDecelEstAlt(double altitude)
{
    if (record_.kind == DES_DECCEL_WAYPOINT || record_.kind == CLB_ACCELL_WAYPOINT)
        estAltitude_ = altitude;
}

double CWayPoint::GetPredSpeed() const
{
    // A prediction not yet set reads as 50 m/s, which gives callers a usable speed to divide by.
    return record_.predictedTas < 0.1 ? 50.0 : record_.predictedTas;
}

double CWayPoint::GetVtas() const
{
    double predicted = record_.predictedTas;
    if (predicted < 0.1)
        return 50.0;
    if (predicted < 1.0)
        predicted = atmosphere_.TasFromMach(predicted, estAltitude_);
    return atmosphere_.CasFromTas(predicted, estAltitude_);
}

void CWayPoint::SetSpdCstr(double value)
{
    // The value itself tells the unit: strictly between 0 and 1 it is Mach, otherwise calibrated
    // airspeed in m/s.
    speedCstrMach_ = value > 0.0 && value < 1.0 ? 1 : 0;
    speedCstr_ = value;
    // Adds the speed half to the present constraint, so AT_ALT becomes SPD_AT_ALT. It is written
    // directly, leaving previousCstr_ alone.
    switch (record_.constraint) {
    case ABOVE_ALT: record_.constraint = SPD_ABOVE_ALT; break;
    case AT_ALT: record_.constraint = SPD_AT_ALT; break;
    case BELOW_ALT: record_.constraint = SPD_BELOW_ALT; break;
    case NO_CSTR: record_.constraint = SPD_CSTR; break;
    default: break;
    }
    record_.altitudeEntered = 1;
    // Must come last, since SetTgtVtas reads the constraint, speedCstr_ and speedCstrMach_ set
    // above.
    SetTgtVtas(value);
}

// Works out the predicted true airspeed and the target speed at estAltitude_. A false result only
// reports a doubtful entry: both speeds are still stored.
bool CWayPoint::SetTgtVtas(double tas)
{
    bool ok = true;
    if (tas < 1.0) {
        log_.Write("CWayPoint::SetTgtVtas->##################### Error %f entered for target Vtas  ##############",
                   tas);
        ok = false;
    }
    if (tas > 100.0 && record_.kind == V2_WAYPOINT) {
        log_.Write("CWayPoint::SetTgtVtas->##################### Error %f entered for V2 ##############", tas);
        ok = false;
    }
    const bool hasSpeedCstr = IsSpdCstr();
    const bool machMode = hasSpeedCstr && speedCstrMach_ != 0;
    // A speed constraint wins over the argument: the prediction is then derived from speedCstr_,
    // and tas serves only for the checks and the log line.
    if (!hasSpeedCstr)
        record_.predictedTas = tas;
    else if (machMode)
        record_.predictedTas = atmosphere_.TasFromMach(speedCstr_, estAltitude_);
    else
        record_.predictedTas = atmosphere_.TasFromCas(speedCstr_, estAltitude_);

    // targetSpeed has two units: Mach when this is true, calibrated m/s otherwise. WriteDebugLine
    // tells them apart by whether the value exceeds 1.
    const bool asMach = estAltitude_ > kMachAltitude || machMode;
    if (asMach)
        record_.targetSpeed = atmosphere_.MachFromTas(record_.predictedTas, estAltitude_);
    else
        record_.targetSpeed = atmosphere_.CasFromTas(record_.predictedTas, estAltitude_);

    char line[200];
    SafeFormat(line, sizeof line, "CWayPoint::SetTgtVtas -> %s -> Entered %3.1f : TgtIASSpd %3.1f  :TgtVtas %3.1f",
               GetName(), speedCstrMach_ ? tas : tas * kKnotsPerMetrePerSecond,
               asMach ? record_.targetSpeed : record_.targetSpeed * kKnotsPerMetrePerSecond, record_.predictedTas * kKnotsPerMetrePerSecond);
    log_.WriteLine(line);
    return ok;
}

void CWayPoint::SetTgtCas(double cas)
{
    // std::clamp would pass NaN through, so it is replaced by the lower limit first. An entry of
    // 100 m/s rises to about 108, and 160 drops to about 154.
    const double limited = std::isnan(cas) ? kMinCas : std::clamp(cas, kMinCas, kMaxCas);
    SetTgtVtas(atmosphere_.TasFromCas(limited, estAltitude_));
}

void CWayPoint::SetTgtSpeed(double cas)
{
    // A speed below 1 m/s, or NaN, leaves the present target unchanged. There is no upper limit
    // here, unlike SetTgtCas.
    if (cas >= 1.0)
        SetTgtVtas(atmosphere_.TasFromCas(cas, estAltitude_));
}

void CWayPoint::SetCmsMach(double mach)
{
    // The Mach number is converted at the target altitude, so that altitude has to be set before
    // this call.
    SetTgtVtas(atmosphere_.TasFromMach(mach, record_.targetAltitude));
    cms_ = 1;
}

double CWayPoint::GetCourse() const
{
    // A hold answers with its inbound course in whole degrees, in place of the record's course.
    if (IsHoldType())
        return static_cast<double>(GetHoldInboundCourse());
    return record_.course;
}

// Takes radians but stores degrees, the unit SetWind and GetCourse work in: an argument of pi/2 is
// kept as 90.
void CWayPoint::SetCourse(double radians)
{
    record_.course = radians * kRadToDeg;
}

void CWayPoint::LatchCourse()
{
    latchedCourse_ = record_.course;
    courseLatched_ = 1;
}

double CWayPoint::GetPredLegDistance() const
{
    // A latched distance under 1 m counts as not latched, and the present leg distance is used
    // instead.
    return predLegDistance_ < 1.0 ? record_.legDistance : predLegDistance_;
}

void CWayPoint::LatchPredLegDistance()
{
    // Once fromMark_ is set the latched value is frozen, even if the leg distance changes
    // afterwards.
    if (!fromMark_)
        predLegDistance_ = record_.legDistance;
}

void CWayPoint::SetTurnDistance(double d)
{
    record_.turnDistance = std::isnan(d) ? 250.0 : std::clamp(d, 250.0, 1000000.0);
    // The window ends where the turn begins: a 10000 m leg with a turn of 100 m, raised to 250,
    // ends at 9750. The leg distance must be current, as nothing here refreshes the window when it
    // changes later.
    legWindowMax_ = record_.legDistance - record_.turnDistance;
}

double CWayPoint::LimitToLegWindow(double d) const
{
    // The lower bound is applied last, so it wins when a leg shorter than its turn leaves the
    // upper bound below it. std::clamp would be undefined with such bounds.
    return std::max(legWindowMin_, std::min(d, legWindowMax_));
}

// Turns the range a to b, measured back from routeDistance, into one measured forward, so the ends
// swap. With a route of 100000 m, a of 20000 and b of 50000, the window is 50000 to 80000. A
// reversed range opens the window to the whole route.
void CWayPoint::SetCrossingWindow(double a, double b)
{
    const double route = record_.routeDistance;
    if (a > b) {
        crossingWindowMin_ = 0.0;
        crossingWindowMax_ = route;
        return;
    }
    // Keeps the clamp bounds in order if the route distance is negative.
    const double top = std::max(route, 0.0);
    crossingWindowMin_ = route - std::clamp(b, 0.0, top);
    crossingWindowMax_ = route - std::clamp(a, 0.0, top);
}

double CWayPoint::LimitToCrossingWindow(double d) const
{
    return std::max(crossingWindowMin_, std::min(d, crossingWindowMax_));
}

void CWayPoint::SetEta(int seconds)
{
    record_.eta = seconds;
    WriteEtaText();
}

void CWayPoint::SetLegTimeAndEta(double distance, int start, double speed)
{
    if (speed < 0.001)
        speed = 0.0;
    // At 1 m/s or less the leg time is zero, avoiding a division by a vanishing speed. A leg of
    // 150000 m at 200 m/s takes 750 s.
    double legTime = speed > 1.0 ? distance / speed : 0.0;
    // A time beyond a day of flying (or NaN) is no leg time.
    if (!(std::fabs(legTime) < 1.0e7))
        legTime = 0.0;
    // The test above passes only magnitudes below ten million seconds, so the value fits the
    // integer. The fraction is cut, and the arrival time uses the cut value so that the two fields
    // agree.
    record_.legTime = static_cast<std::int32_t>(legTime);
    record_.eta = start + record_.legTime;
    WriteEtaText();
}

// Computed afresh from true airspeed without wind, so it can differ from the legTime field written
// by SetLegTimeAndEta.
double CWayPoint::GetLegTime() const
{
    return record_.predictedTas < 1.0 ? 0.0 : record_.legDistance / record_.predictedTas;
}

// Has to run after each change of eta so that the text matches it. A zero or negative time shows
// as "--:--".
void CWayPoint::WriteEtaText()
{
    char text[16] = "--:--";
    if (record_.eta > 0) {
        const std::time_t t = record_.eta;
        FormatTimeHHMM(text, &t);
    }
    SafeStrCopy(record_.etaText, text, waypoint::kEtaTextSize);
}

void CWayPoint::SetWind(double speed, double direction)
{
    windSpeed_ = speed;
    windDirection_ = direction;
    // Positive when direction equals the course, so it counts as a tailwind: 20 m/s at 90 on a
    // course of 90 adds 20, and at 270 it takes 20 away. A later course change does not update it
    // until SetWind runs again.
    windComponent_ = speed * std::cos((record_.course - direction) * std::numbers::pi / 180.0);
    UpdateGroundSpeed();
}

void CWayPoint::UpdateGroundSpeed()
{
    groundSpeed_ = record_.predictedTas + windComponent_;
}

double CWayPoint::GetGroundSpeed()
{
    // The prediction may have changed since the wind was set, so the sum is redone first. The
    // limits apply to the returned value only, and groundSpeed_ keeps the raw sum.
    UpdateGroundSpeed();
    return std::isnan(groundSpeed_) ? 50.0 : std::clamp(groundSpeed_, 50.0, 1000.0);
}

// Reading consumes the mark: a second call returns false until it is set again.
bool CWayPoint::TakeRecomputeMark()
{
    const bool mark = recompute_ != 0;
    recompute_ = 0;
    return mark;
}

void CWayPoint::SetStep(int index, double altitude)
{
    // Kinds that cannot carry a step ignore the call silently. SetStepData makes no such check and
    // takes a step number separate from the index.
    if (!IsStepKind())
        return;
    stepIndex_ = index;
    stepAltitude_ = altitude;
    stepNumber_ = index;
}

void CWayPoint::SetStepData(int index, double altitude, int number)
{
    stepIndex_ = index;
    stepAltitude_ = altitude;
    stepNumber_ = number;
}

void CWayPoint::ClearStep()
{
    stepIndex_ = -1;
    stepAltitude_ = -1.0;
    stepNumber_ = -1;
}

void CWayPoint::RemoveStep(int index, double altitude)
{
    // Only the step with this index is removed, so the same call can be made on several waypoints
    // and affect just the matching one.
    if (index != stepIndex_)
        return;
    ClearStep();
    SetTgtAlt(altitude);
    stepDistance_ = 0.0;
    SetEstAlt(altitude);
}

void CWayPoint::SetCurveStart(const WaypointLonLat& p)
{
    // A position for a waypoint that may not have a curve is dropped without notice, here and in
    // the other curve setters.
    if (IsCurveAllowed())
        record_.curveStart = p;
}

void CWayPoint::SetCurveCentre(const WaypointLonLat& p)
{
    if (IsCurveAllowed())
        record_.curveCentre = p;
}

void CWayPoint::SetCurveEnd(const WaypointLonLat& p)
{
    if (IsCurveAllowed())
        record_.curveEnd = p;
}

void CWayPoint::SetCurveRadius(double radius, bool rightTurn)
{
    if (!IsCurveAllowed())
        return;
    record_.curveRadius = radius;
    record_.turnRight = rightTurn ? 1 : 0;
}

void CWayPoint::ClearTurnCurve()
{
    // Works without the IsCurveAllowed test, so an old curve can be removed even when new ones are
    // refused. Start and end points are left in place.
    record_.curveCentre = WaypointLonLat{kNoCurve, kNoCurve};
    record_.curveRadius = 0.0;
}

void CWayPoint::SetAltCtl(int feet)
{
    altCtl_ = 1;
    altCtlFeet_ = feet;
    altCtlMetres_ = feet * kMetresPerDisplayFoot;
    // SetCourseCtl fills the same entry, so the later of the two calls decides its content, while
    // altCtl_ and courseCtl_ can both remain set.
    ctlLeg_ = ControlLegEntry{9, 0, altCtlMetres_, 0.0};
    record_.overfly = 1;
}

void CWayPoint::SetCourseCtl(int course, int value)
{
    courseCtl_ = 1;
    ctlCourse_ = course;
    ctlCourseValue_ = course;
    // Shares its field with SetTurnCtl, but turnCtl_ is not set here.
    turnCtlValue_ = value;
    ctlLeg_ = ControlLegEntry{17, value, 0.0, ctlCourseValue_};
}

bool CWayPoint::IsTurnCtl()
{
    record_.geometry.bytes[0] = turnCtl_;
    return turnCtl_ != 0;
}

void CWayPoint::SetTurnCtl(int value)
{
    turnCtl_ = 1;
    turnCtlValue_ = value;
}

void CWayPoint::ClearTurnCtl()
{
    turnCtl_ = 0;
    turnCtlValue_ = 0;
}

// Takes only the ident, position, course and runway geometry from the source. The constraint,
// speeds and distances already held here stay. The base position moves as well, so ClearOffset
// returns to the runway's position.
void CWayPoint::SetRunwayData(bool end, const waypoint& source)
{
    CopyIdent(record_.ident, source.ident);
    record_.latitude = record_.baseLatitude = source.latitude;
    record_.longitude = record_.baseLongitude = source.longitude;
    record_.course = source.course;
    record_.kind = end ? END_RWY_WAYPOINT : RUNWAY_WAYPOINT;
    record_.phase = POF_RUNWAY;
    record_.geometry.runway = source.geometry.runway;
    CopyIdent(identCopy_, record_.ident);
}

void CWayPoint::SetRta(int time, wpt_alt_constraint kind)
{
    // The member and the record's own mark are set and cleared as a pair. The kind reuses the
    // altitude constraint values, and GetRtaError shows how they apply to time.
    rtaSet_ = 1;
    record_.rtaMark = 1;
    rtaTime_ = time;
    rtaCstr_ = kind;
}

void CWayPoint::ClearRta()
{
    rtaSet_ = 0;
    record_.rtaMark = 0;
    rtaCstr_ = NO_CSTR;
}

// True means the time is met, or that no time is set. The error is positive when arrival is
// predicted before the required time.
bool CWayPoint::GetRtaError() const
{
    if (!HasRta())
        return true;
    const double error = static_cast<double>(rtaTime_) - record_.eta;
    double tolerance = 30.0;
    // Rounded to a millionth so that a plan of a whole number of miles,
    // converted there and back, lands on its own band.
    const double thousandsNm = std::round(planDistance_ * kMetresToNm * 1000.0) / 1.0e6;
    // From 2000 nautical miles on, the 30 s tolerance grows by 60 s per thousand miles: 2000 gives
    // 150 s and 3000 gives 210 s.
    if (thousandsNm >= 2.0)
        tolerance = std::trunc(thousandsNm * 60.0 + 30.0);
    if (std::fabs(error) < tolerance)
        return true;
    // AT_ALT accepts an arrival early by any amount, and late only within the tolerance: ten
    // minutes early passes, 31 s late fails at the 30 s tolerance.
    if (error > -tolerance && rtaCstr_ == AT_ALT)
        return true;
    // BELOW_ALT is the mirror case: late by any amount passes, early only within the tolerance.
    // Other kinds need both sides met.
    if (error < tolerance && rtaCstr_ == BELOW_ALT)
        return true;
    return false;
}

bool CWayPoint::IsHoldTypeKind(int kind)
{
    return kind == HOLD_WAYPOINT || kind == TEMP_HOLD_WAYPOINT || kind == DATABASE_HOLD_WYPT ||
           kind == MAPP_HOLD_WAYPOINT;
}

bool CWayPoint::IsDatabaseHoldKind() const
{
    return record_.kind == DATABASE_HOLD_WYPT || record_.kind == MAPP_HOLD_WAYPOINT;
}

bool CWayPoint::IsEndOrDisc() const
{
    const int k = record_.kind;
    return k == DISC_WAYPOINT || k == END_WAYPOINT || k == END_OF_ROUTE_WAYPOINT || k == END_OF_ALTN_RTE_WPT;
}

// Differs from IsEndOrDisc only in leaving out END_WAYPOINT.
bool CWayPoint::IsDiscOrRouteEnd() const
{
    const int k = record_.kind;
    return k == DISC_WAYPOINT || k == END_OF_ROUTE_WAYPOINT || k == END_OF_ALTN_RTE_WPT;
}

bool CWayPoint::IsTemporaryKind() const
{
    const int k = record_.kind;
    return k == TEMPORAY_WAYPOINT || k == TEMP_SID_WAYPOINT || k == TEMP_STAR_WAYPOINT ||
           k == TEMP_HOLD_WAYPOINT || k == TEMP_DECCEL_WAYPOINT;
}

bool CWayPoint::IsAlternateKind() const
{
    const int k = record_.kind;
    return k == ALTERNATE_WAYPOINT || k == ALTN_ORIGIN_WAYPOINT || k == ALTERNATE_ROUTE_WAYPOINT ||
           k == END_OF_ALTN_RTE_WPT;
}

// The kinds on which SetStep will store a step.
bool CWayPoint::IsStepKind() const
{
    switch (record_.kind) {
    case STANDARD_WAYPOINT:
    case TEMPORAY_WAYPOINT:
    case STEP_CLIMB_WAYPOINT:
    case STEP_DESCENT_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case DATABASE_HOLD_WYPT:
    case TEMP_DECCEL_WAYPOINT:
    case HOLD_FIX_WAYPOINT:
    case XING_WAYPOINT:
    case ETP_WAYPOINT:
    case COMPUTED_WAYPOINT: return true;
    default: return false;
    }
}

bool CWayPoint::IsPerfSequenceKind() const
{
    switch (record_.kind) {
    case TEMPORAY_WAYPOINT:
    case TOD_WAYPOINT:
    case TOC_WAYPOINT:
    case STEP_CLIMB_WAYPOINT:
    case STEP_DESCENT_WAYPOINT:
    case DES_DECCEL_WAYPOINT:
    case CLB_ACCELL_WAYPOINT: return true;
    default: return false;
    }
}

// Reads the record's geometry, not hold_, so a change to hold_ shows here only after
// StoreHoldGeometry. Returns -1 for a kind that is not a hold, and cuts fractions, so 359.7 gives
// 359.
int CWayPoint::GetHoldInboundCourse() const
{
    if (!IsHoldType())
        return -1;
    const float course = record_.geometry.hold.inboundCourse;
    // The geometry block may hold anything a record brought in.
    if (!(std::fabs(course) < 1.0e6f))
        return 0;
    return static_cast<int>(course);
}

// Every change to hold_ that readers of the record should see must be followed by this. Other
// kinds are skipped, because their geometry may hold something else, such as runway data.
void CWayPoint::StoreHoldGeometry()
{
    if (IsHoldType())
        hold_.CopyGeometry(record_.geometry.hold);
}

const char* CWayPoint::GetHoldTurnText()
{
    std::memset(textBuffer_, 0, sizeof textBuffer_);
    // For a waypoint that is not a hold the wiped buffer gives an empty text.
    if (IsHoldType())
        textBuffer_[0] = hold_.IsLeftTurn() ? 'L' : 'R';
    return textBuffer_;
}

bool CWayPoint::DefineHold(const HoldDefinition& definition, bool left)
{
    const bool done = hold_.Define(definition, left);
    // Stored even when Define reports failure, so the record follows whatever hold_ now contains.
    StoreHoldGeometry();
    return done;
}

void CWayPoint::SetHoldInboundCourse(int degrees)
{
    hold_.SetInboundCourse(degrees);
    StoreHoldGeometry();
}

void CWayPoint::SetHoldTurnDirection(bool left)
{
    hold_.SetTurnDirection(left);
    StoreHoldGeometry();
}

void CWayPoint::SetHoldLegTime(double seconds)
{
    hold_.SetLegTime(seconds);
    StoreHoldGeometry();
}

void CWayPoint::SetHoldSpeed(double speed)
{
    hold_.SetSpeed(speed);
    StoreHoldGeometry();
}

// Converts a magnetic course by adding magVar_, which must be set first: 355 with a variation of
// 10 gives 365, which wraps to 5. A value that is not finite skips the wrapping and goes to hold_
// as it is.
void CWayPoint::SetHoldCourseMagnetic(bool left, double course)
{
    // A course past north wraps rather than sticking at the clamp.
    double inbound = course + magVar_;
    if (std::isfinite(inbound))
        inbound = Normalise360(inbound);
    hold_.SetCourseAndDirection(left, inbound);
    StoreHoldGeometry();
}

void CWayPoint::RestoreHold()
{
    hold_.Restore();
    StoreHoldGeometry();
}

void CWayPoint::MarkHoldEntered()
{
    if (IsHoldType())
        hold_.MarkEntered();
}

void CWayPoint::SetHoldExitMark(bool on)
{
    hold_.SetExitMark(on);
    StoreHoldGeometry();
}

void CWayPoint::SetHoldCounter(int count)
{
    hold_.SetCircuitCounter(count);
    StoreHoldGeometry();
}

void CWayPoint::SetHoldFlag(bool on)
{
    hold_.SetEntryMark(on);
    StoreHoldGeometry();
}

// The caller supplies the buffer, so several texts can be used at once. Both a kind out of range
// and a gap in the table end up as a numbered text, such as "UNKNOWN TYPE 30".
const char* CWayPoint::TypeText(int kind, char* buffer, int size)
{
    if (kind >= 0 && kind < kWaypointTypeCount && kLongTypeTexts[kind] != nullptr)
        SafeStrCopy(buffer, kLongTypeTexts[kind], size);
    else
        SafeFormat(buffer, size, "UNKNOWN TYPE %d", kind);
    return buffer;
}

const char* CWayPoint::TypeShortText(int kind, char* buffer, int size)
{
    if (kind >= 0 && kind < kWaypointTypeCount)
        SafeStrCopy(buffer, WaypointTypeText(kind), size);
    else
        SafeFormat(buffer, size, "X>%d", kind);
    return buffer;
}

// Returns fixed text rather than a shared buffer, so the result can be combined freely with the
// other getters in one call.
const char* CWayPoint::PhaseText(int phase)
{
    if (phase >= 0 && phase < 9 && kPhaseTexts[phase] != nullptr)
        return kPhaseTexts[phase];
    return "UNKNOWN";
}

const char* CWayPoint::CstrText(int constraint)
{
    if (constraint >= ABOVE_ALT && constraint <= SPD_BELOW_ALT)
        return kCstrTexts[constraint - ABOVE_ALT];
    return "CSTR UNKNOWN";
}

// This and the three getters below share typeText_, so each call overwrites the previous result.
// Two of them cannot be arguments of the same log call.
const char* CWayPoint::GetTypeText()
{
    return TypeText(record_.kind, typeText_, sizeof typeText_);
}

const char* CWayPoint::GetTypeShortText()
{
    return TypeShortText(record_.kind, typeText_, sizeof typeText_);
}

const char* CWayPoint::GetPhaseText()
{
    SafeStrCopy(typeText_, PhaseText(record_.phase), sizeof typeText_);
    return typeText_;
}

const char* CWayPoint::GetCstrText()
{
    SafeStrCopy(typeText_, CstrText(record_.constraint), sizeof typeText_);
    return typeText_;
}

void CWayPoint::WriteDebugLine()
{
    // A local buffer, leaving alone any text a caller still holds from GetTypeText.
    char kind[64];
    TypeText(record_.kind, kind, sizeof kind);
    const int est = static_cast<int>(estAltitude_ * kFeetPerMetre);
    const int target = static_cast<int>(record_.targetAltitude * kFeetPerMetre);
    // Tells the unit of the target speed by size: above 1 it is m/s and printed in knots,
    // otherwise it is Mach, so 0.78 prints as 0.780.
    if (record_.targetSpeed > 1.0)
        log_.Write("%-8s %-20.20s %-30.30s %-20.20s %5d ft %5d ft %4d knots", GetName(), PhaseText(record_.phase), kind,
                   CstrText(record_.constraint), est, target, static_cast<int>(record_.targetSpeed * kKnotsPerMetrePerSecond));
    else
        log_.Write("%-8s %-20.20s %-30.30s %-20.20s %5d ft %5d ft %4.3f Mach", GetName(), PhaseText(record_.phase),
                   kind, CstrText(record_.constraint), est, target, record_.targetSpeed);
}

// Pushes the step to another waypoint without the kind test of SetStep, and passes "no step" on as
// well, clearing a step held there.
void CWayPoint::InheritStep(CWayPoint* destination) const
{
    if (destination == nullptr)
        return;
    destination->stepIndex_ = stepIndex_;
    destination->stepAltitude_ = stepAltitude_;
    destination->stepNumber_ = stepNumber_;
}

void CWayPoint::InheritTgtAlt(CWayPoint* destination) const
{
    // Only the target moves. The destination's constraint altitude and its mark for an entered
    // altitude stay as they were.
    if (destination != nullptr)
        destination->record_.targetAltitude = record_.targetAltitude;
}

void CWayPoint::InheritSpeeds(CWayPoint* destination) const
{
    if (destination == nullptr)
        return;
    destination->record_.targetSpeed = record_.targetSpeed;
    destination->cms_ = cms_;
    // Copied as computed for this waypoint's course and not worked out again for the
    // destination's. SetWind on the destination does that.
    destination->windComponent_ = windComponent_;
    destination->groundSpeed_ = groundSpeed_;
    destination->windDirection_ = windDirection_;
    destination->windSpeed_ = windSpeed_;
    destination->record_.predictedTas = record_.predictedTas;
}

void CWayPoint::InheritPhase(CWayPoint* destination) const
{
    // Written directly, so unlike SetPhase it leaves no log line.
    if (destination != nullptr)
        destination->record_.phase = record_.phase;
}
