/*
 * Searches a comma-separated airways file for an airway and keeps what it finds in the object. A
 * search clears its old result, OpenChecked opens the file and takes off the first line, and
 * NextDataLine then cuts one line at a time into a DataLine that the reading loops compare by
 * name. ReadByName and ReadByFixes collect into airway_, with fixCounter_ as the next free slot,
 * while FindAirwayInAllRegions fills regionList_ and regionStore_ and leaves airway_ alone. The
 * getters read this state, so a later search changes what they give.
 */
#include "navdb/AirwaysManager.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "navdb/NavDataTextFile.h"

#include <charconv>
#include <cstring>
#include <memory>

namespace {

const char* const kRevisionHeader = "%Z% AirwaysManager QN6008:02 AirwaysManager.h $Revision: 1.0 $";
const char* const kRevisionSource = "%Z% AirwaysManager QN6008:01 AirwaysManager.cpp $Revision: 1.0 $";

constexpr int kFieldCount = 10;

// In code order: code n is entry n - 1.
const char* const kRegionNames[] = {"USA", "EUR", "SPA", "AFR", "CAN", "PAC", "EEU", "MES", "LAM", "SAM"};

// Copies text without its spaces, at most max characters; dst holds max + 1.
void CopyWithoutSpaces(char* dst, const char* begin, const char* end, int max)
{
    // The limit counts the characters kept, not those read: with max 4, "J 1 2 3 4" becomes
    // "J123".
    int n = 0;
    for (const char* p = begin; p < end && *p && n < max; ++p) {
        if (*p != ' ')
            dst[n++] = *p;
    }
    dst[n] = 0;
}

// Null text makes begin equal to end, so the copy loop does not run and dst becomes an empty
// string.
void CopyWithoutSpaces(char* dst, const char* text, int max)
{
    CopyWithoutSpaces(dst, text, text ? text + std::strlen(text) : text, max);
}

int ToInt(const char* begin, const char* end)
{
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are skipped here;
    // without this " +12" would give 0.
    while (begin < end && (*begin == ' ' || *begin == '+'))
        ++begin;
    int value = 0;
    // Text without a number and a number too large for int both give 0. Characters after the
    // digits are ignored, so "12A" gives 12.
    if (std::from_chars(begin, end, value).ec != std::errc())
        return 0;
    return value;
}

} // namespace

// One data line, its texts already cut to what is compared or kept.
struct AirwaysManager::DataLine {
    // Takes the first field uncut, so it needs the size of a whole line; region names are searched
    // for inside it.
    char regionText[LineSize];
    char name[CompareLength + 1];
    int sequence;
    char ident[MaxIdentLength + 1];
    double latitude;
    double longitude;
    bool highLevel;
};

AirwaysManager::AirwaysManager()
{
    RegisterRevisions();
    ClearAirway(RegionNone);
    // The member initialiser leaves zeros, and a lastFixIndex of 0 would mean one fix held. With
    // -1, StoreContainsFix finds nothing before the first search.
    for (AirwayRecord& record : regionStore_) {
        record.lastFixIndex = -1;
        record.region = RegionNone;
    }
}

AirwaysManager::~AirwaysManager() = default;

void AirwaysManager::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "AirwaysManager", {kRevisionHeader, kRevisionSource});
    NavDataTextFile::RegisterRevisions();
}

int AirwaysManager::RegionCodeOf(const char* text)
{
    int code = RegionNone;
    if (text == nullptr)
        return code;
    // The loop does not stop at a hit, so the highest code wins: a text holding both "USA" (1) and
    // "CAN" (5) gives 5.
    for (int i = 0; i < ListSize; ++i) {
        if (std::strstr(text, kRegionNames[i]))
            code = i + 1;
    }
    return code;
}

// The text lives in a member buffer that the next call overwrites, and ClearAirway is one of the
// callers. Copy it if it must last longer.
const char* AirwaysManager::GetRegionName(int code)
{
    SafeStrCopy(regionNameBuffer_, code >= 1 && code <= ListSize ? kRegionNames[code - 1] : "",
                sizeof regionNameBuffer_);
    return regionNameBuffer_;
}

// The region goes only into the filter that ReadByName applies; the record itself gets RegionNone.
// A caller that wants the region reported must set airway_.region after this call, not before.
void AirwaysManager::ClearAirway(int region)
{
    std::memset(&airway_, 0, sizeof airway_);
    airway_.lastFixIndex = -1;
    airway_.region = RegionNone;
    for (AirwayFix& fix : airway_.fixes)
        fix.sequence = -1;
    fixCounter_ = 0;
    regionFilter_ = GetRegionName(region);
}

