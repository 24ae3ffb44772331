/*
 * Moves avionics signals through source slots in a memory block that the caller supplies. Two
 * constant tables, built once and shared by all bus objects, give each signal its type and name
 * and each bus the signals it carries. A writer first claims a slot with SetSource(); after that,
 * writes, validity changes and discrete access succeed only for the LRI number stored in that
 * slot. A read looks through the slots of a signal and uses those whose valid byte and LRI health
 * byte are both set, averaging doubles and taking the first usable slot for integers and booleans.
 * The outcome of the last such read stays in lastReadValid_, while refused calls mostly leave an
 * error code through the base class.
 */
#include "arinc/ArincBus.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"

#include <array>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7090:02 ArincBus.h $Revision: 1.3 $";
const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7090:01 ArincBus.cpp $Revision: 1.6 $";

struct SignalEntry {
    int type = kArincNoType;
    const char* name = "";
};

using SignalTable = std::array<SignalEntry, kArincSignalCount>;
using BusList = std::array<int, kArincSignalCount>;

// Filled once for the whole program; numbers not named keep no type and an
// empty name.
const SignalTable& Signals()
{
    // A function-local static is initialised on the first call, and by the language rules just
    // once even when several threads arrive together. After that the table is constant.
    static const SignalTable table = [] {
        SignalTable t{};
        // The index is not checked, so a new number must lie below kArincSignalCount.
        auto set = [&t](int n, int type, const char* name) { t[static_cast<std::size_t>(n)] = {type, name}; };
        // Inertial.
        set(0, kArincBool, "ADC_270_VALID");
        set(16, kArincDouble, "VERT_ACCEL_SIGNAL");
        set(17, kArincDouble, "Latitude");
        set(18, kArincDouble, "Longitude");
        set(20, kArincDouble, "YAW_SIGNAL");
        set(21, kArincDouble, "PITCH_SIGNAL");
        set(22, kArincDouble, "ROLL_SIGNAL");
        set(23, kArincDouble, "Ground Speed");
        set(24, kArincDouble, "PITCH_RATE_SIGNAL");
        set(25, kArincDouble, "ROLL_RATE_SIGNAL");
        set(26, kArincDouble, "YAW_RATE_SIGNAL");
        set(27, kArincDouble, "LONG_ACCEL_SIGNAL");
        set(28, kArincDouble, "LAT_ACCEL_SIGNAL");
        set(29, kArincDouble, "TRACK_SIGNAL");
        set(30, kArincBool, "IRU_DESCRETE_271");
        // Flight controls.
        set(31, kArincDouble, "ELEVATOR_SURFACE_SIGNAL");
        set(32, kArincDouble, "AILERON_SURFACE_SIGNAL");
        set(33, kArincDouble, "RUDDER_SURFACE_SIGNAL");
        set(34, kArincDouble, "STAB_POSITION_SIGNAL");
        set(35, kArincDouble, "AP Pitch Sync");
        set(36, kArincDouble, "AP Roll Sync");
        set(38, kArincBool, "FCC_DESCRETE_270");
        // Air data.
        set(40, kArincDouble, "ALTITUDE_SIGNAL");
        set(41, kArincDouble, "ALTITUDE_STD_SIGNAL");
        set(42, kArincDouble, "BARO_SET_SIGNAL");
        set(43, kArincDouble, "MACH_SIGNAL");
        set(44, kArincDouble, "VCAS_SIGNAL");
        set(45, kArincDouble, "TAT_SIGNAL");
        set(46, kArincDouble, "OAT_SIGNAL");
        set(47, kArincDouble, "ALT_RATE_SIGNAL");
        set(48, kArincDouble, "VTAS_SIGNAL");
        // Fuel and radio altimeter.
        set(91, kArincDouble, "TOTAL_FUEL_QUANTITY");
        set(116, kArincDouble, "Radio Altitude");
        // Engines.
        set(60, kArincDouble, "N1 %");
        set(61, kArincDouble, "N2 %");
        set(62, kArincDouble, "EGT");
        set(63, kArincDouble, "Fuel Flow");
        set(64, kArincDouble, "Fuel Used kg");
        set(65, kArincDouble, "Vib N1");
        set(66, kArincDouble, "Vib N2");
        set(67, kArincDouble, "Oil Temperature C");
        set(68, kArincDouble, "Oil Pressure Pa");
        set(69, kArincDouble, "Oil Qty Ltrs");
        set(70, kArincDouble, "N1 Predict");
        set(101, kArincBool, "FMU 270");
        set(102, kArincBool, "FMU 271");
        set(103, kArincBool, "FMU 272");
        // Flaps and slats.
        set(51, kArincDouble, "Flap L");
        set(52, kArincDouble, "Flap R");
        set(53, kArincDouble, "Slat L");
        set(54, kArincDouble, "Slat R");
        set(55, kArincInt, "FLAP_SETTING_SIGNAL");
        // Landing gear, weight and fuel quantities.
        set(56, kArincBool, "LG_DESCRETE_272");
        set(119, kArincDouble, "Wieght");
        set(120, kArincDouble, "Cg");
        set(92, kArincDouble, "Qty Out L");
        set(93, kArincDouble, "Qty Mid L");
        set(94, kArincDouble, "Qty Inner L");
        set(95, kArincDouble, "Qty center");
        set(97, kArincDouble, "Qty Tail");
        set(98, kArincDouble, "Qty Out R");
        set(99, kArincDouble, "Qty Mid R");
        set(100, kArincDouble, "Qty Inner R");
        // FMS.
        set(76, kArincDouble, "FMS_TGT_ALT");
        set(77, kArincDouble, "FMS_TGT_SPD");
        set(78, kArincDouble, "FMS_TGT_HDG");
        set(79, kArincDouble, "FMS_TGT_VS");
        set(80, kArincDouble, "FMS::CRS");
        set(81, kArincDouble, "FMS::DEV");
        set(87, kArincBool, "FMC_270_DISCRETE");
        return t;
    }();
    return table;
}

