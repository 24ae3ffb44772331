#include "navdb/CFixManager.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "navdb/LatLonBox.h"
#include "navdb/LatitudeBands.h"
#include "navdb/NavDataTextFile.h"

#include <cctype>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% FixManager QN6003:02 CFixManager.h $Revision: 1.0 $";
const char* const kRevisionSource = "%Z% FixManager QN6003:01 CFixManager.cpp $Revision: 1.0 $";

constexpr int kMaxSearchIdentLength = 10;

static_assert(CFixManager::BandCount == LatitudeBandCount, "fix bands are the shared latitude bands");

// Field 0 idents copied without their spaces, cut to the record's limit.
void CopyIdent(char* dst, const char* begin, const char* end)
{
    int n = 0;
    for (const char* p = begin; p < end && n < CFixManager::MaxIdentLength; ++p) {
        if (*p != ' ')
            dst[n++] = *p;
    }
    dst[n] = 0;
}

// Ident, latitude and longitude from the first three of n fields; false when fewer.
bool FillFix(FixRecord* fix, const char* const* begins, const char* const* ends, int n)
{
    if (n < 3)
        return false;
    memset(fix, 0, sizeof *fix);
    CopyIdent(fix->ident, begins[0], ends[0]);
    fix->latitude = NavDataTextFile::ToDouble(begins[1], ends[1]);
    fix->longitude = NavDataTextFile::ToDouble(begins[2], ends[2]);
    return true;
}

// Grid points written as 50N20 are not fixes.
bool IsGridPoint(const char* begin, const char* end)
{
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    return end - begin == 5 && digit(begin[0]) && digit(begin[1]) && begin[2] && strchr("NSEW", begin[2]) &&
           digit(begin[3]) && digit(begin[4]);
}

} // namespace

FixRecord CFixManager::table_[CFixManager::TableSize];
int CFixManager::count_ = 0;
bool CFixManager::hasData_ = false;
bool CFixManager::full_ = false;
int CFixManager::bands_[CFixManager::BandCount];
int CFixManager::hashHead_[CFixManager::HashSize];
int CFixManager::hashNext_[CFixManager::TableSize];

CFixManager::CFixManager()
{
    RegisterRevisions();
}

CFixManager::~CFixManager() = default;

void CFixManager::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "FixManager", {kRevisionHeader, kRevisionSource});
    NavDataTextFile::RegisterRevisions();
}

bool CFixManager::ReadFixDataBase(const char* path)
{
    if (hasData_)
        return true;
    return ReadFile(path, false);
}

bool CFixManager::ReadSpaceSeparated(const char* path)
{
    if (hasData_)
        return true;
    return ReadFile(path, true);
}

bool CFixManager::ReadFile(const char* path, bool spaceSeparated)
{
    NavDataTextFile file;
    // The reader's message names the file and the reason; it is the whole report.
    if (!file.Open(path)) {
        SetErrorText(file.GetErrorText());
        return false;
    }
    file.ReadLine(lineBuffer_, LineSize); // the first line is never data
    count_ = 0;
    badLineCount_ = 0;
    full_ = false;
    while (file.ReadLine(lineBuffer_, LineSize)) {
        lineBuffer_[LineSize - 1] = 0;
        FixRecord fix;
        bool ok;
        if (spaceSeparated) {
            if (lineBuffer_[0] == ';')
                continue;
            bool skip = false;
            ok = ParseSpaceLine(lineBuffer_, &fix, &skip);
            if (skip)
                continue;
        } else {
            ok = ParseBarLine(lineBuffer_, &fix);
        }
        if (!ok) {
            ++badLineCount_;
            continue;
        }
        if (count_ >= MaxFixes) {
            full_ = true;
            break;
        }
        table_[count_++] = fix;
    }
    file.Close();
    FinishRead();
    return true;
}

bool CFixManager::ParseBarLine(const char* line, FixRecord* fix)
{
    const char* end = line + NavDataTextFile::LineLength(line);
    const char* begins[4];
    const char* ends[4];
    int n = 0;
    const char* p = line;
    begins[0] = p;
    while (n < 3) {
        const char* bar = static_cast<const char*>(memchr(p, '|', static_cast<size_t>(end - p)));
        if (!bar)
            break;
        ends[n++] = bar;
        p = bar + 1;
        begins[n] = p;
    }
    ends[n++] = end;
    return FillFix(fix, begins, ends, n);
}

bool CFixManager::ParseSpaceLine(const char* line, FixRecord* fix, bool* skip)
{
    // Work copy with a space before the first '-', so that a negative value
    // written straight after the previous one stands on its own.
    char work[LineSize + 1];
    int length = NavDataTextFile::LineLength(line);
    int w = 0;
    bool inserted = false;
    for (int i = 0; i < length; ++i) {
        if (line[i] == '-' && !inserted) {
            work[w++] = ' ';
            inserted = true;
        }
        work[w++] = line[i];
    }
    const char* begins[4];
    const char* ends[4];
    int n = 0;
    int i = 0;
    while (n < 4) {
        while (i < w && work[i] == ' ')
            ++i;
        if (i >= w)
            break;
        begins[n] = work + i;
        if (n == 3) {
            ends[n++] = work + w;
            break;
        }
        while (i < w && work[i] != ' ')
            ++i;
        ends[n++] = work + i;
    }
    if (n >= 1 && IsGridPoint(begins[0], ends[0])) {
        *skip = true;
        return false;
    }
    return FillFix(fix, begins, ends, n);
}

