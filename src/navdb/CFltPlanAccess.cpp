/*
 * Writes flight-plan text files, reads them back into a fixed array of waypoints, lists the plan
 * files in a folder and passes SID, STAR and missed-approach requests on to reader objects.
 * Reading runs from ReadFlightPlan to CountPlanEntries, which takes the header lines by position
 * and hands the lines after them to ParsePlanLine. That method fills scratch_; an accepted line is
 * copied into plan_ and counted in count_, from which GetPlanEntry serves copies. Writing replaces
 * separator characters in the texts, so that the same parser can split the lines again.
 */
#include "navdb/CFltPlanAccess.h"

#include "foundation/ConfigControl.h"
#include "foundation/SettingsFileClass.h"
#include "foundation/TextFunctions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

const char* const kRevisionHeader = "%Z% CFltPlanAccess QN6009:02 CFltPlanAccess.h $Revision: 1.0 $";
const char* const kRevisionSource = "%Z% CFltPlanAccess QN6009:01 CFltPlanAccess.cpp $Revision: 1.0 $";

constexpr int kMaxFields = 5;
constexpr int kParseCopy = 256;

// Cuts the line end (CR, LF or both) and nothing else.
void StripLineEnd(char* text)
{
    std::size_t n = std::strlen(text);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r'))
        text[--n] = 0;
}

// The value of a "key=value" field: after its first '=', up to a second one.
// Null when the field has no '='.
char* FieldValue(char* field)
{
    char* equals = std::strchr(field, '=');
    if (equals == nullptr)
        return nullptr;
    char* value = equals + 1;
    // Cutting in place can be repeated: a second call on the same field gives the same value,
    // which ParsePlanLine relies on for the coordinates.
    if (char* second = std::strchr(value, '='))
        *second = 0;
    return value;
}

// Letter form: the letter, degrees of the given digits, one separator, two
// digits of minutes, one separator, seconds (with decimals) to the end.
bool ParseAngle(const char* text, double* value, const char* positive, const char* negative, int degreeDigits,
                double limit)
{
    if (text == nullptr || value == nullptr)
        return false;
    char copy[20] = {};
    SafeStrCopy(copy, text, sizeof copy);
    const int length = static_cast<int>(std::strlen(copy));
    // A plain 48.5 is too short and refused, while the 48.500000 that %f writes passes.
    if (length < 5)
        return false;
    double result = 0.0;
    const char letter = copy[0];
    if (std::strchr(positive, letter) || std::strchr(negative, letter)) {
        const double sign = std::strchr(negative, letter) ? -1.0 : 1.0;
        // Copies just the wanted digits so that atof cannot run on into the next part; where the
        // text ends early the rest counts as 0.
        auto number = [&](int from, int digits) {
            char part[8] = {};
            for (int i = 0; i < digits && from + i < length; ++i)
                part[i] = copy[from + i];
            return std::atof(part);
        };
        // With two degree digits, minutes start at 4 and seconds at 7: N48 30 36 gives 48 + 30/60
        // + 36/3600 = 48.51.
        const int minutesAt = 1 + degreeDigits + 1;
        const int secondsAt = minutesAt + 2 + 1;
        const double degrees = number(1, degreeDigits);
        const double minutes = number(minutesAt, 2);
        const double seconds = secondsAt < length ? std::atof(copy + secondsAt) : 0.0;
        result = sign * (degrees + minutes / 60.0 + seconds / 3600.0);
    } else {
        result = std::atof(copy);
    }
    // The limits themselves are refused, and the negated form also refuses NaN, for which both
    // comparisons are false. *value is then left as it was.
    if (!(result > -limit && result < limit))
        return false;
    *value = result;
    return true;
}

