/*
 * Writes the system-display part of the GenericSim block from text commands: the SD control block,
 * and the SD data block in one of several page layouts. A builder function per page turns offset
 * constants into a table of names, offsets and types; Layouts gathers the tables once, and Run,
 * FieldNames and PageNames all read that list. The page layouts describe the same bytes of the
 * data block, so the layout named in a command decides only where that command's values go. The
 * page number is a field of the control block, which sd-data leaves alone. Values written through
 * one layout stay until they are overwritten or cleared.
 */
#include "SdHostCommands.h"
#include "HostField.h"
#include "HostNumbers.h"

#include "HostErrors.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdControlBlock.h"
#include "shm/SdDataBlock.h"
#include "shm/SdPermanentData.h"
#include "shm/SdStatusRecords.h"
#include "shm/SdA320DoorsFields.h"
#include "shm/SdA320FuelFields.h"
#include "shm/SdA320WheelFields.h"
#include "shm/SdWheelFields.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

using Field = HostField;
using Type = HostField::Type;
using Fields = std::vector<Field>;

// The permanent data is a record inside the control block. SdPermanentData's offsets count from
// that record's start, so each of them needs this base added.
constexpr std::size_t kPermanent = SdControlBlock::kPermanentData;

// These offsets count from the start of the control block, not of the data block that the page
// layouts describe. The pairs are written out row by row, in the NAME and NAME-status form that
// AddPair produces for the pages.
const Fields kControlFields = {
    {"page", SdControlBlock::kPageNumber, Type::Int},
    {"update", SdControlBlock::kUpdateFlag, Type::Byte},
    {"power", SdControlBlock::kPowerBits, Type::Byte},
    {"sat", kPermanent + SdPermanentData::kSat, Type::Float},
    {"sat-status", kPermanent + SdPermanentData::kSatStatus, Type::Int},
    {"tat", kPermanent + SdPermanentData::kTat, Type::Float},
    {"tat-status", kPermanent + SdPermanentData::kTatStatus, Type::Int},
    {"gross-weight", kPermanent + SdPermanentData::kGrossWeight, Type::Float},
    {"gross-weight-status", kPermanent + SdPermanentData::kGrossWeightStatus, Type::Int},
    {"cg", kPermanent + SdPermanentData::kCg, Type::Float},
    {"cg-status", kPermanent + SdPermanentData::kCgStatus, Type::Int},
    {"hours", kPermanent + SdPermanentData::kHours, Type::Byte},
    {"minutes", kPermanent + SdPermanentData::kMinutes, Type::Byte},
};

// A {float value; int status} pair: NAME and NAME-status.
void AddPair(Fields& fields, const std::string& name, std::size_t offset)
{
    // offset is where the pair starts, and the value sits there. For n2-1 the second row becomes
    // n2-1-status, so the suffix follows the engine number.
    fields.push_back({name, offset, Type::Float});
    fields.push_back({name + "-status", offset + SdValueStatus::kStatus, Type::Int});
}

// A {uint8 normal; float value} pair: NAME and NAME-normal.
void AddFlagValue(Fields& fields, const std::string& name, std::size_t offset)
{
    // Here the flag has the suffixed name and the value keeps the plain one. Both members are
    // placed by SdFlagValue's offsets from the start of the pair.
    fields.push_back({name + "-normal", offset + SdFlagValue::kFlag, Type::Byte});
    fields.push_back({name, offset + SdFlagValue::kValue, Type::Float});
}

// Builds the fields of both engines in one loop. n is 0 or 1 for the offsets, while the names end
// in -1 or -2. The members repeat at different distances, so each row has to use the stride that
// belongs to its own member.
Fields EngineFields()
{
    using F = SdEngineFields;
    Fields f;
    for (std::size_t n = 0; n < 2; ++n) {
        const std::string e = "-" + std::to_string(n + 1);
        // The status has an offset constant of its own, so the two rows are spelled out instead of
        // going through AddPair. The names keep the same pattern.
        f.push_back({"start-air-pressure" + e, F::kStartAirPressure + F::kStride8 * n, Type::Float});
        f.push_back({"start-air-pressure" + e + "-status", F::kStartAirPressureStatus + F::kStride8 * n, Type::Int});
        // For engine 2, n is 1: n2-2 lies at kN2 + kStride8, and its status lies
        // SdValueStatus::kStatus bytes after that.
        AddPair(f, "n2" + e, F::kN2 + F::kStride8 * n);
        AddPair(f, "fuel-used" + e, F::kFuelUsed + F::kStride8 * n);
        // From oil quantity to the N3 vibration, the second engine's pair lies kStride24 further
        // on. The nacelle temperature after them goes back to kStride8.
        AddPair(f, "oil-quantity" + e, F::kOilQuantity + F::kStride24 * n);
        AddPair(f, "oil-pressure" + e, F::kOilPressure + F::kStride24 * n);
        AddPair(f, "oil-temperature" + e, F::kOilTemperature + F::kStride24 * n);
        AddPair(f, "n1-vibration" + e, F::kN1Vibration + F::kStride24 * n);
        AddPair(f, "n2-vibration" + e, F::kN2Vibration + F::kStride24 * n);
        AddPair(f, "n3-vibration" + e, F::kN3Vibration + F::kStride24 * n);
        AddPair(f, "nacelle-temperature" + e, F::kNacelleTemperature + F::kStride8 * n);
        // These flags are single bytes with the two engines side by side, so n itself is the step.
        f.push_back({"start-valve-open" + e, F::kStartValveOpen + n, Type::Byte});
        f.push_back({"start-in-progress" + e, F::kStartInProgress + n, Type::Byte});
        f.push_back({"igniters" + e, F::kIgniters + n, Type::Byte});
    }
    // One flag for the page, not one per engine, so it has no number.
    f.push_back({"n3-vibration-shown", F::kN3VibrationShown, Type::Byte});
    return f;
}

