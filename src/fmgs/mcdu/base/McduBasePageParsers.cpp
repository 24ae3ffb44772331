// The entry parsers of the MCDU base page: altitudes, levels, QNH,
// temperature, radial, speeds, fuel quantities and times, waypoint
// references, offsets, times of day, winds, selections, integers and idents.
// Every entry is read from a bounded local copy of the scratchpad text.
#include "fmgs/mcdu/base/CMcduBasePage.h"

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/WayPointManager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Turns scratchpad text into numbers, times, positions and idents in the units the rest of the
// program uses. A parser typically copies the text into an Entry, checks its characters, converts
// it, checks the range and then stores the result, so a refused entry normally leaves the output
// as it was. The parsers that store earlier are marked below. A refusal goes through Refuse or
// ReportMessage for the detailed reason and AddMessage for the short text, while an empty entry
// often returns false silently. The helpers accept empty text in several places, so the order of
// the checks matters.
constexpr int kEntryChars = 25;  // the scratchpad's text

// Empty text counts as blank too.
bool IsBlank(const char* text)
{
    while (*text == ' ')
        ++text;
    return *text == 0;
}

constexpr const char* kFormatError = "FORMAT ERROR";
constexpr const char* kOutOfRange = "OUT OF RANGE";
constexpr const char* kEntryOutOfRange = "ENTRY OUT OF RANGE";

// The entry, cut to the scratchpad's length and terminated.
struct Entry {
    char text[kEntryChars + 1] = {};
    int length = 0;

    // Reads at most chars characters, so the source needs no terminator when it is that long. The
    // array starts as zeros and is one longer than kEntryChars, which terminates the copy; chars
    // must therefore not exceed kEntryChars. A null source gives an empty entry.
    explicit Entry(const char* source, int chars = kEntryChars)
    {
        if (source == nullptr)
            return;
        while (length < chars && source[length] != 0) {
            text[length] = source[length];
            ++length;
        }
    }
    bool Empty() const { return length == 0; }
};

// atoi and atof that never overflow: out-of-range numbers saturate.
int ToInt(const char* text)
{
    errno = 0;
    // strtol stops at the first character that is not part of a number and gives 0 when there is
    // none, so "12A" reads as 12. Callers that must refuse such text check its characters first.
    // The comparisons below matter where long is wider than int.
    const long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

double ToDouble(const char* text)
{
    const double v = std::strtod(text, nullptr);
    // An overflow reads as infinity and becomes 0, as do unreadable text, "inf" and "nan".
    return std::isfinite(v) ? v : 0.0;
}

// True when text holds a number strtod reads to its end.
bool ReadsAsNumber(const char* text, double& value)
{
    if (text[0] == 0)
        return false;
    char* end = nullptr;
    // strtod also takes leading spaces, signs and exponents, so callers that want plain digits
    // test with IsDecimalText first. The output is written even when the result is false, as with
    // "250X", which leaves 250.
    value = std::strtod(text, &end);
    return end != text && *end == 0 && std::isfinite(value);
}

// Empty text passes, so callers for which an empty entry is an error have to test for it
// separately.
bool AllOf(const char* text, const char* allowed)
{
    for (const char* c = text; *c != 0; ++c) {
        if (std::strchr(allowed, *c) == nullptr)
            return false;
    }
    return true;
}

int CountChar(const char* text, char c)
{
    int n = 0;
    for (const char* p = text; *p != 0; ++p)
        n += *p == c ? 1 : 0;
    return n;
}

// Field n (0-based) of text split at every '/', empty fields kept.
bool Field(const char* text, int n, char* out, int size)
{
    // For "ABC//12" field 1 is empty, field 2 is "12" and field 3 does not exist, which gives
    // false and leaves out untouched. A field longer than the buffer is cut to size - 1
    // characters.
    if (n < 0 || out == nullptr || size < 1)
        return false;
    const char* start = text;
    for (int i = 0; i < n; ++i) {
        start = std::strchr(start, '/');
        if (start == nullptr)
            return false;
        ++start;
    }
    const char* end = std::strchr(start, '/');
    const int length = end != nullptr ? static_cast<int>(end - start) : static_cast<int>(std::strlen(start));
    const int copied = length < size - 1 ? length : size - 1;
    std::memcpy(out, start, static_cast<std::size_t>(copied));
    out[copied] = 0;
    return true;
}

void Refuse(CMcduBasePage& page, const char* reason, const char* message)
{
    // The detailed reason and the short message take different routes. A null message suppresses
    // the short one.
    page.SendFmcMessage(reason);
    if (message != nullptr)
        page.AddMessage(message, 0);
}

}  // namespace

// ---- Range and character classes ----

bool CMcduBasePage::CheckRange(double minimum, double value, double maximum)
{
    // Both limits are themselves allowed. The messages are posted here, so callers just return
    // false and add none of their own.
    if (value > maximum) {
        ReportMessage("Beyond Max value of %f", maximum);
        AddMessage(kOutOfRange, 0);
        return false;
    }
    if (value < minimum) {
        ReportMessage("below Min value of %f", minimum);
        AddMessage(kOutOfRange, 0);
        return false;
    }
    return true;
}

bool CMcduBasePage::ReadEntryNumber(const char* text, double& value)
{
    double number = 0.0;
    // The character test bars signs and exponents that strtod would accept; the second test
    // refuses "1.2.3", a lone point and empty text.
    if (!IsDecimalText(text) || !ReadsAsNumber(text, number)) {
        Refuse(*this, "Expected NN.N as entry", kFormatError);
        return false;
    }
    value = number;
    return true;
}

