// The waypoint and hold lines of the flight-plan save file.
#include "fmgs/route/CWayPoint.h"

#include "foundation/SettingsFileClass.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kLineVersion = 1;
constexpr int kMaxLineFields = 18;

// Written numbers stay finite and short enough for one line.
double Writable(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    return value > 1e12 ? 1e12 : (value < -1e12 ? -1e12 : value);
}

double ReadDouble(const char* text)
{
    const double v = std::strtod(text, nullptr);
    return Writable(v);
}

// Whole numbers outside the int range read as 0.
int ReadInt(const char* text)
{
    const double v = std::strtod(text, nullptr);
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        return 0;
    return static_cast<int>(v);
}

// The value split at '|' into at most max fields, each cut to its buffer.
struct Fields {
    char text[kMaxLineFields][64];
    int count = 0;

    Fields(const char* value, int max)
    {
        std::memset(text, 0, sizeof text);
        if (value == nullptr)
            return;
        const char* p = value;
        while (count < max) {
            const char* end = std::strchr(p, '|');
            const std::size_t n = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
            const std::size_t kept = n < sizeof text[0] - 1 ? n : sizeof text[0] - 1;
            std::memcpy(text[count], p, kept);
            text[count][kept] = '\0';
            ++count;
            if (end == nullptr)
                break;
            p = end + 1;
        }
        // A value that is only line end or nothing holds no field.
        if (count == 1 && text[0][0] == '\0')
            count = 0;
    }

    bool Has(int field) const { return field >= 1 && field <= count; }
    const char* At(int field) const { return text[field - 1]; }
};

// Kinds whose constraint altitude the line carries; those with a speed carry it too.
bool IsAltitudeConstraint(int constraint)
{
    return constraint == ABOVE_ALT || constraint == AT_ALT || constraint == BELOW_ALT || constraint == SPD_ABOVE_ALT ||
           constraint == SPD_AT_ALT || constraint == SPD_BELOW_ALT;
}

bool IsSpeedConstraint(int constraint)
{
    return constraint >= SPD_ABOVE_ALT && constraint <= SPD_CSTR;
}

bool ValidPosition(double latitude, double longitude)
{
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

} // namespace

bool CWayPoint::IsSavedAsHold(int kind)
{
    return IsHoldKind(kind);
}

