// One section of the flight-plan save file: the plan's initialisation and
// performance data, the wind tables, the generated-name counters, the
// waypoints with their holds and the destination.
#include "fmgs/route/CRouteManager.h"

#include "foundation/IniFileReader.h"
#include "foundation/SettingsFileClass.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The kind decides how the bytes at a field's offset are handled: Text is a fixed char array, Int
// 32 bits, Short 16 bits, Double a double and Bool one byte. WriteScalar and ReadScalar each
// switch over it, so a new kind needs a case in both.
enum class Kind { Text, Int, Short, Double, Bool };

// One row serves both saving and loading, so a key added to a table is written and read without
// further code. The compiler cannot check a row against its field: a kind wider than the member at
// the offset would overwrite the neighbouring members on load.
struct ScalarKey {
    const char* key;
    // The conversion has to agree with the kind: %s for Text, %d for Int and Short, %f for Double.
    // The name at its start has to equal key, since ReadScalar looks the line up by key alone.
    const char* format;  // as written; a bool line is "key = TRUE/FALSE"
    Kind kind;
    std::size_t offset;
    // Used by Text rows only; the other kinds carry 0 here because their width follows from the
    // kind.
    int size;  // bytes of a text field
};

// Works for nested members too, such as zfwCgEntry.value, which lets a row reach into a sub-record
// of the page.
#define FIELD(member) offsetof(RoutePageInterface, member)
// Expands to two initialisers, offset and size, so it fills the last two columns of a row at once.
// Rows using FIELD have to give the size themselves.
#define TEXT(member) FIELD(member), static_cast<int>(sizeof(RoutePageInterface::member))

// Writing order. The reader finds each key wherever it is in the section.
const ScalarKey kHeadKeys[] = {
    {"ORIG", "ORIG     = %s", Kind::Text, TEXT(fromIdent)},
    {"DEST", "DEST     = %s", Kind::Text, TEXT(toIdent)},
    {"CRZ_ALT", "CRZ_ALT  = %f", Kind::Double, FIELD(cruiseAltitude), 0},
    {"COST_IDX", "COST_IDX = %d", Kind::Int, FIELD(costIndex), 0},
    {"FROM", "FROM     = %s", Kind::Text, FIELD(fromToEntry.text), fmgs::kEntryTextSize},
    {"FLVL", "FLVL\t = %s", Kind::Text, TEXT(cruiseAltitudeText)},
    {"FLNBR", "FLNBR    = %s", Kind::Text, FIELD(flightNumberEntry.text), fmgs::kEntryTextSize},
    {"CG", "CG\t     = %f", Kind::Double, FIELD(zfwCgEntry.value), 0},
    {"ZFW", "ZFW  \t = %f", Kind::Double, FIELD(zfwEntry.value), 0},
    {"BLOCK", "BLOCK  \t = %f", Kind::Double, FIELD(blockFuelEntry.value), 0},
    {"CG_NOW", "CG_NOW \t = %f", Kind::Double, FIELD(weightsBlock.grossWeightCg), 0},
    {"FUEL_NOW", "FUEL_NOW = %f", Kind::Double, FIELD(fuelOnBoard), 0},
    {"GW_NOW", "GW_NOW \t = %f", Kind::Double, FIELD(weightsBlock.grossWeight), 0},
    {"FUEL_T", "FUEL_T \t = %f", Kind::Double, FIELD(tripFuel), 0},
    {"FUEL_R", "FUEL_R \t = %f", Kind::Double, FIELD(routeReserveFuel), 0},
    {"FUEL_X", "FUEL_X \t = %f", Kind::Double, FIELD(taxiFuel), 0},
    {"FUEL_A", "FUEL_A \t = %f", Kind::Double, FIELD(alternateFuel.fuel), 0},
    {"FUEL_F", "FUEL_F \t = %f", Kind::Double, FIELD(finalFuel.fuel), 0},
    {"FUEL_B", "FUEL_B \t = %f", Kind::Double, FIELD(requiredFuel), 0},
    {"EOF", "EOF  \t = %f", Kind::Double, FIELD(destinationEfob), 0},
    {"WND_CLB", "WND_CLB  = %d", Kind::Int, FIELD(climbWindSetting), 0},
    {"WND_CRZ", "WND_CRZ  = %d", Kind::Int, FIELD(cruiseWindSetting), 0},
    {"WND_DES", "WND_DES  = %d", Kind::Int, FIELD(descentWindSetting), 0},
};