// The signals each bus carries; the empty places hold 0, so signal 0 is on
// every bus.
const std::array<BusList, kArincBusCount>& BusLists()
{
    static const std::array<BusList, kArincBusCount> lists = [] {
        // Value initialisation sets all places to 0. Bus 0 gets no fill() call below, so signal 0
        // is all it carries.
        std::array<BusList, kArincBusCount> l{};
        auto fill = [&l](int bus, std::initializer_list<int> signals) {
            std::size_t i = 0;
            // The number of signals is not checked against the row length. Their order is free,
            // because the list is only searched for membership.
            for (int s : signals)
                l[static_cast<std::size_t>(bus)][i++] = s;
        };
        // A bus may carry a number without an entry in the signal table, such as 50 here.
        // IsSignalOnThisBus() accepts it, but its type is kArincNoType, so the discrete functions
        // refuse it.
        fill(1, {21, 22, 20, 24, 25, 26, 27, 28, 30, 40, 41, 42, 43, 44, 45,
                 46, 43, 50, 47, 116, 23, 48, 17, 18, 19, 29, 16, 15, 14, 13});
        fill(2, {80, 81, 76, 78, 79, 87});
        fill(3, {91, 101, 60, 61, 63, 62, 51, 52, 53, 54, 118, 55, 56, 64, 65, 66, 67, 68, 69,
                 92, 93, 92, 92, 94, 95, 97, 98, 99, 100, 102, 103, 119, 120, 70, 71, 72, 73, 74});
        fill(4, {31, 32, 33, 34, 51, 52, 38, 35, 36});
        return l;
    }();
    return lists;
}

} // namespace

// The index is clamped before it is stored, so it can be used on BusLists() without a further
// check: -3 becomes 0, and 9 becomes the last bus.
QNP0001_02_ArincBus::QNP0001_02_ArincBus(int busIndex, void* block)
    : busIndex_(busIndex < 0 ? 0 : (busIndex >= kArincBusCount ? kArincBusCount - 1 : busIndex)),
      block_(static_cast<unsigned char*>(block))
{
    RegisterRevisions();
}

void QNP0001_02_ArincBus::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "QN-P-00001-02_ArincBus", {kRevisionHeader, kRevisionSource});
    // The tables are built here at the latest, before any bus is used.
    Signals();
    BusLists();
}

