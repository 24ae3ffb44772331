// Speed and altitude constraints of the F-PLN page: the SPD/ALT entry
// readers, the constraint applied through the route link, the speed and
// altitude formats and the altitude part of the SPD/ALT column.
#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/mcdu/base/McduPageRecords.h"

#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kEntryChars = 25;
// Altitudes are held in metres here, so the 25000 ft switch point is converted once. At or above
// it FormatSpeedMach shows a Mach number, below it knots.
constexpr double kMachAltitude = 25000.0 * kMetresPerDisplayFoot;
// Lies 2 ft above the 40000 ft named in the refusal message, so a typed 40000 survives the
// conversion to metres, while 40010, the next value that rounding to tens can give, is refused.
constexpr double kMaxConstraint = 40002.0 * kMetresPerDisplayFoot;
constexpr const char* kEntryOutOfRange = "ENTRY OUT OF RANGE";
constexpr const char* kMachReason = "Mach entry invalid, expect .N or .NN between 0.15 and 0.82";
constexpr const char* kSpeedReason = "Speed entry invalid, expect NNN between 100 and 350";

// Waypoint kinds and constraints the column tells apart.
constexpr int kKindMissedApproach = 42;
constexpr int kKindMissedApproachHold = 43;
constexpr int kKindDecel = 24;
constexpr int kKindAccel = 25;
constexpr int kNoConstraint = 5;
constexpr int kAtOrAbove = 2;
constexpr int kAtOrBelow = 4;
constexpr int kConstraintUnable = 6;
constexpr int kConstraintIgnored = 7;

// Posts the detailed reason first and the general range message second. It returns nothing, so the
// caller still has to return false itself.
void Refuse(CMcduBasePage& page, const char* reason)
{
    page.SendFmcMessage(reason);
    page.AddMessage(kEntryOutOfRange, 0);
}

// The whole buffer is zeroed first because strncpy writes no terminator when it uses up its count.
// With at most 25 characters copied, out[25] stays zero. A null text gives an empty string.
void Bounded(char (&out)[kEntryChars + 1], const char* text, int chars)
{
    std::memset(out, 0, sizeof out);
    if (text != nullptr)
        std::strncpy(out, text, static_cast<std::size_t>(chars < kEntryChars ? chars : kEntryChars));
}

}  // namespace

// A leading dot selects Mach; otherwise three digits of knots are expected. One double carries
// both units: a Mach number stays as typed, below 1, while knots become metres per second, so the
// lowest accepted speed, 101 knots, gives about 52. FormatSpeedMach relies on that gap to tell
// them apart. Use speed only after a true result, because the knots branch stores it before its
// range check.
bool CMcduBasePage::ReadSpeedOrMachEntry(ScratchpadEntry& record, double& speed)
{
    char text[kEntryChars + 1];
    Bounded(text, record.text, kEntryChars);
    const int length = static_cast<int>(std::strlen(text));
    if (length == 0)
        return false;
    if (text[0] == '.') {
        if (length == 1 || length >= 5) {
            Refuse(*this, kMachReason);
            return false;
        }
        // Three characters are copied, the dot included, and the zeroed fourth byte ends the
        // string, so .785 is read as .78.
        char mach[4] = {};
        std::memcpy(mach, text, 3);
        char* end = nullptr;
        const double value = std::strtod(mach, &end);
        // strtod stops at the first character it cannot use, so .7A leaves end on the A and is
        // reported as undecipherable rather than as out of range.
        if (end == mach || *end != 0 || !IsAllDigits(mach + 1)) {
            ReportMessage("Unable to decipher %s as a speed or Mach", text);
            return false;
        }
        // The bounds sit just outside .15 and .82 so that binary rounding of a typed decimal
        // cannot refuse the end values themselves; .14 and .83 fail.
        if (value <= 0.14999 || value >= 0.820001) {
            Refuse(*this, kMachReason);
            return false;
        }
        speed = value;
        return true;
    }
    // Length is tested before content, so ABCD gets the range reason while ABC reaches the digit
    // test and is reported as undecipherable.
    if (length != 3) {
        Refuse(*this, kSpeedReason);
        return false;
    }
    if (!IsAllDigits(text)) {
        ReportMessage("Unable to decipher %s as a speed or Mach", text);
        return false;
    }
    const int knots = std::atoi(text);
    speed = knots * kMetresPerSecondPerKnot;
    // Both ends are excluded: 101 to 349 knots pass, 100 and 350 are refused.
    if (knots <= 100 || knots >= 350) {
        Refuse(*this, kSpeedReason);
        return false;
    }
    return true;
}