// Idents and airways go into a line as the route save file writes them: a
// line end, '|' or '=' in one would cut the line into other fields.
void CleanPlanText(char* out, std::size_t size, const char* text)
{
    // size must be at least 1, as the terminator is written even for a null text.
    std::size_t n = 0;
    for (; text != nullptr && text[n] != 0 && n + 1 < size; ++n) {
        const unsigned char c = static_cast<unsigned char>(text[n]);
        const bool bad = c < 0x20 || c == 0x7f || c == '|' || c == '[' || c == ']' || c == '=';
        out[n] = bad ? '_' : static_cast<char>(c);
    }
    out[n] = 0;
}

bool HasFlpExtension(const std::string& name)
{
    if (name.size() < 4)
        return false;
    // Setting bit 0x20 folds the case, so .Flp, .FLP and .flp all match.
    return name[name.size() - 4] == '.' && (name[name.size() - 3] | 0x20) == 'f' &&
           (name[name.size() - 2] | 0x20) == 'l' && (name[name.size() - 1] | 0x20) == 'p';
}

} // namespace

CFltPlanAccess::CFltPlanAccess()
{
    RegisterRevisions();
}

CFltPlanAccess::~CFltPlanAccess() = default;

void CFltPlanAccess::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "CFltPlanAccess", {kRevisionHeader, kRevisionSource});
    CCompanyRoute::RegisterRevisions();
    CSidStarReader::RegisterRevisions();
}

bool CFltPlanAccess::IsSafePlanName(const char* name)
{
    if (name == nullptr)
        return false;
    const std::size_t length = strnlen(name, MaxNameLength + 1);
    if (length < 1 || length > static_cast<std::size_t>(MaxNameLength))
        return false;
    // Dots and slashes are outside the set, so a name cannot bring a folder part or an extension
    // of its own into MakePlanPath.
    for (std::size_t i = 0; i < length; ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    }
    return true;
}

bool CFltPlanAccess::MakePlanPath(const char* folder, const char* name, char* out, int size)
{
    if (out == nullptr || size <= 0)
        return false;
    out[0] = 0;
    if (!IsSafePlanName(name)) {
        SetError("CFltPlanAccess::MakePlanPath",
                 "A flight plan name is 1 to 12 characters of A-Z, 0-9, '_' and '-'");
        return false;
    }
    const std::string path = (std::filesystem::path(folder ? folder : "") / (std::string(name) + ".Flp")).string();
    // size includes the terminator: a path of 20 characters needs at least 21.
    if (static_cast<int>(path.size()) >= size) {
        SetError("CFltPlanAccess::MakePlanPath", "Path too long");
        return false;
    }
    SafeStrCopy(out, path.c_str(), size);
    return true;
}

bool CFltPlanAccess::PathLeavesFolder(const char* path)
{
    if (path == nullptr)
        return true;
    std::string text(path);
    // A backslash separates folders only on some platforms; as a slash it splits the path
    // everywhere. Only a whole part equal to .. counts, so a name such as a..b passes.
    std::replace(text.begin(), text.end(), '\\', '/');
    for (const auto& part : std::filesystem::path(text)) {
        if (part == "..")
            return true;
    }
    return false;
}