bool CMcduBasePage::IsAllDigits(const char* text)
{
    // True for empty text, since no character breaks the rule. Null gives false.
    return text != nullptr && AllOf(text, "0123456789");
}

bool CMcduBasePage::IsDigitsOrDash(const char* text)
{
    return text != nullptr && AllOf(text, "0123456789-");
}

bool CMcduBasePage::IsDecimalText(const char* text)
{
    return text != nullptr && AllOf(text, "0123456789.");
}

bool CMcduBasePage::StartsWithSlash(const char* text)
{
    return text != nullptr && text[0] == '/';
}

bool CMcduBasePage::HasSlash(const char* text)
{
    return text != nullptr && std::strchr(text, '/') != nullptr;
}

bool CMcduBasePage::HasDash(const char* text)
{
    return text != nullptr && std::strchr(text, '-') != nullptr;
}

bool CMcduBasePage::HasOneSlash(const char* text)
{
    return text != nullptr && CountChar(text, '/') == 1;
}

bool CMcduBasePage::IsLettersWithOneSlash(const char* text)
{
    // Either side of the slash may be empty, so "/" alone passes. HasOneSlash comes first because
    // it also handles null.
    return HasOneSlash(text) && AllOf(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ/");
}

bool CMcduBasePage::SplitAtSlash(char* out, const char* entry, int size, bool firstPart)
{
    if (out == nullptr || entry == nullptr || size < 1)
        return false;
    // The split is at the first slash and later ones stay in the second part: "A/B/C" gives "A"
    // and "B/C". Without a slash the result is false and out is unchanged.
    const char* slash = std::strchr(entry, '/');
    if (slash == nullptr)
        return false;
    if (firstPart) {
        const int length = static_cast<int>(slash - entry);
        const int copied = length < size - 1 ? length : size - 1;
        std::memcpy(out, entry, static_cast<std::size_t>(copied));
        out[copied] = 0;
    } else {
        SafeStrCopy(out, slash + 1, size);
    }
    return true;
}

// ---- Altitudes and levels ----

bool CMcduBasePage::GetAltitude(const char* entry, double& out, bool wide)
{
    const Entry e(entry);
    // The empty test is needed because IsAllDigits accepts empty text.
    if (e.Empty() || e.length > 5 || !IsAllDigits(e.text)) {
        Refuse(*this, "Altitude entry expected to be NNNN, or NNNNN,  eg 1000 or 13000", kFormatError);
        return false;
    }
    const int feet = ToInt(e.text);
    // The limit applies to the number as typed, before it is rounded.
    if (!CheckRange(0.0, feet, wide ? 60000.0 : 41001.0))
        return false;
    // Rounded to the nearest ten feet: 12345 gives 1234.5 + 0.5 = 1235 and so 12350 ft, which is
    // then stored in metres.
    const int rounded = static_cast<int>(feet / 10.0 + 0.5) * 10;
    out = rounded / kFeetPerMetre;
    return true;
}

bool CMcduBasePage::ReadAltitude(const char* entry, double& out)
{
    return GetAltitude(entry, out, false);
}

bool CMcduBasePage::ReadAltitudeOrNo(const char* entry, double& out)
{
    const Entry e(entry);
    // Two letters are enough: an entry that starts with NO gives zero, whatever follows.
    if (std::strncmp(e.text, "NO", 2) == 0) {
        out = 0.0;
        return true;
    }
    double metres = 0.0;
    if (!GetAltitude(e.text, metres, false))
        return false;
    // GetAltitude returns metres, and converting back can leave a tiny error. Rounding to whole
    // feet keeps an entry of exactly 700 within the limit. The output gets the metres that were
    // read first.
    const double feet = std::round(metres * kFeetPerMetre);
    if (!CheckRange(0.0, feet, 700.0))
        return false;
    out = metres;
    return true;
}

bool CMcduBasePage::GetFlightLevel(const char* entry, double& out)
{
    const char* formatReason = "Flight Level entry expected to be FLNNN, or NNN,  eg FL240, 240 or FL320";
    const Entry e(entry);
    // The prefix is skipped before the digits are counted. Later letters pass the AllOf test but
    // fail IsAllDigits, so "F240" is refused.
    const bool prefix = std::strncmp(e.text, "FL", 2) == 0;
    const char* digits = prefix ? e.text + 2 : e.text;
    const int count = static_cast<int>(std::strlen(digits));
    if (!AllOf(e.text, "FL0123456789") || count < 1 || count > 5 || !IsAllDigits(digits)) {
        Refuse(*this, formatReason, kFormatError);
        return false;
    }
    const int number = ToInt(digits);
    // With the prefix, or with up to three digits, the number is in hundreds of feet; four or five
    // bare digits are feet. FL240, 240 and 24000 therefore all give 24000 ft.
    const double feet = (prefix || count <= 3) ? number * 100.0 : number;
    if (feet >= 41002.0) {
        Refuse(*this, "Flight Level entry Max is FL410", kOutOfRange);
        return false;
    }
    if (feet < 4999.0) {
        Refuse(*this, "Flight Level entry Min is FL040", kOutOfRange);
        return false;
    }
    out = feet / kFeetPerMetre;
    return true;
}

bool CMcduBasePage::GetFlightLevel(ScratchpadEntry& record)
{
    double metres = 0.0;
    // Goes through a local so that a refused entry leaves realValue as it was.
    if (!GetFlightLevel(record.text, metres))
        return false;
    record.realValue = metres;
    return true;
}

// ---- Pressure, temperature, radial, speed ----

bool CMcduBasePage::GetQnh(const char* entry, int& out)
{
    const Entry e(entry);
    // A point in third place marks inches of mercury, as in 29.92, and allows five characters.
    // Other entries are taken as hectopascals with at most four.
    const bool inches = e.length >= 3 && e.text[2] == '.';
    const int longest = inches ? 5 : 4;
    if (e.length < 3 || e.length > longest) {
        Refuse(*this, "QNH entry expected to be NNNN, NNN,  or NN.NN,  eg 1013, 980, 29.72", kFormatError);
        return false;
    }
    double value = 0.0;
    // Stays 0 when the text is not a number, so such an entry fails the lower limit and is
    // reported as out of range.
    int hpa = 0;
    if (ReadsAsNumber(e.text, value)) {
        // An exponent ("4E72") makes a short entry any size; held within a
        // million it still falls beyond the limits and converts safely.
        const double typed = inches ? value * kPascalsPerInHg / 100.0 : value;
        // The fraction is dropped before the limits are tested. 29.92 inches are about 1013.2 hPa
        // and give 1013.
        hpa = static_cast<int>(std::clamp(typed, -1.0e6, 1.0e6));
    }
    if (hpa >= 1051) {
        Refuse(*this, "Beyond Max QNH of 1050, 31.01", kOutOfRange);
        return false;
    }
    if (hpa < 950) {
        Refuse(*this, "Below Min QNH of 950, 28.06", kOutOfRange);
        return false;
    }
    out = hpa;
    return true;
}

bool CMcduBasePage::GetTemp(const char* entry, int& out)
{
    const Entry e(entry);
    const bool sign = e.text[0] == '-' || e.text[0] == '+';
    const char* digits = sign ? e.text + 1 : e.text;
    // The length includes the sign. A sign by itself is refused through digits[0], because
    // IsAllDigits would accept the empty rest.
    if (e.length < 1 || e.length > 4 || digits[0] == 0 || !IsAllDigits(digits)) {
        Refuse(*this, "QNH entry expected to be +/- NN, eg -23, +10, 15, 2 0 -1", kFormatError);
        return false;
    }
    // strtol keeps the sign typed, '+' included.
    const int value = ToInt(e.text);
    if (!CheckRange(-99.0, value, 99.0))
        return false;
    out = value;
    return true;
}

bool CMcduBasePage::GetRadial(const char* entry, int& out)
{
    const Entry e(entry);
    if (!IsAllDigits(e.text)) {
        Refuse(*this, "Radial entry expected to be 000 - 360, eg 230, 012, 359 ", kFormatError);
        return false;
    }
    // An empty entry passes the digit test and stands for 0. An entry of 360 is kept as 360 and
    // not turned into 0.
    const int value = e.Empty() ? 0 : ToInt(e.text);
    if (!CheckRange(0.0, value, 360.0))
        return false;
    out = value;
    return true;
}

bool CMcduBasePage::ReadSpeedOrMach(const char* entry, int& out)
{
    const Entry e(entry);
    double value = 0.0;
    const bool readable = ReadsAsNumber(e.text, value);
    // Starts from readable because text such as "250X" leaves 250 in value, which would pass the
    // range test on its own.
    bool valid = readable;
    // Every check runs; the last message posted is the one shown.
    if (std::strchr(e.text, '.') != nullptr) {
        const char* reason = "Speed entry invalid, expect .NN between 0.4 and 0.82";
        if (!readable)
            Refuse(*this, reason, kFormatError);
        // The negated form also refuses NaN, for which both comparisons are false.
        if (!(value >= 0.4 && value <= 0.861)) {
            Refuse(*this, reason, kEntryOutOfRange);
            valid = false;
        }
    } else {
        const char* reason = "Speed entry invalid, expect NNN between 100 and 350";
        if (!readable || !IsAllDigits(e.text)) {
            Refuse(*this, reason, kFormatError);
            valid = false;
        }
        if (!(value >= 100.0 && value <= 350.0)) {
            Refuse(*this, reason, kEntryOutOfRange);
            valid = false;
        }
    }
    // Converted only once in range: a refused entry may hold any number.
    if (valid)
        out = static_cast<int>(std::strchr(e.text, '.') != nullptr ? value * 1000.0 : value);
    return valid;
}

// ---- Fuel and fuel-related ----

bool CMcduBasePage::ReadSlashNumber(const char* entry, int& out, int maximum)
{
    const Entry e(entry);
    if (e.Empty())
        return false;
    // The first character is skipped without a test, so the caller has to make sure that it is the
    // slash, as ReadFuelOrTime does. The empty test above keeps this pointer inside the text.
    const char* number = e.text + 1;
    if (!IsAllDigits(number) || number[0] == 0) {
        Refuse(*this, "Expected /1 to /90 as entry", kFormatError);
        return false;
    }
    const int value = ToInt(number);
    // No sign can get past the digit test, so the upper limit is the one that needs checking. A
    // number too long for an int saturates and is refused here.
    if (value > maximum) {
        ReportMessage("Expected /1 to /%d as entry", maximum);
        AddMessage(kOutOfRange, 0);
        return false;
    }
    out = value;
    return true;
}

bool CMcduBasePage::ReadFuelValue(const char* entry, double& out)
{
    const Entry e(entry);
    double value = 0.0;
    if (e.Empty())
        return false;
    if (!ReadEntryNumber(e.text, value))
        return false;
    // The limits are in the internal unit, so the value is converted for the check, but the output
    // keeps the number in the unit it was typed in. ReadFuelOrTime and ReadFuelPolicyEntry return
    // the converted weight instead.
    if (!CheckRange(LimitMinimum(kFuelValueLimits), ToInternalWeight(value), LimitMaximum(kFuelValueLimits)))
        return false;
    out = value;
    return true;
}

bool CMcduBasePage::ReadFuelOrTime(const char* entry, double& out)
{
    const Entry e(entry);
    if (e.Empty())
        return false;
    const char* slash = std::strchr(e.text, '/');
    if (slash != nullptr) {
        // A slash that is not in first place means that both a load and a time were typed.
        if (slash != e.text) {
            Refuse(*this, "Only a Fuel Load OR time can be entered not both", kFormatError);
            return false;
        }
        int minutes = 0;
        if (!ReadSlashNumber(e.text, minutes, 90))
            return false;
        // A time is returned in hours, so "/45" gives 0.75. The same output carries a weight when
        // there was no slash, so the caller must look at the entry to know which it received.
        out = minutes / 60.0;
        return true;
    }
    double value = 0.0;
    if (!ReadEntryNumber(e.text, value))
        return false;
    const double tonnes = ToInternalWeight(value);
    if (!CheckRange(LimitMinimum(kFuelOrTimeLimits), tonnes, LimitMaximum(kFuelOrTimeLimits)))
        return false;
    out = tonnes;
    return true;
}

bool CMcduBasePage::ReadFuelPolicyEntry(const char* entry, int& policy, double& value)
{
    const Entry e(entry);
    if (e.Empty())
        return false;
    if (e.text[0] == '/') {
        // A recognised word sets policy to 1, 2 or 0 and the method still returns false. True is
        // reserved for a number stored in value, so callers that care about the policy must look
        // at policy itself.
        if (std::strcmp(e.text, "/FF") == 0) {
            policy = 1;
        } else if (std::strcmp(e.text, "/FQ") == 0) {
            policy = 2;
        } else if (std::strcmp(e.text, "/FF+FQ") == 0 || std::strcmp(e.text, "/FQ+FF") == 0) {
            policy = 0;
        } else {
            Refuse(*this, "Expected /FQ or /FF or /FF+FQ or /FQ+FF as entry", kFormatError);
        }
        return false;
    }
    double number = 0.0;
    if (!ReadEntryNumber(e.text, number))
        return false;
    const double tonnes = ToInternalWeight(number);
    if (!CheckRange(LimitMinimum(kFuelLoadLimits), tonnes, LimitMaximum(kFuelLoadLimits)))
        return false;
    value = tonnes;
    return true;
}

// ---- Waypoint references and offsets ----

int CMcduBasePage::GetEntryType(const char* entry)
{
    const Entry e(entry);
    if (e.Empty())
        return InvalidEntry;
    // The type follows from the number of slashes and one look at the second field; the parts
    // themselves are not validated here. That is left to GetPbd, GetPd and ReadLatLongEntry.
    const int fields = CountChar(e.text, '/') + 1;
    if (fields == 1)
        return PlaceName;
    char second[kEntryChars + 1] = {};
    Field(e.text, 1, second, sizeof second);
    if (fields == 2)
        return std::strpbrk(second, "NSEW") != nullptr ? LatLong : PlaceDistance;
    if (fields == 3)
        return std::strchr(second, '-') != nullptr ? PlaceBearingPlaceBearing : PlaceBearingDistance;
    Refuse(*this, "Expected P/D/B or P/D or L/L or P/B-P/B or Name", kFormatError);
    return InvalidEntry;
}

bool CMcduBasePage::GetPbd(McduPlaceEntry& out, const char* entry)
{
    const Entry e(entry);
    // At least two slashes are required, so the three Field calls below cannot fail and their
    // results need no check.
    if (CountChar(e.text, '/') < 2) {
        Refuse(*this, "Expected Place / Bearing / Distance", kFormatError);
        return false;
    }
    char place[kEntryChars + 1] = {};
    char bearingText[kEntryChars + 1] = {};
    char distanceText[kEntryChars + 1] = {};
    Field(e.text, 0, place, sizeof place);
    Field(e.text, 1, bearingText, sizeof bearingText);
    Field(e.text, 2, distanceText, sizeof distanceText);
    if (IsBlank(place)) {
        Refuse(*this, "Expected Place / Bearing / Distance", kFormatError);
        return false;
    }
    double bearing = 0.0;
    // The number test runs first because the range test relies on its result. 360 is refused;
    // north is entered as 0.
    if (!ReadsAsNumber(bearingText, bearing) || bearing < 0.0 || bearing > 359.0) {
        Refuse(*this, "Expected Place / Bearing / Distance, where Bearing is 0 to 359", kFormatError);
        return false;
    }
    double distance = 0.0;
    if (!ReadsAsNumber(distanceText, distance) || distance < 0.0 || distance > 999.0) {
        Refuse(*this, "Expected Place / Bearing / Distance, where Distance is 0 to 999", kFormatError);
        return false;
    }
    // Stored after the last check, so a refused entry leaves the whole record unchanged. The
    // distance is typed in nautical miles and kept in metres.
    SafeStrCopy(out.place, place, sizeof out.place);
    out.bearing = bearing;
    out.distance = distance * kMetresPerNm;
    return true;
}

bool CMcduBasePage::GetPd(McduPlaceEntry& out, const char* entry)
{
    const Entry e(entry);
    if (!HasSlash(e.text)) {
        Refuse(*this, "Expected Place  / Distance", kFormatError);
        return false;
    }
    char place[kEntryChars + 1] = {};
    char distanceText[kEntryChars + 1] = {};
    Field(e.text, 0, place, sizeof place);
    Field(e.text, 1, distanceText, sizeof distanceText);
    double distance = 0.0;
    // Unlike in GetPbd the distance may be negative, so "ABC/-20" is accepted and keeps its sign
    // in metres.
    if (!ReadsAsNumber(distanceText, distance) || distance < -999.0 || distance > 999.0) {
        Refuse(*this, "Expected Place /  Distance, where Distance is -999 to 999", kFormatError);
        return false;
    }
    SafeStrCopy(out.place, place, sizeof out.place);
    // There is no bearing in this form, and setting it to 0 removes one left from an earlier
    // entry.
    out.bearing = 0.0;
    out.distance = distance * kMetresPerNm;
    return true;
}

bool CMcduBasePage::GetLatLong(double& out, const char* entry)
{
    Entry e(entry, 9);
    // Has to come before the hemisphere tests: strchr would match the terminator of an empty text,
    // and length - 1 would be a negative index.
    if (e.Empty())
        return false;
    char hemisphere = 0;
    const char* body = e.text;
    // The letter may lead or trail. A leading one is skipped by moving body, a trailing one is cut
    // off, so body holds the bare number either way.
    if (std::strchr("NSEW", e.text[0]) != nullptr) {
        hemisphere = e.text[0];
        ++body;
    } else if (std::strchr("NSEW", e.text[e.length - 1]) != nullptr) {
        hemisphere = e.text[e.length - 1];
        e.text[--e.length] = 0;
    }
    const bool longitude = hemisphere == 'E' || hemisphere == 'W';
    const char* reason = longitude ? "Expected BDDDMM.M or DDDMM.MB" : "Expected BDDMM.M or DDMM.MB";
    const int bodyLength = static_cast<int>(std::strlen(body));
    // At least four characters are needed so that the length copied below is not negative. With
    // exactly four there are no degrees, and the empty text reads as 0.
    if (hemisphere == 0 || bodyLength < 4 || !IsDecimalText(body)) {
        Refuse(*this, reason, kFormatError);
        return false;
    }
    // The last four characters are the minutes (MM.M), the rest degrees.
    char degreesText[kEntryChars + 1] = {};
    std::memcpy(degreesText, body, static_cast<std::size_t>(bodyLength - 4));
    const double degrees = ToDouble(degreesText);
    const double minutes = ToDouble(body + bodyLength - 4);
    if (minutes > 59.999 || degrees > (longitude ? 189.999 : 89.999)) {
        Refuse(*this, reason, kFormatError);
        return false;
    }
    const double sign = (hemisphere == 'S' || hemisphere == 'W') ? -1.0 : 1.0;
    // For "N5130.5" the degrees are 51 and the minutes 30.5, which gives about 51.508. South and
    // west are negative: "W00010.5" gives -0.175.
    out = (degrees + minutes / 60.0) * sign;
    return true;
}

bool CMcduBasePage::ReadLatLongEntry(double& latitude, double& longitude, const char* entry)
{
    const Entry e(entry);
    if (CountChar(e.text, '/') != 1) {
        Refuse(*this, "Expected BDDMM.M or DDMM.MB", kFormatError);
        return false;
    }
    char first[kEntryChars + 1] = {};
    char second[kEntryChars + 1] = {};
    Field(e.text, 0, first, sizeof first);
    Field(e.text, 1, second, sizeof second);
    double lat = 0.0;
    double lon = 0.0;
    // Both halves are read into locals, so an error in the second does not leave a new latitude
    // beside an old longitude. The first field is the latitude.
    if (!GetLatLong(lat, first) || !GetLatLong(lon, second))
        return false;
    latitude = lat;
    longitude = lon;
    return true;
}

bool CMcduBasePage::GetOffset(const char* entry, double& out)
{
    const char* reason = "Expected LNN, or NNL, or RNN, or NNR";
    const Entry e(entry);
    if (e.Empty())
        return false;
    const char* letter = std::strpbrk(e.text, "LR");
    // Three characters at most, which also bounds the copies below. The buffer starts as zeros and
    // has room for a terminator after two digits.
    if (e.length > 3 || letter == nullptr) {
        Refuse(*this, reason, kFormatError);
        return false;
    }
    // The number: two characters after a leading letter, one before a
    // letter in second place, two before a letter in third place.
    char number[3] = {};
    const int at = static_cast<int>(letter - e.text);
    if (at == 0)
        std::memcpy(number, e.text + 1, 2);
    else
        std::memcpy(number, e.text + (at == 1 ? 0 : at - 2), at == 1 ? 1 : 2);
    // Catches a letter without a number, since IsAllDigits accepts empty text, and a second letter
    // where a digit belongs.
    if (!IsAllDigits(number) || number[0] == 0) {
        Refuse(*this, reason, kFormatError);
        return false;
    }
    const int nm = ToInt(number);
    if (nm < 1 || nm > 50) {
        Refuse(*this, "Expected LNN, or NNL, or RNN, or NNR range 1-50", kOutOfRange);
        return false;
    }
    const bool left = std::strchr(e.text, 'L') != nullptr;
    // Left is positive and right negative, in metres: L12 gives 22224 and 12R gives -22224.
    out = (left ? 1.0 : -1.0) * nm * kMetresPerNm;
    return true;
}

// ---- Times, winds and selections ----

bool CMcduBasePage::GetTime(const char* entry, McduTimeEntry& out)
{
    const Entry e(entry, 7);
    // Five characters are the least, the sign included; anything after the seventh is not read.
    if (e.length < 5) {
        Refuse(*this, "Expected HHMMSS, or +HHMMSS or -HHMMSS", kFormatError);
        return false;
    }
    int sign = 0;
    const char* digits = e.text;
    if (e.text[0] == '+' || e.text[0] == '-') {
        sign = e.text[0] == '-' ? -1 : 1;
        ++digits;
    }
    int parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        char two[3] = {};
        const int available = static_cast<int>(std::strlen(digits));
        // Digits are taken in pairs from the left and missing ones count as zero. "12345" gives
        // 12, 34 and 5, which is 12:34:05, and "+1234" gives 12:34:00.
        if (available > 2 * i)
            std::memcpy(two, digits + 2 * i, available - 2 * i >= 2 ? 2 : 1);
        parts[i] = ToInt(two);
    }
    // The negative tests are needed because a dash inside the text can make a pair such as "-3",
    // which ToInt reads as a negative number.
    if (parts[0] < 0 || parts[0] > 23 || parts[1] < 0 || parts[1] > 59 || parts[2] < 0 || parts[2] > 59) {
        Refuse(*this, "Expected +/- HHMMS  range 0-235959", kOutOfRange);
        return false;
    }
    out.sign = sign;
    out.hours = parts[0];
    out.minutes = parts[1];
    out.seconds = parts[2];
    // An entry without a sign keeps sign 0 but counts as positive in the total. "-1234" gives
    // -45240 seconds. Readers that must tell +HHMM from HHMM need the sign field.
    out.totalSeconds = (sign < 0 ? -1 : 1) * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
    return true;
}

