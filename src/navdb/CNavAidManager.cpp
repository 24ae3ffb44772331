/*
 * Loads VOR and NDB stations from text files and answers lookups by slot, by position box and by
 * ident. ReadNavAidFile parses lines into the object's own staging_ list; SortIntoTable then
 * copies them from north to south into the static table_, which all managers share, and
 * ComputeBands notes where the latitude bands begin. The shared sorted_ flag marks the table as
 * loaded: later reads do nothing until ClearDataBase resets it. Stations are known by their slot
 * number, which may change with the next load.
 */
#include "navdb/CNavAidManager.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "navdb/LatLonBox.h"
#include "navdb/LatitudeBands.h"
#include "navdb/NavDataTextFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>

namespace {

const char* const kRevisionHeader = "%Z% NavAidManager QN6004:02 CNavAidManager.h $Revision: 1.0 $";
const char* const kRevisionSource = "%Z% NavAidManager QN6004:01 CNavAidManager.cpp $Revision: 1.0 $";

const char* const kReadLocation = "CNavAidManager::ReadDataBase";

constexpr int kMaxSearchIdentLength = 5;

// Reception ranges handed out in latitude order.
constexpr int kRangeCycle[12] = {100, 98, 97, 87, 120, 135, 134, 110, 94, 105, 115, 93};
constexpr int kMinRange = 60;
constexpr int kMaxRange = 500;

static_assert(CNavAidManager::BandCount == LatitudeBandCount, "navaid bands are the shared latitude bands");

// Nearest hundredth, kept within an int.
int FrequencyTimes100(double mhz)
{
    // Rounding keeps a product that falls just short of a whole number from losing a hundredth:
    // 113.35 becomes 11335. The bounds must come before the cast, which is undefined for a value
    // outside int.
    double scaled = std::round(mhz * 100.0);
    if (!std::isfinite(scaled))
        return 0;
    if (scaled > INT_MAX)
        return INT_MAX;
    if (scaled < INT_MIN)
        return INT_MIN;
    return static_cast<int>(scaled);
}

// Unparseable latitudes sort last instead of breaking the ordering.
double SortKey(double lat)
{
    return std::isnan(lat) ? -std::numeric_limits<double>::infinity() : lat;
}

} // namespace

NavAidRecord CNavAidManager::table_[CNavAidManager::TableSize];
int CNavAidManager::lastIndex_ = 0;
int CNavAidManager::stationCount_ = 0;
bool CNavAidManager::sorted_ = false;
bool CNavAidManager::full_ = false;
int CNavAidManager::bands_[CNavAidManager::BandCount];
char CNavAidManager::airac_[CNavAidManager::AiracSize];
bool CNavAidManager::hasAirac_ = false;

CNavAidManager::CNavAidManager()
{
    RegisterRevisions();
}

CNavAidManager::~CNavAidManager() = default;

void CNavAidManager::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "NavAidManager", {kRevisionHeader, kRevisionSource});
    NavDataTextFile::RegisterRevisions();
}

// The first successful load serves the whole process: with sorted_ set, another manager returns
// true without opening a file.
bool CNavAidManager::ReadDataBase(const char* folder)
{
    if (sorted_)
        return true;
    // Every attempt starts from an empty staging list, so a retry never
    // stages the stations of an earlier attempt a second time.
    stagedCount_ = 0;
    vorCount_ = 0;
    ndbCount_ = 0;
    badLineCount_ = 0;
    full_ = false;
    std::string base = folder ? folder : "";
    if (!ReadNavAidFile((base + "\\pssvor.dat").c_str(), TypeVor)) {
        SetError(kReadLocation, "Unable to read VOR file");
        return false;
    }
    if (!ReadNavAidFile((base + "\\pssndb.dat").c_str(), TypeNdb)) {
        SetError(kReadLocation, "Unable to read NDB file");
        return false;
    }
    SortIntoTable();
    return true;
}

// Only stages one file; the lookups do not see its stations until SortIntoTable has run. Dropping
// the type first lets a file be read again without doubling its stations.
bool CNavAidManager::ReadDataBase(const char* path, int type)
{
    if (sorted_)
        return true;
    DropStaged(type);
    return ReadNavAidFile(path, type);
}

void CNavAidManager::DropStaged(int type)
{
    // Compacts in place: kept never passes i, so no entry is overwritten before it is read, and
    // the remaining order, which decides between equal latitudes, is preserved.
    int kept = 0;
    for (int i = 0; i < stagedCount_; ++i) {
        if (staging_[i].type != type)
            staging_[kept++] = staging_[i];
    }
    stagedCount_ = kept;
}

