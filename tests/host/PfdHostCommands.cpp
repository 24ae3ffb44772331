/*
 * Turns a text command into writes of named fields in the PFD, FMA and standby records of the
 * GenericSim block. Run checks the command word and, for the two-sided records, the side; it then
 * asks the callback for the block's base, adds the record's offset and hands the remaining words
 * to WriteFieldPairs with the table that FieldsOf picks. FieldNames reads the same tables, so the
 * names it lists are the names Run looks up. Offsets in the tables count from the start of a
 * record, not of the block, which lets one table serve both sides.
 */
#include "PfdHostCommands.h"
#include "HostField.h"
#include "HostNumbers.h"

#include "HostErrors.h"

#include "foundation/BlockAccess.h"
#include "shm/FmaRecord.h"
#include "shm/GenericSimLayout.h"
#include "shm/PfdRecord.h"
#include "shm/StandbyRecord.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using Field = HostField;
using Type = HostField::Type;
using Fields = std::vector<Field>;
using P = PfdRecord;

// Each row gives the command name, the byte offset within one side's record and the stored type;
// text rows add a size. The type has to match what the record holds at that offset, as nothing
// here ties the two together. Station rows add an offset inside the station record to the place
// where that record starts. The vector is filled during static initialisation, so another file's
// static initialisers must not depend on it.
const Fields kPfdFields = {
    {"update", P::kUpdateFlag, Type::Byte},
    {"power", P::kPowerBits, Type::Byte},
    {"pitch", P::kPitch, Type::Float},
    {"pitch-status", P::kPitchStatus, Type::Int},
    {"roll", P::kRoll, Type::Float},
    {"roll-status", P::kRollStatus, Type::Int},
    {"heading", P::kHeading, Type::Float},
    {"heading-status", P::kHeadingStatus, Type::Int},
    {"airspeed", P::kAirspeed, Type::Float},
    {"airspeed-status", P::kAirspeedStatus, Type::Int},
    {"altitude", P::kAltitude, Type::Float},
    {"altitude-status", P::kAltitudeStatus, Type::Int},
    {"vertical-speed", P::kVerticalSpeed, Type::Float},
    {"vertical-speed-status", P::kVerticalSpeedStatus, Type::Int},
    {"radio-altitude", P::kRadioAltitude, Type::Float},
    {"radio-altitude-status", P::kRadioAltitudeStatus, Type::Int},
    {"trend-speed", P::kTrendSpeed, Type::Float},
    {"trend-speed-hidden", P::kTrendSpeedHidden, Type::Int},
    {"mach", P::kMach, Type::Float},
    {"mach-status", P::kMachStatus, Type::Int},
    {"high-speed-limit", P::kHighSpeedLimit, Type::Float},
    {"high-speed-hidden", P::kHighSpeedHidden, Type::Int},
    {"low-speed-a", P::kLowSpeedA, Type::Float},
    {"low-speed-c", P::kLowSpeedC, Type::Float},
    {"low-speed-b", P::kLowSpeedB, Type::Float},
    {"fd-pitch", P::kFdPitch, Type::Float},
    {"fd-roll", P::kFdRoll, Type::Float},
    {"fd-yaw", P::kFdYaw, Type::Float},
    {"sideslip", P::kSideslip, Type::Float},
    {"ground-elevation", P::kGroundElevation, Type::Float},
    {"minimum-altitude", P::kMinimumAltitude, Type::Float},
    {"fd-flags", P::kFdFlags, Type::UShort},
    {"flight-path-angle", P::kFlightPathAngle, Type::Float},
    {"drift", P::kDrift, Type::Float},
    {"fpv-wanted", P::kFpvWanted, Type::Byte},
    {"station-received", P::kStationData + PfdStationRecord::kReceived, Type::Byte},
    {"station-ident", P::kStationData + PfdStationRecord::kIdent, Type::Text, PfdStationRecord::kIdentSize},
    {"station-dme-distance", P::kStationData + PfdStationRecord::kDmeDistance, Type::UShort},
    {"station-frequency", P::kStationData + PfdStationRecord::kFrequency, Type::Float},
    {"course", P::kCourse, Type::UShort},
    {"baro-reference", P::kBaroReference, Type::Text, P::kBaroReferenceSize},
    {"low-speed-form", P::kLowSpeedForm, Type::Byte},
    {"low-speed-bands", P::kLowSpeedBands, Type::Byte},
    {"speed-phase-reset", P::kSpeedPhaseReset, Type::Byte},
    {"metric-altitude", P::kMetricAltitude, Type::Byte},
    {"altitude-flash", P::kAltitudeFlash, Type::Byte},
    {"decision-height", P::kDecisionHeight, Type::Byte},
    {"radio-altitude-amber", P::kRadioAltitudeAmber, Type::Byte},
    {"radio-altitude-green", P::kRadioAltitudeGreen, Type::Byte},
    {"middle-marker", P::kMiddleMarker, Type::Byte},
    {"outer-marker", P::kOuterMarker, Type::Byte},
    {"ils-label", P::kIlsLabel, Type::Byte},
    {"approach-mode", P::kApproachMode, Type::Byte},
    {"true-heading", P::kTrueHeading, Type::Byte},
    {"managed-target-1", P::kManagedTarget1, Type::UShort},
    {"managed-target-2", P::kManagedTarget2, Type::UShort},
    {"managed-targets-shown", P::kManagedTargetsShown, Type::Byte},
    {"selected-mach", P::kSelectedMach, Type::UShort},
    {"selected-speed", P::kSelectedSpeed, Type::UShort},
    {"selected-speed-valid", P::kSelectedSpeedValid, Type::Byte},
    {"speed-target-colour", P::kSpeedTargetColour, Type::Byte},
    {"selected-altitude", P::kSelectedAltitude, Type::UShort},
    {"selected-altitude-colour", P::kSelectedAltitudeColour, Type::Byte},
    {"selected-heading", P::kSelectedHeading, Type::UShort},
    {"selected-heading-shown", P::kSelectedHeadingShown, Type::Byte},
    {"deviation-3", P::kDeviation3, Type::Float},
    {"deviation-3-status", P::kDeviation3Status, Type::Int},
    {"vertical-deviation", P::kVerticalDeviation, Type::Float},
    {"vertical-deviation-status", P::kVerticalDeviationStatus, Type::Int},
    {"characteristic-speed-1", P::kCharacteristicSpeed1, Type::Float},
    {"characteristic-speed-2", P::kCharacteristicSpeed2, Type::Float},
    {"characteristic-speed-3", P::kCharacteristicSpeed3, Type::Float},
    {"characteristic-speed-4", P::kCharacteristicSpeed4, Type::Float},
    {"lateral-deviation", P::kLateralDeviation, Type::Float},
    {"lateral-deviation-status", P::kLateralDeviationStatus, Type::Int},
    {"vs-tcas-letters", P::kVsTcasLetters, Type::Byte},
    {"vs-target-mode", P::kVsTargetMode, Type::Byte},
    {"vs-target-sense", P::kVsTargetSense, Type::Byte},
    {"target-vertical-speed", P::kTargetVerticalSpeed, Type::Float},
};