bool CMcduBasePage::GetTime(const char* entry, int& out)
{
    // Uses the full form and passes on its signed total, so the hours, minutes and seconds have
    // been range checked.
    McduTimeEntry time{};
    if (!GetTime(entry, time))
        return false;
    out = time.totalSeconds;
    return true;
}

int CMcduBasePage::ReadTwoFields(const char* entry, char* a, int aSize, char* b, int bSize)
{
    const Entry e(entry);
    if (e.Empty())
        return 0;
    const char* slash = std::strchr(e.text, '/');
    // Without a slash the text goes to a and the result is 0, the same as for an empty entry,
    // which writes nothing.
    if (slash == nullptr) {
        SafeStrCopy(a, e.text, aSize);
        return 0;
    }
    // A result of 1 covers two cases: "/B" fills b alone and "A/" fills a alone. The other buffer
    // is not touched, so the caller should preset both to tell them apart.
    if (slash == e.text) {
        SafeStrCopy(b, slash + 1, bSize);
        return 1;
    }
    SplitAtSlash(a, e.text, aSize, true);
    if (slash[1] == 0)
        return 1;
    SplitAtSlash(b, e.text, bSize, false);
    return 2;
}

bool CMcduBasePage::ReadWindEntry(const char* entry, double& direction, double& speed)
{
    const Entry e(entry);
    // CLR is a valid entry that means no wind, so it returns true with both values at zero.
    if (std::strcmp(e.text, "CLR") == 0) {
        direction = 0.0;
        speed = 0.0;
        return true;
    }
    if (e.Empty())
        return false;
    // The letters F and L pass here but are refused by the digit tests on the two halves below.
    if (!AllOf(e.text, "/FL0123456789") || CountChar(e.text, '/') != 1) {
        Refuse(*this, "Wind Entry expected to be NNN/NNN that is DIR/SPD, EG 24/7 or 012/14", kEntryOutOfRange);
        return false;
    }
    char first[kEntryChars + 1] = {};
    char second[kEntryChars + 1] = {};
    Field(e.text, 0, first, sizeof first);
    Field(e.text, 1, second, sizeof second);
    // A half that is missing returns false without a message.
    if (first[0] == 0 || second[0] == 0)
        return false;
    const int dir = ToInt(first);
    const int knots = ToInt(second);
    if (!IsAllDigits(first) || dir < 0 || dir > 360) {
        ReportMessage("scratch pad entry was >%s< Wind Entry expected to be NNN/NNN that is DIR/SPD, EG 24/7 or "
                      "012/14",
                      e.text);
        AddMessage(kEntryOutOfRange, 0);
        return false;
    }
    if (!IsAllDigits(second) || knots < 0 || knots > 200) {
        ReportMessage("scratch pad entry was >%s< Wind Entry expected to be NNN/NNN that is DIR/SPD, Spd < 200 knts ",
                      e.text);
        AddMessage(kEntryOutOfRange, 0);
        return false;
    }
    direction = dir;
    // The direction stays in degrees as typed, and the speed goes from knots to metres per second:
    // "240/20" gives 240 and about 10.29.
    speed = knots * kMetresPerSecondPerKnot;
    return true;
}