// WHEEL: main wheels 1 to 8, the two nose wheels (pressure only), gear
// states 1 to 6, spoilers 1 to 12 and the brake discretes.
Fields WheelFields()
{
    using W = SdWheelFields;
    Fields f = {
        {"auto-brake-mode", W::kAutoBrakeMode, Type::Int},
        {"auto-brake-armed", W::kAutoBrakeArmed, Type::Byte},
        {"norm-brake", W::kNormBrake, Type::Byte},
        {"nose-wheel-steering", W::kNoseWheelSteering, Type::Byte},
        {"gear-control", W::kGearControl, Type::Byte},
        {"anti-skid", W::kAntiSkid, Type::Byte},
        {"norm-brake-fault", W::kNormBrakeFault, Type::Byte},
    };
    for (int i = 0; i < W::kMainWheels; ++i) {
        const std::string n = "wheel-" + std::to_string(i + 1);
        // Start of this wheel's record. The member offsets below count from here, and wheel-1 is
        // record 0.
        const std::size_t at = W::kWheel + W::kWheelSize * static_cast<std::size_t>(i);
        AddPair(f, n + "-brake-temperature", at + W::kBrakeTemperature);
        AddPair(f, n + "-tyre-pressure", at + W::kTyrePressure);
        f.push_back({n + "-flags", at + W::kWheelFlags, Type::Int});
    }
    // The nose wheels have records of their own outside the main-wheel array, and tyre pressure is
    // at the same offset within them.
    AddPair(f, "nose-left-tyre-pressure", W::kNoseWheelLeft + W::kTyrePressure);
    AddPair(f, "nose-right-tyre-pressure", W::kNoseWheelRight + W::kTyrePressure);
    for (int i = 0; i < W::kGearStates; ++i) {
        // Gear states are consecutive 32-bit integers, so gear-3 is 2 * 4 = 8 bytes after gear-1.
        const std::size_t at = W::kGearState + sizeof(std::int32_t) * static_cast<std::size_t>(i);
        f.push_back({"gear-" + std::to_string(i + 1), at, Type::Int});
    }
    // The number of spoilers is not a constant here: the loop runs until the next entry would
    // start at or beyond the auto-brake mode. Moving any of these three layout constants therefore
    // changes how many spoiler names exist.
    for (std::size_t i = 0; W::kSpoilerExtended + W::kSpoilerStride * i < W::kAutoBrakeMode; ++i) {
        const std::string n = "spoiler-" + std::to_string(i + 1);
        f.push_back({n + "-extended", W::kSpoilerExtended + W::kSpoilerStride * i, Type::Byte});
        f.push_back({n + "-valid", W::kSpoilerValid + W::kSpoilerStride * i, Type::Byte});
    }
    return f;
}

// Single values and flags are listed first; the helpers then add the readings that carry a
// companion. n1, egt and bleed-pressure get a -status integer, while the three generator readings
// get a -normal byte.
Fields ApuFields()
{
    using F = SdApuFields;
    Fields f = {
        {"egt-limit", F::kEgtLimit, Type::Float},
        {"gen-on-line", F::kGenOnLine, Type::Byte},
        {"flap-open", F::kFlapOpen, Type::Byte},
        {"fuel-low-pressure", F::kFuelLowPressure, Type::Byte},
        {"low-oil-level", F::kLowOilLevel, Type::Byte},
        {"bleed-valve-open", F::kBleedValveOpen, Type::Byte},
        {"gen-switched-on", F::kGenSwitchedOn, Type::Byte},
        {"gen-active", F::kGenActive, Type::Byte},
    };
    AddPair(f, "n1", F::kN1);
    AddPair(f, "egt", F::kEgt);
    AddPair(f, "bleed-pressure", F::kBleedPressure);
    AddFlagValue(f, "gen-voltage", F::kGenVoltage);
    AddFlagValue(f, "gen-load", F::kGenLoad);
    AddFlagValue(f, "gen-frequency", F::kGenFrequency);
    return f;
}

// Fields of one byte each, named by a prefix.
void AddBytes(Fields& fields, const std::string& prefix, std::size_t base,
              std::initializer_list<std::pair<const char*, std::size_t>> bytes)
{
    // Each offset counts from base, so one list can serve every record of a repeated kind; base 0
    // makes the offsets count from the start of the page. The prefix has to bring its own trailing
    // hyphen, as nothing is put between it and the name.
    for (const auto& [name, offset] : bytes)
        fields.push_back({prefix + name, base + offset, Type::Byte});
}