// Checks nothing. Callers must first have made sure that the block is not null and that signal and
// slot are in range, since the result is plain pointer arithmetic.
unsigned char* QNP0001_02_ArincBus::Slot(int signal, int slot) const
{
    return block_ + ArincSlotOffset(signal, slot);
}

bool QNP0001_02_ArincBus::SlotCounts(int signal, int slot) const
{
    const unsigned char* s = Slot(signal, slot);
    if (s[kArincSlotValid] == 0)
        return false;
    // The LRI number comes from the block: one outside the table never counts.
    const int lri = ReadAt<int>(s, kArincSlotLri);
    // Testing the health byte here means that clearing one byte in the header takes all slots of
    // that LRI out of the reads, while their own valid bytes stay as they were.
    return IsLriValid(lri);
}

// A negative answer is also logged as an error, so this is not a silent query. It needs no block:
// the answer comes from the constant list of the bus.
bool QNP0001_02_ArincBus::IsSignalOnThisBus(int signal)
{
    if (IsSignal(signal)) {
        for (int s : BusLists()[static_cast<std::size_t>(busIndex_)])
            if (s == signal)
                return true;
    }
    SetErrorCode("QNP0001_02_ArincBus::IsSignalOnThisBus", "Signal not on this bus", signal);
    return false;
}

bool QNP0001_02_ArincBus::IsSourcedBy(int signal, int slot, int lri)
{
    const char* const where = "QNP0001_02_ArincBus::IsSourcedBy";
    // A wild LRI number in a slot must not let a caller with the same wild
    // number write there.
    if (!CheckLri(lri, where))
        return false;
    // The order matters: the block, signal and slot must be known to be good before Slot() forms
    // an address and the LRI number is read from it.
    if (block_ && IsSignal(signal) && IsSlot(slot) && ReadAt<int>(Slot(signal, slot), kArincSlotLri) == lri)
        return true;
    SetErrorCode(where, "Signal not sourced by this Lri", signal);
    return false;
}

// Does not ask whether this bus carries the signal. A null block or a bad slot fails without an
// error code, unlike a bad signal or LRI number.
bool QNP0001_02_ArincBus::SetSource(int signal, int slot, int lri)
{
    const char* const where = "QNP0001_02_ArincBus::SetSource";
    if (signal >= kArincSignalCount) {
        SetErrorCode(where, "Signal > MAX_BUS_SYMBOLS", signal);
        return false;
    }
    if (signal < 0) {
        SetErrorCode(where, "Signal < 0", signal);
        return false;
    }
    if (!CheckLri(lri, where))
        return false;
    if (!block_ || !IsSlot(slot))
        return false;
    // Only the LRI number changes. The value and the valid byte left by an earlier source stay in
    // the slot until they are written.
    WriteAt<int>(Slot(signal, slot), kArincSlotLri, lri);
    return true;
}

// The slot must already name lri, so SetSource() has to come first. The valid byte is left alone,
// and type is taken from the caller without comparing it with the signal table.
bool QNP0001_02_ArincBus::WriteSignal(int signal, const void* value, int type, int lri, int slot)
{
    if (!value || !IsSignalOnThisBus(signal) || !IsSourcedBy(signal, slot, lri))
        return false;
    unsigned char* target = Slot(signal, slot) + kArincSlotValue;
    switch (type) {
    case kArincDouble:
        std::memcpy(target, value, sizeof(double));
        return true;
    case kArincInt:
        // Copies just the size of an int, so the rest of the eight value bytes keep what they
        // held.
        std::memcpy(target, value, sizeof(int));
        return true;
    case kArincBool:
        std::memcpy(target, value, 1);
        return true;
    default:
        return false;
    }
}

bool QNP0001_02_ArincBus::SetSignalValidity(int signal, int slot, int lri, bool valid)
{
    if (!IsSignalOnThisBus(signal) || !IsSourcedBy(signal, slot, lri))
        return false;
    Slot(signal, slot)[kArincSlotValid] = valid ? 1 : 0;
    return true;
}