bool CMcduBasePage::ReadWindComponentEntry(const char* entry, double& out)
{
    const Entry e(entry);
    if (e.Empty())
        return false;
    const char lead = e.text[0];
    const char* digits = e.text + 1;
    // Skips the second letter of HD and TL so that digits points at the number in the long and the
    // short form alike.
    if ((lead == 'H' && digits[0] == 'D') || (lead == 'T' && digits[0] == 'L'))
        ++digits;
    // Five characters leave room for two letters and three digits. The digits[0] test refuses a
    // letter or sign by itself.
    const bool wellFormed =
        e.length <= 5 && std::strchr("+-HT", lead) != nullptr && digits[0] != 0 && IsAllDigits(digits);
    if (!wellFormed) {
        ReportMessage("scratch pad entry was >%s< Wind Entry expected to be -XXX, HXXX, HDXXX, +XXX, TXXX or TLXXX",
                      e.text);
        AddMessage(kFormatError, 0);
        return false;
    }
    const int knots = ToInt(digits);
    if (knots > 200) {
        ReportMessage("scratch pad entry was >%s< Wind Entry expected to be between 1 and 200 knts", e.text);
        AddMessage(kEntryOutOfRange, 0);
        return false;
    }
    // Tailwind, typed as + or T, is positive, and headwind, typed as - or H, negative. "HD20"
    // gives about -10.29 m/s.
    const double sign = (lead == '+' || lead == 'T') ? 1.0 : -1.0;
    out = sign * knots * kMetresPerSecondPerKnot;
    return true;
}