// 1 with the first line read, 0 for a file without lines, -1 (error text
// set) for a bad path or a file that does not open.
int AirwaysManager::OpenChecked(const char* path, NavDataTextFile& file)
{
    // A null path counts as empty and gets the same error text.
    const std::size_t length = path ? std::strlen(path) : 0;
    if (length == 0) {
        SetErrorText("File Path seems too small");
        return -1;
    }
    if (length > MaxPathLength) {
        SetErrorText("File Path seems too big");
        return -1;
    }
    if (!file.Open(path)) {
        SetErrorText(file.GetErrorText());
        return -1;
    }
    path_ = path;
    // The first line is never data; a file without one has nothing to find.
    if (!file.ReadLine(lineBuffer_, LineSize)) {
        file.Close();
        return 0;
    }
    return 1;
}

// Next line into *line; false at the end of the file. *data tells whether it
// is a data line (at least ten comma-separated fields).
bool AirwaysManager::NextDataLine(NavDataTextFile& file, DataLine* line, bool* data)
{
    // At the end of the file *data and *line still describe the line before, so callers must look
    // at the return value first.
    if (!file.ReadLine(lineBuffer_, LineSize))
        return false;
    lineBuffer_[LineSize - 1] = 0;
    const char* end = lineBuffer_ + NavDataTextFile::LineLength(lineBuffer_);
    const char* begins[kFieldCount];
    const char* ends[kFieldCount];
    int n = 0;
    const char* p = lineBuffer_;
    // Splitting stops after ten fields and ignores what follows a further comma. A line with nine
    // commas or more is data; one with eight gives n = 9 and is not.
    while (n < kFieldCount) {
        const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<std::size_t>(end - p)));
        begins[n] = p;
        ends[n] = comma ? comma : end;
        ++n;
        if (!comma)
            break;
        p = comma + 1;
    }
    *data = n == kFieldCount;
    // The line was read but *line was not filled, so its contents are stale and must not be used
    // while *data is false.
    if (!*data)
        return true;
    // The field was cut from lineBuffer_, which is as long as regionText, so the field and its
    // terminator fit.
    const auto length0 = static_cast<std::size_t>(ends[0] - begins[0]);
    std::memcpy(line->regionText, begins[0], length0);
    line->regionText[length0] = 0;
    CopyWithoutSpaces(line->name, begins[1], ends[1], CompareLength);
    line->sequence = ToInt(begins[2], ends[2]);
    CopyWithoutSpaces(line->ident, begins[3], ends[3], MaxIdentLength);
    line->latitude = NavDataTextFile::ToDouble(begins[4], ends[4]);
    line->longitude = NavDataTextFile::ToDouble(begins[5], ends[5]);
    // Only a lower-case h at the very start of the tenth field marks a high-level fix; a leading
    // space makes it false.
    line->highLevel = begins[9] < ends[9] && *begins[9] == 'h';
    return true;
}

// Does no range check: the caller must pass a slot below MaxFixes. Because lastFixIndex is set to
// the slot just written, slots have to be filled in rising order without gaps.
void AirwaysManager::Append(AirwayRecord* record, int slot, const DataLine& line)
{
    AirwayFix& fix = record->fixes[slot];
    fix.sequence = line.sequence;
    SafeStrCopy(fix.ident, line.ident, sizeof fix.ident);
    fix.latitude = line.latitude;
    fix.longitude = line.longitude;
    fix.highLevel = line.highLevel ? 1 : 0;
    record->lastFixIndex = slot;
}