bool CNavAidManager::ReadNavAidFile(const char* path, int type)
{
    NavDataTextFile file;
    if (!file.Open(path)) {
        SetErrorText(file.GetErrorText());
        return false;
    }
    file.ReadLine(lineBuffer_, LineSize); // the first line is never data
    // The staging list is made by the first read: the many managers that
    // only look stations up never hold one.
    if (staging_.empty())
        staging_.resize(StagingSize);
    int before = stagedCount_;
    while (file.ReadLine(lineBuffer_, LineSize)) {
        lineBuffer_[LineSize - 1] = 0;
        if (lineBuffer_[0] == ';') {
            ParseComment(lineBuffer_);
            continue;
        }
        StagedNavAid entry;
        if (!ParseDataLine(lineBuffer_, &entry)) {
            ++badLineCount_;
            continue;
        }
        // Tested after parsing, so full_ means that a valid station did not fit, not just that the
        // last place was taken. The file still counts as read.
        if (stagedCount_ >= StagingSize) {
            full_ = true;
            break;
        }
        // Set here because ParseDataLine clears the whole entry.
        entry.type = type;
        staging_[stagedCount_++] = entry;
    }
    file.Close();
    int staged = stagedCount_ - before;
    if (type == TypeVor)
        vorCount_ = staged;
    else if (type == TypeNdb)
        ndbCount_ = staged;
    return true;
}

void CNavAidManager::ParseComment(char* line)
{
    // The first cycle found wins, also across files, until ClearDataBase.
    if (hasAirac_ || !strstr(line, ";AIRAC"))
        return;
    char* colon = strchr(line, ':');
    char* paren = strchr(line, '(');
    if (!colon || !paren)
        return;
    // The character before '(' is dropped as the blank: ;AIRAC:0010 (1) gives 0010.
    paren[-1] = 0; // paren > line: the line starts with ';'
    char text[AiracSize];
    SafeStrCopy(text, colon + 1, sizeof text);
    text[NavDataTextFile::LineLength(text)] = 0;
    SafeStrCopy(airac_, text, sizeof airac_);
    hasAirac_ = true;
}

bool CNavAidManager::ParseDataLine(const char* line, StagedNavAid* entry)
{
    const char* semicolon = strchr(line, ';');
    if (semicolon) {
        int n = 0;
        for (const char* p = semicolon + 1; *p && *p != '\n' && *p != '\r' && n < NameLength; ++p)
            name_[n++] = *p;
        name_[n] = 0;
    } else {
        name_[0] = 0;
    }

    // Spaces become separators, with one more before a '-' glued to the
    // previous value; runs collapse and the ends carry none.
    char work[2 * LineSize];
    int w = 0;
    auto separator = [&]() {
        if (w > 0 && work[w - 1] != '|')
            work[w++] = '|';
    };
    int length = NavDataTextFile::LineLength(line);
    for (int i = 0; i < length; ++i) {
        char c = line[i];
        if (c == ' ' || c == '|') {
            separator();
            continue;
        }
        // ABC 48.50-2.25 113.35 becomes ABC|48.50|-2.25|113.35. A character adds at most one
        // separator, so twice LineSize holds the result.
        if (c == '-' && i > 0 && line[i - 1] != ' ')
            separator();
        work[w++] = c;
    }
    if (w > 0 && work[w - 1] == '|')
        --w;

    const char* begins[4];
    const char* ends[4];
    int n = 0;
    if (w > 0) {
        const char* p = work;
        const char* end = work + w;
        begins[0] = p;
        // Looks for three bars at most; anything after the third belongs to the fourth piece. With
        // fewer bars the line is refused, and ReadNavAidFile counts it as bad.
        while (n < 3) {
            const char* bar = static_cast<const char*>(memchr(p, '|', static_cast<size_t>(end - p)));
            if (!bar)
                break;
            ends[n++] = bar;
            p = bar + 1;
            begins[n] = p;
        }
        ends[n++] = end;
    }
    if (n < 4)
        return false;

    memset(entry, 0, sizeof *entry);
    int k = 0;
    // Longer idents are cut to four characters and shorter ones stay zero-filled, the same form
    // MakeIdentKey gives a search.
    for (const char* p = begins[0]; p < ends[0] && k < 4; ++p)
        entry->ident[k++] = *p;
    entry->latitude = NavDataTextFile::ToDouble(begins[1], ends[1]);
    entry->longitude = NavDataTextFile::ToDouble(begins[2], ends[2]);
    entry->frequency = NavDataTextFile::ToDouble(begins[3], ends[3]);
    SafeStrCopy(entry->name, name_, sizeof entry->name);
    entry->copied = false;
    return true;
}

