// Outputs of the top object to the navigation displays: the TO waypoint,
// the two plans streamed one record per two frames with a count and a
// version, and the hold, symbol and descent points the ND draws.
#include "fmgs/fmgc/CDualFmc.h"
#include "fmgs/mcdu/base/McduPageIds.h"

#include "foundation/BlockAccess.h"
#include "foundation/GeoFunctions.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/FmgcLayout.h"
#include "shm/FmgcNdLayout.h"
#include "shm/GenericSimLayout.h"
#include "shm/HsiWaypoint.h"
#include "shm/NdCommonBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The three offset helpers all count from the start of shared memory, so their results go straight
// to ReadAt and WriteAt. Mixing them up would write a valid-looking field into the wrong record.
constexpr std::size_t Common(std::size_t field)
{
    return kGsNdCommonBlock + field;
}

constexpr std::size_t ToField(std::size_t field)
{
    return Common(NdCommonBlock::kToWaypoint) + field;
}

// There is a single streamed record. Each waypoint of both plans passes through it in turn, which
// is why stale fields have to be cleared or overwritten for each one.
constexpr std::size_t Streamed(std::size_t field)
{
    return kGsStreamedWaypoint + field;
}

// Widths of the ND texts, terminator included.
constexpr int kAltitudeTextWidth = static_cast<int>(HsiWaypoint::kAltitudeConstraintSize);
// A prefix, three characters and the terminator, as in " 250" or " .78".
constexpr int kSpeedTextWidth = 5;
constexpr int kTimeTextWidth = static_cast<int>(HsiWaypoint::kTimeTextSize);

constexpr int kClimbPhase = 3;
constexpr int kDescentPhase = 5;

// Symbol indices run from 0 to 24, so a full round takes 25 turns of slot 2.
constexpr int kLastSymbolIndex = 24;
constexpr int kDirToHoldOffFrames = 50;
// Beyond this distance to go the lateral offset is left as it was.
constexpr double kTrackOffsetRange = 350000.0; // m
// The descent point is shown from this height above the destination, at
// this vertical speed or steeper, and from this distance ahead.
constexpr double kDescentPointMinHeight = 750.0;   // m
// Descent is negative, so steeper means at or below this value. The limit also keeps the division
// by vertical speed in SendDescentPoint away from zero.
constexpr double kDescentPointMaxRate = -1.0;      // m/s
constexpr double kDescentPointMinDistance = 1000.0; // m

// A point the ND does not draw.
constexpr float kNoLatitude = 91.0f;
constexpr float kNoLongitude = 181.0f;
// The arrow kind sent when there is no valid symbol.
constexpr int kNoLevelOffSymbol = 2;

// Constraint types by what they hold the aircraft to.
enum class ConstraintSense { kAbove, kAt, kBelow, kOther };

// The types come in groups of three, ordered above, at, below: 2 to 4 show an altitude, 8 to 10 an
// altitude with a speed, 13 to 15 an altitude with a time. Types 6, 7, 11 and 12 give kOther,
// since they do not say by themselves which side of an altitude is meant.
ConstraintSense SenseOf(int type)
{
    switch (type) {
    case 2:
    case 8:
    case 13: return ConstraintSense::kAbove;
    case 3:
    case 9:
    case 14: return ConstraintSense::kAt;
    case 4:
    case 10:
    case 15: return ConstraintSense::kBelow;
    default: return ConstraintSense::kOther;
    }
}

// A whole number for a 16-bit field: rounded, held to the field's range.
std::uint16_t RoundToField16(double value)
{
    // Halves go up: 12.5 becomes 13 and 12.4 becomes 12. The value is limited to int before the
    // 16-bit clamp because converting an out-of-range double directly is undefined.
    return ClampToWord(SaturateToInt(std::floor(value + 0.5)));
}

// A text of at most textSize characters (terminated or not) into a field of
// fieldSize bytes; the rest of the field is zeroed.
void PutText(unsigned char* block, std::size_t offset, std::size_t fieldSize, const char* text, std::size_t textSize)
{
    // The length is bounded by both sizes, so neither the source nor the field is overrun. A text
    // that fills the field exactly is stored without a terminator, and the reader must go by the
    // field size.
    const std::size_t n = strnlen(text, std::min(textSize, fieldSize));
    std::memset(block + offset, 0, fieldSize);
    std::memcpy(block + offset, text, n);
}