bool CMcduBasePage::GetDerate(const char* entry, std::uint8_t& d1, std::uint8_t& d2)
{
    const Entry e(entry);
    // The two flags exclude each other and CLR clears both. An empty entry matches none of the
    // words and is refused with a message.
    if (std::strcmp(e.text, "CLR") == 0) {
        d1 = 0;
        d2 = 0;
    } else if (std::strcmp(e.text, "D1") == 0) {
        d1 = 1;
        d2 = 0;
    } else if (std::strcmp(e.text, "D2") == 0) {
        d1 = 0;
        d2 = 1;
    } else {
        Refuse(*this, "Expected D1 or D2 or CLR", kFormatError);
        return false;
    }
    return true;
}

bool CMcduBasePage::GetCabinRate(const char* entry, double& out)
{
    const Entry e(entry);
    if (e.Empty())
        return false;
    double value = 0.0;
    // The character test keeps out signs and exponents, so the range tests below see a plain
    // number. Both 100 and 999 are accepted.
    if (!IsDecimalText(e.text) || !ReadsAsNumber(e.text, value)) {
        ReportMessage("scratch pad entry was >%s< Cabin Rate expected to be 100 to 999", e.text);
        AddMessage(kFormatError, 0);
        return false;
    }
    if (value < 100.0) {
        Refuse(*this, "Cabin Rate entry Min is 100 ft/min", kOutOfRange);
        return false;
    }
    if (value > 999.0) {
        Refuse(*this, "Cabin Rate entry Max is 999 ft/min", kOutOfRange);
        return false;
    }
    out = value;
    return true;
}