// Kept apart from the head table so that the wind lines can be written between the two. Many
// values here have their own flag row, such as V1 and V1F, whereas RestoreFlightPlan derives
// several marks of the head values from the values themselves.
const ScalarKey kTailKeys[] = {
    {"QNH_TEXT", "QNH_TEXT = %s", Kind::Text, TEXT(qnhText)},
    {"QNH_VAL", "QNH_VAL  = %d", Kind::Int, FIELD(qnhValue), 0},
    {"APP_TEMP", "APP_TEMP = %d", Kind::Int, FIELD(approachTemperature), 0},
    {"LND_WND_D", "LND_WND_D = %f", Kind::Double, FIELD(landingWindDirection), 0},
    {"LND_WND_S", "LND_WND_S = %f", Kind::Double, FIELD(landingWindSpeed), 0},
    {"MDA", "MDA      = %f", Kind::Double, FIELD(minimumDescentAltitude), 0},
    {"DH", "DH       = %f", Kind::Double, FIELD(decisionHeight), 0},
    {"CONFIG_3", "CONFIG_3 ", Kind::Bool, FIELD(landingConf3), 0},
    {"TEMP_SET", "TEMP_SET", Kind::Bool, FIELD(approachTemperatureEntered), 0},
    {"MAG_WND_SET", "MAG_WND_SET", Kind::Bool, FIELD(magneticWindEntered), 0},
    {"QNH_SET", "QNH_SET", Kind::Bool, FIELD(destinationDataEntered), 0},
    {"VLS_APP", "VLS_APP   = %f", Kind::Double, FIELD(vls), 0},
    {"VAP_APP", "VAP_APP   = %f", Kind::Double, FIELD(vapp), 0},
    {"V1", "V1 = %d", Kind::Int, FIELD(v1Knots), 0},
    {"V2", "V2 = %d", Kind::Int, FIELD(v2Knots), 0},
    {"VR", "VR = %d", Kind::Int, FIELD(vrKnots), 0},
    {"FLEX", "FLEX = %d", Kind::Int, FIELD(flexTemperature), 0},
    {"EOACC", "EOACC = %f", Kind::Double, FIELD(engineOutAccelAltitudeEntry), 0},
    {"THRRED", "THRRED = %f", Kind::Double, FIELD(thrustReductionAltitudeEntry), 0},
    {"ACCALT", "ACCALT = %f", Kind::Double, FIELD(accelerationAltitudeEntry), 0},
    {"V1F", "V1F", Kind::Bool, FIELD(v1Entered), 0},
    {"V2F", "V2F", Kind::Bool, FIELD(v2Entered), 0},
    {"VRF", "VRF", Kind::Bool, FIELD(vrEntered), 0},
    {"FLEXF", "FLEXF", Kind::Bool, FIELD(flexEntered), 0},
    {"EOACCF", "EOACCF", Kind::Bool, FIELD(engineOutAccelEntered), 0},
    {"THRREDF", "THRREDF", Kind::Bool, FIELD(thrustReductionEntered), 0},
    {"ACCALTF", "ACCALTF", Kind::Bool, FIELD(accelerationAltitudeEntered), 0},
    {"ILS_T_IND", "ILS_T_IND = %d", Kind::Int, FIELD(ilsRecord.secondIndex), 0},
    {"ILS_L_IND", "ILS_L_IND = %d", Kind::Int, FIELD(ilsRecord.thirdIndex), 0},
    {"ILS_M_IND", "ILS_M_IND = %d", Kind::Int, FIELD(ilsRecord.navaidIndex), 0},
    {"ILS_CRS", "ILS_CRS   = %d", Kind::Short, FIELD(ilsRecord.course), 0},
    {"ILS_FREQ", "ILS_FREQ  = %f", Kind::Double, FIELD(ilsRecord.frequency), 0},
    {"ILS_ID", "ILS_ID    = %s", Kind::Text, FIELD(ilsRecord.ident), 10},
    {"ILS_SET", "ILS_SET", Kind::Bool, FIELD(ilsRecord.set), 0},
    {"ILS_MAN", "ILS_MAN", Kind::Bool, FIELD(ilsRecord.manual), 0},
    {"ILS_R_IND", "ILS_R_IND = %d", Kind::Int, FIELD(returnRecord.navaidIndex), 0},
    {"ILS_R_CRS", "ILS_R_CRS  = %d", Kind::Short, FIELD(returnRecord.course), 0},
    {"ILS_R_FREQ", "ILS_R_FREQ  = %f", Kind::Double, FIELD(returnRecord.frequency), 0},
    {"ILS_R_ID", "ILS_R_ID    = %s", Kind::Text, FIELD(returnRecord.ident), 10},
    {"ILS_R_SET", "ILS_R_SET", Kind::Bool, FIELD(returnRecord.set), 0},
    {"ILS_R_MAN", "ILS_R_MAN", Kind::Bool, FIELD(returnRecord.manual), 0},
    {"APPR_TYPE_S", "APPR_TYPE_S = %d", Kind::Int, FIELD(ilsApproach), 0},
    {"APPR_TYPE_U", "APPR_TYPE_U = %d", Kind::Int, FIELD(approachTypeUser), 0},
    {"GA_EOACC", "GA_EOACC = %f", Kind::Double, FIELD(goAroundValue), 0},
    {"GA_THRRED", "GA_THRRED = %f", Kind::Double, FIELD(goAroundValue), 0},
    {"GA_ACCALT", "GA_ACCALT = %f", Kind::Double, FIELD(goAroundValue), 0},
    {"DEPART_RNWY", "DEPART_RNWY = %s", Kind::Text, TEXT(departureRunway)},
    {"DEPART_STAR", "DEPART_STAR = %s", Kind::Text, TEXT(departureStar)},
    {"DEPART_SID", "DEPART_SID = %s", Kind::Text, TEXT(departureSid)},
    {"DEPART_TRANS", "DEPART_TRANS = %s", Kind::Text, TEXT(departureTransition)},
    {"DEPART_EXIST", "DEPART_EXIST", Kind::Bool, FIELD(departureExists), 0},
    {"ARIVAL_RNWY", "ARIVAL_RNWY = %s", Kind::Text, TEXT(arrivalRunway)},
    {"ARIVAL_STAR", "ARIVAL_STAR = %s", Kind::Text, TEXT(arrivalStar)},
    {"ARIVAL_SID", "ARIVAL_SID = %s", Kind::Text, TEXT(arrivalSid)},
    {"ARIVAL_VIA", "ARIVAL_VIA = %s", Kind::Text, TEXT(arrivalVia)},
    {"ARIVAL_TRANS", "ARIVAL_TRANS = %s", Kind::Text, TEXT(arrivalTransition)},
    {"ARIVAL_EXIST", "ARIVAL_EXIST", Kind::Bool, FIELD(arrivalExists), 0},
};