// Reads a slash, an optional plus or minus, then a flight level or a number of feet. The altitude
// and both flags are stored together at the end, so a failed read leaves the entry as it was.
// Wrong syntax returns false without a message from this method; too high an altitude posts two.
bool CMcduBasePage::GetAltitudeEntry(McduConstraintEntry& entry)
{
    if (entry.record == nullptr)
        return false;
    char text[kEntryChars + 1];
    Bounded(text, entry.record->text, kEntryChars);
    if (text[0] != '/')
        return false;
    const char* rest = text + 1;
    std::uint8_t plus = 0;
    std::uint8_t minus = 0;
    if (*rest == '+' || *rest == '-') {
        plus = *rest == '+' ? 1 : 0;
        minus = *rest == '-' ? 1 : 0;
        ++rest;
    }
    double metres = 0.0;
    if (const char* level = std::strchr(rest, 'F'); level != nullptr) {
        if (!GetFlightLevel(level, metres))
            return false;
    } else {
        const int digits = static_cast<int>(std::strlen(rest));
        if (digits < 3 || !IsAllDigits(rest))
            return false;
        const int number = std::atoi(rest);
        // Three digits count hundreds of feet, so 120 means 12000 ft. Longer numbers are feet cut
        // down to tens by the integer division, so 12345 becomes 12340.
        const int feet = digits == 3 ? number * 100 : number / 10 * 10;
        metres = feet / kFeetPerMetre;
    }
    if (metres > kMaxConstraint) {
        SendFmcMessage("Altitude entry above max alt (40000.0)");
        AddMessage(kEntryOutOfRange, 0);
        return false;
    }
    entry.altitude = metres;
    entry.plus = plus;
    entry.minus = minus;
    return true;
}

// Splits at the first slash and runs the two single readers on temporary records. Both parts must
// be valid: the caller's speed and entry are written only after both reads succeed. An empty speed
// part fails without a message.
bool CMcduBasePage::ReadSpeedAltPair(ScratchpadEntry& record, double& speed, McduConstraintEntry& entry)
{
    char text[kEntryChars + 1];
    Bounded(text, record.text, kEntryChars);
    const char* slash = std::strchr(text, '/');
    if (slash == nullptr)
        return false;
    ScratchpadEntry speedPart{};
    speedPart.hasText = 1;
    const int speedChars = static_cast<int>(slash - text);
    std::memcpy(speedPart.text, text, static_cast<std::size_t>(speedChars < 3 ? speedChars : 3));
    double value = 0.0;
    if (!ReadSpeedOrMachEntry(speedPart, value))
        return false;
    ScratchpadEntry altitudePart{};
    altitudePart.hasText = 1;
    // Copying starts at the slash itself because GetAltitudeEntry rejects text that does not begin
    // with one.
    std::strncpy(altitudePart.text, slash, 6);
    McduConstraintEntry altitude{&altitudePart, 0.0, 0, 0};
    if (!GetAltitudeEntry(altitude))
        return false;
    speed = value;
    // The fields are copied one by one because altitude.record points at a local; assigning the
    // whole struct would leave the caller with a dangling pointer.
    entry.altitude = altitude.altitude;
    entry.plus = altitude.plus;
    entry.minus = altitude.minus;
    return true;
}

// The form of the scratchpad text picks the reader: a leading slash means altitude alone, a slash
// further on means a pair, and no slash means speed or Mach. True means that the entry was read
// and handed to the route manager, whose own results are not looked at.
bool CMcduBasePage::ApplySpdAltConstraint(int /*unused*/, int slot)
{
    if (routeManager == nullptr)
        return false;
    // This test has to come before the pair branch, where an altitude-only entry would fail on its
    // empty speed part.
    if (scratchpad.text[0] == '/') {
        McduConstraintEntry entry{&scratchpad, 0.0, 0, 0};
        if (!GetAltitudeEntry(entry))
            return false;
        routeManager->SetTgtAltConstraint(slot, entry.altitude, entry.plus != 0, entry.minus != 0);
        return true;
    }
    double speed = 0.0;
    if (HasSlash(scratchpad.text)) {
        McduConstraintEntry entry{&scratchpad, 0.0, 0, 0};
        if (!ReadSpeedAltPair(scratchpad, speed, entry))
            return false;
        // Both values have been read by now, so a bad half of a pair changes neither constraint.
        routeManager->SetTgtAltConstraint(slot, entry.altitude, entry.plus != 0, entry.minus != 0);
        routeManager->UpdateTgtSpd(slot, speed);
        return true;
    }
    if (!ReadSpeedOrMachEntry(scratchpad, speed))
        return false;
    routeManager->UpdateTgtSpd(slot, speed);
    return true;
}