// ---- Integers, decimals, fields and idents ----

bool CMcduBasePage::ReadInteger(const char* entry, int& out)
{
    const Entry e(entry);
    if (e.Empty())
        return false;
    if (!IsAllDigits(e.text)) {
        // The reason goes out without a short message from here; a caller that wants one has to
        // add it.
        SendFmcMessage("Expected an Integer Entry eg 123 or 5 or 2323");
        return false;
    }
    out = ToInt(e.text);
    return true;
}

bool CMcduBasePage::ReadInteger(ScratchpadEntry& record)
{
    const Entry e(record.text);
    // There is no empty test in this form, so an empty record passes as 0, while the text form
    // above returns false for it.
    if (!IsAllDigits(e.text)) {
        SendFmcMessage("Expected an Integer Entry eg 123 or 5 or 2323");
        return false;
    }
    record.intValue = ToInt(e.text);
    return true;
}

bool CMcduBasePage::ReadCostIndex(const char* entry, int& out)
{
    const char* reason = "Expected a Cost Index between 0 and 999";
    const Entry e(entry);
    if (e.Empty())
        return false;
    if (!IsAllDigits(e.text)) {
        Refuse(*this, reason, kFormatError);
        return false;
    }
    const int value = ToInt(e.text);
    // The digits rule out a negative number, so one limit is enough. An entry too long for an int
    // has saturated and is refused here.
    if (value > kMaxCostIndex) {
        Refuse(*this, reason, kOutOfRange);
        return false;
    }
    out = value;
    return true;
}