// The waypoint's 6-character text, which need not be terminated.
int TextLength(const waypoint& record)
{
    return static_cast<int>(strnlen(record.etaText, sizeof record.etaText));
}

} // namespace

// Each call sends the TO waypoint, one step of the route stream and the ND points; the slot
// spreads the remaining outputs over successive calls. The null test here serves the helpers too,
// which use sharedMemory without testing it.
void CDualFmc::SendNavDisplayData(int slot)
{
    if (sharedMemory == nullptr)
        return;
    unsigned char* gs = sharedMemory->raw;

    SendToWaypoint();

    const int activeCount = TheRoute.GetWayPointCount();
    const int secCount = secRoute.GetWayPointCount();
    // The index counts through the active plan first and then the secondary one. It can equal the
    // total, a step in which no record is sent.
    const int index = NextRouteIndex(activeCount + secCount);

    // A route change is announced only when a stream pass starts.
    if (index == 0 && TheRoute.GetRouteUpdateCount() != lastRouteUpdateCount) {
        // Index 0 can come up in two calls running, and storing the count at once keeps the second
        // from raising the version again. Several route changes during one pass are announced
        // together as a single step of the version.
        lastRouteUpdateCount = TheRoute.GetRouteUpdateCount();
        const int version = ReadAt<std::int32_t>(gs, Common(NdCommonBlock::kRouteVersion));
        WriteAt<std::int32_t>(gs, Common(NdCommonBlock::kRouteVersion), WrappingAdd(version, 1));
    }
    WriteAt<std::int16_t>(gs, Common(NdCommonBlock::kRouteCount), static_cast<std::int16_t>(activeCount + secCount));

    SendRouteRecord(activeCount, secCount, index);
    SendNdPoints();

    // The two sides' secondary page flags are split: slots 0 and 1 serve side 0, slots 3 and 4
    // serve side 1.
    switch (slot) {
    case 5:
        SendTrackOffset();
        SendPlanCentres();
        SendDirToUpdate();
        SendDescentPoint();
        break;
    case 2:
        // One symbol per turn, going back to 0 after 24. The index advances even when SendNdSymbol
        // has nothing to send for it.
        ndSymbolIndex = ndSymbolIndex + 1 > kLastSymbolIndex ? 0 : ndSymbolIndex + 1;
        SendNdSymbol(ndSymbolIndex);
        break;
    case 3:
    case 4:
        SendDescentPoint();
        SendDescentPathPoint();
        SendSecPageShown(1);
        break;
    case 0:
    case 1:
        SendTrackOffset();
        SendPlanCentres();
        SendDirToUpdate();
        SendHoldData();
        SendTcTdSymbol();
        SendSecPageShown(0);
        break;
    default: break;
    }
}

// Restarts the stream at the first waypoint. With the remembered count at zero, any route whose
// update count is not zero gets a new version in the next call.
void CDualFmc::ResetNavDisplayState()
{
    routeStreamIndex = 0;
    routeStreamHalf = 0;
    lastRouteUpdateCount = 0;
}

// With the limit at zero, a direct-to flag that is already up is dropped by the next
// SendDirToUpdate whose frame counter is above zero, instead of waiting out the hold-off.
void CDualFmc::ResetNavDisplayFrameCounter()
{
    dirToHoldOffFrame = 0;
}