bool CFltPlanAccess::WritePlanFile(const char* path, const char* origin, const char* destination,
                                   const FlightPlanEntry* entries, int count)
{
    if (path == nullptr || path[0] == 0 || PathLeavesFolder(path)) {
        SetError("CFltPlanAccess::SaveFlightPlan", "Refused a path that leaves its folder");
        return false;
    }
    // Each WriteFormatted call writes one line and its line feed.
    SettingsFileClass file(path, SettingsFileClass::Write);
    if (!file.IsOpen()) {
        SetError("CFltPlanAccess::SaveFlightPlan", file.GetErrorText());
        return false;
    }
    char text[2][LineSize] = {};
    CleanPlanText(text[0], sizeof text[0], origin);
    CleanPlanText(text[1], sizeof text[1], destination);
    // CountPlanEntries depends on this order: it skips the first line, expects the format in the
    // second and takes origin and destination by position.
    file.WriteFormatted("<Start Of Flight Plan>");
    file.WriteFormatted("FlightPlanFormat=1");
    file.WriteFormatted("Origin=%s", text[0]);
    file.WriteFormatted("Destination=%s", text[1]);
    for (int i = 0; entries != nullptr && i < count; ++i) {
        const FlightPlanEntry& e = entries[i];
        char name[sizeof e.name] = {};
        char airway[sizeof e.airway] = {};
        CleanPlanText(name, sizeof name, e.name);
        CleanPlanText(airway, sizeof airway, e.airway);
        if (e.index == LatLongIndex) {
            // An empty airway is written as one space, which the reader takes back.
            file.WriteFormatted("Name=%s|Index=%d|Lat=%f|Long=%f|Airway=%s", name, e.index, e.latitude,
                                e.longitude, airway[0] ? airway : " ");
        } else {
            file.WriteFormatted("Name=%s|Index=%d", name, e.index);
        }
    }
    // This line has no '|', so ParsePlanLine refuses it and it is not counted as a waypoint.
    file.WriteFormatted("<End Of Flight Plan>");
    return true;
}

bool CFltPlanAccess::ReadFlightPlan(const char* path, CRouteManager* /*route*/)
{
    if (path == nullptr)
        return false;
    SettingsFileClass file(path, SettingsFileClass::Read);
    if (!file.IsOpen())
        return false;
    // A plan without a usable waypoint gives 0 and still counts as read; -1 reports a header that
    // could not be taken.
    return CountPlanEntries(file) >= 0;
}

// Uses up one line whatever the outcome, so callers must ask for the headers in file order. On
// false, out is left as it was.
bool CFltPlanAccess::ReadHeaderValue(SettingsFileClass& file, const char* key, char* out, int size)
{
    char line[LineSize] = {};
    if (!file.ReadFromSettingsFile(line))
        return false;
    if (key != nullptr && !std::strstr(line, key))
        return false;
    const char* equals = std::strchr(line, '=');
    if (equals == nullptr)
        return false;
    StripLineEnd(line);
    SafeStrCopy(out, equals + 1, size);
    return true;
}

int CFltPlanAccess::CountPlanEntries(SettingsFileClass& file)
{
    char line[LineSize] = {};
    // The second read overwrites the start line, so line now holds the format line.
    if (!file.ReadFromSettingsFile(line) || !file.ReadFromSettingsFile(line))
        return -1;
    char* pieces[4] = {};
    const int n = SplitAtChar(line, "=", pieces, 3);
    if (n >= 3)
        return -1;
    if (n < 2)
        return count_;
    const int format = std::atoi(pieces[1]);
    // Format 1 carries no level, flight number or cost index; the fixed values keep those of an
    // earlier plan from staying.
    if (format == 1) {
        SafeStrCopy(cruiseLevel_, "FL290", sizeof cruiseLevel_);
        SafeStrCopy(flightNumber_, "QNP1", sizeof flightNumber_);
        costIndex_ = 30;
        ReadHeaderValue(file, nullptr, origin_, sizeof origin_);
        ReadHeaderValue(file, nullptr, destination_, sizeof destination_);
    } else if (format == 2) {
        // One line is passed over here, then Origin, Destination, CrzAlt, FltNumber and CostIndex
        // are expected in this order.
        char ignored[LineSize] = {};
        file.ReadFromSettingsFile(ignored);
        ReadHeaderValue(file, "Origin", origin_, sizeof origin_);
        ReadHeaderValue(file, "Destination", destination_, sizeof destination_);
        if (file.ReadFromSettingsFile(line) && std::strstr(line, "CrzAlt")) {
            // CrzAlt=FL350 is copied from its FL on; FL350 and the terminator just fill
            // cruiseLevel_.
            if (const char* level = std::strstr(line, "FL")) {
                StripLineEnd(line);
                SafeStrCopy(cruiseLevel_, level, sizeof cruiseLevel_);
            }
        }
        char flight[6] = {};
        if (ReadHeaderValue(file, "FltNumber", flight, sizeof flight))
            SafeStrCopy(flightNumber_, flight, sizeof flightNumber_);
        char cost[32] = {};
        if (ReadHeaderValue(file, "CostIndex", cost, sizeof cost))
            costIndex_ = std::atoi(cost);
    } else {
        return count_;
    }

    // The previous waypoints are given up only after the header has been accepted.
    count_ = 0;
    // Testing the count before reading keeps plan_ within its 250 entries. A line that does not
    // parse is skipped and does not end the plan.
    while (count_ < MaxEntries && file.ReadFromSettingsFile(line)) {
        if (ParsePlanLine(line))
            plan_[count_++] = scratch_;
    }
    return count_;
}