#undef TEXT
#undef FIELD

// The approach names and the counters, kept outside the shared record.
struct ExtraText {
    const char* key;
    const char* format;
    // Counted from the start of FlightPlanSaveExtras, not of the page. Both save and load treat
    // the name found there as kNameSize bytes long.
    std::size_t offset;
};
// The row order matters on load: RestoreFlightPlan walks this table in step with a list of three
// flag offsets, so star, via and runway must keep their places.
const ExtraText kExtraTexts[] = {
    {"APPR_STAR", "APPR_STAR = %s", offsetof(FlightPlanSaveExtras, approachStar)},
    {"APPR_VIA", "APPR_VIA = %s", offsetof(FlightPlanSaveExtras, approachVia)},
    {"APPR_RNWY", "APPR_RNWY = %s", offsetof(FlightPlanSaveExtras, procedureViaName)},
};
// Written LL, PBD, PD, PDX; kept LL, PBD, PDX, PD.
struct CounterKey {
    const char* key;
    const char* format;
    int index;
};
// Each row carries its own index, so the row order affects nothing but the order of the lines in
// the file. PD_INDEX, written third, goes to and comes from entryCounters[3].
const CounterKey kCounterKeys[] = {
    {"LL_INDEX", "LL_INDEX    = %d", 0},
    {"PBD_INDEX", "PBD_INDEX   = %d", 1},
    {"PD_INDEX", "PD_INDEX    = %d", 3},
    {"PDX_INDEX", "PDX_INDEX   = %d", 2},
};