namespace {

bool SameName(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

std::string Text(const char* text)
{
    return text ? text : "";
}

} // namespace

// Reads to the end of the file and appends every matching line, so separate runs of one name end
// up in a single record. It does not clear anything: the caller must have called ClearAirway and
// then set airway_.region. Gives 1 for a hit, 0 for none and -1 when the file cannot be used.
int AirwaysManager::ReadByName(const char* path, const char* name)
{
    NavDataTextFile file;
    const int opened = OpenChecked(path, file);
    if (opened <= 0)
        return opened;
    char wanted[CompareLength + 1];
    CopyWithoutSpaces(wanted, name, CompareLength);
    const int region = airway_.region;
    bool any = false;
    auto line = std::make_unique<DataLine>();
    bool data = false;
    while (NextDataLine(file, line.get(), &data)) {
        if (!data || !SameName(line->name, wanted) || std::strstr(line->regionText, regionFilter_.c_str()) == nullptr)
            continue;
        lastRegionCode_ = RegionCodeOf(line->regionText);
        if (!any) {
            SafeStrCopy(airway_.name, line->name, sizeof airway_.name);
            airway_.region = region;
            any = true;
        }
        // An airway longer than the record keeps its first fixes.
        if (fixCounter_ < AirwayRecord::MaxFixes)
            Append(&airway_, fixCounter_++, *line);
    }
    file.Close();
    return any ? 1 : 0;
}

bool AirwaysManager::FindAirway(const char* path, const char* name, int region)
{
    ClearAirway(region);
    // ClearAirway has just put RegionNone here, so the code is written back before ReadByName
    // picks it up.
    airway_.region = region;
    const int result = ReadByName(path, name);
    // Only 0 means nothing was found. For -1 the error text set by OpenChecked is kept, as it
    // names the real cause.
    if (result == 0)
        SetErrorString("Airways " + Text(name) + " was not found in data file");
    return result > 0;
}

bool AirwaysManager::FindAirwayInRegion(const AirwayQuery* query)
{
    if (query == nullptr)
        return false;
    ClearAirway(RegionNone);
    airway_.region = query->region;
    const int result = ReadByName(query->path, query->name);
    if (result == 0)
        SetErrorString("Airways " + Text(query->name) + " in " + GetRegionName(query->region) +
                       " was not found in data file");
    return result > 0;
}

// Clearing the airway also sets fixCounter_ to 0, so the next run starts at slot 0. The two fix
// indices keep their old values and mean nothing while the flags are false.
void AirwaysManager::DiscardRun()
{
    ClearAirway(RegionNone);
    firstFound_ = false;
    secondFound_ = false;
}

// A run is an unbroken series of data lines with the wanted name. Each run is collected from slot
// 0 and thrown away when it ends without the wanted fixes. With one fix the whole run is kept, so
// the search must go on to the run's end; with two it stops at the line that completes the pair.
int AirwaysManager::ReadByFixes(const char* path, const char* name, const char* first, const char* second,
                                bool twoFixes)
{
    DiscardRun();
    NavDataTextFile file;
    const int opened = OpenChecked(path, file);
    if (opened <= 0)
        return opened;
    char wanted[CompareLength + 1];
    CopyWithoutSpaces(wanted, name, CompareLength);
    auto line = std::make_unique<DataLine>();
    bool data = false;
    bool inRun = false;
    bool done = false;
    while (!done && NextDataLine(file, line.get(), &data)) {
        if (!data || !SameName(line->name, wanted)) {
            // The run that just ended holds the fix, so it is the result and must not reach
            // DiscardRun below.
            if (inRun && !twoFixes && firstFound_) {
                done = true;
                break;
            }
            if (inRun)
                DiscardRun();
            inRun = false;
            continue;
        }
        inRun = true;
        // Fixes past the record's end are neither kept nor matched.
        if (fixCounter_ >= AirwayRecord::MaxFixes)
            continue;
        // The slot is also the fix index GetSegment uses later, so it is noted before the counter
        // moves on.
        const int slot = fixCounter_++;
        Append(&airway_, slot, *line);
        const bool isFirst = first && MatchStrings(line->ident, first);
        const bool isSecond = twoFixes && second && MatchStrings(line->ident, second);
        // The fixes may come in either order. If a fix occurs again before the search stops, its
        // later slot replaces the earlier one.
        if (isFirst) {
            firstFound_ = true;
            firstIndex_ = slot;
        }
        if (isSecond) {
            secondFound_ = true;
            secondIndex_ = slot;
        }
        // Name and region come from a line that matched a fix, so a run whose lines differ in
        // region text reports that of the last match.
        if (isFirst || isSecond) {
            SafeStrCopy(airway_.name, line->name, sizeof airway_.name);
            airway_.region = RegionCodeOf(line->regionText);
            lastRegionCode_ = airway_.region;
        }
        // Stays false in a one-fix search, which ends only at the end of its run or of the file.
        done = twoFixes && firstFound_ && secondFound_;
    }
    file.Close();
    // The end of the file ends the last run.
    if (!done && !(inRun && !twoFixes && firstFound_)) {
        // A failed search leaves an empty record rather than the fixes of the last run looked at.
        DiscardRun();
        return 0;
    }
    return 1;
}

bool AirwaysManager::FindAirwayWithFix(const AirwayQuery* query)
{
    if (query == nullptr)
        return false;
    const int result = ReadByFixes(query->path, query->name, query->firstFix, nullptr, false);
    if (result == 0)
        SetErrorString("Airways " + Text(query->name) + " with " + Text(query->firstFix) +
                       " was not found in data file");
    return result > 0;
}

bool AirwaysManager::FindAirwayWithFixes(const AirwayQuery* query)
{
    if (query == nullptr)
        return false;
    const int result = ReadByFixes(query->path, query->name, query->firstFix, query->secondFix, true);
    if (result == 0)
        SetErrorString("Airways " + Text(query->name) + " with " + Text(query->firstFix) + " and " +
                       Text(query->secondFix) + " was not found in data file");
    return result > 0;
}

int AirwaysManager::FindAirwayInAllRegions(const char* path, const char* name)
{
    // Every entry is reset before the file is opened, so a file that cannot be opened leaves an
    // empty list and not the previous one.
    for (RegionEntry& entry : regionList_)
        entry = RegionEntry{RegionNone, {}};
    for (AirwayRecord& record : regionStore_) {
        std::memset(&record, 0, sizeof record);
        record.lastFixIndex = -1;
        record.region = RegionNone;
        for (AirwayFix& fix : record.fixes)
            fix.sequence = -1;
    }
    NavDataTextFile file;
    if (OpenChecked(path, file) <= 0)
        return 0;
    char wanted[CompareLength + 1];
    CopyWithoutSpaces(wanted, name, CompareLength);
    auto line = std::make_unique<DataLine>();
    bool data = false;
    int count = 0;
    int current = -1;
    // No region has code 0, so the first matching line always counts as a change and opens an
    // entry.
    int previousCode = 0;
    int position = 0;
    while (NextDataLine(file, line.get(), &data)) {
        if (!data || !SameName(line->name, wanted)) {
            position = 0;
            continue;
        }
        const int code = RegionCodeOf(line->regionText);
        lastRegionCode_ = code;
        if (code != previousCode) {
            previousCode = code;
            // A new region's fixes start its own record at its first slot.
            position = 0;
            // With all ten entries taken, current becomes -1 and the fixes of a further region are
            // dropped, while the return value stays at 10.
            current = count < ListSize ? count++ : -1;
            if (current >= 0) {
                regionList_[current].code = code;
                SafeStrCopy(regionList_[current].name, line->name, sizeof regionList_[current].name);
                regionStore_[current].region = code;
                SafeStrCopy(regionStore_[current].name, line->name, sizeof regionStore_[current].name);
            }
        }
        if (current < 0 || position >= AirwayRecord::MaxFixes)
            continue;
        Append(&regionStore_[current], position++, *line);
    }
    file.Close();
    return count;
}

void AirwaysManager::GetAirway(AirwayRecord* out) const
{
    if (out)
        *out = airway_;
}

// Shares textBuffer_ with GetListRegionName, so a call to either one overwrites the text the other
// returned.
const char* AirwaysManager::GetAirwayName()
{
    SafeStrCopy(textBuffer_, airway_.name, sizeof airway_.name);
    return textBuffer_;
}

int AirwaysManager::GetSegment(AirwayRecord* out, bool includeFirst) const
{
    // Only a search that saw both fixes leaves indices into the found airway.
    if (out == nullptr || !firstFound_ || !secondFound_)
        return 0;
    // Walks backwards when the second fix lies before the first. With first index 5 and second
    // index 3, the result is fixes 5, 4, 3, or 4, 3 without the first.
    const int step = firstIndex_ < secondIndex_ ? 1 : -1;
    // When both indices are equal the one fix is given even without includeFirst; stepping past it
    // would mean the loop never meets secondIndex_.
    int index = includeFirst || firstIndex_ == secondIndex_ ? firstIndex_ : firstIndex_ + step;
    int n = 0;
    for (;; index += step) {
        const AirwayFix& from = airway_.fixes[index];
        // Only the fixes and the returned count are valid afterwards: lastFixIndex, region and
        // name of *out are not written.
        AirwayFix& to = out->fixes[n++];
        to.sequence = from.sequence;
        std::memcpy(to.ident, from.ident, sizeof to.ident);
        to.latitude = from.latitude;
        to.longitude = from.longitude;
        to.highLevel = from.highLevel;
        if (index == secondIndex_)
            break;
    }
    return n;
}

bool AirwaysManager::HoldsFix(const AirwayRecord& record, const char* ident)
{
    if (ident == nullptr)
        return false;
    // An empty record has -1 here, so the loop does not run. The upper limit keeps the loop inside
    // the array whatever the record says.
    const int last = record.lastFixIndex < AirwayRecord::MaxFixes ? record.lastFixIndex : AirwayRecord::MaxFixes - 1;
    for (int i = 0; i <= last; ++i) {
        if (MatchStrings(record.fixes[i].ident, ident))
            return true;
    }
    return false;
}

bool AirwaysManager::ContainsFix(const char* ident)
{
    found_ = HoldsFix(airway_, ident);
    return found_;
}

const char* AirwaysManager::GetListRegionName(int n)
{
    if (n < 0 || n >= ListSize)
        return nullptr;
    // Copied out of regionNameBuffer_ so that a later GetRegionName does not change the returned
    // text.
    SafeStrCopy(textBuffer_, GetRegionName(regionList_[n].code), sizeof textBuffer_);
    return textBuffer_;
}

bool AirwaysManager::StoreContainsFix(int n, const char* ident) const
{
    return n >= 0 && n < ListSize && HoldsFix(regionStore_[n], ident);
}
