// The weight and fuel entries of the MCDU base page. The crew types
// thousands of the display unit (pounds or kilograms, from the host's unit
// byte); the readers hand back tonnes, checked against the entry limits of
// the aircraft fit. Messages show values in the display unit.
#include "fmgs/mcdu/base/CMcduBasePage.h"

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"


namespace {

constexpr int kEntryChars = 25;
constexpr const char* kFormatError = "FORMAT ERROR";
constexpr const char* kOutOfRange = "OUT OF RANGE";

// The reason texts of a refused value: printf formats of the value shown
// and the limit it broke, one for each side.
struct RangeReasons {
    const char* aboveMaximum;
    const char* belowMinimum;
};

// Posts the reason and "FORMAT ERROR".
void RefuseFormat(CMcduBasePage& page, const char* reason)
{
    page.SendFmcMessage(reason);
    page.AddMessage(kFormatError, 0);
}

// True when value lies within [minimum, maximum]; otherwise posts the
// reason, with shown and the limit broken (in the display unit when
// weightLimits), and "OUT OF RANGE".
bool WithinLimits(CMcduBasePage& page, double value, double shown, double minimum, double maximum, bool weightLimits,
                  const RangeReasons& reasons)
{
    // Both limits are themselves allowed. The comparison uses value, while shown serves the
    // message alone, so the two may be in different units.
    const char* format = nullptr;
    double limit = 0.0;
    if (value > maximum) {
        format = reasons.aboveMaximum;
        limit = maximum;
    } else if (value < minimum) {
        format = reasons.belowMinimum;
        limit = minimum;
    } else {
        return true;
    }
    // The limit is held in tonnes, so for weights it is converted to match the unit of the shown
    // value; a CG limit has no unit to change and goes out as it is.
    page.ReportMessage(format, shown, weightLimits ? page.ToDisplayWeight(limit) : limit);
    page.AddMessage(kOutOfRange, 0);
    return false;
}

// A CG as typed, checked against the fit's CG limits.
bool ReadCgNumber(CMcduBasePage& page, const char* text, const RangeReasons& reasons, double& cg)
{
    double value = 0.0;
    // The value is passed twice because a CG reads the same in the check and in the message. The
    // caller's cg stays untouched if either step fails.
    if (!page.ReadEntryNumber(text, value) ||
        !WithinLimits(page, value, value, CMcduBasePage::LimitMinimum(kCgLimits),
                      CMcduBasePage::LimitMaximum(kCgLimits), false, reasons))
        return false;
    cg = value;
    return true;
}

// A weight typed in the display unit, checked in tonnes against the limit
// pair; the reason shows the value as typed.
bool TypedWeightWithinLimits(CMcduBasePage& page, double typed, int limits, const RangeReasons& reasons, double& tonnes)
{
    // With pounds selected, a typed 150 stands for 150000 lb and becomes about 68.04 tonnes for
    // the check, while the message still quotes 150.
    const double value = page.ToInternalWeight(typed);
    if (!WithinLimits(page, value, typed, CMcduBasePage::LimitMinimum(limits), CMcduBasePage::LimitMaximum(limits),
                      true, reasons))
        return false;
    tonnes = value;
    return true;
}

bool ReadWeightNumber(CMcduBasePage& page, const char* text, int limits, const RangeReasons& reasons, double& tonnes)
{
    double typed = 0.0;
    // The number must parse before the limits are looked at, so an unreadable entry posts no range
    // message from here.
    return page.ReadEntryNumber(text, typed) && TypedWeightWithinLimits(page, typed, limits, reasons, tonnes);
}

constexpr RangeReasons kWeightReasons = {"%7.2f Beyond Max Weight range of %f", "%7.2f Below min Weight range of %f"};

}  // namespace

// The factor between pounds and kilograms also holds between thousands of each, so thousands of
// pounds turn straight into tonnes. Without shared memory the value is taken as metric and
// returned unchanged.
double CMcduBasePage::ToInternalWeight(double value) const
{
    const bool pounds = sharedMemory != nullptr && sharedMemory->raw[kGsUnitsOption] == 0;
    return pounds ? value / kPoundsPerKilogram : value;
}

// The inverse of ToInternalWeight. Both must test the same unit byte in the same way, or the
// limits quoted in messages would no longer match what the crew types.
double CMcduBasePage::ToDisplayWeight(double value) const
{
    const bool pounds = sharedMemory != nullptr && sharedMemory->raw[kGsUnitsOption] == 0;
    return pounds ? value * kPoundsPerKilogram : value;
}

