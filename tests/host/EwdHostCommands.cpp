/*
 * Turns words typed at the test host into writes to the engine display record inside the
 * GenericSim block. Two tables map a field name to its offset and type; the per-engine one adds
 * the distance from one engine to the next. Run looks each name up, adds the record's base and,
 * for the second engine, one stride, and hands the value text to WriteField. FieldNames reads the
 * same tables, so the names it lists are those Run accepts. The block's base is asked for anew by
 * each command and not kept.
 */
#include "EwdHostCommands.h"
#include "HostField.h"
#include "HostNumbers.h"

#include "HostErrors.h"

#include "foundation/BlockAccess.h"
#include "shm/EwdEngineRecord.h"
#include "shm/GenericSimLayout.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using R = EwdEngineRecord;

// Offsets in the record; per engine: of engine 0.
using Field = HostField;
using Type = HostField::Type;

// The record's names, lower case with hyphens; statuses are the ints after their values.
const Field kRecordFields[] = {
    {"update", R::kUpdateFlag, Type::Byte},
    {"power", R::kPowerBits, Type::Byte},
    {"engine-type", R::kEngineType, Type::Int},
    {"fuel-on-board", R::kFuelOnBoard, Type::Float},
    {"fuel-on-board-status", R::kFuelOnBoard + 4, Type::Int},
    {"mode-text", R::kModeText, Type::Text, R::kModeTextSize},
    {"limit-status", R::kLimitStatus, Type::Int},
    {"thrust-limit", R::kThrustLimit, Type::Float},
    {"thrust-limit-a320", R::kThrustLimitA320, Type::Float},
    {"flap-target", R::kFlapTarget, Type::Float},
    {"slat-target", R::kSlatTarget, Type::Float},
    {"flap", R::kFlapActual, Type::Float},
    {"slat", R::kSlatActual, Type::Float},
    {"flap-position", R::kFlapPosition, Type::Byte},
    {"flap-state-bits", R::kFlapStateBits, Type::Byte},
    {"flap-targets-hidden", R::kFlapTargetsHidden, Type::Byte},
    {"alpha-floor", R::kAlphaFloor, Type::Byte},
    {"flex-temperature", R::kFlexTemperature, Type::Float},
    {"flex-shown", R::kFlexShown, Type::Byte},
    {"n1-mode", R::kN1Mode, Type::Byte},
    {"fuel-units", R::kFuelUnits, Type::Byte},
    {"idle", R::kIdle, Type::Byte},
};

// Stride of each per-engine field.
struct EngineField {
    Field field;
    // Bytes from the first engine's field to the second's; 1 where the engines' flags lie side by
    // side.
    std::size_t stride;
};

// A value and its status share one stride, so both move together to the second engine: its
// egt-status is at kEgt + 4 + kPairStride. A wrong stride shows up only with engine 2, since
// engine 1 adds nothing.
const EngineField kEngineFields[] = {
    {{"epr", R::kEpr, Type::Float}, R::kPairStride},
    {{"epr-status", R::kEpr + 4, Type::Int}, R::kPairStride},
    {{"n2", R::kN2, Type::Float}, R::kPairStride},
    {{"n2-status", R::kN2 + 4, Type::Int}, R::kPairStride},
    {{"n3", R::kN3, Type::Float}, R::kPairStride},
    {{"n3-status", R::kN3 + 4, Type::Int}, R::kPairStride},
    {{"egt", R::kEgt, Type::Float}, R::kPairStride},
    {{"egt-status", R::kEgt + 4, Type::Int}, R::kPairStride},
    {{"fuel-flow", R::kFuelFlow1, Type::Float}, R::kPairStride},
    {{"fuel-flow-status", R::kFuelFlow1 + 4, Type::Int}, R::kPairStride},
    {{"n1", R::kN1, Type::Float}, R::kPairStride},
    {{"n1-status", R::kN1 + 4, Type::Int}, R::kPairStride},
    {{"marker", R::kMarker, Type::Float}, R::kPairStride},
    {{"marker-status", R::kMarkerStatus, Type::Int}, R::kPairStride},
    {{"n1-limit-shown", R::kN1Limits + 1, Type::Byte}, R::kLimitStride},
    {{"n1-limit", R::kN1Limits + 12, Type::Float}, R::kLimitStride},
    {{"epr-limit-shown", R::kEprLimits + 1, Type::Byte}, R::kLimitStride},
    {{"epr-limit", R::kEprLimits + 12, Type::Float}, R::kLimitStride},
    {{"egt-amber", R::kEgtAmber, Type::Float}, R::kWordStride},
    {{"egt-red", R::kEgtRed, Type::Float}, R::kWordStride},
    {{"n1-offset", R::kN1Offset, Type::Float}, R::kWordStride},
    {{"epr-offset", R::kEprOffset, Type::Float}, R::kWordStride},
    {{"avail", R::kAvail, Type::Byte}, 1},
    {{"a320-dial-flag", R::kA320DialFlag, Type::Byte}, R::kA320DialStride},
    {{"a320-dial-1", R::kA320DialValue1, Type::Float}, R::kA320DialStride},
    {{"a320-dial-2", R::kA320DialValue2, Type::Float}, R::kA320DialStride},
    {{"reverser-in-transit", R::kReverserInTransit, Type::Byte}, 1},
    {{"reverser-deployed", R::kReverserDeployed, Type::Byte}, 1},
};

} // namespace