void CNavAidManager::SortIntoTable()
{
    // Descending latitude; equal latitudes keep their staging order.
    std::vector<int> order(static_cast<size_t>(stagedCount_));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return SortKey(staging_[a].latitude) > SortKey(staging_[b].latitude);
    });
    // If more stations are staged than table_ holds, those at the southern end of the order are
    // left out.
    int n = std::min(stagedCount_, TableSize);
    for (int slot = 0; slot < n; ++slot) {
        StagedNavAid& entry = staging_[order[slot]];
        NavAidRecord& rec = table_[slot];
        memset(&rec, 0, sizeof rec);
        SafeStrCopy(rec.name, entry.name, NameLength + 1);
        SafeStrCopy(rec.ident, entry.ident, sizeof rec.ident);
        rec.type = entry.type;
        rec.latitude = entry.latitude;
        rec.longitude = entry.longitude;
        rec.frequency = FrequencyTimes100(entry.frequency);
        // The range follows from the place in the order, not from the file: slots twelve apart get
        // the same value.
        rec.range = kRangeCycle[rangeCycle_];
        rangeCycle_ = (rangeCycle_ + 1) % 12;
        rec.index = slot;
        entry.copied = true;
    }
    nextSlot_ = n;
    stationCount_ = n;
    // lastIndex_ is 0 for an empty table as well as for a single station, so lookups test
    // stationCount_ too.
    lastIndex_ = n > 0 ? n - 1 : 0;
    sorted_ = true;
    ComputeBands();
}

void CNavAidManager::ComputeBands()
{
    // Every station takes part, the last one included.
    int lastAbove[BandCount - 1];
    LastEntryNorthOfThresholds(table_, stationCount_, lastAbove);
    bands_[0] = 0;
    // Each further band starts at the slot found for the threshold before it, or at 0 when that
    // result is negative.
    for (int k = 1; k < BandCount; ++k)
        bands_[k] = lastAbove[k - 1] >= 0 ? lastAbove[k - 1] : 0;
}

int CNavAidManager::ReadFileComments(const char* path, char* dst, int maxLines, int lineLength)
{
    // Gives 0 once the shared table is loaded, so comments have to be fetched before ReadDataBase.
    if (sorted_)
        return 0;
    return NavDataTextFile::ReadLeadingComments(path, *this, lineBuffer_, LineSize, dst, maxLines, lineLength);
}

// Empties the shared table for all managers, but only this object's staging list. The records stay
// in table_ and are merely hidden by stationCount_, so GetRecord still shows them until the next
// load overwrites their slots.
void CNavAidManager::ClearDataBase()
{
    nextSlot_ = 0;
    vorCount_ = 0;
    ndbCount_ = 0;
    badLineCount_ = 0;
    // Starting the cycle again gives the same files the same ranges after a clear.
    rangeCycle_ = 0;
    stagedCount_ = 0;
    sorted_ = false;
    lastIndex_ = 0;
    stationCount_ = 0;
    full_ = false;
    memset(bands_, 0, sizeof bands_);
    // The cycle belongs to the files read; the next read names its own.
    memset(airac_, 0, sizeof airac_);
    hasAirac_ = false;
}

void CNavAidManager::CopyTable(void* dst, int length)
{
    if (!dst || length <= 0)
        return;
    // length is in bytes, not records, and may reach past the last station into unused slots.
    size_t n = std::min(static_cast<size_t>(length), sizeof table_);
    memcpy(dst, table_, n);
}

void CNavAidManager::CopyStaging(void* dst, int length) const
{
    if (!dst || length <= 0)
        return;
    size_t n = std::min(static_cast<size_t>(length), staging_.size() * sizeof(StagedNavAid));
    memcpy(dst, staging_.data(), n);
}

int CNavAidManager::GetLastIndex()
{
    return lastIndex_;
}

bool CNavAidManager::IsFull()
{
    return full_;
}

const NavAidRecord* CNavAidManager::GetRecord(int n)
{
    // Bounded by the table size, not the number of stations, and the pointer leads to the shared
    // record itself: a later load changes what it shows.
    if (n < 0 || n >= TableSize)
        return nullptr;
    return &table_[n];
}