// The position is also the first index into the page's windTable, so the order here must stay that
// of the table. Phase 1 with entry 2 gives keys that begin with WND_CRZ2.
const char* const kWindPhases[3] = {"CLB", "CRZ", "DES"};
// Entries per phase that go to the file. Three phases of four make 12 entries, each with four
// value lines and up to two mark lines, hence 48 to 72 lines.
constexpr int kSavedWindEntries = 4;

// The offset must come from offsetof on RoutePageInterface itself. Callers copy numbers in and out
// with memcpy, because a char pointer says nothing about type or alignment.
char* At(RoutePageInterface& page, std::size_t offset)
{
    return reinterpret_cast<char*>(&page) + offset;
}

// Texts written into a line never carry line ends, brackets or '='.
std::string Clean(const char* text, int size)
{
    // One byte more than the field, so a text that uses all its characters still has room for an
    // end.
    std::vector<char> out(static_cast<std::size_t>(size) + 1, '\0');
    CWayPoint::CleanLineText(out.data(), size + 1, text);
    // A field that is not terminated within its size is cut at it.
    out[static_cast<std::size_t>(size)] = '\0';
    // Building the string stops at the first zero byte, so the result is at most size characters
    // long. RestoreFlightPlan relies on this bound when it copies a wind text.
    return out.data();
}

// Turns one table row into one line. The value is copied out of the page before it is formatted,
// and the page is left unchanged.
void WriteScalar(SettingsFileClass& file, RoutePageInterface& page, const ScalarKey& k)
{
    char* p = At(page, k.offset);
    switch (k.kind) {
    case Kind::Text: file.WriteFormatted(k.format, Clean(p, k.size).c_str()); break;
    case Kind::Int: {
        std::int32_t v;
        std::memcpy(&v, p, sizeof v);
        file.WriteFormatted(k.format, v);
        break;
    }
    case Kind::Short: {
        // Read as unsigned so that a pattern above 32767 prints as a positive number: 0xFFFF gives
        // 65535, not -1.
        std::uint16_t v;
        std::memcpy(&v, p, sizeof v);
        file.WriteFormatted(k.format, static_cast<int>(v));
        break;
    }
    case Kind::Double: {
        double v;
        std::memcpy(&v, p, sizeof v);
        file.WriteFormatted(k.format, FiniteOrZero(v));
        break;
    }
    // For a Bool row the format is just the key, handed to WriteBool together with the value.
    // Whatever byte is not zero counts as true.
    case Kind::Bool: file.WriteBool(k.format, *p != 0); break;
    }
}

// The counterpart of WriteScalar. When the reader reports no value for a key, the field keeps what
// it held before, so loading a section that lacks some keys leaves those parts of the page as they
// were.
void ReadScalar(Ini_File_Reader& reader, const char* section, RoutePageInterface& page, const ScalarKey& k)
{
    char* p = At(page, k.offset);
    switch (k.kind) {
    case Kind::Text: {
        // Sized to take a full field plus the end. For ILS_ID, with size 10, up to 10 characters
        // are read, and the copy into the field then keeps at most 9 of them.
        std::vector<char> text(static_cast<std::size_t>(k.size) + 1, '\0');
        if (reader.GetString(section, k.key, text.data(), k.size + 1)) {
            const std::string clean = Clean(text.data(), k.size);
            // Clears the whole field first, so that no tail of a longer earlier text stays behind
            // the new one.
            std::memset(p, 0, static_cast<std::size_t>(k.size));
            // A text filling its whole field keeps one byte for the end.
            SafeStrCopy(p, clean.c_str(), k.size);
        }
        break;
    }
    case Kind::Int: {
        int v = 0;
        if (reader.GetInt(section, k.key, v)) {
            const std::int32_t w = v;
            std::memcpy(p, &w, sizeof w);
        }
        break;
    }
    case Kind::Short: {
        std::int16_t v = 0;
        if (reader.GetShort(section, k.key, v))
            std::memcpy(p, &v, sizeof v);
        break;
    }
    case Kind::Double: {
        double v = 0.0;
        if (reader.GetDouble(section, k.key, v)) {
            // The same filter as on saving, applied again because the number in the file may have
            // been written by hand.
            v = FiniteOrZero(v);
            std::memcpy(p, &v, sizeof v);
        }
        break;
    }
    case Kind::Bool: {
        bool v = false;
        if (reader.GetBool(section, k.key, v))
            *p = v ? 1 : 0;
        break;
    }
    }
}