void CFixManager::FinishRead()
{
    hasData_ = count_ > 0;
    ComputeBands();
    BuildIdentIndex();
}

void CFixManager::ComputeBands()
{
    // Boundary k is one past the last fix north of threshold k, so that a band
    // walked with its end excluded still holds its own southernmost fix.
    int lastAbove[BandCount - 1];
    LastEntryNorthOfThresholds(table_, count_, lastAbove);
    bands_[0] = 0;
    for (int k = 1; k < BandCount; ++k)
        bands_[k] = lastAbove[k - 1] + 1;
}

unsigned CFixManager::IdentHash(const char* ident)
{
    unsigned h = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(ident); *p; ++p)
        h = (h ^ *p) * 16777619u;
    return h & (HashSize - 1);
}

void CFixManager::BuildIdentIndex()
{
    // Entries hold index + 1 so that 0 ends a chain; built backwards so every
    // chain runs in table order.
    memset(hashHead_, 0, sizeof hashHead_);
    for (int i = count_ - 1; i >= 0; --i) {
        unsigned h = IdentHash(table_[i].ident);
        hashNext_[i] = hashHead_[h];
        hashHead_[h] = i + 1;
    }
}

int CFixManager::ReadFileComments(const char* path, char* dst, int maxLines, int lineLength)
{
    if (hasData_)
        return 0;
    return NavDataTextFile::ReadLeadingComments(path, *this, lineBuffer_, LineSize, dst, maxLines, lineLength);
}

void CFixManager::ClearDataBase()
{
    memset(table_, 0, sizeof table_);
    count_ = 0;
    hasData_ = false;
    full_ = false;
    memset(bands_, 0, sizeof bands_);
    memset(hashHead_, 0, sizeof hashHead_);
}

void CFixManager::CopyTable(void* dst, int length)
{
    if (!dst || length <= 0)
        return;
    size_t n = static_cast<size_t>(length) < sizeof table_ ? static_cast<size_t>(length) : sizeof table_;
    memcpy(dst, table_, n);
}

int CFixManager::GetCount()
{
    return count_;
}

bool CFixManager::IsFull()
{
    return full_;
}

bool CFixManager::GetFix(int n, FixRecord* out) const
{
    if (!hasData_ || !out || n < 0 || n >= TableSize)
        return false;
    SafeStrCopy(out->ident, table_[n].ident, sizeof out->ident);
    out->latitude = table_[n].latitude;
    out->longitude = table_[n].longitude;
    return true;
}

bool CFixManager::SelectContaining(const char* text)
{
    if (!hasData_ || !text)
        return false;
    for (int& m : matchList_)
        m = -1;
    matchCount_ = 0;
    bool found = false;
    for (int i = 0; i < count_; ++i) {
        if (!strstr(table_[i].ident, text))
            continue;
        found = true;
        currentIndex_ = i;
        if (matchCount_ < MatchListSize)
            matchList_[matchCount_++] = i;
    }
    return found;
}

bool CFixManager::FindFix(const char* text, FixRecord* out)
{
    if (!SelectContaining(text))
        return false;
    return GetFix(currentIndex_, out);
}

int CFixManager::SelectContainingIndex(const char* text)
{
    return SelectContaining(text) ? currentIndex_ : -1;
}

bool CFixManager::FindIdent(const char* ident, int* out, int max) const
{
    if (!out)
        max = 0;
    for (int i = 0; i < max; ++i)
        out[i] = -1;
    if (!hasData_ || !ident || strnlen(ident, kMaxSearchIdentLength + 1) > kMaxSearchIdentLength)
        return false;
    bool found = false;
    int listed = 0;
    for (int e = hashHead_[IdentHash(ident)]; e; e = hashNext_[e - 1]) {
        if (strcmp(table_[e - 1].ident, ident) != 0)
            continue;
        found = true;
        if (listed >= max)
            break;
        out[listed++] = e - 1;
    }
    return found;
}

int CFixManager::GetLatitudeBandStart(double lat)
{
    if (!hasData_)
        return 0;
    return bands_[LatitudeBandOf(lat)];
}

int CFixManager::GetLatitudeBandEnd(double lat)
{
    if (!hasData_)
        return 0;
    int band = LatitudeBandOf(lat);
    return band < BandCount - 1 ? bands_[band + 1] : count_;
}

bool CFixManager::GetFixInBox(const LatLonBox* box, int n, FixRecord* out) const
{
    if (!hasData_ || !box || n < 0 || n >= TableSize)
        return false;
    if (!IsInsideBox(*box, table_[n].latitude, table_[n].longitude))
        return false;
    return GetFix(n, out);
}