// The callable is stored and not called here, so the object can be made before the block is
// attached.
EwdHostCommands::EwdHostCommands(GenericSim block) : block_(std::move(block)) {}

// Reads args[0] unchecked, so the caller must pass at least the command word. False means only
// that the word belongs to another group; bad arguments are reported by throwing.
bool EwdHostCommands::Run(const std::vector<std::string>& args)
{
    const std::string& command = args[0];
    if (command == "ewd") {
        // Must come before the loop, which reads args[i + 1] without checking that it is there.
        NeedPairs(args, 1);
        unsigned char* gs = block_();
        for (std::size_t i = 1; i < args.size(); i += 2) {
            // This byte is at an offset of the GenericSim block itself and not of the record, so
            // it is handled ahead of the table, whose offsets are added to kGsEwdRecord.
            if (args[i] == "flash-phase") {
                WriteAt(gs, kGsSimFlag, static_cast<std::uint8_t>(Integer(args[i + 1])));
                continue;
            }
            // Names are unique within the table, so going on after a match changes nothing; a
            // duplicate name would make the later entry win.
            const Field* found = nullptr;
            for (const Field& f : kRecordFields) {
                if (args[i] == f.name)
                    found = &f;
            }
            // Pairs are written as they are reached, so an unknown name in the third pair leaves
            // the first two written.
            if (!found)
                throw UsageError("no field " + args[i] + " in the E/WD record (see -h)");
            WriteField(gs + kGsEwdRecord, *found, args[i + 1]);
        }
        return true;
    }
    if (command == "ewd-engine") {
        // Checked before args[1] is read; the pairs then start at index 2, after the engine
        // number.
        if (args.size() < 2)
            throw UsageError("ewd-engine needs an engine, 1 or 2");
        const long long engine = Integer(args[1]);
        if (engine != 1 && engine != 2)
            throw UsageError("engine " + args[1] + ": 1 or 2");
        NeedPairs(args, 2);
        // Asked for after the engine number and the pairs are checked, so a mistyped command is
        // reported as such even when no block is attached.
        unsigned char* gs = block_();
        for (std::size_t i = 2; i < args.size(); i += 2) {
            const EngineField* found = nullptr;
            for (const EngineField& f : kEngineFields) {
                if (args[i] == f.field.name)
                    found = &f;
            }
            if (!found)
                throw UsageError("no field " + args[i] + " of an engine in the E/WD record (see -h)");
            // Engines are numbered from 1 and table offsets belong to the first: engine 1 adds 0,
            // engine 2 adds one stride. For "ewd-engine 2 n1-limit" the address is the record's
            // base plus kLimitStride plus kN1Limits + 12.
            const std::size_t engineOffset = found->stride * static_cast<std::size_t>(engine - 1);
            WriteField(gs + kGsEwdRecord + engineOffset, found->field, args[i + 1]);
        }
        return true;
    }
    return false;
}

std::vector<std::string> EwdHostCommands::FieldNames(const std::string& record)
{
    std::vector<std::string> names;
    if (record == "ewd") {
        for (const Field& f : kRecordFields)
            names.emplace_back(f.name);
        // Added by hand because it is in neither table; Run accepts it next to the record's own
        // fields.
        names.emplace_back("flash-phase");
    } else if (record == "ewd-engine") {
        for (const EngineField& f : kEngineFields)
            names.emplace_back(f.field.name);
    }
    return names;
}

// This text is written by hand and does not follow the tables, so a field added there has to be
// added here too. A bracketed ending such as [-status] stands for two names, with and without it.
const char* EwdHostCommands::Usage()
{
    return "E/WD engine record (fields by their layout names, values in their units):\n"
           "  ewd FIELD VALUE...           update, power, engine-type (0 EPR+N3, 1 N1, 2 EPR; A320 family:\n"
           "                               4 EPR, 5 N1, 6 EPR with N2 aside), fuel-on-board[-status],\n"
           "                               mode-text, limit-status, thrust-limit, thrust-limit-a320,\n"
           "                               flap, slat, flap-target, slat-target, flap-position (code),\n"
           "                               flap-state-bits, flap-targets-hidden, alpha-floor,\n"
           "                               flex-temperature, flex-shown, n1-mode, fuel-units, idle;\n"
           "                               flash-phase writes the GenericSim flashing byte (4907)\n"
           "  ewd-engine 1|2 FIELD VALUE...  epr, n1, n2, n3, egt, fuel-flow (each with -status),\n"
           "                               marker[-status], egt-amber, egt-red, n1-offset, epr-offset,\n"
           "                               n1-limit[-shown], epr-limit[-shown], avail, a320-dial-flag,\n"
           "                               a320-dial-1, a320-dial-2, reverser-in-transit, reverser-deployed\n";
}