// Plain ASCII comparisons, independent of the locale. AB-12 passes; ab12, a blank or a point does
// not.
bool IsPlanNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

} // namespace

// Accepts names of 1 to kPlanNameMax characters. Null and the empty name are refused, the latter
// by the final test on the length.
bool CRouteManager::IsValidPlanName(const char* name)
{
    if (name == nullptr)
        return false;
    int n = 0;
    // The length is tested before the character, so a name that is too long is given up at index
    // kPlanNameMax and the scan goes no further, even if the text has no end.
    for (; name[n] != '\0'; ++n)
        if (n >= kPlanNameMax || !IsPlanNameCharacter(name[n]))
            return false;
    return n >= 1;
}

// Writes the body of a section but no section name; RestoreFlightPlan gets that name as an
// argument. Without a file or a page nothing is written. Calls that add lines should keep their
// keys distinct, because the reader finds values by key and not by position.
void CRouteManager::SaveFlightPlan(SettingsFileClass* file)
{
    if (file == nullptr || page_ == nullptr)
        return;
    RoutePageInterface& page = *page_;
    // Taken once and used for both the WPTS line and the waypoint loop, so the two speak of the
    // same number.
    const int count = GetNumberOfWayPoints();
    for (const ScalarKey& k : kHeadKeys)
        WriteScalar(*file, page, k);
    for (int phase = 0; phase < 3; ++phase) {
        for (int n = 0; n < kSavedWindEntries; ++n) {
            const fmgs::WindEntry& e = page.windTable[phase].entries[n];
            char prefix[16];
            // The longest prefix, such as WND_DES3, has eight characters and fits with room to
            // spare. The letter that tells the values apart is added by the formats below.
            SafeFormat(prefix, sizeof prefix, "WND_%s%d", kWindPhases[phase], n);
            file->WriteFormatted("%sD = %f", prefix, FiniteOrZero(e.direction));
            file->WriteFormatted("%sS = %f", prefix, FiniteOrZero(e.speed));
            file->WriteFormatted("%sF = %f", prefix, FiniteOrZero(e.altitude));
            file->WriteFormatted("%sT = %s", prefix, Clean(e.text, sizeof e.text).c_str());
            // The two marks get a line only when they are set, which keeps unset entries at four
            // lines.
            if (e.predicted)
                file->WriteFormatted("%sP = TRUE", prefix);
            if (e.entered)
                file->WriteFormatted("%sE = TRUE", prefix);
        }
    }
    for (const ScalarKey& k : kTailKeys)
        WriteScalar(*file, page, k);
    for (const ExtraText& t : kExtraTexts)
        file->WriteFormatted(t.format,
                             Clean(reinterpret_cast<const char*>(&saveExtras_) + t.offset, FlightPlanSaveExtras::kNameSize)
                                 .c_str());
    for (const CounterKey& c : kCounterKeys)
        file->WriteFormatted(c.format, saveExtras_.entryCounters[c.index]);
    file->WriteLine("");
    file->WriteFormatted("WPTS\t = %d", count);
    file->WriteLine("");
    for (int slot = 0; slot < count; ++slot)
        if (CWayPoint* w = GetWayPoint(slot))
            w->StoreWayPoint(slot, file);
    // The destination lies outside the slots and is not part of the WPTS count. On load it is
    // looked up under its own key, ENDWPT.
    destination_.StoreEndWayPoint(file);
}

// Returns the unique id of the new waypoint, or -1 if the line cannot be parsed or no waypoint
// could be placed. RestoreFlightPlan needs the id to fetch the waypoint and to link holds to their
// fixes.
int CRouteManager::InsertRestoredWayPoint(int slot, const char* line)
{
    SetRouteChange("InsertRestoredWayPoint", true);
    // The line is tried on a scratch waypoint first, so a bad line is refused before a slot is
    // taken. The scratch also supplies the record PlaceNewWayPoint needs.
    CWayPoint scratch;
    if (!scratch.RestoreWayPoint(line))
        return -1;
    waypoint r{};
    scratch.GetData(r);
    r.spare = slot;
    CWayPoint* w = PlaceNewWayPoint(r, slot, false);
    if (w == nullptr)
        return -1;
    // Parsed a second time into the placed waypoint, which thus takes its values from the line
    // itself and not just from the record. The result needs no test, as the same line has just
    // passed on the scratch.
    w->RestoreWayPoint(line);
    return w->GetUniqueId();
}