void CDualFmc::SendToWaypoint()
{
    // Both ends of the leg are needed, because the bearing comes from the FROM waypoint. Without
    // them the display block keeps its last contents.
    if (TheRoute.GetToWaypoint() == nullptr || TheRoute.GetFromWaypoint() == nullptr)
        return;
    waypoint to{};
    waypoint from{};
    TheRoute.GetToWayPointData(to);
    TheRoute.GetFromWayPointData(from);
    const CWayPoint* fromObject = TheRoute.AcquireWayPoint(from.uniqueId);
    // With no FROM object the variation is taken as zero, so the course goes out unchanged
    // whichever reference is selected.
    const double magVar = fromObject != nullptr ? fromObject->GetMagVar() : 0.0;

    unsigned char* gs = sharedMemory->raw;
    const FmsInputRecord& inputs = fmcData.fmsInputs;
    WriteAt<std::uint8_t>(gs, ToField(HsiWaypoint::kTrueReference), inputs.trueRef);
    WriteAt<std::int16_t>(gs, ToField(HsiWaypoint::kUniqueId), to.uniqueId);

    if (to.kind == DISC_WAYPOINT) {
        // After a discontinuity the aircraft flies from its present position.
        PutText(gs, ToField(HsiWaypoint::kIdent), HsiWaypoint::kIdentSize, "PPOS", 4);
        PutText(gs, ToField(HsiWaypoint::kTimeText), HsiWaypoint::kTimeTextSize, "----", 4);
        WriteAt<std::uint16_t>(gs, ToField(HsiWaypoint::kBearing), 0);
        WriteAt<std::uint16_t>(gs, ToField(HsiWaypoint::kDistance), 0);
        FormatNdAltitude(TextAt(gs, ToField(HsiWaypoint::kAltitudeConstraint)), kAltitudeTextWidth, ' ', 0.0);
        // Zero is the formatter's value for no speed and gives "---".
        FormatNdSpeed(TextAt(gs, ToField(HsiWaypoint::kSpeedConstraint)), kSpeedTextWidth, 0.0);
        return;
    }

    PutText(gs, ToField(HsiWaypoint::kIdent), HsiWaypoint::kIdentSize, to.ident, sizeof to.ident);
    PutText(gs, ToField(HsiWaypoint::kTimeText), HsiWaypoint::kTimeTextSize, to.etaText, sizeof to.etaText);
    // Magnetic is true minus variation, which can fall below zero: a course of 2 with a variation
    // of 5 gives -3, sent as 357.
    const double course = inputs.trueRef ? from.course : from.course - magVar;
    WriteAt<std::uint16_t>(gs, ToField(HsiWaypoint::kBearing), RoundToField16(Normalise360(course)));
    // Tenths of a nautical mile.
    WriteAt<std::uint16_t>(gs, ToField(HsiWaypoint::kDistance),
                           RoundToField16(TheRoute.GetDistanceToGo() * 10.0 * kMetresToNm));
    FormatNdAltitude(TextAt(gs, ToField(HsiWaypoint::kAltitudeConstraint)), kAltitudeTextWidth, ' ',
                     to.targetAltitude);
    FormatNdSpeed(TextAt(gs, ToField(HsiWaypoint::kSpeedConstraint)), kSpeedTextWidth, to.targetSpeed);
}

// Altitudes arrive in metres. Up to and including the origin's transition altitude they are shown
// in feet, above it as a flight level: 3048 m gives "FL100" when the transition altitude is 1524
// m, and 1000 m gives 3281 right-aligned in six places.
void CDualFmc::FormatNdAltitude(char* text, int width, char prefix, double altitude) const
{
    const std::uint8_t* guidance = fmcData.fmsInputs.guidanceBytes;
    // Unless guidance byte 0 is set and byte 4 is clear, the sign is swapped for a second set of
    // marks: '+' to '^', '-' to '&' and a blank to '!'. The display can thus tell the two states
    // apart from the text alone.
    if (!(guidance[0] != 0 && guidance[4] == 0))
        prefix = prefix == '+' ? '^' : (prefix == '-' ? '&' : '!');
    const double feet = altitude * kFeetPerMetre + 0.5;
    if (altitude <= fmcData.originTransitionAltitude)
        SafeFormat(text, width, "%c% 6d", prefix, SaturateToInt(feet));
    else
        SafeFormat(text, width, "%cFL%03d", prefix, SaturateToInt(feet / 100.0));
}

// The size of the number decides its unit. Zero means no speed, values up to 1.0 are written as a
// Mach number, and larger ones are metres per second converted to knots: 0.78 gives ".78" and
// 128.6 gives "250", each after its prefix.
void CDualFmc::FormatNdSpeed(char* text, int width, double speed) const
{
    const char prefix = fmcData.fmsInputs.guidanceBytes[1] == 0 ? '!' : ' ';
    if (speed == 0.0)
        SafeFormat(text, width, "%s", "---");
    else if (speed <= 1.0)
        SafeFormat(text, width, "%c.%2d", prefix, SaturateToInt(speed * 100.0 + 0.5));
    else
        SafeFormat(text, width, "%c%03d", prefix, SaturateToInt(speed * kKnotsPerMetrePerSecond + 0.5));
}

// Each index is returned in two successive calls, and the range includes count itself: with two
// waypoints the calls give 0, 0, 1, 1, 2, 2 and then 0 again. An empty pair of plans stays at 0.
int CDualFmc::NextRouteIndex(int count)
{
    // The plans can shrink between calls and leave the index past the new end, so it is checked
    // before use.
    if (routeStreamIndex > count || routeStreamIndex < 0)
        routeStreamIndex = 0;
    const int index = routeStreamIndex;
    if (++routeStreamHalf >= 2) {
        routeStreamHalf = 0;
        routeStreamIndex = routeStreamIndex + 1 > count ? 0 : routeStreamIndex + 1;
    }
    return index;
}