// Takes a speed strictly between 0 and 1 as Mach and anything else as true airspeed in metres per
// second, then converts if the altitude calls for the other form. The returned pointer is the
// page's own buffer, which the next call overwrites.
const char* CMcduBasePage::FormatSpeedMach(double speed, double altitude)
{
    const bool mach = speed > 0.0 && speed < 1.0;
    if (altitude >= kMachAltitude) {
        const double value = mach ? speed : atmosphere.MachFromTas(speed, altitude);
        SafeFormat(speedText, sizeof speedText, ".%2d", SaturateToInt(value * 100.0));
    } else {
        const double tas = mach ? atmosphere.TasFromMach(speed, altitude) : speed;
        const double cas = atmosphere.CasFromTas(tas, altitude);
        SafeFormat(speedText, sizeof speedText, "%-3d", SaturateToInt((cas + 0.5) * kKnotsPerMetrePerSecond));
    }
    return speedText;
}

// The altitude and the transition altitude are both in metres. An altitude exactly at the
// transition is still shown in feet. Above it the last two digits are dropped: 5500 m is about
// 18045 ft and shows as FL180 if the transition lies lower.
void CMcduBasePage::FormatAltitudeOrFlWith(char* text, int size, double altitude, double transitionAltitude)
{
    const int feet = SaturateToInt(altitude * kFeetPerMetre + 0.5);
    if (altitude > transitionAltitude)
        SafeFormat(text, size, "FL%03d", feet / 100);
    else
        FormatFeet(text, size, feet);
}

void CMcduBasePage::FormatAltitudeOrFl(char* text, int size, double altitude)
{
    // Without the FMC block the transition is 0, so an altitude above zero shows as a flight
    // level.
    const double transition = fmcBlock != nullptr ? fmcBlock->originTransitionAltitude : 0.0;
    FormatAltitudeOrFlWith(text, size, altitude, transition);
}

// Builds a five-character, right-aligned number whose last digit is always 0, cutting to tens:
// 8456 gives a blank and 8450. Zero and negative values give four blanks and a 0.
void CMcduBasePage::FormatFeet(char* text, int size, double feet)
{
    if (text == nullptr || size < 1)
        return;
    const int value = SaturateToInt(feet);
    const int divisors[4] = {10000, 1000, 100, 10};
    char digits[6] = {};
    bool leading = true;
    for (int i = 0; i < 4; ++i) {
        int digit = value / divisors[i];
        // The ten-thousands digit is left unreduced so that the clamp below can catch values of
        // 100000 and more, which then begin with 9.
        if (i > 0)
            digit %= 10;
        digit = digit < 0 ? 0 : (digit > 9 ? 9 : digit);
        leading = leading && digit == 0;
        digits[i] = leading ? ' ' : static_cast<char>('0' + digit);
    }
    digits[4] = '0';
    SafeStrCopy(text, digits, size);
}

// Looks the waypoint up again by its id and takes the target altitude from that fresh copy, not
// from the record passed in. Without an altitude constraint, or without a performance manager, the
// route's estimate is shown instead. The result lives in a page buffer that the next call
// overwrites.
const char* CMcduBasePage::FormatWaypointAltitudeWith(const waypoint& record, double transitionAltitude)
{
    waypoint known{};
    if (routeManager == nullptr || !routeManager->AcquireWayPoint(known, record.uniqueId)) {
        SafeStrCopy(altitudeText, "----", sizeof altitudeText);
        return altitudeText;
    }
    const bool constrained = perfManager != nullptr && perfManager->HasAltitudeConstraint(record.uniqueId);
    const double altitude = constrained ? known.targetAltitude : routeManager->GetEstAltById(record.uniqueId);
    FormatAltitudeOrFlWith(altitudeText, sizeof altitudeText, altitude, transitionAltitude);
    return altitudeText;
}