// A dry run over the waypoint lines that leaves the plan alone. Each bad line is logged, but why
// receives the first fault only. The result is true exactly when no fault was noted. HOLD and
// ENDWPT lines are not looked at here.
bool CRouteManager::CheckSavedWayPoints(const char* fileName, const char* section, char* why, int whySize)
{
    char reason[160] = {};
    Ini_File_Reader reader;
    if (fileName == nullptr || section == nullptr || !reader.OpenFile(fileName)) {
        SafeFormat(reason, sizeof reason, "Could not open %s", fileName != nullptr ? fileName : "");
    } else {
        int n = 0;
        // A section without a WPTS key counts as a plan with no waypoints and passes the check.
        if (!reader.GetInt(section, "WPTS", n))
            n = 0;
        // Bounds the number before it sizes the vector: -3 becomes 0, and a number above
        // kMaxWayPoints becomes kMaxWayPoints.
        n = n < 0 ? 0 : (n > kMaxWayPoints ? kMaxWayPoints : n);
        // All lines are collected before one is judged, because whether a missing line is a fault
        // depends on how many others exist.
        std::vector<std::string> lines(static_cast<std::size_t>(n));
        // With WPTS = 5 and no line found, the check passes. With four of the five found, the
        // fifth is reported as missing.
        int present = 0;
        for (int i = 0; i < n; ++i) {
            char key[24];
            char line[1024] = {};
            SafeFormat(key, sizeof key, "WAYPOINT%d", i);
            if (reader.GetString(section, key, line, sizeof line)) {
                lines[static_cast<std::size_t>(i)] = line;
                ++present;
            }
        }
        // Written in phase DONE: the count stays, no waypoint line is written.
        for (int i = 0; present > 0 && i < n; ++i) {
            char fault[160] = {};
            const std::string& line = lines[static_cast<std::size_t>(i)];
            CWayPoint scratch;
            // A key that exists with an empty value ends up here as well and is reported as
            // missing.
            if (line.empty())
                SafeFormat(fault, sizeof fault, "WAYPOINT%d of %d missing in [%s]", i, n, section);
            else if (!scratch.RestoreWayPoint(line.c_str()))
                SafeFormat(fault, sizeof fault, "WAYPOINT%d of [%s] has bad fields", i, section);
            if (fault[0] == '\0')
                continue;
            log_.Write("CRouteManager::CheckSavedWayPoints->%s", fault);
            if (reason[0] == '\0')
                SafeStrCopy(reason, fault, sizeof reason);
        }
    }
    if (why != nullptr && whySize > 0)
        SafeStrCopy(why, reason, whySize);
    return reason[0] == '\0';
}