void CDualFmc::SendRouteRecord(int activeCount, int secCount, int index)
{
    unsigned char* gs = sharedMemory->raw;
    // The version copy is refreshed before the early return below, so it stays current even in a
    // step that sends no waypoint.
    WriteAt<std::int32_t>(gs, kGsRouteVersionCopy, ReadAt<std::int32_t>(gs, Common(NdCommonBlock::kRouteVersion)));

    const bool active = index < activeCount;
    CRouteManager& route = active ? TheRoute : secRoute;
    waypoint record{};
    // With 5 active and 3 secondary waypoints, index 6 reads secondary waypoint 1, and index 8 is
    // the step past the end. On a return here the streamed record keeps the previous waypoint.
    if (index >= activeCount + secCount || !route.GetWayPointData(active ? index : index - activeCount, record))
        return;

    CopyRouteWaypointRecord(index);

    WriteAt<std::int16_t>(gs, Streamed(HsiWaypoint::kUniqueId), record.uniqueId);
    WriteAt<std::uint16_t>(gs, Streamed(HsiWaypoint::kSlot), static_cast<std::uint16_t>(index));
    PutText(gs, Streamed(HsiWaypoint::kIdent), HsiWaypoint::kIdentSize, record.ident, sizeof record.ident);
    WriteAt<float>(gs, Streamed(HsiWaypoint::kLatitude), static_cast<float>(record.latitude));
    WriteAt<float>(gs, Streamed(HsiWaypoint::kLongitude), static_cast<float>(record.longitude));
    WriteAt<float>(gs, Streamed(HsiWaypoint::kSymbolLatitude), static_cast<float>(record.baseLatitude));
    WriteAt<float>(gs, Streamed(HsiWaypoint::kSymbolLongitude), static_cast<float>(record.baseLongitude));
    // The offset mark is sent for the active plan only; secondary waypoints get zero, which also
    // clears the mark of the record before.
    WriteAt<std::uint8_t>(gs, Streamed(HsiWaypoint::kLinkFlag), active ? record.offsetMark : 0);
    WriteAt<float>(gs, Streamed(HsiWaypoint::kTurnRadius), static_cast<float>(record.curveRadius));
    WriteAt<float>(gs, Streamed(HsiWaypoint::kTurnStartLongitude), static_cast<float>(record.curveStart.longitude));
    WriteAt<float>(gs, Streamed(HsiWaypoint::kTurnStartLatitude), static_cast<float>(record.curveStart.latitude));
    WriteAt<float>(gs, Streamed(HsiWaypoint::kTurnCentreLongitude), static_cast<float>(record.curveCentre.longitude));
    WriteAt<float>(gs, Streamed(HsiWaypoint::kTurnCentreLatitude), static_cast<float>(record.curveCentre.latitude));
    WriteAt<float>(gs, Streamed(HsiWaypoint::kTurnEndLongitude), static_cast<float>(record.curveEnd.longitude));
    WriteAt<float>(gs, Streamed(HsiWaypoint::kTurnEndLatitude), static_cast<float>(record.curveEnd.latitude));
    // SendRouteRecordExtra reuses this field for step climbs and descents, so it has to be written
    // before that call.
    WriteAt<std::uint8_t>(gs, Streamed(HsiWaypoint::kTurnSide), record.turnRight);
    WriteAt<std::uint16_t>(gs, Streamed(HsiWaypoint::kBearing), RoundToField16(record.course));
    // The cumulative distance is only rounded here, without the conversion to tenths of a mile
    // that the TO waypoint gets.
    WriteAt<std::uint16_t>(gs, Streamed(HsiWaypoint::kDistance), RoundToField16(record.cumDistance));

    // Active waypoints keep their own kind, while secondary ones are reduced to a few SEC codes so
    // that the display can draw the two plans differently.
    if (active) {
        WriteAt<std::int32_t>(gs, Streamed(HsiWaypoint::kKind), record.kind);
        SendRouteRecordExtra(record);
    } else {
        SendSecRouteCode(record, index == activeCount);
    }

    // The leading '#' distinguishes a time that belongs to no time constraint: "1234" becomes
    // "#1234". SendRouteConstraintTexts puts the plain text back for types 12 to 15.
    char marked[kTimeTextWidth + 1];
    SafeFormat(marked, sizeof marked, "#%.*s", TextLength(record), record.etaText);
    std::memcpy(gs + Streamed(HsiWaypoint::kTimeText), marked, HsiWaypoint::kTimeTextSize);
    // The constraint step fills only the texts its type calls for, so without this clearing the
    // previous waypoint's altitude or speed would show at this one.
    std::memset(gs + Streamed(HsiWaypoint::kAltitudeConstraint), 0, HsiWaypoint::kAltitudeConstraintSize);
    std::memset(gs + Streamed(HsiWaypoint::kSpeedConstraint), 0, HsiWaypoint::kSpeedConstraintSize);
    // This has to come last, because it overwrites the marked time text and the cleared constraint
    // fields.
    SendRouteConstraintTexts(route, record);
}