// scratch_ is only meaningful after true: a refused line can leave it partly filled.
bool CFltPlanAccess::ParsePlanLine(const char* line)
{
    // Nothing of an earlier line carries over.
    scratch_ = FlightPlanEntry{};
    if (line == nullptr)
        return false;
    char copy[kParseCopy] = {};
    SafeStrCopy(copy, line, sizeof copy);
    StripLineEnd(copy);
    char* fields[kMaxFields + 1] = {};
    int n = 0;
    fields[n++] = copy;
    for (char* p = copy; *p; ++p) {
        if (*p == '|') {
            if (n == kMaxFields)
                return false;
            *p = 0;
            fields[n++] = p + 1;
        }
    }
    // A waypoint needs its index; a free position needs both coordinates.
    if (n < 2)
        return false;

    // This pass is lenient and leaves an unreadable coordinate at 0; the check at the end makes
    // both mandatory for a free position.
    if (n >= 4) {
        double value = 0.0;
        char* latitude = FieldValue(fields[2]);
        if (latitude && ParseLatitude(latitude, &value))
            scratch_.latitude = value;
        char* longitude = FieldValue(fields[3]);
        if (longitude && ParseLongitude(longitude, &value))
            scratch_.longitude = value;
    }

    const char* index = FieldValue(fields[1]);
    if (index == nullptr)
        return false;
    const int value = std::atoi(index);
    // LatLongIndex, 130000, is both the highest index allowed and the mark of a free position.
    if (value < 0 || value > LatLongIndex)
        return false;
    scratch_.index = value;
    scratch_.latLong = value == LatLongIndex;

    char* name = FieldValue(fields[0]);
    if (name == nullptr)
        return false;
    if (std::strlen(name) > 9)
        name[9] = 0;
    // Navaid idents of one or two letters (NDBs) are saved like any other.
    if (name[0] == 0)
        return false;
    SafeStrCopy(scratch_.name, name, sizeof scratch_.name);

    if (n == 5) {
        char* airway = FieldValue(fields[4]);
        if (airway == nullptr)
            return false;
        if (std::strlen(airway) > 9)
            airway[9] = 0;
        // A leading space stands for no airway, as WritePlanFile writes it. Otherwise three
        // characters are the least: L9 is refused, UL9 passes.
        if (std::strlen(airway) < 3 && airway[0] != ' ')
            return false;
        SafeStrCopy(scratch_.airway, airway, sizeof scratch_.airway);
    }

    if (scratch_.latLong) {
        double check = 0.0;
        if (n < 4 || !ParseLatitude(FieldValue(fields[2]), &check) || !ParseLongitude(FieldValue(fields[3]), &check))
            return false;
    }
    return true;
}

bool CFltPlanAccess::ParseLatitude(const char* text, double* value)
{
    return ParseAngle(text, value, "Nn", "Ss", 2, 90.0);
}

bool CFltPlanAccess::ParseLongitude(const char* text, double* value)
{
    // The third degree digit moves minutes to 5 and seconds to 8: E002 21 36 gives 2 + 21/60 +
    // 36/3600 = 2.36.
    return ParseAngle(text, value, "Ee", "Ww", 3, 180.0);
}