void CWayPoint::CleanLineText(char* out, int size, const char* text)
{
    if (out == nullptr || size <= 0)
        return;
    std::memset(out, 0, static_cast<std::size_t>(size));
    if (text == nullptr)
        return;
    for (int i = 0; i < size - 1 && text[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool bad = c < 0x20 || c == 0x7f || c == '|' || c == '[' || c == ']' || c == '=';
        out[i] = bad ? '_' : static_cast<char>(c);
    }
}

bool CWayPoint::StoreWayPoint(int slot, SettingsFileClass* file)
{
    if (file == nullptr)
        return false;
    char airway[waypoint::kIdentSize + 1];
    char ident[waypoint::kIdentSize + 1];
    CleanLineText(airway, sizeof airway, record_.airway);
    CleanLineText(ident, sizeof ident, record_.ident);
    const int kind = record_.kind;
    if (IsSavedAsHold(kind)) {
        bool done = file->WriteFormatted("WAYPOINT%0d = %d|%s|%s|%f|%f|%d|%d|%d|%f|%f|%d", slot, kLineVersion, airway,
                                         ident, Writable(record_.baseLatitude), Writable(record_.baseLongitude), kind,
                                         static_cast<int>(record_.constraint), static_cast<int>(record_.phase),
                                         Writable(record_.targetAltitude), Writable(record_.targetSpeed),
                                         record_.databaseRef);
        char name[HoldDefinition::kNameSize + 1];
        CleanLineText(name, sizeof name, hold_.GetName());
        const WaypointHoldGeometry& g = record_.geometry.hold;
        auto f = [](float v) { return Writable(v); };
        const char letter = g.turnLetter == 'L' ? 'L' : 'R';
        done = file->WriteFormatted("HOLD%d = %s|%f|%f|%f|%f|%f|%f|%c|%f|%f|%f|%f|%f|%f|%d|%f|%f|%d", slot, name,
                                    f(g.corners[0][0]), f(g.corners[0][1]), f(g.corners[2][0]), f(g.corners[2][1]),
                                    f(g.corners[1][0]), f(g.corners[1][1]), letter, f(g.corners[3][0]),
                                    f(g.corners[3][1]), f(g.corners[5][0]), f(g.corners[5][1]), f(g.corners[4][0]),
                                    f(g.corners[4][1]), g.entryMark, f(g.inboundCourse), f(g.turnRadius),
                                    hold_.GetHoldState()) &&
               done;
        return done;
    }
    double d = record_.geometry.runway.latitude;
    double c = 0.0;
    double b = 0.0;
    double a = 0.0;
    const bool runway = kind == RUNWAY_WAYPOINT || kind == END_RWY_WAYPOINT;
    if (!runway && IsAltitudeConstraint(record_.constraint))
        d = cstrAltitude_;
    if (runway) {
        c = record_.geometry.runway.longitude;
        b = record_.geometry.runway.endLatitude;
        a = record_.geometry.runway.endLongitude;
    } else if (altCtl_) {
        c = 200.0;
        b = altCtlFeet_;
        a = altCtlMetres_;
    } else if (turnCtl_) {
        c = turnCtlValue_ != 0 ? 220.0 : 210.0;
        b = ctlCourseValue_;
        a = ctlCourseValue_;
    }
    return file->WriteFormatted("WAYPOINT%0d = %d|%s|%s|%f|%f|%d|%d|%d|%f|%f|%d|%f|%f|%f|%f", slot, kLineVersion,
                                airway, ident, Writable(record_.baseLatitude), Writable(record_.baseLongitude), kind,
                                static_cast<int>(record_.constraint), static_cast<int>(record_.phase),
                                Writable(record_.targetAltitude), Writable(record_.targetSpeed), record_.databaseRef,
                                Writable(d), Writable(c), Writable(b), Writable(a));
}

bool CWayPoint::StoreEndWayPoint(SettingsFileClass* file)
{
    if (file == nullptr)
        return false;
    char airway[waypoint::kIdentSize + 1];
    char ident[waypoint::kIdentSize + 1];
    CleanLineText(airway, sizeof airway, record_.airway);
    CleanLineText(ident, sizeof ident, record_.ident);
    const WaypointRunwayGeometry& r = record_.geometry.runway;
    return file->WriteFormatted("ENDWPT = %d|%s|%s|%f|%f|%d|%d|%d|%f|%f|%d|%f|%f|%f|%f", kLineVersion, airway, ident,
                                Writable(record_.baseLatitude), Writable(record_.baseLongitude),
                                static_cast<int>(record_.kind), static_cast<int>(record_.constraint),
                                static_cast<int>(record_.phase), Writable(record_.targetAltitude),
                                Writable(record_.targetSpeed), record_.databaseRef, Writable(r.latitude),
                                Writable(r.longitude), Writable(r.endLatitude), Writable(r.endLongitude));
}

bool CWayPoint::RestoreWayPoint(const char* text)
{
    const Fields f(text, kLineFields);
    // Fields 1 to 11 make a line; a line that cannot say what it is changes nothing.
    if (f.count < 1 || ReadInt(f.At(1)) != kLineVersion)
        return false;
    if (f.count < 11) {
        log_.WriteLine("CWayPoint::RestoreWayPoint->Line too short, ignored");
        return false;
    }
    const int kind = ReadInt(f.At(6));
    const int constraint = ReadInt(f.At(7));
    const int phase = ReadInt(f.At(8));
    // Not saturated: a position that is no number or off the earth refuses the line.
    const double latitude = std::strtod(f.At(4), nullptr);
    const double longitude = std::strtod(f.At(5), nullptr);
    if (kind < 0 || kind >= kWaypointTypeCount || !(constraint == 0 || (constraint >= ABOVE_ALT && constraint <= SPD_CSTR)) ||
        phase < POF_TAKEOFF || phase > POF_DESCENT_LEVEL || !ValidPosition(latitude, longitude)) {
        log_.WriteLine("CWayPoint::RestoreWayPoint->Kind, constraint, phase or position out of range, line ignored");
        return false;
    }
    SetCstrType(constraint);
    SetPhase(static_cast<waypoint_pof>(phase));
    SetType(static_cast<waypoint_type>(kind));
    const int altitude = ReadInt(f.At(9));
    if (altitude > 0)
        SetTgtAlt(static_cast<double>(altitude));
    if (f.Has(12) && IsAltitudeConstraint(record_.constraint))
        cstrAltitude_ = ReadDouble(f.At(12));
    // The target speed written for a speed-constrained waypoint is its constraint.
    if (IsSpeedConstraint(record_.constraint)) {
        const double speed = ReadDouble(f.At(10));
        if (speed > 0.0) {
            speedCstr_ = speed;
            speedCstrMach_ = speed < 1.0 ? 1 : 0;
        }
    }
    char ident[waypoint::kIdentSize + 1];
    char airway[waypoint::kIdentSize + 1];
    CleanLineText(ident, sizeof ident, f.At(3));
    CleanLineText(airway, sizeof airway, f.At(2));
    SetName(ident);
    SetAirway(airway);
    record_.latitude = record_.baseLatitude = latitude;
    record_.longitude = record_.baseLongitude = longitude;
    record_.databaseRef = ReadInt(f.At(11));
    if (IsSavedAsHold(kind)) {
        record_.geometry.hold = {};
    } else if (f.Has(13)) {
        const double c = ReadDouble(f.At(13));
        // Each value only from a field the line has.
        auto value = [&](int field, double current) { return f.Has(field) ? ReadDouble(f.At(field)) : current; };
        if (c <= 181.0) {
            WaypointRunwayGeometry& r = record_.geometry.runway;
            r.latitude = value(12, r.latitude);
            r.longitude = c;
            r.endLatitude = value(14, r.endLatitude);
            r.endLongitude = value(15, r.endLongitude);
        } else if (c < 205.0) {
            altCtl_ = 1;
            altCtlMetres_ = value(15, altCtlMetres_);
            const double feet = value(14, altCtlFeet_);
            altCtlFeet_ = (feet >= -2147483648.0 && feet <= 2147483647.0) ? static_cast<int>(feet) : 0;
        } else if (c < 225.0) {
            turnCtl_ = 1;
            ctlCourseValue_ = value(15, ctlCourseValue_);
            turnCtlValue_ = c < 215.0 ? 0 : 1;
        }
    }
    valid_ = record_.ident[0] != '\0' ? 1 : 0;
    return true;
}

bool CWayPoint::RestoreHoldLine(const char* text, char* name, int size)
{
    const Fields f(text, kHoldLineFields);
    if (f.count < kHoldLineFields) {
        log_.WriteLine("CWayPoint::RestoreHoldLine->Hold line with fewer than 18 fields ignored");
        return false;
    }
    WaypointHoldGeometry& g = record_.geometry.hold;
    static constexpr int kCornerOrder[6] = {0, 2, 1, 3, 5, 4};
    for (int i = 0; i < 6; ++i) {
        const int field = i < 3 ? 2 + 2 * i : 9 + 2 * (i - 3);
        g.corners[kCornerOrder[i]][0] = static_cast<float>(ReadDouble(f.At(field)));
        g.corners[kCornerOrder[i]][1] = static_cast<float>(ReadDouble(f.At(field + 1)));
    }
    const bool left = std::strcmp(f.At(8), "L") == 0;
    g.turnLetter = left ? 'L' : 'R';
    g.entryMark = ReadInt(f.At(15)) != 0 ? 1 : 0;
    g.inboundCourse = static_cast<float>(ReadDouble(f.At(16)));
    g.turnRadius = static_cast<float>(ReadDouble(f.At(17)));
    HoldDefinition d{};
    d.inboundCourse = ReadDouble(f.At(16));
    d.legTime = record_.targetAltitude > 14000.0 * kMetresPerDisplayFoot ? 90.0 : 60.0;
    d.speed = record_.targetSpeed;
    d.latitude = record_.latitude;
    d.longitude = record_.longitude;
    char holdName[HoldDefinition::kNameSize + 1];
    CleanLineText(holdName, sizeof holdName, f.At(1));
    SafeStrCopy(d.name, holdName, HoldDefinition::kNameSize);
    DefineHold(d, left);
    // The waypoint's hold status runs 0..3; anything else reads as not entered.
    const int state = ReadInt(f.At(18));
    SetHoldState(state >= 0 && state <= 3 ? state : 0);
    if (name != nullptr && size > 0)
        SafeStrCopy(name, d.name, size);
    return true;
}