void CDualFmc::SendRouteConstraintTexts(CRouteManager& route, const waypoint& record)
{
    const CWayPoint* object = route.AcquireWayPoint(record.uniqueId);
    // With no route object the record goes out with the '#' text and empty constraints.
    if (object == nullptr)
        return;
    unsigned char* gs = sharedMemory->raw;
    char* altitudeText = TextAt(gs, Streamed(HsiWaypoint::kAltitudeConstraint));
    char* speedText = TextAt(gs, Streamed(HsiWaypoint::kSpeedConstraint));
    const int type = record.constraint;
    const ConstraintSense sense = SenseOf(type);
    const char prefix = sense == ConstraintSense::kAbove ? '+' : (sense == ConstraintSense::kBelow ? '-' : ' ');
    // Types 6 and 7 replace the original type of the constraint. The earlier type kept in the
    // waypoint object is the only way to learn whether it was above, at or below.
    const ConstraintSense previous = SenseOf(object->GetPrevCstrType());
    const auto showText = [&] {
        PutText(gs, Streamed(HsiWaypoint::kTimeText), HsiWaypoint::kTimeTextSize, record.etaText,
                sizeof record.etaText);
    };
    // The marks are indexed by ConstraintSense, so each triple must stay in the order above, at,
    // below. The mark replaces the first character of the formatted text, which is why it is
    // applied after FormatNdAltitude. An earlier type of kOther keeps the formatter's prefix.
    const auto markAltitude = [&](const char (&marks)[3]) {
        if (previous != ConstraintSense::kOther)
            altitudeText[0] = marks[static_cast<int>(previous)];
    };

    switch (type) {
    case 2:
    case 3:
    case 4: FormatNdAltitude(altitudeText, kAltitudeTextWidth, prefix, object->GetCstrAlt()); break;
    case 6:
        // A constraint that cannot be met, marked with what it was.
        FormatNdAltitude(altitudeText, kAltitudeTextWidth, prefix, object->GetCstrAlt());
        // A type 6 that was type 3 before gets ';', the middle mark.
        markAltitude({':', ';', '~'});
        break;
    case 7:
        FormatNdAltitude(altitudeText, kAltitudeTextWidth, prefix, object->GetCstrAlt());
        // These are the marks FormatNdAltitude uses in its second set, here applied whatever the
        // guidance bytes say.
        markAltitude({'^', '!', '&'});
        break;
    case 8:
    case 9:
    case 10:
        FormatNdAltitude(altitudeText, kAltitudeTextWidth, prefix, object->GetCstrAlt());
        // The altitude comes from the waypoint object, but the speed is the target speed of the
        // plan record.
        FormatNdSpeed(speedText, kSpeedTextWidth, record.targetSpeed);
        break;
    case 11: FormatNdSpeed(speedText, kSpeedTextWidth, record.targetSpeed); break;
    case 12: showText(); break;
    case 13:
    case 14:
    case 15:
        FormatNdAltitude(altitudeText, kAltitudeTextWidth, prefix, object->GetCstrAlt());
        showText();
        break;
    default: break;
    }
}

