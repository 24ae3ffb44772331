/*
 * Keeps the thrust reduction, acceleration and engine-out altitudes of one plan and draws them on
 * row 4. Initialise binds three value pointers and three flag pointers according to the mode, and
 * the other methods work through these without asking which plan phase they serve. Update takes
 * the airport elevation, moves the altitudes when it changes, reads the entry and then applies the
 * limits; the Show methods only convert the stored metres to feet. Initialise has to come first,
 * since until then the pointers are null and Update and the Show methods return at once.
 */
#include "fmgs/mcdu/pages/AccelAlts.h"

#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 AccelAlts.cpp $Revision: 1.4 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 AccelAlts.h $Revision: 1.2 $";

enum Altitude { kThrustReduction = 0, kAcceleration = 1, kEngineOut = 2 };

constexpr int kEntryChars = 14;
constexpr double kFeetStep = 10.0;
constexpr double kElevationChange = 1.0;  // m
constexpr int kRow = 4;

}  // namespace

CAccelAlts::CAccelAlts(int accelMode) : CMcduBasePage(kRevisionSource, kRevisionHeader), mode(accelMode) {}

// Values and flags are bound together, so a test of altitude[0] stands for all six pointers
// elsewhere in the class. In go-around mode the flags point into this object, which means they are
// not shared with another page bound to the same plan.
bool CAccelAlts::Initialise(const AccelAltsLinks& links)
{
    if (links.fmcBlock != nullptr) {
        RoutePageInterface& f = *links.fmcBlock;
        if (mode == kTakeOffMode) {
            altitude[kThrustReduction] = &f.thrustReductionAltitudeEntry;
            altitude[kAcceleration] = &f.accelerationAltitudeEntry;
            altitude[kEngineOut] = &f.engineOutAccelAltitudeEntry;
            entered[kThrustReduction] = &f.thrustReductionEntered;
            entered[kAcceleration] = &f.accelerationAltitudeEntered;
            entered[kEngineOut] = &f.engineOutAccelEntered;
        } else {
            altitude[kThrustReduction] = &f.goAroundThrustReductionAltitude;
            altitude[kAcceleration] = &f.goAroundAccelerationAltitude;
            altitude[kEngineOut] = &f.goAroundValue;
            for (int i = 0; i < 3; ++i)
                entered[i] = &ownEntered[i];
        }
    }
    // Starting from zero makes the first Update treat an airport more than 1 m above or below sea
    // level as a new one.
    previousElevation = 0.0;
    elevationChanged = 0;
    const bool linked = CMcduBasePage::Initialise(links.sharedMemory, links.side, links.fmcBlock);
    if (linked && links.secondary != 0)
        SetSecondaryPlan();
    return linked;
}

void CAccelAlts::Reset()
{
    if (altitude[0] == nullptr)
        return;
    for (int i = 0; i < 3; ++i) {
        *altitude[i] = kDefaultHeight;
        *entered[i] = 0;
    }
}

double CAccelAlts::ThrustReduction() const
{
    return altitude[kThrustReduction] != nullptr ? *altitude[kThrustReduction] : 0.0;
}

double CAccelAlts::Acceleration() const
{
    return altitude[kAcceleration] != nullptr ? *altitude[kAcceleration] : 0.0;
}

double CAccelAlts::EngineOut() const
{
    return altitude[kEngineOut] != nullptr ? *altitude[kEngineOut] : 0.0;
}

bool CAccelAlts::IsThrustReductionEntered() const
{
    return entered[kThrustReduction] != nullptr && *entered[kThrustReduction] != 0;
}

bool CAccelAlts::IsAccelerationEntered() const
{
    return entered[kAcceleration] != nullptr && *entered[kAcceleration] != 0;
}

bool CAccelAlts::IsEngineOutEntered() const
{
    return entered[kEngineOut] != nullptr && *entered[kEngineOut] != 0;
}

// ---- Frame ----