// Declared ahead because FmaFields stores this function in its flag rows, while the body needs
// kFmaFlagNames from further down.
long long FmaFlags(const std::string& text);

// cell-COLUMN-ROW and cell-COLUMN-ROW-flags, columns 1..5 and rows 1..3
// as the annunciator reads them left to right and top down.
Fields FmaFields()
{
    Fields fields;
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 3; ++row) {
            const std::string name = "cell-" + std::to_string(column + 1) + "-" + std::to_string(row + 1);
            // Cells lie column by column with three rows to a column, starting at byte 0 of the
            // record. For cell-2-3 the loop has column 1 and row 2, so it is record 1 * 3 + 2 = 5,
            // counted from 0.
            const std::size_t at = (column * 3 + row) * sizeof(FmaCell);
            // The size is one less than the array, so the array's last byte is not offered as room
            // for text.
            fields.push_back({name, at + offsetof(FmaCell, text), Type::Text, sizeof(FmaCell::text) - 1});
            // The 0 fills the text size, which a number has no use for, so that FmaFlags can
            // follow as the row's own parser. That is what lets a flags field take names as well
            // as a number.
            fields.push_back({name + "-flags", at + offsetof(FmaCell, flags), Type::UShort, 0, FmaFlags});
        }
    }
    // The merged texts and the message occur once per record, outside the cell grid, so their
    // offsets come straight from FmaRecord.
    fields.push_back({"merged", offsetof(FmaRecord, merged), Type::Text, sizeof(FmaRecord::merged) - 1});
    fields.push_back({"merged-flags", offsetof(FmaRecord, mergedFlags), Type::UShort, 0, FmaFlags});
    fields.push_back(
        {"second-merged", offsetof(FmaRecord, secondMerged), Type::Text, sizeof(FmaRecord::secondMerged) - 1});
    fields.push_back({"second-merged-flags", offsetof(FmaRecord, secondMergedFlags), Type::UShort, 0, FmaFlags});
    fields.push_back({"message", offsetof(FmaRecord, message), Type::Text, sizeof(FmaRecord::message) - 1});
    fields.push_back({"message-flags", offsetof(FmaRecord, messageFlags), Type::UShort, 0, FmaFlags});
    fields.push_back({"message-shown", offsetof(FmaRecord, messageShown), Type::Byte});
    return fields;
}