// What the kind area holds depends on the kind sent with it. Kinds not listed here neither write
// nor clear it, so a reader must check the kind before using the area.
void CDualFmc::SendRouteRecordExtra(const waypoint& record)
{
    unsigned char* gs = sharedMemory->raw;
    const std::uint8_t* guidance = fmcData.fmsInputs.guidanceBytes;
    switch (record.kind) {
    case SID_WAYPOINT:
    case STAR_WAYPOINT: WriteAt<std::uint8_t>(gs, Streamed(HsiWaypoint::kKindArea), record.geometry.bytes[0]); break;
    case HOLD_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case DATABASE_HOLD_WAYPOINT:
    case MAPP_HOLD_WAYPOINT:
        std::memcpy(gs + Streamed(HsiWaypoint::kKindArea), record.geometry.bytes, HsiWaypoint::kKindAreaSize);
        break;
    case RUNWAY_WAYPOINT:
    case END_RWY_WAYPOINT:
        WriteAt<double>(gs, Streamed(HsiWaypoint::kRunwayEnd1Longitude), record.geometry.runway.longitude);
        WriteAt<double>(gs, Streamed(HsiWaypoint::kRunwayEnd1Latitude), record.geometry.runway.latitude);
        WriteAt<double>(gs, Streamed(HsiWaypoint::kRunwayEnd2Longitude), record.geometry.runway.endLongitude);
        WriteAt<double>(gs, Streamed(HsiWaypoint::kRunwayEnd2Latitude), record.geometry.runway.endLatitude);
        break;
    // For a step, the turn side written earlier is replaced by whether guidance byte 2 is set; a
    // step down uses byte 3.
    case STEP_UP_WAYPOINT: WriteAt<std::uint8_t>(gs, Streamed(HsiWaypoint::kTurnSide), guidance[2] != 0); break;
    case STEP_DOWN_WAYPOINT: WriteAt<std::uint8_t>(gs, Streamed(HsiWaypoint::kTurnSide), guidance[3] != 0); break;
    default: break;
    }
}

void CDualFmc::SendSecRouteCode(const waypoint& record, bool firstOfPlan)
{
    unsigned char* gs = sharedMemory->raw;
    // A kind without a case of its own goes out as a plain SEC_WAYPOINT.
    int code = SEC_WAYPOINT;
    switch (record.kind) {
    case HOLD_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case DATABASE_HOLD_WAYPOINT:
        std::memcpy(gs + Streamed(HsiWaypoint::kKindArea), record.geometry.bytes, HsiWaypoint::kKindAreaSize);
        code = SEC_HOLD_WAYPOINT;
        break;
    case END_RWY_WAYPOINT:
        WriteAt<double>(gs, Streamed(HsiWaypoint::kRunwayEnd1Longitude), record.geometry.runway.longitude);
        WriteAt<double>(gs, Streamed(HsiWaypoint::kRunwayEnd1Latitude), record.geometry.runway.latitude);
        WriteAt<double>(gs, Streamed(HsiWaypoint::kRunwayEnd2Longitude), record.geometry.runway.endLongitude);
        WriteAt<double>(gs, Streamed(HsiWaypoint::kRunwayEnd2Latitude), record.geometry.runway.endLatitude);
        code = SEC_RUNWAY_WAYPOINT;
        break;
    case TOD_WAYPOINT:
    case TOC_WAYPOINT:
    case STEP_UP_WAYPOINT:
    case STEP_DOWN_WAYPOINT:
    case TEMP_DECEL_WAYPOINT:
    case HOLD_FIX_WAYPOINT:
    case SPEED_DECEL_WAYPOINT:
    case ACCEL_WAYPOINT:
    case ETP_WAYPOINT:
    case LIMIT_WAYPOINT: code = SEC_PSEUDO_WAYPOINT; break;
    default: break;
    }
    // The first secondary waypoint is sent as SEC_STAR_WAYPOINT whatever its kind, which marks
    // where the second plan begins in the stream. Hold or runway data written above stays in the
    // record even then.
    WriteAt<std::int32_t>(gs, Streamed(HsiWaypoint::kKind), firstOfPlan ? SEC_STAR_WAYPOINT : code);
}

// Gives the complete waypoint structure next to the reduced streamed record. The bytes are copied
// raw, so a change to the structure's layout changes what the reader of this area sees.
void CDualFmc::CopyRouteWaypointRecord(int index)
{
    waypoint record{};
    // An index TheRoute cannot supply leaves the earlier copy in place.
    if (!TheRoute.GetWayPointData(index, record))
        return;
    // The slot number is set in the local copy only; the route's own waypoint is not changed.
    record.slotId = static_cast<std::int16_t>(index);
    std::memcpy(sharedMemory->raw + FmgcNdLayout::kStreamedWaypointCopy, &record, sizeof record);
}