bool CNavAidManager::GetNavAid(int n, NavAidRecord* out) const
{
    if (!out || stationCount_ == 0 || n < 0 || n > lastIndex_)
        return false;
    const NavAidRecord& rec = table_[n];
    SafeStrCopy(out->name, rec.name, sizeof out->name);
    SafeStrCopy(out->ident, rec.ident, sizeof out->ident);
    out->type = rec.type;
    out->latitude = rec.latitude;
    out->longitude = rec.longitude;
    out->spareValue1 = rec.spareValue1;
    out->frequency = rec.frequency;
    out->spareInt = rec.spareInt;
    out->range = std::clamp(rec.range, kMinRange, kMaxRange);
    out->spareValue2 = rec.spareValue2;
    out->index = n;
    return true;
}

bool CNavAidManager::GetInBox(const LatLonBox* box, int n, int type, NavAidRecord* out) const
{
    if (!box || stationCount_ == 0 || n < 0 || n > lastIndex_)
        return false;
    const NavAidRecord& rec = table_[n];
    // Type and box are tested before the copy, so a caller can walk the slots from band start to
    // band end and use the hits alone.
    if (rec.type != type || !IsInsideBox(*box, rec.latitude, rec.longitude))
        return false;
    return GetNavAid(n, out);
}

bool CNavAidManager::GetVorInBox(const LatLonBox* box, int n, NavAidRecord* out) const
{
    return GetInBox(box, n, TypeVor, out);
}

bool CNavAidManager::GetNdbInBox(const LatLonBox* box, int n, NavAidRecord* out) const
{
    return GetInBox(box, n, TypeNdb, out);
}

int CNavAidManager::GetLatitudeBandStart(double lat)
{
    if (stationCount_ == 0)
        return 0;
    return bands_[LatitudeBandOf(lat)];
}

int CNavAidManager::GetLatitudeBandEnd(double lat)
{
    if (stationCount_ == 0)
        return 0;
    int band = LatitudeBandOf(lat);
    // The start of the next band is also the end of this one, and both ends belong to the range:
    // starts at 0, 40 and 90 give 0 to 40, then 40 to 90.
    return band < BandCount - 1 ? bands_[band + 1] : lastIndex_;
}

bool CNavAidManager::MakeIdentKey(const char* ident, char key[4])
{
    // Five characters are accepted but four are compared: ABCDE finds the same stations as ABCD.
    // AB becomes A, B, 0, 0 and so does not match ABC.
    if (!ident || strnlen(ident, kMaxSearchIdentLength + 1) > kMaxSearchIdentLength)
        return false;
    // The first four characters, padded with zeros.
    memset(key, 0, 4);
    for (int i = 0; i < 4 && ident[i]; ++i)
        key[i] = ident[i];
    return true;
}

bool CNavAidManager::FindIdent(const char* ident, int* out, int max) const
{
    // Without a list only the question whether the ident exists is answered; the scan then ends at
    // the first match.
    if (!out)
        max = 0;
    // Unused places stay -1: matches at slots 7 and 40 with max 4 give 7, 40, -1, -1.
    for (int i = 0; i < max; ++i)
        out[i] = -1;
    char key[4];
    if (!MakeIdentKey(ident, key))
        return false;
    bool found = false;
    int listed = 0;
    for (int i = 0; i < stationCount_; ++i) {
        if (memcmp(table_[i].ident, key, 4) != 0)
            continue;
        found = true;
        if (listed >= max)
            break;
        out[listed++] = i;
    }
    return found;
}

bool CNavAidManager::FindIdentList(const char* ident, int* out, int max) const
{
    return FindIdent(ident, out, max);
}

bool CNavAidManager::FindIdentFour(const char* ident) const
{
    int list[4];
    // The list is thrown away; the answer is the same as HasIdent's.
    return FindIdent(ident, list, 4);
}

bool CNavAidManager::HasIdent(const char* ident) const
{
    char key[4];
    if (!MakeIdentKey(ident, key))
        return false;
    for (int i = 0; i < stationCount_; ++i) {
        if (memcmp(table_[i].ident, key, 4) == 0)
            return true;
    }
    return false;
}

const char* CNavAidManager::GetAiracCycle()
{
    // Until a file has named a cycle, 0010 is given. The pointer can lead to shared storage that
    // ClearDataBase wipes, so copy text that is needed for longer.
    return hasAirac_ ? airac_ : "0010";
}