// The offsets follow StandbyRecord when its members move, but the types are written by hand: a
// member that changes type needs its row changed too.
const Fields kStandbyFields = {
    {"altimeter-valid", offsetof(StandbyRecord, altimeterValid), Type::Byte},
    {"attitude-valid", offsetof(StandbyRecord, attitudeValid), Type::Byte},
    {"pitch", offsetof(StandbyRecord, pitch), Type::Double},
    {"roll", offsetof(StandbyRecord, roll), Type::Double},
    {"altitude", offsetof(StandbyRecord, altitude), Type::Double},
    {"airspeed", offsetof(StandbyRecord, airspeed), Type::Double},
    {"baro-setting", offsetof(StandbyRecord, baroSetting), Type::Int},
};

// FmaFlags compares whole names, case included, so left and left-too stay distinct. A flag added
// here is accepted at once and appears in the error message, but Usage lists the names in its own
// text.
const std::pair<const char*, unsigned> kFmaFlagNames[] = {
    {"centre", kFmaCentre},     {"left", kFmaLeft},           {"left-too", kFmaLeftToo},
    {"yellow", kFmaYellow},     {"green", kFmaGreen},         {"red", kFmaRed},
    {"amber", kFmaAmber},       {"white", kFmaWhite},         {"magenta", kFmaMagenta},
    {"cyan", kFmaCyan},         {"white-box", kFmaWhiteBox},  {"amber-box", kFmaAmberBox},
    {"green-box", kFmaGreenBox}, {"join-boxes", kFmaJoinBoxes}, {"hide-box", kFmaHideBox},
    {"split", kFmaSplit},
};

// Returns a reference, so every table it can return has to outlive the call; this is why the empty
// one is static as well. The FMA table is built on the first call, whichever record is asked for.
const Fields& FieldsOf(const std::string& record)
{
    static const Fields fma = FmaFields();
    static const Fields none;
    if (record == "pfd")
        return kPfdFields;
    if (record == "fma")
        return fma;
    if (record == "standby")
        return kStandbyFields;
    return none;
}

// A number, or flag names joined by '+' (centre+green).
long long FmaFlags(const std::string& text)
{
    // A leading digit selects the numeric form. A sign does not, so -1 is looked up as a flag name
    // and refused. The cast to unsigned char is needed because isdigit is undefined for negative
    // char values.
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
        return static_cast<unsigned>(Integer(text));
    unsigned flags = 0;
    std::size_t start = 0;
    // For centre+green, 12 characters long, the first pass finds '+' at 6, takes centre and sets
    // start to 7. The second finds no '+', so min turns npos into 12, green is taken and start
    // becomes 13, which ends the loop. Because the test is <=, an empty text or a trailing '+'
    // still gives one pass with an empty name, which is refused below.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('+', start), text.size());
        const std::string name = text.substr(start, end - start);
        const auto* found = std::find_if(std::begin(kFmaFlagNames), std::end(kFmaFlagNames),
                                         [&](const auto& flag) { return name == flag.first; });
        // One unknown name rejects the whole text, so no partial set of flags is returned. The
        // message lists the known names from the table itself.
        if (found == std::end(kFmaFlagNames)) {
            std::string known;
            for (const auto& flag : kFmaFlagNames)
                known += std::string(" ") + flag.first;
            throw UsageError("no FMA flag " + name + "; flags:" + known);
        }
        flags |= found->second;
        start = end + 1;
    }
    return flags;
}