const char* CMcduBasePage::FormatWaypointAltitude(const waypoint& record)
{
    const double transition = fmcBlock != nullptr ? fmcBlock->originTransitionAltitude : 0.0;
    return FormatWaypointAltitudeWith(record, transition);
}

bool CMcduBasePage::IsNearEstimatedAltitude(const waypoint& record, double altitude)
{
    // Written as a negated comparison so that a NaN altitude is refused along with zero and
    // negative ones.
    if (routeManager == nullptr || !(altitude > 0.0))
        return false;
    // The tolerance is one metre, the unit in which the route manager's estimate is formatted
    // elsewhere.
    return std::fabs(routeManager->GetEstAltById(record.uniqueId) - altitude) < 1.0;
}

bool CMcduBasePage::ShowSpdAltColumn(const McduFplnLine& line, const waypoint& record)
{
    if (fmcBlock == nullptr)
        return false;
    const int kind = static_cast<int>(record.kind);
    const int constraint = static_cast<int>(record.constraint);
    const bool entered = record.altitudeEntered != 0;

    // Later tests override earlier ones, so an entered altitude keeps the constraint colour even
    // on a temporary waypoint or in the secondary plan.
    std::uint8_t colour = kMcduComputedData;
    if (kind == kKindMissedApproach || kind == kKindMissedApproachHold || record.slotId == 1 || secondaryPlan != 0)
        colour = kMcduTitlePrompt;
    if (IsTemporaryWaypoint(record))
        colour = kMcduMandatory;
    if (entered)
        colour = kMcduConstraint;
    const bool large = entered || constraint != kNoConstraint;

    char text[kMcduTextSize] = {};
    const double predicted = line.predictedAltitude;
    // The first matching case supplies the text, so the order matters: the two speed-change kinds
    // come before the ditto mark, and the missing cruise altitude is tested before the general
    // case. These two kinds format the line's own prediction; the later waypoint cases use it as a
    // threshold and take their figure from the route.
    if (kind == kKindAccel) {
        FormatAltitudeOrFlWith(text, sizeof text, predicted, fmcBlock->originTransitionAltitude);
    } else if (kind == kKindDecel) {
        FormatAltitudeOrFlWith(text, sizeof text, predicted, fmcBlock->destinationTransitionAltitude);
    } else if (IsNearEstimatedAltitude(record, predicted) && constraint == kNoConstraint) {
        // A ditto mark replaces the figure when the prediction is within a metre of the route's
        // estimate and no constraint is set.
        SafeStrCopy(text, "  \" ", sizeof text);
    } else if (predicted > 10.0 && (record.legTime == 7 || record.legTime == 8)) {
        SafeStrCopy(text, FormatWaypointAltitude(record), sizeof text);
    } else if (fmcBlock->cruiseAltitudeEntered == 0 && constraint == kNoConstraint) {
        SafeStrCopy(text, "-----", sizeof text);
    } else if (predicted >= 10.0) {
        const double transition = fmcBlock->fmsInputs.phaseOfFlight == 2 ? fmcBlock->originTransitionAltitude
                                                                         : fmcBlock->destinationTransitionAltitude;
        SafeStrCopy(text, FormatWaypointAltitudeWith(record, transition), sizeof text);
    } else {
        SafeStrCopy(text, "-----", sizeof text);
    }
    const bool shown = SendText(MakeMcduText(text, line.row, line.column, colour, large));

    // The constraint mark at column 18.
    if (!entered) {
        // Values 0, 1 and 5 get no star; of those that do, 6 and 7 have colours of their own and
        // the rest share the constraint colour.
        switch (constraint) {
        case 2: case 3: case 4: case 6: case 7: case 8: case 9: case 10: {
            const std::uint8_t markColour = constraint == kConstraintUnable    ? kMcduMandatory
                                            : constraint == kConstraintIgnored ? kMcduTitlePrompt
                                                                               : kMcduConstraint;
            SendText(MakeMcduText("*", line.row, 18, markColour, false));
            break;
        }
        default:
            break;
        }
    } else if (constraint == kAtOrAbove || constraint == kAtOrBelow) {
        SendText(MakeMcduText(constraint == kAtOrAbove ? "+" : "-", line.row, 18, kMcduConstraint, false));
    }
    // Reports the result of sending the altitude text; the result of sending the mark is ignored.
    return shown;
}