bool CMcduBasePage::ReadSignedInteger(const char* entry, int& out)
{
    const char* reason = "Expected an Integer Entry between 0 and 999";
    // Cleared before the checks, so a refused or empty entry leaves 0 and not the old value.
    out = 0;
    const Entry e(entry);
    if (e.Empty())
        return false;
    if (!AllOf(e.text, "+-0123456789")) {
        Refuse(*this, reason, kFormatError);
        return false;
    }
    const int value = ToInt(e.text);
    // A sign passes the character test, but a negative value is refused here: "+12" gives 12 and
    // "-5" is out of range.
    if (value < 0 || value >= 1000) {
        Refuse(*this, reason, kOutOfRange);
        return false;
    }
    out = value;
    return true;
}

bool CMcduBasePage::ReadDecimal(const char* entry, double& out)
{
    const Entry e(entry);
    double value = 0.0;
    if (e.Empty())
        return false;
    // The first test bars signs and exponents, the second refuses text such as "1.2.3".
    if (!IsDecimalText(e.text) || !ReadsAsNumber(e.text, value)) {
        SendFmcMessage("Expected an decimal Entry, eg 123.4 or 1.23 or 5.0 or 2.323");
        return false;
    }
    out = value;
    return true;
}

bool CMcduBasePage::ReadDecimal(ScratchpadEntry& record)
{
    return ReadDecimal(record.text, record.realValue);
}

