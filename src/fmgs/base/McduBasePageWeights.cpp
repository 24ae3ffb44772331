// The weight and fuel entries of the MCDU base page. The crew types
// thousands of the display unit (pounds or kilograms, from the host's unit
// byte); the readers hand back tonnes, checked against the entry limits of
// the aircraft fit. Messages show values in the display unit.
#include "fmgs/base/CMcduBasePage.h"

#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Text buffers add one to this for the terminating zero.
constexpr int kEntryChars = 25;
constexpr const char* kFormatError = "FORMAT ERROR";
constexpr const char* kOutOfRange = "OUT OF RANGE";
constexpr double kPoundsPerKg = 2.204622622;

// The number of an entry made of digits and '.' only; false, with the
// reason and "FORMAT ERROR" posted, for anything else.
bool ReadNumber(CMcduBasePage& page, const char* text, double& value)
{
    char* end = nullptr;
    if (text[0] != 0 && CMcduBasePage::IsDecimalText(text)) {
        // The value is overwritten even when the checks below then fail, so callers pass a local
        // and copy it out only on success.
        value = std::strtod(text, &end);
        // The whole text must be consumed: "1.2.3" stops at the second point and is refused, and a
        // lone "." yields no number at all.
        if (end != text && *end == 0 && std::isfinite(value))
            return true;
    }
    page.SendFmcMessage("Expected NN.N as entry");
    page.AddMessage(kFormatError, 0);
    return false;
}

// The entry cut to the scratchpad's length.
void CopyEntry(char (&out)[kEntryChars + 1], const char* entry)
{
    // Zeroing first keeps the last byte as terminator, because strncpy adds none when the entry
    // fills all 25 characters. A null entry becomes empty text.
    std::memset(out, 0, sizeof out);
    if (entry != nullptr)
        std::strncpy(out, entry, kEntryChars);
}

}  // namespace

// A unit byte of 0 means pounds; without shared memory the value is taken as kilograms. Thousands
// of pounds divided by pounds per kilogram give tonnes directly: 100 becomes about 45.36.
double CMcduBasePage::ToInternalWeight(double value) const
{
    const bool pounds = sharedMemory != nullptr && sharedMemory->raw[kGsUnitsOption] == 0;
    return pounds ? value / kPoundsPerKg : value;
}

// Inverse of ToInternalWeight, used so that limits held in tonnes appear in messages in the unit
// the crew typed.
double CMcduBasePage::ToDisplayWeight(double value) const
{
    const bool pounds = sharedMemory != nullptr && sharedMemory->raw[kGsUnitsOption] == 0;
    return pounds ? value * kPoundsPerKg : value;
}