// Takes its three arguments in tonnes and converts the value back for the message, unlike the
// typed-weight check above, which still has the original number to quote.
bool CMcduBasePage::CheckWeightRange(double minimum, double value, double maximum)
{
    return WithinLimits(*this, value, ToDisplayWeight(value), minimum, maximum, true,
                        {"%f Beyond Max value of %f", "%f below Min value of %f"});
}

// Expects the weight before the slash and the CG after it, with neither part empty. Both outputs
// are written together at the end, so a failure in either half leaves the caller's values alone.
bool CMcduBasePage::ReadZfwCgPair(const char* entry, double& cg, double& weight)
{
    char text[kEntryChars + 1] = {};
    SafeStrCopy(text, entry, sizeof text);
    char weightText[kEntryChars + 1] = {};
    char cgText[kEntryChars + 1] = {};
    if (!SplitAtSlash(weightText, text, sizeof weightText, true) || !SplitAtSlash(cgText, text, sizeof cgText, false) ||
        weightText[0] == 0 || cgText[0] == 0)
        return false;
    double typedWeight = 0.0;
    if (!ReadEntryNumber(weightText, typedWeight))
        return false;
    double typedCg = 0.0;
    double tonnes = 0.0;
    // The CG is checked first and the condition stops at the first failure, so when both values
    // are out of range the CG alone is reported.
    if (!ReadCgNumber(*this, cgText, {"%7.2f Beyond Max Cg range of %6.2f", "%7.2f below min cg range of %6.2f"},
                      typedCg) ||
        !TypedWeightWithinLimits(*this, typedWeight, kZeroFuelWeightLimits,
                                 {"%7.2f Beyond Max Weight range of %7.2f", "%7.2f Below Min Weight range of %7.2f"},
                                 tonnes))
        return false;
    cg = typedCg;
    weight = tonnes;
    return true;
}

// Turns a CG/weight entry round and lets ReadZfwCgPair do the checks, including the one for empty
// parts: 25.0/60.5 is passed on as 60.5/25.0.
bool CMcduBasePage::ReadZfwCgPairReversed(const char* entry, double& cg, double& weight)
{
    char text[kEntryChars + 1] = {};
    SafeStrCopy(text, entry, sizeof text);
    char cgText[kEntryChars + 1] = {};
    char weightText[kEntryChars + 1] = {};
    if (!SplitAtSlash(cgText, text, sizeof cgText, true) || !SplitAtSlash(weightText, text, sizeof weightText, false))
        return false;
    // Room for two parts of 25 characters, the slash and the terminator, 52 in all.
    char swapped[2 * kEntryChars + 2] = {};
    SafeFormat(swapped, sizeof swapped, "%s/%s", weightText, cgText);
    return ReadZfwCgPair(swapped, cg, weight);
}

// With slashRequired the slash must be there and is skipped. Without it the text goes to the
// number reader as typed, so a leading slash is not removed, which differs from ReadSlashDecimal2.
bool CMcduBasePage::ReadSlashDecimal(bool slashRequired, const char* entry, double& cg)
{
    char text[kEntryChars + 1] = {};
    SafeStrCopy(text, entry, sizeof text);
    if (text[0] == 0)
        return false;
    const char* number = text;
    if (slashRequired) {
        if (text[0] != '/') {
            RefuseFormat(*this, "Expected /NN.N as entry");
            return false;
        }
        ++number;
    }
    return ReadCgNumber(*this, number, {"%7.2f Beyond Max Cg range of %f", "%7.2f Below Min Cg range of %f"}, cg);
}

// Reads a zero fuel weight rather than a CG. A leading slash is skipped whether or not it is
// required; slashRequired decides only if its absence is refused.
bool CMcduBasePage::ReadSlashDecimal2(bool slashRequired, const char* entry, double& weight)
{
    char text[kEntryChars + 1] = {};
    SafeStrCopy(text, entry, sizeof text);
    if (text[0] == 0)
        return false;
    const char* number = text;
    if (text[0] == '/') {
        ++number;
    } else if (slashRequired) {
        RefuseFormat(*this, "Expected /NN.N as entry");
        return false;
    }
    // A lone slash leaves an empty string here, which ReadZeroFuelWeight turns down without a
    // message.
    return ReadZeroFuelWeight(number, weight);
}