// Three parts share one table: flags of the whole page, three generator records and two IDG
// records. The flags of the records go through AddBytes with the record's start as base, so their
// offsets are relative, unlike those of the page flags.
Fields ElecAcFields()
{
    using F = SdElecAcFields;
    using G = ElecGeneratorRecordFields;
    using I = IdgRecordFields;
    Fields f = {{"contactors", F::kContactors, Type::UShort}};
    AddBytes(f, "", 0,
             {{"ac1-powered", F::kAc1Powered},
              {"ac2-powered", F::kAc2Powered},
              {"ac-ess-powered", F::kAcEssPowered},
              {"apu-gen-on-line", F::kApuGenOnLine},
              {"ext-a-on-line", F::kExtAOnLine},
              {"ext-b-on-line", F::kExtBOnLine},
              {"ext-a-shown", F::kExtAShown},
              {"ext-b-shown", F::kExtBShown},
              {"galley-partial-shed", F::kGalleyPartialShed},
              {"commercial-off", F::kCommercialOff},
              {"tr-fault-colour", F::kTrFaultColour},
              {"stat-inv-on", F::kStatInvOn},
              {"ac-ess-shed", F::kAcEssShed},
              {"land-recovery", F::kLandRecovery},
              {"emer-gen-normal", F::kEmerGenNormal}});
    // The order of the names is the order of the records: index 2 is the APU generator, at
    // kGenerators + 2 * kSize. Swapping names here would send values to the wrong generator.
    const char* gens[] = {"gen-1-", "gen-2-", "apu-gen-"};
    for (std::size_t g = 0; g < 3; ++g) {
        const std::size_t r = F::kGenerators + G::kSize * g;
        // Adding a string literal to a const char* does not compile, so the name becomes a
        // std::string first.
        f.push_back({std::string(gens[g]) + "volts", r + G::kVolts, Type::Float});
        f.push_back({std::string(gens[g]) + "load", r + G::kLoad, Type::Float});
        f.push_back({std::string(gens[g]) + "frequency", r + G::kFrequency, Type::Float});
        AddBytes(f, gens[g], r,
                 {{"volts-normal", G::kVoltsNormal},
                  {"load-normal", G::kLoadNormal},
                  {"frequency-normal", G::kFrequencyNormal},
                  {"title-normal", G::kTitleNormal}});
    }
    for (std::size_t e = 0; e < 2; ++e) {
        const std::string idg = "idg-" + std::to_string(e + 1) + "-";
        // The IDG records form a separate array with their own size; e is 0 for idg-1.
        const std::size_t r = F::kIdgs + I::kSize * e;
        f.push_back({idg + "temperature", r + I::kOutletTemperature, Type::Float});
        f.push_back({idg + "rise", r + I::kTemperatureRise, Type::Float});
        AddBytes(f, idg, r,
                 {{"number-normal", I::kNumberNormal},
                  {"label-normal", I::kLabelNormal},
                  {"low-pressure", I::kLowPressure},
                  {"over-temperature", I::kOverTemperature},
                  {"disconnected", I::kDisconnected}});
    }
    return f;
}

// Batteries and transformer-rectifiers use the same box record, DcBoxRecordFields, in two separate
// arrays. The prefix tells them apart, as in bat-1-volts and tr-1-volts.
Fields ElecDcFields()
{
    using F = SdElecDcFields;
    using R = DcBoxRecordFields;
    Fields f = {{"contactors", F::kContactors, Type::UShort}};
    AddBytes(f, "", 0,
             {{"bat-1-charging", F::kBat1Charging},
              {"bat-2-charging", F::kBat2Charging},
              {"ac1-powered", F::kAc1Powered},
              {"ac2-powered", F::kAc2Powered},
              {"dc1-powered", F::kDc1Powered},
              {"dc2-powered", F::kDc2Powered},
              {"dc-ess-powered", F::kDcEssPowered},
              {"dc-bat-powered", F::kDcBatPowered},
              {"dc-apu-powered", F::kDcApuPowered},
              {"dc-ess-shed", F::kDcEssShed},
              {"land-recovery", F::kLandRecovery},
              {"stat-inv-on", F::kStatInvOn}});
    const char* batteries[] = {"bat-1-", "bat-2-", "apu-bat-"};
    for (std::size_t b = 0; b < 3; ++b) {
        const std::size_t r = F::kBatteries + R::kSize * b;
        // A battery's voltage is a plain float without a -status name, and off-code is a field of
        // its own. Its current is a value and status pair.
        f.push_back({std::string(batteries[b]) + "volts", r + R::kVolts, Type::Float});
        f.push_back({std::string(batteries[b]) + "off-code", r + R::kCode, Type::Int});
        AddPair(f, std::string(batteries[b]) + "current", r + R::kCurrent);
    }
    // The order follows the records, with the essential unit at index 2 and the APU unit at index
    // 3. Here the voltage is a pair as well, so tr-1-volts-status exists while bat-1-volts-status
    // does not.
    const char* trs[] = {"tr-1-", "tr-2-", "ess-tr-", "apu-tr-"};
    for (std::size_t t = 0; t < 4; ++t) {
        const std::size_t r = F::kTrs + R::kSize * t;
        AddPair(f, std::string(trs[t]) + "volts", r + R::kVolts);
        AddPair(f, std::string(trs[t]) + "current", r + R::kCurrent);
    }
    return f;
}

Fields HydFields()
{
    using F = SdHydFields;
    using R = HydSystemRecordFields;
    Fields f;
    AddBytes(f, "", 0,
             {{"engine-1-number-normal", F::kEngine1NumberNormal},
              {"engine-2-number-normal", F::kEngine2NumberNormal}});
    // Indexed by record number, so the order matters, and the array needs a name for each of the
    // kSystemCount records the loop visits. green-right- is a record of its own after yellow-, not
    // a part of green-.
    const char* systems[] = {"green-", "blue-", "yellow-", "green-right-"};
    for (std::size_t i = 0; i < F::kSystemCount; ++i) {
        const std::size_t r = F::kSystems + R::kSize * i;
        AddBytes(f, systems[i], r,
                 {{"pressurised", R::kPressurised},
                  {"elec-pump-running", R::kElecPumpRunning},
                  {"elec-pump-normal", R::kElecPumpNormal},
                  {"engine-pump-on", R::kEnginePumpOn},
                  {"engine-pump-low-pressure", R::kEnginePumpLowPressure},
                  {"fire-valve-open", R::kFireValveOpen},
                  {"reservoir-air-normal", R::kReservoirAirNormal},
                  {"reservoir-overheat", R::kReservoirOverheat},
                  {"reservoir-line-normal", R::kReservoirLineNormal},
                  {"pump-line-normal", R::kPumpToValveLineNormal},
                  {"supply-line-normal", R::kSupplyLineNormal}});
        // pressure and level are pairs, so each system also gets names such as
        // green-pressure-status and green-level-status.
        AddPair(f, std::string(systems[i]) + "pressure", r + R::kPressure);
        AddPair(f, std::string(systems[i]) + "level", r + R::kLevel);
    }
    return f;
}