// Returns false only before the page or the plan has been touched: on null arguments, a file that
// does not open, or a refused section. Past the check it returns true, and a waypoint or hold that
// still fails is logged and left out. The waypoints must be in before the holds are linked, and
// the route complete before the alternate airport is sought.
bool CRouteManager::RestoreFlightPlan(SettingsFileClass* file, const char* section)
{
    if (file == nullptr || page_ == nullptr || section == nullptr)
        return false;
    Ini_File_Reader reader;
    if (!reader.OpenFile(file->GetFileName())) {
        log_.Write("CRouteManager::RestoreFlightPlan->Could not open %s", file->GetFileName());
        return false;
    }
    // Half a plan flown as if whole is worse than none taken.
    char why[160] = {};
    if (!CheckSavedWayPoints(file->GetFileName(), section, why, sizeof why)) {
        log_.Write("CRouteManager::RestoreFlightPlan->[%s] refused, %s", section, why);
        return false;
    }
    RoutePageInterface& page = *page_;
    for (const ScalarKey& k : kHeadKeys)
        ReadScalar(reader, section, page, k);
    // The marks from here to the block fuel have no line in the file, so they are inferred from
    // the values just read. They are set but not cleared here.
    if (page.fromIdent[0] != '\0')
        page.fromToEntry.valid = 1;
    // The limit itself does not count: a cruise altitude of exactly 10.0 leaves the mark alone.
    if (page.cruiseAltitude > 10.0)
        page.cruiseAltitudeEntered = 1;
    if (page.costIndex > 0)
        page.costIndexEntered = 1;
    if (page.zfwCgEntry.value > 0.0)
        page.zfwCgEntry.valid = 1;
    if (page.zfwEntry.value > 0.0)
        page.zfwEntry.valid = 1;
    if (page.blockFuelEntry.value > 0.0)
        page.blockFuelEntry.valid = 1;
    page.hostFuelOnBoard = page.fuelOnBoard;

    for (int phase = 0; phase < 3; ++phase) {
        for (int n = 0; n < kSavedWindEntries; ++n) {
            fmgs::WindEntry& e = page.windTable[phase].entries[n];
            char key[24];
            double v = 0.0;
            bool mark = false;
            // The key is built once with D as its last letter, and that letter is then replaced
            // for each further value: WND_CLB0D becomes WND_CLB0S, then F, T, E and P. This works
            // because the suffix is a single character.
            SafeFormat(key, sizeof key, "WND_%s%dD", kWindPhases[phase], n);
            if (reader.GetDouble(section, key, v))
                e.direction = FiniteOrZero(v);
            key[std::strlen(key) - 1] = 'S';
            if (reader.GetDouble(section, key, v))
                e.speed = FiniteOrZero(v);
            key[std::strlen(key) - 1] = 'F';
            if (reader.GetDouble(section, key, v))
                e.altitude = FiniteOrZero(v);
            key[std::strlen(key) - 1] = 'T';
            char text[sizeof e.text + 1] = {};
            if (reader.GetString(section, key, text, sizeof text)) {
                // The text may fill all its characters without an end.
                const std::string clean = Clean(text, sizeof e.text);
                // The copy is raw and adds no end, so a text of full length leaves the field
                // without one. Code that uses e.text has to bound it by its size, as
                // SaveFlightPlan does through Clean.
                std::memset(e.text, 0, sizeof e.text);
                std::memcpy(e.text, clean.data(), clean.size());
            }
            key[std::strlen(key) - 1] = 'E';
            if (reader.GetBool(section, key, mark))
                e.entered = mark ? 1 : 0;
            key[std::strlen(key) - 1] = 'P';
            if (reader.GetBool(section, key, mark))
                e.predicted = mark ? 1 : 0;
        }
    }
    for (const ScalarKey& k : kTailKeys)
        ReadScalar(reader, section, page, k);
    char* extras = reinterpret_cast<char*>(&saveExtras_);
    // Offsets of the flags that belong to the rows of kExtraTexts, in the same order.
    const std::size_t exists[3] = {offsetof(FlightPlanSaveExtras, approachStarExists),
                                   offsetof(FlightPlanSaveExtras, approachViaExists),
                                   offsetof(FlightPlanSaveExtras, approachRunwayExists)};
    for (int i = 0; i < 3; ++i) {
        char text[FlightPlanSaveExtras::kNameSize + 1] = {};
        char* field = extras + kExtraTexts[i].offset;
        if (reader.GetString(section, kExtraTexts[i].key, text, sizeof text))
            SafeStrCopy(field, Clean(text, FlightPlanSaveExtras::kNameSize).c_str(), FlightPlanSaveExtras::kNameSize);
        if (field[0] != '\0')
            extras[exists[i]] = 1;
    }
    // Zeroed first, so a counter whose key is absent starts at 0 and does not keep its old value
    // as the table fields do.
    for (int& c : saveExtras_.entryCounters)
        c = 0;
    for (const CounterKey& c : kCounterKeys) {
        int v = 0;
        // Held within 0 to 19: -1 is taken as 0 and 25 as 19.
        if (reader.GetInt(section, c.key, v))
            saveExtras_.entryCounters[c.index] = v < 0 ? 0 : (v > 19 ? 19 : v);
    }
    page.companyRouteEntry.valid = 1;

    int n = 0;
    // The same default and bounds as in CheckSavedWayPoints, so the lines read now are the ones
    // that were checked.
    if (!reader.GetInt(section, "WPTS", n))
        n = 0;
    n = n < 0 ? 0 : (n > kMaxWayPoints ? kMaxWayPoints : n);
    // Holds come before their fix: link them once every waypoint is in.
    struct HoldLink {
        // The unique id of the hold's waypoint, which the linking loop below both excludes from
        // its search and stores in the fix.
        int holdId;
        char name[HoldDefinition::kNameSize + 1];
    };
    std::vector<HoldLink> links;
    for (int i = 0; i < n; ++i) {
        char key[24];
        char line[1024] = {};
        SafeFormat(key, sizeof key, "WAYPOINT%d", i);
        // A waypoint the section counts but cannot give is said, not dropped unseen.
        if (!reader.GetString(section, key, line, sizeof line)) {
            log_.Write("CRouteManager::RestoreFlightPlan->%s of %d missing in [%s]", key, n, section);
            continue;
        }
        const int slot = i < count_ ? i : count_;
        const int id = InsertRestoredWayPoint(slot, line);
        CWayPoint* w = id > 0 ? AcquireWayPoint(id) : nullptr;
        if (w == nullptr) {
            log_.Write("CRouteManager::RestoreFlightPlan->%s of [%s] has bad fields, left out: %.900s", key, section,
                       line);
            continue;
        }
        // Only kinds saved as holds have a second line. It bears the number of the waypoint line,
        // not the slot, so WAYPOINT7 goes with HOLD7.
        if (!CWayPoint::IsSavedAsHold(w->GetType()))
            continue;
        SafeFormat(key, sizeof key, "HOLD%d", i);
        if (!reader.GetString(section, key, line, sizeof line)) {
            log_.Write("CRouteManager::RestoreFlightPlan->%s missing in [%s], the hold has no pattern", key, section);
            continue;
        }
        HoldLink link{id, {}};
        if (w->RestoreHoldLine(line, link.name, sizeof link.name))
            links.push_back(link);
        else
            log_.Write("CRouteManager::RestoreFlightPlan->%s of [%s] has bad fields, left out", key, section);
    }
    for (const HoldLink& link : links) {
        // The hold may carry its fix's ident itself.
        for (auto& w : slots_) {
            if (w && w->GetUniqueId() != link.holdId && std::strcmp(w->GetName(), link.name) == 0) {
                // The first waypoint in slot order with the name gets the hold, and the search
                // ends there, so a later one of the same name stays unlinked.
                w->SetHoldNumber(link.holdId);
                break;
            }
        }
    }
    char line[1024] = {};
    if (reader.GetString(section, "ENDWPT", line, sizeof line))
        destination_.RestoreWayPoint(line);
    UpdateAllWayPoints();
    MakeTemporaryPermanent();
    // A file whose alternate route lacks its end marker gets it back.
    if (FindLastSlotOfType(ALTN_ORIGIN_WAYPOINT) >= 0 && FindLastSlotOfType(END_OF_ALTN_RTE_WPT) < 0)
        AddAltnEndOf(GetNumberOfWayPoints() - 1);
    // Searches the slots for the alternate waypoint, so it has to follow the loading of the route.
    RestoreAlternateAirport();
    SetRouteChange("RestoreFlightPlan", true);
    return true;
}

// The alternate airport comes back from the plan's alternate waypoint when its
// ident names a database airport (the whole ident: part of one could name
// another airport).
void CRouteManager::RestoreAlternateAirport()
{
    const int slot = FindLastSlotOfType(ALTERNATE_WAYPOINT);
    if (slot < 0 || page_ == nullptr || !slots_[slot])
        return;
    const char* ident = slots_[slot]->GetName();
    // Without an exact database entry the method leaves the page's alternate fields alone.
    // GetCurrentIndex is used only after this search has succeeded.
    if (!airports_.FindIndex(ident))
        return;
    page_->alternateIndexRestored = static_cast<std::int16_t>(airports_.GetCurrentIndex());
    // Cleared and then filled up to one byte short of its size, so the last byte stays zero and a
    // long ident is cut but still terminated.
    std::memset(page_->alternateRestoredIdent, 0, sizeof page_->alternateRestoredIdent);
    std::strncpy(page_->alternateRestoredIdent, ident, sizeof page_->alternateRestoredIdent - 1);
    page_->alternateAvailable = 1;
    page_->alternateState = 2;
}