bool CFltPlanAccess::GetPlanEntry(int n, FlightPlanEntry* out) const
{
    // Bounded by count_ rather than MaxEntries, since slots beyond it may still hold waypoints of
    // a longer plan read before.
    if (out == nullptr || n < 0 || n >= count_)
        return false;
    *out = plan_[n];
    return true;
}

int CFltPlanAccess::FindFlightPlans(const char* folder, const char* pattern)
{
    if (folder == nullptr)
        return 0;
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code form a missing folder does not throw; names stays empty and the result
    // is 0.
    std::filesystem::directory_iterator it(folder, error);
    if (!error) {
        for (const auto& entry : it) {
            std::error_code typeError;
            const std::string name = entry.path().filename().string();
            if (!entry.is_directory(typeError) && HasFlpExtension(name))
                names.push_back(name);
        }
    }
    // Directory order is unspecified, so sorting makes the numbering of the plans repeatable.
    std::sort(names.begin(), names.end());
    int index = 0;
    for (const std::string& name : names) {
        // pattern is a case-sensitive piece of the file name, not a wildcard.
        if (pattern != nullptr && name.find(pattern) == std::string::npos)
            continue;
        char split[100] = {};
        SafeStrCopy(split, name.c_str(), sizeof split);
        char* fields[4] = {};
        // The third piece between underscores, cut at the dot, is the route name: AA_BB_CC.Flp
        // gives CC.
        if (Tokenise(split, "_", fields, 3) >= 3) {
            CutAtChar(fields[2], '.');
            SafeStrCopy(routeName_, fields[2], sizeof routeName_);
        }
        FoundFlightPlan& found = found_[index];
        SafeStrCopy(found.name, routeName_, sizeof found.name);
        const std::string path = (std::filesystem::path(folder) / name).string();
        SafeStrCopy(found.path, path.c_str(), sizeof found.path);
        if (index < MaxFound - 1)
            ++index;
    }
    return index;
}

const FoundFlightPlan* CFltPlanAccess::GetFoundFlightPlan(int n) const
{
    // Bounded by the array, not by the last search; a slot that no search has filled holds empty
    // strings.
    return n >= 0 && n < MaxFound ? &found_[n] : nullptr;
}

bool CFltPlanAccess::GetSidList(ProcedureRequest& request)
{
    char text[1024] = {};
    SafeFormat(text, sizeof text, "CFltPlanAccess::GetSidList --> Reading SID file :%.990s", request.path);
    log_.WriteLine(text);
    if (sidStar_.ReadSid(request))
        return true;
    // The reader keeps its own error, so it is copied here for callers who ask this object.
    SetErrorText(sidStar_.GetErrorText());
    return false;
}

bool CFltPlanAccess::GetStarList(ProcedureRequest& request)
{
    char text[1024] = {};
    SafeFormat(text, sizeof text, "CFltPlanAccess::GetStarList --> Reading STAR file :%.990s", request.path);
    log_.WriteLine(text);
    if (sidStar_.ReadStar(request))
        return true;
    log_.WriteLine(sidStar_.GetErrorText());
    return false;
}

int CFltPlanAccess::FindMapp(ProcedureRequest& request)
{
    char text[1024] = {};
    // A null airport or runway is logged as empty text, because %s must not be given a null
    // pointer.
    SafeFormat(text, sizeof text, "CFltPlanAccess::FindMapp --> Reading Mapp file : for %s %s",
               request.airport ? request.airport : "", request.runway ? request.runway : "");
    log_.WriteLine(text);
    // Missed approaches have a reader of their own, so this read leaves the SID or STAR reader
    // alone.
    return mapp_.ReadMapp(request);
}

void CFltPlanAccess::GetProcedureList(ProcedureHeader* out, int n) const
{
    // Serves GetSidList and GetStarList, which share this one reader; procedures read by FindMapp
    // are not listed here.
    sidStar_.CopyHeaders(out, n);
}