// Each line of the list is a record with two texts, a name and a reference. The sizes come from
// the layout, so the whole of each text area counts as room for characters. line-1 is record 0.
Fields CbFields()
{
    using F = SdCbFields;
    Fields f;
    for (std::size_t i = 0; i < F::kLineCount; ++i) {
        const std::string line = "line-" + std::to_string(i + 1) + "-";
        const std::size_t r = F::kLines + F::kLineSize * i;
        f.push_back({line + "name", r + F::kName, Type::Text, F::kNameSize});
        f.push_back({line + "reference", r + F::kSecondText, Type::Text, F::kSecondTextSize});
    }
    return f;
}

// The cabin vertical speed is a double in this layout, while the A320-family layout holds it as a
// float under another name. The two tables are therefore not interchangeable, although they are
// written to the same block.
Fields DoorFields()
{
    using F = SdDoorFields;
    Fields f = {
        {"vertical-speed", F::kCabinVerticalSpeed, Type::Double},
        {"vertical-speed-hidden", F::kVerticalSpeedHidden, Type::Byte},
        {"oxygen-style", F::kOxygenStyle, Type::Byte},
    };
    AddPair(f, "oxygen-pressure", F::kOxygenPressure);
    for (std::size_t i = 0; i < F::kDoorCount; ++i) {
        // The number is the array index itself, so doors count from 0 here: door-0-open is the
        // first byte. The numbered names of the other layouts start at 1.
        const std::string door = "door-" + std::to_string(i) + "-";
        f.push_back({door + "open", F::kDoorOpen + i, Type::Byte});
        f.push_back({door + "slide-armed", F::kSlideArmed + i, Type::Byte});
    }
    return f;
}

// STATUS: a selector, then the record it names: the INOP SYS column
// (selector 0) or the left column's cases (selector 1). The page keeps the
// last record of each kind, so the host sends one, lets it be drawn, then
// the other. Numbered fields count from 1.
Fields StatusFields()
{
    using S = SdStatusFields;
    using I = StatusInopRecord;
    using C = StatusContentRecord;
    // Both kinds of record start at this same offset, so inop- fields and the left column's fields
    // overlay each other. Writing one kind overwrites bytes of the other, and the selector has to
    // agree with the kind last written; nothing here sets it automatically.
    constexpr std::size_t r = S::kRecord;
    Fields f = {
        {"selector", S::kSelector, Type::Int},
        {"inop-count", r + I::kCount, Type::UShort},
        {"inop-shown-page", r + I::kShownPage, Type::UShort},
        {"inop-last-page", r + I::kLastPage, Type::UShort},
        {"inop-top-line", r + I::kTopLineFlag, Type::Int},
        {"inop-top-line-text", r + I::kTopLineText, Type::Text, I::kTextSize},
        {"inop-top-line-colour", r + I::kTopLineColour, Type::Int},
        {"limitation-case", r + C::kLimitationCase, Type::Int},
        {"procedure-case", r + C::kProcedureCase, Type::Int},
        {"information-case", r + C::kInformationCase, Type::Int},
        {"approach-case", r + C::kApproachCase, Type::Int},
        {"selection-case", r + C::kSelectionCase, Type::Int},
        {"selection-valid", r + C::kSelectionValid, Type::Byte},
        {"alternate-law", r + C::kAlternateLaw, Type::Byte},
        {"protection-lost", r + C::kProtectionLost, Type::Byte},
    };
    for (int i = 0; i < I::kEntries; ++i) {
        const std::string n = std::to_string(i + 1);
        // Only the entry's distance from the first is added here. I::kEntryShown and I::kEntryText
        // already include the place of the first entry in the record.
        const std::size_t at = r + I::kEntryStride * static_cast<std::size_t>(i);
        f.push_back({"inop-" + n + "-shown", at + I::kEntryShown, Type::Int});
        f.push_back({"inop-" + n, at + I::kEntryText, Type::Text, I::kTextSize});
    }
    for (int k = 0; k < C::kCancelledTexts; ++k) {
        // Cancelled texts lie back to back, each kCancelledTextSize bytes long, so the size is
        // both the step and the room for one text.
        const std::size_t at = r + C::kCancelledText + C::kCancelledTextSize * static_cast<std::size_t>(k);
        f.push_back({"cancelled-" + std::to_string(k + 1), at, Type::Text, C::kCancelledTextSize});
    }
    for (int k = 0; k < C::kProcedureLines; ++k) {
        // One byte per procedure line: procedure-1-shown is the first byte and procedure-2-shown
        // the one after it. The information lines below work the same way.
        const std::size_t at = r + C::kProcedureShown + static_cast<std::size_t>(k);
        f.push_back({"procedure-" + std::to_string(k + 1) + "-shown", at, Type::Byte});
    }
    for (int k = 0; k < C::kInfoLines; ++k) {
        const std::size_t at = r + C::kInfoShown + static_cast<std::size_t>(k);
        f.push_back({"information-" + std::to_string(k + 1) + "-shown", at, Type::Byte});
    }
    return f;
}

