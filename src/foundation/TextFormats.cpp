#include "foundation/TextFunctions.h"

#include "foundation/Units.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

extern const char kTextFormatsRevision[];
const char kTextFormatsRevision[] = "%Z% TextFunctions QN2102:02 TextFormats.cpp $Revision: 1.1 $";

namespace {

// The most any of the unsized formats writes, terminator included. Sane inputs need far
// less; the bound only matters for absurd values, which are cut rather than overrun.
constexpr size_t kFormatLimit = 32;

// Truncates toward zero; NaN and values beyond int saturate instead of being undefined.
int TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

char* CopyOut(char* buf, const char* text)
{
    memcpy(buf, text, strlen(text) + 1);
    return buf;
}

// Hemisphere from the sign, exactly 0 (and -0) counting as N or E.
char Hemisphere(double value, int type)
{
    switch (type) {
    case 0: return value >= 0 ? 'N' : 'S';
    case 1: return value >= 0 ? 'E' : 'W';
    default: return '?';
    }
}

bool InDegreeRange(double degrees)
{
    return degrees >= -360.0 && degrees <= 360.0; // false for NaN as well
}

struct DegMinTenths {
    int degrees, minutes, tenths;
};

DegMinTenths SplitDegrees(double degrees)
{
    double magnitude = std::fabs(degrees);
    DegMinTenths r;
    r.degrees = TruncToInt(magnitude);
    double minutes = (magnitude - r.degrees) * 60.0;
    r.minutes = TruncToInt(minutes);
    r.tenths = TruncToInt((minutes - r.minutes) * 10.0);
    return r;
}

// Copies up to 10 characters and zero-fills the rest of the 10 bytes; every text these
// formats make for values within +-360 is shorter, so the result stays terminated.
char* CopyTen(char* buf, const char* text)
{
    size_t length = strnlen(text, 10);
    memcpy(buf, text, length);
    memset(buf + length, 0, 10 - length);
    return buf;
}

} // namespace

const char* FormatFixed(double value, int decimals)
{
    static char result[256];
    if (decimals < 0 || decimals > 4)
        decimals = 5;
    SafeFormat(result, sizeof result, "% 10.*f", decimals, value);
    return result;
}

char* FormatHoursMinutesSeconds(char* buf, double seconds)
{
    if (!buf)
        return nullptr;
    int hours = TruncToInt(seconds / 3600.0);
    double rest = seconds - hours * 3600.0;
    int minutes = TruncToInt(rest / 60.0);
    rest -= minutes * 60.0;
    char text[kFormatLimit];
    snprintf(text, sizeof text, "% 5d:% 2d:% 2.5f", hours, minutes, rest);
    return CopyOut(buf, text);
}

char* FormatSignedDegMin(char* buf, double arcSeconds)
{
    if (!buf)
        return nullptr;
    int degrees = TruncToInt(arcSeconds / 3600.0);
    double minutes = (arcSeconds - degrees * 3600.0) / 60.0;
    char text[kFormatLimit];
    snprintf(text, sizeof text, "%+4d:%05.3f", degrees, minutes);
    return CopyOut(buf, text);
}

char* FormatSignedDMS(char* buf, double arcSeconds)
{
    if (!buf)
        return nullptr;
    double magnitude = std::fabs(arcSeconds);
    int degrees = TruncToInt(magnitude / 3600.0);
    double rest = magnitude - degrees * 3600.0;
    int minutes = TruncToInt(rest / 60.0);
    int seconds = TruncToInt(rest - minutes * 60.0);
    char text[kFormatLimit];
    snprintf(text, sizeof text, "%c%03d:%02d:%02d", arcSeconds < 0 ? '-' : '+', degrees, minutes, seconds);
    return CopyOut(buf, text);
}