void CAccelAlts::Update(bool thrustReductionKey, bool engineOutKey, const char* scratchpadText)
{
    if (fmcBlock == nullptr || altitude[0] == nullptr)
        return;
    const RoutePageInterface& f = *fmcBlock;
    // Without a valid city pair the limits are measured from sea level. Losing the pair therefore
    // also counts as a change of airport when the last elevation was more than 1 m from zero.
    if (f.cityPairValid == 0)
        elevation = 0.0;
    else
        elevation = mode == kTakeOffMode ? f.originElevation : f.destinationElevation;
    // Both readers below use these limits, so they must be set before a key is handled. For an
    // airport at 300 m they are 421.92 m and 9748.8 m.
    lowerLimit = elevation + kLowerHeight;
    upperLimit = elevation + kUpperHeight;

    // A new airport: the altitudes start again at 1500 ft above it.
    elevationChanged = std::fabs(elevation - previousElevation) > kElevationChange ? 1 : 0;
    // This comes before the keys, so an entry made on the same frame as the change is not
    // overwritten. At 300 m each altitude becomes 757.2 m.
    if (elevationChanged != 0) {
        for (double* value : altitude)
            *value = elevation + kDefaultHeight;
    }
    previousElevation = elevation;

    const char* text = scratchpadText != nullptr ? scratchpadText : "";
    if (thrustReductionKey)
        ReadThrRedAcc(text);
    if (engineOutKey)
        ReadEngineOutAcc(text);
    // Runs on every frame, not just after an entry, because the elevation, the host's cap and the
    // plan record can change without a key.
    ApplyLimits();
}

// Accepts a clear entry, a single value for the thrust reduction, or two fields split by a slash.
// An unreadable value leaves its altitude and its flag as they were.
void CAccelAlts::ReadThrRedAcc(const char* scratchpadText)
{
    char entry[kEntryChars + 1];
    SafeStrCopy(entry, scratchpadText, sizeof entry);
    double& thr = *altitude[kThrustReduction];
    double& acc = *altitude[kAcceleration];
    if (IsClearEntry(entry)) {
        thr = kDefaultHeight;
        acc = kDefaultHeight;
        *entered[kThrustReduction] = 0;
        *entered[kAcceleration] = 0;
        return;
    }
    char first[kEntryChars + 1] = {};
    char second[kEntryChars + 1] = {};
    const char* slash = std::strchr(entry, '/');
    if (slash == nullptr) {
        double value = 0.0;
        if (!ReadAltitude(entry, value))
            return;
        thr = Limit(lowerLimit, value, upperLimit);
        *entered[kThrustReduction] = 1;
        // A single value above the acceleration altitude pulls that altitude up with it and marks
        // it as entered: with 600 m typed and 457.2 m stored, both become 600 m.
        if (acc < thr) {
            acc = thr;
            *entered[kAcceleration] = 1;
        }
        return;
    }
    ReadTwoFields(entry, first, sizeof first, second, sizeof second);
    double value = 0.0;
    // Either field may be empty, so a leading slash changes the acceleration altitude alone.
    if (first[0] != 0 && ReadAltitude(first, value)) {
        thr = Limit(lowerLimit, value, upperLimit);
        *entered[kThrustReduction] = 1;
    }
    if (second[0] != 0 && ReadAltitude(second, value)) {
        // The thrust reduction altitude, possibly just set above, is the floor here: fields that
        // read as 600 m and 500 m give 600 m for both.
        acc = Limit(thr, Limit(lowerLimit, value, upperLimit), upperLimit);
        *entered[kAcceleration] = 1;
    }
}

void CAccelAlts::ReadEngineOutAcc(const char* scratchpadText)
{
    char entry[kEntryChars + 1];
    SafeStrCopy(entry, scratchpadText, sizeof entry);
    // A clear entry is ignored here and the altitude and its flag stay.
    if (IsClearEntry(entry))
        return;
    double value = 0.0;
    if (!ReadAltitude(entry, value))
        return;
    *altitude[kEngineOut] =
        Limit(*altitude[kThrustReduction], Limit(lowerLimit, value, upperLimit), upperLimit);
    *entered[kEngineOut] = 1;
}