// BLEED, CAB PRESS, COND and CRUISE layouts; per-engine, per-side and
// per-pack fields end in -1 or -2.
Fields BleedFields()
{
    using F = SdBleedFields;
    Fields f = {
        {"outlet-pressure", F::kOutletPressure, Type::Float},
        {"apu-valve", F::kApuValve, Type::Int},
        {"crossbleed-valve", F::kCrossBleedValve, Type::Int},
        {"ram-air-valve", F::kRamAirValve, Type::Int},
        {"apu-shown", F::kApuShown, Type::Byte},
        {"ground-shown", F::kGroundShown, Type::Byte},
    };
    for (std::size_t n = 0; n < 2; ++n) {
        const std::string e = "-" + std::to_string(n + 1);
        // The layout names each side's offsets separately instead of giving a stride, so the side
        // is chosen by n: 0 takes the constants of side 1, anything else those of side 2.
        const std::size_t pack = n == 0 ? F::kPack1 : F::kPack2;
        const std::size_t bleed = n == 0 ? F::kEngine1Bleed : F::kEngine2Bleed;
        f.push_back({"duct-pressure" + e, n == 0 ? F::kSide1DuctPressure : F::kSide2DuctPressure, Type::Float});
        // The bypass value is the first member of the pack record, so the record's start is its
        // offset.
        f.push_back({"pack-bypass" + e, pack, Type::Float});
        f.push_back({"pack-flow" + e, pack + F::kPackFlow, Type::Float});
        // Given as a plain byte offset from the start of the pack record, as is the outlet
        // temperature at 12 below. A change to the pack record's layout has to be carried over to
        // both by hand.
        f.push_back({"pack-compressor-temperature" + e, pack + 8, Type::Float});
        f.push_back({"pack-outlet-temperature" + e, pack + 12, Type::Float});
        // Members of the engine bleed record are placed with offsetof, so these rows follow the
        // struct if its members move.
        f.push_back({"bleed-temperature" + e, bleed + offsetof(SdEngineBleedRecord, temperature), Type::Float});
        f.push_back({"bleed-pressure" + e, bleed + offsetof(SdEngineBleedRecord, pressure), Type::Float});
        f.push_back({"bleed-temperature-normal" + e, bleed + offsetof(SdEngineBleedRecord, temperatureNormal),
                     Type::Byte});
        f.push_back({"bleed-pressure-normal" + e, bleed + offsetof(SdEngineBleedRecord, pressureNormal), Type::Byte});
        f.push_back({"bleed-valve" + e, n == 0 ? F::kEngine1BleedValve : F::kEngine2BleedValve, Type::Int});
        f.push_back({"hp-valve" + e, n == 0 ? F::kEngine1HpValve : F::kEngine2HpValve, Type::Int});
        f.push_back({"pack-valve" + e, n == 0 ? F::kPack1Valve : F::kPack2Valve, Type::Int});
        f.push_back({"engine-normal" + e, n == 0 ? F::kEngine1Normal : F::kEngine2Normal, Type::Byte});
        f.push_back({"anti-ice-shown" + e, n == 0 ? F::kAntiIce1Shown : F::kAntiIce2Shown, Type::Byte});
    }
    return f;
}

// The constants come from two structs, but both sets of offsets count from the start of the page,
// so they mix in one table without a base.
Fields CabPressFields()
{
    using F = SdCabPressPageFields;
    using O = SdCabPressFields;
    Fields f = {
        {"landing-elevation", F::kLandingElevation, Type::Float},
        {"landing-elevation-manual", F::kLandingElevationManual, Type::Byte},
        {"outflow-auto", F::kOutflowAuto, Type::Int},
        {"forward-outflow", F::kForwardOutflow, Type::Float},
        {"aft-outflow", F::kAftOutflow, Type::Float},
        {"pack-flowing-1", F::kPack1Flowing, Type::Byte},
        {"pack-flowing-2", F::kPack2Flowing, Type::Byte},
        {"outlet-open", O::kOutletOpen, Type::Byte},
        {"outlet-normal", O::kOutletLabelNormal, Type::Byte},
        {"outlet-partly-open", O::kOutletPartlyOpen, Type::Byte},
        {"vent-normal", O::kVentLabelNormal, Type::Byte},
        {"ground-cooling-open", O::kGroundCoolingOpen, Type::Byte},
        {"safety-valve-open", O::kSafetyValveOpen, Type::Byte},
        {"system-1-active", O::kSystem1Active, Type::Byte},
        {"system-1-fault", O::kSystem1Fault, Type::Byte},
        {"system-2-active", O::kSystem2Active, Type::Byte},
        {"system-2-fault", O::kSystem2Fault, Type::Byte},
    };
    // These three pairs have the same names in the CRUISE layout but take their offsets from a
    // different struct, so a command has to name the page it means.
    AddPair(f, "cabin-altitude", F::kCabinAltitude);
    AddPair(f, "cabin-vs", F::kCabinVs);
    AddPair(f, "delta-p", F::kDeltaP);
    return f;
}