char* FormatLatLonDMSFromSeconds(char* buf, double arcSeconds, int type)
{
    if (!buf)
        return nullptr;
    double magnitude = std::fabs(arcSeconds);
    int degrees = TruncToInt(magnitude / 3600.0);
    double rest = magnitude - degrees * 3600.0;
    int minutes = TruncToInt(rest / 60.0);
    int seconds = TruncToInt(std::floor(rest - minutes * 60.0 + 0.5));
    // Seconds are rounded after the truncation above; carry a rounded 60 upwards rather
    // than show "59:60".
    if (seconds == 60) {
        seconds = 0;
        if (minutes == 59) {
            minutes = 0;
            if (degrees < INT_MAX)
                ++degrees;
        } else if (minutes < INT_MAX) {
            ++minutes;
        }
    }
    char text[kFormatLimit];
    snprintf(text, sizeof text, "%c%03d:%02d:%02d", Hemisphere(arcSeconds, type), degrees, minutes, seconds);
    return CopyOut(buf, text);
}

char* FormatLatLonDMS(char* buf, double degrees, int type)
{
    return FormatLatLonDMSFromSeconds(buf, degrees * 3600.0, type);
}

char* FormatDMSByAxis(char* buf, double arcSeconds, int axis)
{
    int type = axis == 0 ? 1 : axis == 1 ? 0 : -1;
    return FormatLatLonDMSFromSeconds(buf, arcSeconds, type);
}

char* FormatLatLonDMSRadians(char* buf, double radians, int type)
{
    return FormatLatLonDMS(buf, radians * kRadToDeg, type);
}

char* FormatLatLonDM(char* buf, double degrees, int type)
{
    if (!buf)
        return nullptr;
    char text[kFormatLimit] = "";
    if (InDegreeRange(degrees) && (type == 0 || type == 1)) {
        DegMinTenths p = SplitDegrees(degrees);
        snprintf(text, sizeof text, type == 0 ? "%02d%02d.%1d%c" : "%03d%02d.%1d%c", p.degrees, p.minutes,
                 p.tenths, Hemisphere(degrees, type));
    }
    return CopyTen(buf, text);
}

char* FormatLatLonDegMin(char* buf, int len, double degrees, int type)
{
    if (!buf)
        return nullptr;
    char text[kFormatLimit] = "";
    if (InDegreeRange(degrees) && (type == 0 || type == 1)) {
        DegMinTenths p = SplitDegrees(degrees);
        snprintf(text, sizeof text, type == 0 ? "%02d%c%02d.%1d%c" : "%03d%c%02d.%1d%c", p.degrees, '^',
                 p.minutes, p.tenths, Hemisphere(degrees, type));
    }
    SafeStrCopy(buf, text, len);
    return buf;
}

char* FormatLatLonDegrees(char* buf, double degrees, int type)
{
    if (!buf)
        return nullptr;
    char text[kFormatLimit] = "";
    if (InDegreeRange(degrees) && (type == 0 || type == 1)) {
        DegMinTenths p = SplitDegrees(degrees);
        snprintf(text, sizeof text, type == 0 ? "%02d%c" : "%03d%c", p.degrees, Hemisphere(degrees, type));
    }
    return CopyTen(buf, text);
}

char* FormatHemisphereFirst(char* buf, double degrees, bool isLatitude)
{
    if (!buf)
        return nullptr;
    char text[20] = "";
    if (InDegreeRange(degrees)) {
        DegMinTenths p = SplitDegrees(degrees);
        int type = isLatitude ? 0 : 1;
        SafeFormat(text, sizeof text, isLatitude ? "%c%02d%02d.%1d" : "%c%03d%02d.%1d", Hemisphere(degrees, type),
                   p.degrees, p.minutes, p.tenths);
    }
    return CopyTen(buf, text);
}

char* FormatTimeHHMM(char* out, const time_t* time)
{
    if (!out)
        return nullptr;
    struct tm broken;
    if (!time || !gmtime_r(time, &broken)) {
        memcpy(out, "xx:xx", 6);
        return out;
    }
    snprintf(out, 6, "%02d:%02d", broken.tm_hour, broken.tm_min);
    return out;
}