// Keeps acceleration at or above thrust reduction and all three altitudes within the airport
// limits. Nothing here touches the entered flags, so a value moved by a limit keeps the look it
// had.
void CAccelAlts::ApplyLimits()
{
    double& thr = *altitude[kThrustReduction];
    double& acc = *altitude[kAcceleration];
    double& engineOut = *altitude[kEngineOut];
    if (mode == kTakeOffMode && sharedMemory != nullptr) {
        // The host's cap, in hundreds of feet; none while it gives no usable value.
        const double cap = ReadAt<double>(sharedMemory->raw, kGsTakeoffAltitudeCap) * 100.0 * kMetresPerFoot;
        // Both altitudes drop to the cap, even if acceleration was far above it. A host value of
        // 50 is 5000 ft, or 1524 m. The lower limit is applied afterwards and wins over a cap
        // beneath it.
        if (std::isfinite(cap) && cap > 0.0 && thr > cap) {
            thr = cap;
            acc = cap;
        }
    }
    if (thr < lowerLimit)
        thr = lowerLimit;
    if (acc < thr)
        acc = thr;
    if (acc < lowerLimit)
        acc = lowerLimit;
    if (engineOut < lowerLimit)
        engineOut = lowerLimit;
    // Capping both at the same upper limit cannot undo the order of thrust reduction and
    // acceleration set above.
    if (thr > upperLimit)
        thr = upperLimit;
    if (acc > upperLimit)
        acc = upperLimit;
    if (engineOut > upperLimit)
        engineOut = upperLimit;
}

// ---- Lines ----

void CAccelAlts::ShowThrRedAcc()
{
    if (altitude[0] == nullptr)
        return;
    const std::int32_t thr = RoundToStep(*altitude[kThrustReduction] * kFeetPerMetre, kFeetStep);
    const std::int32_t acc = RoundToStep(*altitude[kAcceleration] * kFeetPerMetre, kFeetStep);
    // The width counts the terminator as well as the digits, so width - 1 is the column just after
    // the number: 1500 gives 5, with digits in columns 0 to 3 and the slash in column 4.
    int width = thr >= 10000 ? 6 : thr < 1000 ? 4 : 5;
    char text[kMcduTextSize];
    if (thr > 1) {
        SafeFormat(text, width, "%d", thr);
    } else {
        width = 4;
        SafeStrCopy(text, "----", width);
    }
    SendText(MakeMcduText(text, kRow, 0, kMcduEntry, IsThrustReductionEntered()));
    if (acc > 1)
        SafeFormat(text, 7, "/%d", acc);
    else
        SafeStrCopy(text, "----", 7);
    SendText(MakeMcduText(text, kRow, width - 1, kMcduEntry, IsAccelerationEntered()));
}

void CAccelAlts::ShowEngineOutAcc()
{
    if (altitude[0] == nullptr)
        return;
    // A secondary plan shows no engine-out altitude; eleven spaces blank columns 13 to 23 instead.
    if (IsSecondaryPlan()) {
        SendText(MakeMcduText("           ", kRow, 13, kMcduEntry, false, true));
        SendText(MakeMcduText("           ", kRow, 13, kMcduMandatory, false));
        return;
    }
    const double feet = *altitude[kEngineOut] * kFeetPerMetre;
    const std::int32_t shown = RoundToStep(feet, kFeetStep);
    // The start column moves with the number of digits so that the last one stays in column 23:
    // 950 starts at 21, 1500 at 20 and 12000 at 19.
    const int column = shown >= 10000 ? 19 : shown < 1000 ? 21 : 20;
    char text[kMcduTextSize];
    if (std::lround(feet) >= 1)
        SafeFormat(text, 7, "%d", shown);
    else
        SafeStrCopy(text, "---", sizeof text);
    SendText(MakeMcduText(text, kRow, column, kMcduEntry, IsEngineOutEntered()));
}