Fields CondFields()
{
    using F = SdCondFields;
    // The forward-cargo-temperature and bulk-cargo-temperature fields here are separate from the
    // -duct-temperature fields of the same zones, which the indicator loop adds.
    Fields f = {
        {"forward-cargo-temperature", F::kForwardCargoTemperature, Type::Float},
        {"bulk-cargo-temperature", F::kBulkCargoTemperature, Type::Float},
        {"hot-air-normal-1", F::kHotAir1Normal, Type::Byte},
        {"hot-air-normal-2", F::kHotAir2Normal, Type::Byte},
        {"hot-air-valve-1", F::kHotAirValve1, Type::Int},
        {"hot-air-valve-2", F::kHotAirValve2, Type::Int},
        {"manifold-valve", F::kManifoldValve, Type::Int},
        {"lower-manifold", F::kLowerManifold, Type::Byte},
        {"upper-manifold", F::kUpperManifold, Type::Byte},
        {"cold-air-normal", F::kColdAirNormal, Type::Byte},
        {"cold-valve-across", F::kColdValveAcross, Type::Byte},
        {"cold-valve-diagonal", F::kColdValveDiagonal, Type::Byte},
    };
    // The order is that of the floats in the layout. They are 4 bytes apart, so mid-cabin, at
    // index 2, lies 8 bytes after the cockpit.
    const char* const cabin[4] = {"cockpit", "forward-cabin", "mid-cabin", "aft-cabin"};
    for (std::size_t i = 0; i < 4; ++i) {
        f.push_back({std::string(cabin[i]) + "-temperature", F::kCabinTemperatures + 4 * i, Type::Float});
    }
    // Indicators: the seven cabin zones, then the forward and bulk cargo.
    for (std::size_t i = 0; i < F::kIndicatorCount; ++i) {
        // Index 6 gives zone-7, index 7 forward-cargo and any later index bulk-cargo. An indicator
        // beyond index 8 would therefore repeat the last name.
        const std::string name = i < 7 ? "zone-" + std::to_string(i + 1) : (i == 7 ? "forward-cargo" : "bulk-cargo");
        const std::size_t record = F::kIndicators + F::kIndicatorStride * i;
        f.push_back({name + "-duct-temperature", record + F::kDuctTemperature, Type::Float});
        f.push_back({name + "-trim-valve", record + F::kTrimValve, Type::Float});
    }
    return f;
}

// Gathers on one page values that other layouts also carry, such as fuel used, vibration and cabin
// pressure. The names match where they can, but the offsets belong to this layout alone.
Fields CruiseFields()
{
    using F = SdCruiseFields;
    Fields f = {
        {"n3-shown", F::kN3Shown, Type::Byte},
        {"landing-elevation", F::kLandingElevation, Type::Float},
        {"landing-elevation-manual", F::kLandingElevationManual, Type::Byte},
        {"cabin-vs-arrow", F::kCabinVsArrow, Type::Int},
    };
    for (std::size_t n = 0; n < 2; ++n) {
        const std::string e = "-" + std::to_string(n + 1);
        AddPair(f, "fuel-used" + e, n == 0 ? F::kFuelUsed1 : F::kFuelUsed2);
        AddPair(f, "oil-quantity" + e, n == 0 ? F::kOil1 : F::kOil2);
        // Start of this engine's vibration values; the three shafts follow at kShaftStride. For
        // engine 2, s = 1 gives n2-vibration-2 at kVibration2 + kShaftStride: the first number is
        // the shaft, the last the engine.
        const std::size_t vibration = n == 0 ? F::kVibration1 : F::kVibration2;
        for (std::size_t s = 0; s < 3; ++s) {
            AddPair(f, "n" + std::to_string(s + 1) + "-vibration" + e, vibration + F::kShaftStride * s);
        }
    }
    // The names follow the order of the floats, and kZoneCount must not exceed these six. The last
    // zone is called aft-cargo here, where the COND layout has bulk-cargo.
    const char* const zones[6] = {"cockpit", "forward-cabin", "mid-cabin", "aft-cabin", "forward-cargo", "aft-cargo"};
    for (std::size_t i = 0; i < F::kZoneCount; ++i) {
        f.push_back({std::string(zones[i]) + "-temperature", F::kZoneTemperatures + 4 * i, Type::Float});
    }
    AddPair(f, "cabin-altitude", F::kCabinAltitude);
    AddPair(f, "cabin-vs", F::kCabinVs);
    AddPair(f, "delta-p", F::kDeltaP);
    return f;
}