// args[0] serves both as the command word and as the record name for FieldsOf, so the full
// argument list has to be passed. first is the index of the first field name: 2 after a side, 1
// where there is none.
void WritePairs(unsigned char* record, const std::string& name, const std::vector<std::string>& args,
                std::size_t first)
{
    WriteFieldPairs(record, FieldsOf(args[0]), args, first, name);
}

// Accepts exactly the words 0 and 1; a form such as 01 is refused. Run multiplies the result by a
// record's size or stride, so it must not leave that range.
int Side(const std::vector<std::string>& args)
{
    if (args.size() < 2 || (args[1] != "0" && args[1] != "1"))
        throw UsageError(args[0] + " needs SIDE 0 or 1");
    return args[1] == "0" ? 0 : 1;
}

} // namespace

// Stores the callback without calling it, so the object can be built before the block is attached.
PfdHostCommands::PfdHostCommands(GenericSim block) : block_(std::move(block)) {}

// Returns copies in table order. An unknown record gives an empty list, not an error.
std::vector<std::string> PfdHostCommands::FieldNames(const std::string& record)
{
    std::vector<std::string> names;
    for (const Field& f : FieldsOf(record))
        names.push_back(f.name);
    return names;
}

const char* PfdHostCommands::Usage()
{
    return "PFD commands (GenericSim block; values in the layout's units: angles in deg, speeds in m/s,\n"
           "heights in m, vertical speeds in m/s; the PFD shows kt, ft and ft/min):\n"
           "  pfd SIDE FIELD VALUE...      side 0 (captain) or 1's PFD record: update, power, pitch, roll,\n"
           "                               heading, airspeed, altitude, vertical-speed, radio-altitude (each\n"
           "                               with -status), fd-pitch, fd-roll, the localizer and glide-slope\n"
           "                               deviations lateral-deviation and vertical-deviation, selected-speed\n"
           "                               (kt), selected-altitude (hundreds of ft), course and\n"
           "                               selected-heading (deg), station-dme-distance (hundredths of NM)...\n"
           "  fma SIDE FIELD VALUE...      side 0 or 1's FMA record: cell-COLUMN-ROW (columns 1..5, rows\n"
           "                               1..3, 13 characters) and cell-COLUMN-ROW-flags, merged,\n"
           "                               second-merged, message and their -flags, message-shown; flags\n"
           "                               a number or names joined by '+' (centre+green; colours yellow,\n"
           "                               green, red, amber, white, magenta, cyan; boxes white-box,\n"
           "                               amber-box, green-box, join-boxes, hide-box; left, left-too, split)\n"
           "  standby FIELD VALUE...       the standby record: altimeter-valid, attitude-valid, pitch,\n"
           "                               roll (deg, right wing down positive), altitude (m), airspeed\n"
           "                               (m/s), baro-setting (shown as written)\n";
}

// Returns false only for an empty list or a foreign command word, so a caller can offer the words
// elsewhere. Once the word is recognised, bad arguments are reported by exception instead.
bool PfdHostCommands::Run(const std::vector<std::string>& args)
{
    if (args.empty())
        return false;
    const std::string& command = args[0];
    if (command == "pfd") {
        // Checked before block_() is called, so a wrong side is reported even when the block is
        // not attached.
        const int side = Side(args);
        WritePairs(block_() + kGsPfdRecord + kGsPfdRecordSize * side, "PFD record", args, 2);
    } else if (command == "fma") {
        const int side = Side(args);
        // The FMA records are spaced by their own stride constant, whereas the PFD records above
        // are spaced by their size.
        WritePairs(block_() + kGsFmaRecord + kGsFmaRecordStride * side, "FMA record", args, 2);
    } else if (command == "standby") {
        // There is one standby record for both sides, so no side is read and the fields start at
        // argument 1.
        WritePairs(block_() + kGsStandbyRecord, "standby record", args, 1);
    } else {
        return false;
    }
    return true;
}