bool CMcduBasePage::ReadZeroFuelWeight(const char* entry, double& weight)
{
    char text[kEntryChars + 1] = {};
    SafeStrCopy(text, entry, sizeof text);
    return text[0] != 0 && ReadWeightNumber(*this, text, kZeroFuelWeightLimits, kWeightReasons, weight);
}

// Checks against the gross weight limits, not the zero fuel ones. A leading slash marks the CG
// form, so it is refused as a format error before any number is read.
bool CMcduBasePage::ReadWeight(const char* entry, double& weight)
{
    char text[kEntryChars + 1] = {};
    SafeStrCopy(text, entry, sizeof text);
    if (text[0] == 0)
        return false;
    if (text[0] == '/') {
        RefuseFormat(*this, "Expected NNN.N as entry");
        return false;
    }
    return ReadWeightNumber(*this, text, kGrossWeightLimits, kWeightReasons, weight);
}

// The counterpart of ReadWeight: here the slash is mandatory, and the number starts after it.
bool CMcduBasePage::ReadCg(const char* entry, double& cg)
{
    char text[kEntryChars + 1] = {};
    SafeStrCopy(text, entry, sizeof text);
    if (text[0] == 0)
        return false;
    if (text[0] != '/') {
        RefuseFormat(*this, "Expected /NNN.N as entry");
        return false;
    }
    return ReadCgNumber(*this, text + 1, {"%7.2f Beyond Max Cg range of %7.2f", "%7.3f below min cg range of %7.2f"},
                        cg);
}

// Reuses ReadWeight and ReadCg, so the weight is held to the gross weight limits and is checked
// before the CG, the opposite order to ReadZfwCgPair. Both results wait in locals until both reads
// succeed.
bool CMcduBasePage::ReadWeightCgPair(const char* entry, double& cg, double& weight)
{
    char text[kEntryChars + 1] = {};
    SafeStrCopy(text, entry, sizeof text);
    char weightText[kEntryChars + 1] = {};
    // Starts with a slash because ReadCg insists on one; the split writes behind it, which is why
    // the array is one longer and the size passed is one less.
    char cgPart[kEntryChars + 2] = "/";
    if (!SplitAtSlash(weightText, text, sizeof weightText, true) ||
        !SplitAtSlash(cgPart + 1, text, sizeof cgPart - 1, false))
        return false;
    double tonnes = 0.0;
    double value = 0.0;
    if (!ReadWeight(weightText, tonnes) || !ReadCg(cgPart, value))
        return false;
    weight = tonnes;
    cg = value;
    return true;
}

// Follows the same path as the other weights, from the display unit to tonnes, but with the taxi
// limits and texts of its own.
bool CMcduBasePage::ReadTaxiFuel(const char* entry, double& fuel)
{
    char text[kEntryChars + 1] = {};
    SafeStrCopy(text, entry, sizeof text);
    return text[0] != 0 &&
           ReadWeightNumber(*this, text, kTaxiFuelLimits,
                            {"%7.2f Beyond Max Taxi value of %7.2f", "%7.2f Below Min Taxi value of %7.2f"}, fuel);
}

bool CMcduBasePage::ReadFuelLoad(const char* entry, double& fuel)
{
    char text[kEntryChars + 1] = {};
    SafeStrCopy(text, entry, sizeof text);
    return text[0] != 0 &&
           ReadWeightNumber(*this, text, kFuelLoadLimits,
                            {"%7.2f Beyond Max Fuel Load of %7.2f", "%7.2f Below Min Fuel Load of %7.2f"}, fuel);
}

// The unit of the result depends on the form typed: after a slash it is a plain number checked
// against 0 and 15 and stored unconverted, otherwise a weight in tonnes. The return value does not
// tell which, so the caller has to look at the slash itself.
bool CMcduBasePage::ReadRouteReserveEntry(const char* entry, double& value)
{
    char text[kEntryChars + 1] = {};
    SafeStrCopy(text, entry, sizeof text);
    if (text[0] == 0)
        return false;
    double typed = 0.0;
    if (text[0] == '/') {
        if (!ReadEntryNumber(text + 1, typed) || !CheckRange(0.0, typed, 15.0))
            return false;
        value = typed;
        return true;
    }
    if (!ReadEntryNumber(text, typed))
        return false;
    const double tonnes = ToInternalWeight(typed);
    // The check works on tonnes, so the conversion must come first; the message turns the value
    // and the limit back into the display unit.
    if (!CheckWeightRange(LimitMinimum(kRouteReserveLimits), tonnes, LimitMaximum(kRouteReserveLimits)))
        return false;
    value = tonnes;
    return true;
}