// The A320-family WHEEL layout: wheels 1 to 4 (records in the order 1, 3,
// 2, 4), the gear and door states, spoilers 1 to 10 and the brake discretes.
Fields A320WheelFields()
{
    using W = SdA320WheelFields;
    Fields f = {
        {"left-main-gear", W::kLeftMainGear, Type::Int},
        {"right-main-gear", W::kRightMainGear, Type::Int},
        {"nose-gear", W::kNoseGear, Type::Int},
        {"auto-brake-mode", W::kAutoBrakeMode, Type::Int},
        {"auto-brake-state", W::kAutoBrakeState, Type::Int},
        {"gear-control-fault", W::kGearControlFault, Type::Byte},
        {"left-indicators-valid", W::kLeftIndicatorsValid, Type::Byte},
        {"right-indicators-valid", W::kRightIndicatorsValid, Type::Byte},
        {"accumulator-low", W::kAccumulatorLow, Type::Byte},
        {"auto-brake-available", W::kAutoBrakeAvailable, Type::Byte},
        {"alternate-brake-shown", W::kAlternateBrakeShown, Type::Byte},
        {"anti-skid-normal", W::kAntiSkidNormal, Type::Byte},
        {"normal-brake-normal", W::kNormalBrakeNormal, Type::Byte},
        {"green-normal", W::kGreenNormal, Type::Byte},
        {"alternate-brake-normal", W::kAlternateBrakeNormal, Type::Byte},
        {"yellow-normal", W::kYellowNormal, Type::Byte},
        {"steering-normal", W::kSteeringNormal, Type::Byte},
        {"steering-hydraulic-normal", W::kSteeringHydraulicNormal, Type::Byte},
    };
    // Translates record order to wheel number, so that a command uses the wheel's number. Record
    // 1, the second in memory, belongs to wheel 3, so wheel-3-flags is written at kWheel +
    // kWheelSize + kWheelFlags.
    const int wheelOfRecord[4] = {1, 3, 2, 4};
    for (int r = 0; r < 4; ++r) {
        const std::string n = "wheel-" + std::to_string(wheelOfRecord[r]);
        const std::size_t at = W::kWheel + W::kWheelSize * static_cast<std::size_t>(r);
        // The members inside a wheel record are at the offsets of the other WHEEL layout,
        // SdWheelFields; only the start and the spacing of the records are this layout's own. A
        // change to those shared offsets moves the fields of both pages.
        AddPair(f, n + "-brake-temperature", at + SdWheelFields::kBrakeTemperature);
        AddPair(f, n + "-tyre-pressure", at + SdWheelFields::kTyrePressure);
        f.push_back({n + "-flags", at + SdWheelFields::kWheelFlags, Type::Int});
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // Door states are integers 4 bytes apart, so door-4 lies 12 bytes after door-1.
        f.push_back({"door-" + std::to_string(i + 1), W::kDoorState + 4 * i, Type::Int});
    }
    // A fixed count of ten, unlike the other WHEEL layout, where the loop is bounded by the offset
    // of the field that follows.
    for (std::size_t i = 0; i < 10; ++i) {
        const std::string n = "spoiler-" + std::to_string(i + 1);
        f.push_back({n + "-extended", W::kSpoilerExtended + W::kSpoilerStride * i, Type::Byte});
        f.push_back({n + "-valid", W::kSpoilerValid + W::kSpoilerStride * i, Type::Byte});
    }
    return f;
}

// The A320-family DOORS/OXY layout: doors by index 1 to 12.
Fields A320DoorsFields()
{
    using D = SdA320DoorsFields;
    // The cabin vertical speed and the oxygen pressure are spelled out as value and status rows.
    // For the oxygen, the status is the integer 4 bytes after the value, directly behind the
    // float.
    Fields f = {
        {"cabin-vs", D::kVerticalSpeed, Type::Float},
        {"cabin-vs-status", D::kVerticalSpeedStatus, Type::Int},
        {"oxygen-pressure", D::kOxygen, Type::Float},
        {"oxygen-pressure-status", D::kOxygen + 4, Type::Int},
        {"aircraft-type", D::kAircraftType, Type::Int},
        {"cabin-vs-hidden", D::kVerticalSpeedHidden, Type::Byte},
        {"marker-shown", D::kMarkerShown, Type::Byte},
        {"oxygen-flag", D::kOxygenFlag, Type::Byte},
    };
    for (std::size_t i = 0; i < 12; ++i) {
        // The name counts from 1 but the offset from 0: door-1-open is the first byte at kDoorOpen
        // and door-12-open is 11 bytes on. In the door layout the same number would mean the next
        // byte.
        const std::string n = "door-" + std::to_string(i + 1);
        f.push_back({n + "-open", D::kDoorOpen + i, Type::Byte});
        f.push_back({n + "-slide-armed", D::kSlideArmed + i, Type::Byte});
    }
    return f;
}

// The A320-family FUEL layout (both the A320 and the A321 layouts); tanks 1
// to 5 from the left outer to the right outer.
Fields A320FuelFields()
{
    using U = SdA320FuelFields;
    // The kilogram and A321 switches are ordinary bytes of the page, so a host sets them like any
    // other field. Setting them does not convert or move the other values.
    Fields f = {
        {"unit-kg", U::kUnitKg, Type::Byte},
        {"a321-layout", U::kA321Layout, Type::Byte},
        {"engine-1-valid", U::kEngine1Valid, Type::Byte},
        {"engine-2-valid", U::kEngine2Valid, Type::Byte},
        {"engine-1-line-normal", U::kEngine1LineNormal, Type::Byte},
        {"engine-2-line-normal", U::kEngine2LineNormal, Type::Byte},
        {"apu-valve", U::kApuValve, Type::Int},
        {"crossfeed-valve", U::kCrossfeedValve, Type::Int},
        {"engine-1-lp-valve", U::kEngine1LpValve, Type::Int},
        {"engine-2-lp-valve", U::kEngine2LpValve, Type::Int},
        {"seventh-pump", U::kSeventhPump, Type::Int},
        {"left-transfer", U::kLeftTransfer, Type::Int},
        {"right-transfer", U::kRightTransfer, Type::Int},
    };
    AddPair(f, "fuel-used-1", U::kFuelUsed1);
    AddPair(f, "fuel-used-2", U::kFuelUsed2);
    AddPair(f, "fuel-on-board", U::kFuelOnBoard);
    AddPair(f, "fuel-flow", U::kFuelFlow);
    for (std::size_t i = 0; i < 6; ++i) {
        // The six numbered pumps are integers 4 bytes apart. The seventh has an offset of its own
        // and is listed above by name, so there is no pump-7.
        f.push_back({"pump-" + std::to_string(i + 1), U::kPump + 4 * i, Type::Int});
    }
    for (std::size_t i = 0; i < 5; ++i) {
        // Quantities and temperatures are two separate arrays of pairs, each with its own start.
        // tank-3-quantity is at kTankQuantity + 2 * kPairSize, and its status follows within the
        // same pair.
        AddPair(f, "tank-" + std::to_string(i + 1) + "-quantity", U::kTankQuantity + U::kPairSize * i);
        AddPair(f, "tank-" + std::to_string(i + 1) + "-temperature", U::kTankTemperature + U::kPairSize * i);
    }
    return f;
}