void CDualFmc::SendNdPoints()
{
    unsigned char* gs = sharedMemory->raw;
    // Each pair is stored second value first.
    WriteAt<float>(gs, Common(NdCommonBlock::kTodValuesA) + sizeof(float),
                   static_cast<float>(perfManager.GetNdPointAFirst()));
    WriteAt<float>(gs, Common(NdCommonBlock::kTodValuesA), static_cast<float>(perfManager.GetNdPointASecond()));
    WriteAt<std::uint8_t>(gs, Common(NdCommonBlock::kTodArrowColour), 0);
    WriteAt<float>(gs, Common(NdCommonBlock::kTodValuesB) + sizeof(float),
                   static_cast<float>(perfManager.GetNdPointBFirst()));
    WriteAt<float>(gs, Common(NdCommonBlock::kTodValuesB), static_cast<float>(perfManager.GetNdPointBSecond()));
    WriteAt<std::uint8_t>(gs, Common(NdCommonBlock::kTodFlagB), 0);
}

void CDualFmc::SendHoldData()
{
    unsigned char* gs = sharedMemory->raw;
    // Outside a hold only the state is written, and the old entry points remain behind it.
    if (!TheRoute.IsInHold()) {
        WriteAt<std::int32_t>(gs, Common(NdCommonBlock::kHoldState), kHoldNotInHold);
        return;
    }
    const int state = TheRoute.GetHoldState();
    WriteAt<std::int32_t>(gs, Common(NdCommonBlock::kHoldState), state);
    // Just these two entries have points of their own to draw. In other states the entry block is
    // stale, so it must be read together with the state.
    if (state == kHoldTearDrop || state == kHoldParallel) {
        // The points are copied as raw bytes, so the structure and the display's record must have
        // the same size.
        static_assert(sizeof(HoldEntryPoints) == HoldEntryRecord::kSize);
        HoldEntryPoints entry{};
        TheRoute.GetHoldEntryPoints(entry);
        std::memcpy(gs + Common(NdCommonBlock::kHoldEntry), &entry, sizeof entry);
    }
}

void CDualFmc::SendNdSymbol(int index)
{
    // Only these eight indices are sent. For the others the record keeps the last symbol, so a
    // display sees it for longer than one turn.
    switch (index) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11: break;
    default: return;
    }
    unsigned char* record = sharedMemory->raw + Common(NdCommonBlock::kExtraRecord);
    std::memcpy(record, fmcData.symbolRecords[index], NdExtraRecord::kSize);
    // All symbols share this one record, and the kind byte tells them apart. It is set after the
    // copy, which would otherwise overwrite it.
    record[NdExtraRecord::kKind] = static_cast<unsigned char>(index);
}

void CDualFmc::SendTcTdSymbol()
{
    // The symbol starts out as one that is not drawn, so phases other than climb and descent send
    // that position and kind.
    TopSymbolRecord symbol{kNoLatitude, kNoLongitude, kNoLevelOffSymbol};
    bool valid = false;
    const int phase = fmcData.fmsInputs.phaseOfFlight;
    if (phase == kDescentPhase)
        valid = perfManager.GetTopOfDescentSymbol(symbol);
    else if (phase == kClimbPhase)
        valid = perfManager.GetTopOfClimbSymbol(symbol);
    unsigned char* gs = sharedMemory->raw;
    WriteAt<float>(gs, Common(NdCommonBlock::kArrowLatitude), symbol.latitude);
    WriteAt<float>(gs, Common(NdCommonBlock::kArrowLongitude), symbol.longitude);
    // The kind is forced when the lookup fails, so the result does not depend on what the lookup
    // left in the symbol.
    WriteAt<std::int32_t>(gs, Common(NdCommonBlock::kArrowKind), valid ? symbol.kind : kNoLevelOffSymbol);
}

void CDualFmc::SendDescentPoint()
{
    unsigned char* gs = sharedMemory->raw;
    // The undrawn position is written first, so every early return below removes the point from
    // the display.
    WriteAt<float>(gs, Common(NdCommonBlock::kLevelArcLatitude), kNoLatitude);
    WriteAt<float>(gs, Common(NdCommonBlock::kLevelArcLongitude), kNoLongitude);
    const FmsInputRecord& inputs = fmcData.fmsInputs;
    if (inputs.phaseOfFlight != kDescentPhase)
        return;
    const double height = inputs.altitude - fmcData.destinationElevation;
    // Written as a negated test, so an input that is not a number also ends here.
    if (!(height >= kDescentPointMinHeight && inputs.verticalSpeed <= kDescentPointMaxRate))
        return;
    // Time to reach destination elevation at the present rate, then the ground covered in that
    // time: 3000 m of height at -10 m/s takes 300 s, which at 200 m/s puts the point 60000 m
    // ahead.
    const double time = height / std::fabs(inputs.verticalSpeed);
    const double distance = inputs.groundSpeed * time;
    if (!(distance >= kDescentPointMinDistance))
        return;
    const GeoPosition present{inputs.presentLongitude, inputs.presentLatitude};
    GeoPosition point{};
    if (!PositionFromBearingDistance(&present, Angle180To360(inputs.inputValue72), distance, &point))
        return;
    WriteAt<float>(gs, Common(NdCommonBlock::kLevelArcLatitude), static_cast<float>(point.latitude));
    WriteAt<float>(gs, Common(NdCommonBlock::kLevelArcLongitude), static_cast<float>(point.longitude));
}