bool CMcduBasePage::ReadVappEntry(const char* entry, int& out)
{
    const Entry e(entry);
    // CLR is not a speed and returns false without a message, like an empty entry. Clearing is up
    // to the caller.
    if (e.Empty() || std::strcmp(e.text, "CLR") == 0)
        return false;
    if (!IsAllDigits(e.text)) {
        SendFmcMessage("Expected an Integer Entry eg 123 or 5 or 2323");
        return false;
    }
    const int knots = ToInt(e.text);
    // Speeds from 100 to 350 knots are accepted. The refusals report the text as typed and leave
    // out unchanged.
    if (knots < 100) {
        ReportMessage("VAPP entry too low at %s knots", e.text);
        return false;
    }
    if (knots >= 351) {
        ReportMessage("VAPP entry too high at %s knots", e.text);
        return false;
    }
    out = knots;
    return true;
}

bool CMcduBasePage::ReadScratchpadSpeed(ScratchpadEntry& record)
{
    // In this phase the entry is refused silently and the record stays as it is.
    if (fmcBlock != nullptr && fmcBlock->fmsInputs.phaseOfFlight == 2)
        return false;
    const Entry e(record.text);
    if (e.Empty() || !IsAllDigits(e.text)) {
        Refuse(*this, "Expected an Integer Entry NNN eg 123 or 156", kEntryOutOfRange);
        return false;
    }
    const int value = ToInt(e.text);
    // Stored before the range test, so intValue also holds a value that is then refused. Callers
    // must go by the result; 100 to 210 is accepted.
    record.intValue = value;
    if (value < 100) {
        ReportMessage("Value of %d too low", value);
        AddMessage(kEntryOutOfRange, 0);
        return false;
    }
    if (value > 210) {
        ReportMessage("Value of %d too high", value);
        AddMessage(kEntryOutOfRange, 0);
        return false;
    }
    return true;
}

bool CMcduBasePage::ReadZeroFuelWeight(ScratchpadEntry& record)
{
    double tonnes = 0.0;
    const bool valid = ReadZeroFuelWeight(record.text, tonnes);
    // A refused entry sets realValue to 0, so an old weight does not survive in the record.
    // ReadFuelLoad does the same.
    record.realValue = valid ? tonnes : 0.0;
    return valid;
}

bool CMcduBasePage::ReadFuelLoad(ScratchpadEntry& record)
{
    double tonnes = 0.0;
    const bool valid = ReadFuelLoad(record.text, tonnes);
    record.realValue = valid ? tonnes : 0.0;
    return valid;
}

bool CMcduBasePage::ReadIntegerField(const char* entry, int& out, int field)
{
    const Entry e(entry);
    char text[kEntryChars + 1] = {};
    // False means that the field does not exist. An empty field or one with letters in front still
    // returns true and reads as 0, so callers that care must check the text themselves.
    // ReadFloatField behaves alike.
    if (!Field(e.text, field, text, sizeof text))
        return false;
    out = ToInt(text);
    return true;
}

bool CMcduBasePage::ReadFloatField(const char* entry, double& out, int field)
{
    const Entry e(entry);
    char text[kEntryChars + 1] = {};
    if (!Field(e.text, field, text, sizeof text))
        return false;
    out = ToDouble(text);
    return true;
}

bool CMcduBasePage::ReadTextField(const char* entry, char* out, int size, int field)
{
    const Entry e(entry);
    return Field(e.text, field, out, size);
}

bool CMcduBasePage::ReadTwoIntegers(ScratchpadEntry& record, int& a, int& b)
{
    const Entry e(record.text);
    // With exactly one slash and digits otherwise, both Field calls below succeed. The refusals
    // here post no message, so the caller has to.
    if (!HasOneSlash(e.text) || !AllOf(e.text, "/0123456789"))
        return false;
    char first[kEntryChars + 1] = {};
    char second[kEntryChars + 1] = {};
    Field(e.text, 0, first, sizeof first);
    Field(e.text, 1, second, sizeof second);
    if (first[0] == 0 || second[0] == 0)
        return false;
    // Both outputs are written before the range test, so they may have changed even when the
    // result is false. Each number has to lie within 1 to 9999.
    a = ToInt(first);
    b = ToInt(second);
    return a >= 1 && a <= 9999 && b >= 1 && b <= 9999;
}

bool CMcduBasePage::CheckWaypointIdent(ScratchpadEntry& record)
{
    const Entry e(record.text);
    // A missing manager and an empty entry are treated like an ident that is not found, and the
    // message is shown for them too.
    if (navAidManager != nullptr && !e.Empty() && navAidManager->SelectIdent(e.text))
        return true;
    // The buffer holds 24 characters and the fixed words take 17, which leaves seven for an ident
    // shown together with the full phrase.
    char message[kEntryChars] = {};
    SafeFormat(message, sizeof message, "%s NOT IN DATA BASE", e.text);
    ShowMessage(message);
    SetScreenFlag(1, 1);
    return false;
}

int CMcduBasePage::GetAirport(const char* ident)
{
    const Entry e(ident);
    // Uses the shared airport manager when there is one and otherwise this page's own.
    CAirportManager* airports = airportManager != nullptr ? airportManager : &ownAirportManager;
    const int index = e.Empty() ? 0 : airports->FindContaining(e.text);
    // An index below 1 means not found, and an empty ident gives 0 without a search. The value is
    // returned as it is, so callers must test for at least 1.
    if (index < 1)
        ReportMessage("CMcduBasePage::GetAirport->Airport %s is not on the database", e.text);
    return index;
}