// The page layouts of the SD data block by page name.
struct PageLayout {
    // Points at a string literal from Layouts, which lives as long as the program, so nothing has
    // to free it.
    const char* name;
    Fields fields;
};

// Builds every table on the first call and keeps it to the end of the program, so references to
// the layouts stay valid. A page added here is at once known to Run, FieldNames and PageNames. The
// names must be unique: Run stops at the first match, whereas FieldNames would add up the fields
// of both.
const std::vector<PageLayout>& Layouts()
{
    static const std::vector<PageLayout> layouts = {
        {"engine", EngineFields()},
        {"wheel", WheelFields()},
        {"apu", ApuFields()},
        {"elec-ac", ElecAcFields()},
        {"elec-dc", ElecDcFields()},
        {"hyd", HydFields()},
        {"cb", CbFields()},
        {"door", DoorFields()},
        {"status", StatusFields()},
        {"bleed", BleedFields()},
        {"cab-press", CabPressFields()},
        {"cond", CondFields()},
        {"cruise", CruiseFields()},
        {"a320-wheel", A320WheelFields()},
        {"a320-doors", A320DoorsFields()},
        {"a320-fuel", A320FuelFields()},
    };
    return layouts;
}

} // namespace

// Keeps the callback without calling it; the block's base is asked for only when a command writes.
SdHostCommands::SdHostCommands(GenericSim block) : block_(std::move(block)) {}

std::vector<std::string> SdHostCommands::FieldNames(const std::string& record, const std::string& layout)
{
    std::vector<std::string> names;
    const auto add = [&](const Fields& fields) {
        for (const Field& f : fields)
            names.push_back(f.name);
    };
    // layout is ignored for the control block. For sd-data it has to match a page name exactly,
    // and any other combination gives an empty list.
    if (record == "sd")
        add(kControlFields);
    for (const PageLayout& page : Layouts()) {
        if (record == "sd-data" && layout == page.name)
            add(page.fields);
    }
    return names;
}

// Gives the names in the order of the list in Layouts, which is also the order in Run's error
// message.
std::vector<std::string> SdHostCommands::PageNames()
{
    std::vector<std::string> names;
    for (const PageLayout& page : Layouts())
        names.push_back(page.name);
    return names;
}

// Fixed text, not built from the tables. A renamed field or page, or a changed unit, has to be
// corrected here as well.
const char* SdHostCommands::Usage()
{
    return "SD commands (GenericSim block; values in the layout's units: pressures in Pa, temperatures\n"
           "in deg C, percentages 0..100, masses in kg, lengths in m, speeds in m/s; except where a page\n"
           "reads bar: engine oil-pressure-1/-2 and hyd's green-, blue-, yellow- and green-right-pressure,\n"
           "shown in PSI (3000 PSI is 206.8 bar); ostrel_host --fields sd-data PAGE lists a layout):\n"
           "  sd FIELD VALUE...            the SD control block: page, update, power, sat[-status],\n"
           "                               tat[-status], gross-weight[-status], cg[-status], hours, minutes.\n"
           "                               The lower ECAM shows the SD only while the upper ECAM unit is\n"
           "                               powered in the E/WD header too (ewd-header power with bit 4, as\n"
           "                               0x30): with sd power alone it shows the unpowered E/WD, black\n"
           "  sd-data clear                zero the SD data block\n"
           "  sd-data PAGE FIELD VALUE...  the SD data block in PAGE's layout (engine, apu, bleed, cab-press,\n"
           "                               cond, cruise, elec-ac, elec-dc, hyd, cb, door, status, a320-wheel,\n"
           "                               a320-doors, a320-fuel); pairs are\n"
           "                               NAME and NAME-status; per-engine, per-side and per-pack fields end\n"
           "                               in -1 or -2; texts go in double quotes\n";
}

// Returns true after a write and false when the first word is neither sd nor sd-data; a mistake
// after either word is thrown. The callback is called anew for each command, so no pointer into
// the block is kept between commands.
bool SdHostCommands::Run(const std::vector<std::string>& args)
{
    if (args.empty())
        return false;
    if (args[0] == "sd") {
        WriteFieldPairs(block_() + kGsSdControlBlock, kControlFields, args, 1, "SD control block");
        return true;
    }
    if (args[0] != "sd-data")
        return false;
    // Taken only when clear is the last word. With anything after it, clear is looked up as a page
    // name and ends in the error below.
    if (args.size() == 2 && args[1] == "clear") {
        // Zeroes the whole data block whatever layout was used before, and leaves the control
        // block, with its page number and power, as it was.
        std::memset(block_() + kGsSdDataBlock, 0, kGsSdDataBlockSize);
        return true;
    }
    // Tested after clear and before args[1] is read below, which would be out of range with a
    // single word.
    if (args.size() < 2)
        throw UsageError("sd-data needs clear or a page name");
    for (const PageLayout& layout : Layouts()) {
        if (args[1] == layout.name) {
            // Fields start at argument 2, after the command and the page name. Only the named
            // fields are written, so several commands can build up one page.
            WriteFieldPairs(block_() + kGsSdDataBlock, layout.fields, args, 2, std::string(layout.name) + " layout");
            return true;
        }
    }
    // Reached only when no page name matched. The block has not been touched or even asked for by
    // then, so a misspelt page is reported whether or not it is attached.
    std::string known;
    for (const PageLayout& layout : Layouts())
        known += std::string(" ") + layout.name;
    throw UsageError("no SD page layout " + args[1] + "; layouts:" + known);
}