void CDualFmc::SendDescentPathPoint()
{
    unsigned char* gs = sharedMemory->raw;
    float latitude = kNoLatitude;
    float longitude = kNoLongitude;
    // The validity is the byte SendVerticalDeviation last wrote to shared memory, so the intercept
    // disappears together with the deviation.
    if (fmcData.fmsInputs.phaseOfFlight == kDescentPhase &&
        ReadAt<std::uint8_t>(gs, kGsFmsVerticalDeviationValid) != 0) {
        latitude = fmcData.interceptLatitude;
        longitude = fmcData.interceptLongitude;
    }
    WriteAt<float>(gs, Common(NdCommonBlock::kInterceptLatitude), latitude);
    WriteAt<float>(gs, Common(NdCommonBlock::kInterceptLongitude), longitude);
}

void CDualFmc::SendPlanCentres()
{
    for (int side = 0; side < kSides; ++side) {
        // Each side centres its plan view on the route its own MCDU is showing, so the two
        // displays may follow different plans.
        CRouteManager& route = mcdu[side].GetCurrentPage() == McduPageId::kSecFlightPlan ? secRoute : TheRoute;
        WriteAt<std::int16_t>(sharedMemory->raw, kGsPlanCentreWaypoint + sizeof(std::int16_t) * side,
                              static_cast<std::int16_t>(route.GetPlanCentreUniqueId(side)));
    }
}

void CDualFmc::SendTrackOffset()
{
    const double distance = TheRoute.GetDistanceToGo();
    if (!(distance <= kTrackOffsetRange))
        return;
    // The steering angle is projected over the distance to go: 5 degrees at 20000 m gives about
    // 1750 m. In a hold that projection has no meaning, so zero is sent.
    const double offset = TheRoute.IsInHold() ? 0.0 : std::tan(steeringAngle * kDegToRad) * distance;
    WriteAt<float>(sharedMemory->raw, Common(NdCommonBlock::kCrossTrackError), static_cast<float>(offset));
}

void CDualFmc::SendSecPageShown(int side)
{
    // The test is a range of page ids, so renumbering the pages or adding one between the two ends
    // changes the result.
    const int page = fmcData.pageIdOfSide[side];
    WriteAt<std::uint8_t>(sharedMemory->raw, Common(NdCommonBlock::kSecondaryPlan) + side,
                          // The ids from SEC INIT A to SEC FROM LAT REV; SEC AIRWAYS is left out.
                          page >= McduPageId::kSecInitA && page <= McduPageId::kSecFromLatRev);
}

// While the flag is down, each call moves the limit 50 frames ahead. Once the flag goes up the
// limit stands still, so the flag lasts until the counter has passed it: last seen down at frame
// 1000, it is cleared by the first call after frame 1050.
void CDualFmc::SendDirToUpdate()
{
    unsigned char* gs = sharedMemory->raw;
    std::uint8_t flag = ReadAt<std::uint8_t>(gs, Common(NdCommonBlock::kDirectTo));
    if (flag == 0) {
        dirToHoldOffFrame = WrappingAdd(frameCounter, kDirToHoldOffFrames);
    } else {
        log.WriteLine("CDualFmc::SendDirToUpdate->Sending Direct To Update Flag");
        if (frameCounter > dirToHoldOffFrame) {
            // The plan's own direct-to mark is dropped together with the flag, so both end in the
            // same call.
            fmcData.directToDone = 0;
            flag = 0;
            WriteAt<std::uint8_t>(gs, Common(NdCommonBlock::kDirectTo), flag);
        }
    }
    // The copy is written from the local value after any clearing, so it never lags behind the
    // flag.
    WriteAt<std::uint8_t>(gs, FmgcNdLayout::kDirectToCopy, flag);
}