// Both steps run whatever the first one returns. With a null value, for example, the valid byte is
// still set as asked, but the result is false.
bool QNP0001_02_ArincBus::WriteSignalAndValidity(int signal, const void* value, int type, int lri, int slot,
                                                 bool valid)
{
    const bool written = WriteSignal(signal, value, type, lri, slot);
    const bool validity = SetSignalValidity(signal, slot, lri, valid);
    return written && validity;
}

// Bad arguments are ignored without an error code. Slots that name another LRI keep their valid
// byte.
void QNP0001_02_ArincBus::SetValidityForLri(int slot, int lri, bool valid)
{
    if (!block_ || !IsSlot(slot) || !IsLri(lri))
        return;
    for (int signal = 0; signal < kArincSignalCount; ++signal) {
        unsigned char* s = Slot(signal, slot);
        if (ReadAt<int>(s, kArincSlotLri) == lri)
            s[kArincSlotValid] = valid ? 1 : 0;
    }
}

// result may be null when the caller only wants to know whether a source counted. If none did,
// result still receives 0 or false; if the signal is not on this bus, it is not touched.
bool QNP0001_02_ArincBus::ReadSignal(int signal, void* result, int type)
{
    if (!IsSignalOnThisBus(signal))
        return false;
    switch (type) {
    case kArincDouble: {
        const double v = GetAveragedValue(signal);
        if (result)
            std::memcpy(result, &v, sizeof v);
        break;
    }
    case kArincInt: {
        const int v = GetFirstValidValue(signal);
        if (result)
            std::memcpy(result, &v, sizeof v);
        break;
    }
    case kArincBool: {
        const unsigned char v = GetFirstValidBool(signal) ? 1 : 0;
        if (result)
            std::memcpy(result, &v, 1);
        break;
    }
    // No slot is read for another type, so result and lastReadValid_ keep what they held.
    default:
        return true;
    }
    return lastReadValid_;
}

// Averages the slots that count. With 10.0 and 14.0 in two good slots and the third not valid, sum
// is 24.0, count is 2 and the result is 12.0. The bus list is not consulted; ReadSignal() does
// that.
double QNP0001_02_ArincBus::GetAveragedValue(int signal)
{
    // Cleared first so that each early return below reports an invalid read.
    lastReadValid_ = false;
    if (!block_ || !IsSignal(signal))
        return 0.0;
    double sum = 0.0;
    int count = 0;
    for (int slot = 0; slot < kArincSlotCount; ++slot) {
        if (SlotCounts(signal, slot)) {
            sum += ReadAt<double>(Slot(signal, slot), kArincSlotValue);
            ++count;
        }
    }
    // Without this return the division would be 0.0 / 0, which gives NaN.
    if (count == 0)
        return 0.0;
    lastReadValid_ = true;
    return sum / count;
}

// Slot order is the priority: slot 0 wins whenever it counts, and later slots serve as fallbacks.
// A returned 0 may be a real value or no source at all; LastReadValid() tells them apart.
int QNP0001_02_ArincBus::GetFirstValidValue(int signal)
{
    lastReadValid_ = false;
    if (!block_ || !IsSignal(signal))
        return 0;
    for (int slot = 0; slot < kArincSlotCount; ++slot) {
        if (SlotCounts(signal, slot)) {
            lastReadValid_ = true;
            return ReadAt<int>(Slot(signal, slot), kArincSlotValue);
        }
    }
    return 0;
}

bool QNP0001_02_ArincBus::GetFirstValidBool(int signal)
{
    lastReadValid_ = false;
    if (!block_ || !IsSignal(signal))
        return false;
    for (int slot = 0; slot < kArincSlotCount; ++slot) {
        if (SlotCounts(signal, slot)) {
            lastReadValid_ = true;
            // Looks at discrete position 0 only. The other positions are reached through
            // GetDescreteSignal().
            return Slot(signal, slot)[kArincSlotValue] != 0;
        }
    }
    return false;
}

// Accepts the same range as IsLri(), but logs which end was crossed. Callers that should stay
// quiet use IsLri() instead.
bool QNP0001_02_ArincBus::CheckLri(int lri, const char* location)
{
    if (lri < 0) {
        SetErrorCode(location, "Lri < 0", lri);
        return false;
    }
    if (lri >= kArincLriCount) {
        SetErrorCode(location, "Lri > MAX_LRI_ON_BUS", lri);
        return false;
    }
    return true;
}