// Expects all three values in tonnes and converts them only for the message. Both bounds are
// themselves accepted.
bool CMcduBasePage::CheckWeightRange(double minimum, double value, double maximum)
{
    if (value > maximum) {
        ReportMessage("%f Beyond Max value of %f", ToDisplayWeight(value), ToDisplayWeight(maximum));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    if (value < minimum) {
        ReportMessage("%f below Min value of %f", ToDisplayWeight(value), ToDisplayWeight(minimum));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    return true;
}

// Reads weight before the slash and CG after it, as in "130.5/28.1". The outputs are written only
// after both halves pass, so a refused entry leaves the caller's values unchanged.
bool CMcduBasePage::ReadZfwCgPair(const char* entry, double& cg, double& weight)
{
    char text[kEntryChars + 1];
    CopyEntry(text, entry);
    char weightText[kEntryChars + 1] = {};
    char cgText[kEntryChars + 1] = {};
    // An entry that does not split, or has an empty half, returns false before any number is read,
    // and no message is posted here.
    if (!SplitAtSlash(weightText, text, sizeof weightText, true) || !SplitAtSlash(cgText, text, sizeof cgText, false) ||
        weightText[0] == 0 || cgText[0] == 0)
        return false;
    double typedWeight = 0.0;
    double typedCg = 0.0;
    if (!ReadNumber(*this, weightText, typedWeight) || !ReadNumber(*this, cgText, typedCg))
        return false;
    const double cgMax = LimitMaximum(kCgLimits);
    const double cgMin = LimitMinimum(kCgLimits);
    // CG is checked before weight, so an entry wrong in both reports only the CG.
    if (typedCg > cgMax) {
        ReportMessage("%7.2f Beyond Max Cg range of %6.2f", typedCg, cgMax);
        AddMessage(kOutOfRange, 0);
        return false;
    }
    if (typedCg < cgMin) {
        ReportMessage("%7.2f below min cg range of %6.2f", typedCg, cgMin);
        AddMessage(kOutOfRange, 0);
        return false;
    }
    // The limits are in tonnes, so the typed weight is converted before comparing; the messages
    // still quote it as typed.
    const double tonnes = ToInternalWeight(typedWeight);
    const double weightMax = LimitMaximum(kZeroFuelWeightLimits);
    const double weightMin = LimitMinimum(kZeroFuelWeightLimits);
    if (tonnes > weightMax) {
        ReportMessage("%7.2f Beyond Max Weight range of %7.2f", typedWeight, ToDisplayWeight(weightMax));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    if (tonnes < weightMin) {
        ReportMessage("%7.2f Below Min Weight range of %7.2f", typedWeight, ToDisplayWeight(weightMin));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    cg = typedCg;
    weight = tonnes;
    return true;
}

// Accepts the CG first, as in "28.1/130.5", rebuilds it as "130.5/28.1" and leaves all checks and
// messages to ReadZfwCgPair.
bool CMcduBasePage::ReadZfwCgPairReversed(const char* entry, double& cg, double& weight)
{
    char text[kEntryChars + 1];
    CopyEntry(text, entry);
    char cgText[kEntryChars + 1] = {};
    char weightText[kEntryChars + 1] = {};
    if (!SplitAtSlash(cgText, text, sizeof cgText, true) || !SplitAtSlash(weightText, text, sizeof weightText, false))
        return false;
    // Room for two full halves, the slash and the terminator.
    char swapped[2 * kEntryChars + 2] = {};
    SafeFormat(swapped, sizeof swapped, "%s/%s", weightText, cgText);
    return ReadZfwCgPair(swapped, cg, weight);
}

// Reads a CG with or without its leading slash, as the flag says. When the slash is not required
// it is not skipped either, so "/28.1" then fails as a number.
bool CMcduBasePage::ReadSlashDecimal(bool slashRequired, const char* entry, double& cg)
{
    char text[kEntryChars + 1];
    CopyEntry(text, entry);
    // An empty entry is refused silently, with no message for the crew.
    if (text[0] == 0)
        return false;
    const char* number = text;
    if (slashRequired) {
        if (text[0] != '/') {
            SendFmcMessage("Expected /NN.N as entry");
            AddMessage(kFormatError, 0);
            return false;
        }
        ++number;
    }
    double value = 0.0;
    if (!ReadNumber(*this, number, value))
        return false;
    const double maximum = LimitMaximum(kCgLimits);
    const double minimum = LimitMinimum(kCgLimits);
    if (value > maximum) {
        ReportMessage("%7.2f Beyond Max Cg range of %f", value, maximum);
        AddMessage(kOutOfRange, 0);
        return false;
    }
    if (value < minimum) {
        ReportMessage("%7.2f Below Min Cg range of %f", value, minimum);
        AddMessage(kOutOfRange, 0);
        return false;
    }
    cg = value;
    return true;
}

// Reads a zero fuel weight. Unlike ReadSlashDecimal, a leading slash is skipped here even when it
// is optional; a lone "/" leaves empty text, which ReadZeroFuelWeight refuses without a message.
bool CMcduBasePage::ReadSlashDecimal2(bool slashRequired, const char* entry, double& weight)
{
    char text[kEntryChars + 1];
    CopyEntry(text, entry);
    if (text[0] == 0)
        return false;
    const char* number = text;
    if (text[0] == '/') {
        ++number;
    } else if (slashRequired) {
        SendFmcMessage("Expected /NN.N as entry");
        AddMessage(kFormatError, 0);
        return false;
    }
    return ReadZeroFuelWeight(number, weight);
}

// Returns the weight in tonnes: with pounds selected, 286.6 becomes about 130.0 before the limit
// checks.
bool CMcduBasePage::ReadZeroFuelWeight(const char* entry, double& weight)
{
    char text[kEntryChars + 1];
    CopyEntry(text, entry);
    if (text[0] == 0)
        return false;
    double typed = 0.0;
    if (!ReadNumber(*this, text, typed))
        return false;
    const double tonnes = ToInternalWeight(typed);
    const double maximum = LimitMaximum(kZeroFuelWeightLimits);
    const double minimum = LimitMinimum(kZeroFuelWeightLimits);
    if (tonnes > maximum) {
        ReportMessage("%7.2f Beyond Max Weight range of %f", typed, ToDisplayWeight(maximum));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    if (tonnes < minimum) {
        ReportMessage("%7.2f Below min Weight range of %f", typed, ToDisplayWeight(minimum));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    weight = tonnes;
    return true;
}

// Reads a gross weight against its own limits, which differ in source from those of the zero fuel
// weight.
bool CMcduBasePage::ReadWeight(const char* entry, double& weight)
{
    char text[kEntryChars + 1];
    CopyEntry(text, entry);
    if (text[0] == 0)
        return false;
    // A leading slash marks a CG entry, the form ReadCg expects, so it is refused with a hint at
    // the weight format.
    if (text[0] == '/') {
        SendFmcMessage("Expected NNN.N as entry");
        AddMessage(kFormatError, 0);
        return false;
    }
    double typed = 0.0;
    if (!ReadNumber(*this, text, typed))
        return false;
    const double tonnes = ToInternalWeight(typed);
    const double maximum = LimitMaximum(kGrossWeightLimits);
    const double minimum = LimitMinimum(kGrossWeightLimits);
    if (tonnes > maximum) {
        ReportMessage("%7.2f Beyond Max Weight range of %f", typed, ToDisplayWeight(maximum));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    if (tonnes < minimum) {
        ReportMessage("%7.2f Below min Weight range of %f", typed, ToDisplayWeight(minimum));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    weight = tonnes;
    return true;
}

// The slash is mandatory, as in "/28.1", which keeps a bare number from being taken as a CG. The
// percentage needs no unit conversion.
bool CMcduBasePage::ReadCg(const char* entry, double& cg)
{
    char text[kEntryChars + 1];
    CopyEntry(text, entry);
    if (text[0] == 0)
        return false;
    if (text[0] != '/') {
        SendFmcMessage("Expected /NNN.N as entry");
        AddMessage(kFormatError, 0);
        return false;
    }
    double value = 0.0;
    if (!ReadNumber(*this, text + 1, value))
        return false;
    const double maximum = LimitMaximum(kCgLimits);
    const double minimum = LimitMinimum(kCgLimits);
    if (value > maximum) {
        ReportMessage("%7.2f Beyond Max Cg range of %7.2f", value, maximum);
        AddMessage(kOutOfRange, 0);
        return false;
    }
    if (value < minimum) {
        ReportMessage("%7.3f below min cg range of %7.2f", value, minimum);
        AddMessage(kOutOfRange, 0);
        return false;
    }
    cg = value;
    return true;
}

// Splits a weight and CG pair and passes each half to its single-entry reader, which does the
// checks and posts the messages.
bool CMcduBasePage::ReadWeightCgPair(const char* entry, double& cg, double& weight)
{
    char text[kEntryChars + 1];
    CopyEntry(text, entry);
    char weightText[kEntryChars + 1] = {};
    // The slash is put in beforehand because ReadCg insists on it. The split writes from index 1,
    // so it is given one byte less than the buffer holds.
    char cgPart[kEntryChars + 2] = "/";
    if (!SplitAtSlash(weightText, text, sizeof weightText, true) ||
        !SplitAtSlash(cgPart + 1, text, sizeof cgPart - 1, false))
        return false;
    double tonnes = 0.0;
    double value = 0.0;
    // A refused weight stops the test, so the CG is not read and only the first fault is reported.
    // An empty weight fails silently, while an empty CG reaches ReadNumber as empty text and posts
    // a format error.
    if (!ReadWeight(weightText, tonnes) || !ReadCg(cgPart, value))
        return false;
    // Copied only now, so a good weight with a bad CG changes neither output.
    weight = tonnes;
    cg = value;
    return true;
}

bool CMcduBasePage::ReadTaxiFuel(const char* entry, double& fuel)
{
    char text[kEntryChars + 1];
    CopyEntry(text, entry);
    if (text[0] == 0)
        return false;
    double typed = 0.0;
    if (!ReadNumber(*this, text, typed))
        return false;
    // Typed fuel follows the same unit rule as weights, so the limits and the result are in tonnes
    // whatever the display unit.
    const double tonnes = ToInternalWeight(typed);
    const double maximum = LimitMaximum(kTaxiFuelLimits);
    const double minimum = LimitMinimum(kTaxiFuelLimits);
    if (tonnes > maximum) {
        ReportMessage("%7.2f Beyond Max Taxi value of %7.2f", typed, ToDisplayWeight(maximum));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    if (tonnes < minimum) {
        ReportMessage("%7.2f Below Min Taxi value of %7.2f", typed, ToDisplayWeight(minimum));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    fuel = tonnes;
    return true;
}

// Works like ReadTaxiFuel but against the fuel load limits; the output keeps its old value on any
// refusal.
bool CMcduBasePage::ReadFuelLoad(const char* entry, double& fuel)
{
    char text[kEntryChars + 1];
    CopyEntry(text, entry);
    if (text[0] == 0)
        return false;
    double typed = 0.0;
    if (!ReadNumber(*this, text, typed))
        return false;
    const double tonnes = ToInternalWeight(typed);
    const double maximum = LimitMaximum(kFuelLoadLimits);
    const double minimum = LimitMinimum(kFuelLoadLimits);
    if (tonnes > maximum) {
        ReportMessage("%7.2f Beyond Max Fuel Load of %7.2f", typed, ToDisplayWeight(maximum));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    if (tonnes < minimum) {
        ReportMessage("%7.2f Below Min Fuel Load of %7.2f", typed, ToDisplayWeight(minimum));
        AddMessage(kOutOfRange, 0);
        return false;
    }
    fuel = tonnes;
    return true;
}

// A leading slash means a percentage and a bare number means a fuel weight, so "/5" gives 5
// percent and "5" gives five thousand display units in tonnes. Both come back through the same
// output, so a caller must look at the entry itself to know which it received.
bool CMcduBasePage::ReadRouteReserveEntry(const char* entry, double& value)
{
    char text[kEntryChars + 1];
    CopyEntry(text, entry);
    if (text[0] == 0)
        return false;
    double typed = 0.0;
    if (text[0] == '/') {
        // The percentage is checked against 0 to 15 as typed, because unit conversion applies only
        // to weights.
        if (!ReadNumber(*this, text + 1, typed) || !CheckRange(0.0, typed, 15.0))
            return false;
        value = typed;
        return true;
    }
    if (!ReadNumber(*this, text, typed))
        return false;
    const double tonnes = ToInternalWeight(typed);
    if (!CheckWeightRange(LimitMinimum(kRouteReserveLimits), tonnes, LimitMaximum(kRouteReserveLimits)))
        return false;
    value = tonnes;
    return true;
}