bool QNP0001_02_ArincBus::CheckPosition(int signal, int position, const char* location)
{
    if (position < 0) {
        SetErrorCode(location, "Logical Position < 0", position);
        return false;
    }
    if (position >= kArincDiscretePositions) {
        SetErrorCode(location, "Logical Position > 7", position);
        return false;
    }
    // GetSignalType() answers kArincNoType for numbers outside the table, so this test also stops
    // a signal out of range.
    if (GetSignalType(signal) != kArincBool) {
        SetErrorCode(location, "Signal not of type ARINC_BOOL", signal);
        return false;
    }
    return true;
}

// IsSourcedBy() must pass before the slot address is formed. One byte is then written: position 3
// goes to the fourth value byte, and the other positions and the valid byte are unchanged.
bool QNP0001_02_ArincBus::SetDescreteSignal(int signal, int position, bool value, int lri, int slot)
{
    if (!IsSourcedBy(signal, slot, lri) ||
        !CheckPosition(signal, position, "QNP0001_02_ArincBus::SetDescreteSignal"))
        return false;
    Slot(signal, slot)[kArincSlotValue + static_cast<std::size_t>(position)] = value ? 1 : 0;
    return true;
}

// Reads the one slot named, without looking at its valid byte or at the health of the LRI. False
// means either a cleared position or a refused call.
bool QNP0001_02_ArincBus::GetDescreteSignal(int signal, int position, int lri, int slot)
{
    if (!IsSourcedBy(signal, slot, lri) ||
        !CheckPosition(signal, position, "QNP0001_02_ArincBus::GetDescreteSignal"))
        return false;
    return Slot(signal, slot)[kArincSlotValue + static_cast<std::size_t>(position)] != 0;
}

bool QNP0001_02_ArincBus::SetDiscreteOnBus(int signal, int position, bool value, int lri, int slot)
{
    return IsSignalOnThisBus(signal) && SetDescreteSignal(signal, position, value, lri, slot);
}

bool QNP0001_02_ArincBus::GetDiscreteOnBus(int signal, int position, int lri, int slot)
{
    return IsSignalOnThisBus(signal) && GetDescreteSignal(signal, position, lri, slot);
}

bool QNP0001_02_ArincBus::IsLriValid(int lri) const
{
    return block_ && IsLri(lri) && block_[kArincLriValid + static_cast<std::size_t>(lri)] != 0;
}

void QNP0001_02_ArincBus::SetLriValid(bool valid, int lri)
{
    if (block_ && IsLri(lri))
        block_[kArincLriValid + static_cast<std::size_t>(lri)] = valid ? 1 : 0;
}

// The range test in front keeps a wild LRI number from being logged, which IsSourcedBy() alone
// would do.
bool QNP0001_02_ArincBus::IsSourcedByLri(int lri, int signal, int slot)
{
    return IsLri(lri) && IsSourcedBy(signal, slot, lri);
}

// lri has to be healthy but is not compared with the number in the slot, so the copy may name
// another LRI; its lri field tells which. IsLriValid() also covers a null block.
ArincSourceSlot QNP0001_02_ArincBus::GetSourceSlot(int lri, int signal, int slot) const
{
    ArincSourceSlot copy;
    if (!IsLriValid(lri) || !IsSignal(signal) || !IsSlot(slot))
        return copy;
    const unsigned char* s = Slot(signal, slot);
    copy.valid = s[kArincSlotValid];
    copy.lri = ReadAt<int>(s, kArincSlotLri);
    std::memcpy(copy.value, s + kArincSlotValue, sizeof copy.value);
    return copy;
}

int QNP0001_02_ArincBus::GetSignalType(int signal)
{
    return IsSignal(signal) ? Signals()[static_cast<std::size_t>(signal)].type : kArincNoType;
}

// The result is a string literal, never null, and stays valid for the life of the program.
const char* QNP0001_02_ArincBus::GetSignalName(int signal)
{
    return IsSignal(signal) ? Signals()[static_cast<std::size_t>(signal)].name : "";
}
