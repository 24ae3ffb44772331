#include "navdb/CRunwayManager.h"

#include "foundation/ConfigControl.h"
#include "foundation/GeoFunctions.h"
#include "foundation/InputFileClass.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/AirportFileText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace airportfile;

namespace {

const char* const kRevisionHeader = "%Z% RunwayManager QN6002:02 CRunwayManager.h $Revision: 1.0 $";
const char* const kRevisionSource = "%Z% RunwayManager QN6002:01 CRunwayManager.cpp $Revision: 1.0 $";

constexpr int kFieldCount = 10;

// Reciprocal designator numbers, two digits, for 0..35.
const char* const kReciprocal[36] = {
    "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "34", "35",
    "36", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16", "17",
};

bool ContainsBounded(const char* field, const char* text, size_t textLength)
{
    if (textLength == 0)
        return true;
    size_t fieldLength = strlen(field);
    for (size_t i = 0; i + textLength <= fieldLength; ++i)
        if (memcmp(field + i, text, textLength) == 0)
            return true;
    return false;
}

} // namespace

RunwayRecord CRunwayManager::table_[CRunwayManager::TableSize];
int CRunwayManager::count_ = 0;
bool CRunwayManager::read_ = false;

CRunwayManager::CRunwayManager()
{
    RegisterRevisions();
}

CRunwayManager::~CRunwayManager() = default;

void CRunwayManager::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "RunwayManager", {kRevisionHeader, kRevisionSource});
}

// ---------------------------------------------------------------- reading

bool CRunwayManager::ReadDataBase(const char* path)
{
    lastBadLine_[0] = 0;
    if (read_)
        return true;
    full_ = false;
    badLineCount_ = 0;

    InputFileClass file;
    if (!file.OpenNamedFile(PortablePath(path).c_str())) {
        SetError("CRunwayManager::ReadDataBase", file.GetErrorText());
        return false;
    }
    ReadLine(file, line_, LineSize);  // the first line is never data
    while (ReadLine(file, line_, LineSize)) {
        if (line_[0] == ';')
            continue;
        if (!ParseLine())
            break;  // table full: the rest of the file cannot be kept
    }
    file.CloseFile();
    read_ = true;
    return true;
}

// False once the table is full.
bool CRunwayManager::ParseLine()
{
    line_[LineSize - 1] = 0;
    SafeStrCopy(lineCopy_, line_, LineSize);
    char work[LineSize];
    SafeStrCopy(work, line_, LineSize);
    char* f[kFieldCount];
    if (SplitFields(work, ',', f, kFieldCount) < kFieldCount) {
        ++badLineCount_;
        SafeStrCopy(lastBadLine_, lineCopy_, LineSize);
        return true;
    }
    if (count_ >= MaxRunways) {
        full_ = true;
        return false;
    }
    RunwayRecord& r = table_[count_];
    memset(&r, 0, sizeof r);
    CopyWithoutSpaces(r.airport, f[0], sizeof r.airport);
    CopyWithoutSpaces(r.runway, f[1], sizeof r.runway);
    CopyWithoutSpaces(r.ilsIdent, f[2], sizeof r.ilsIdent);
    r.length = atof(f[3]);
    r.ilsFrequency = atof(f[4]);
    r.course = atof(f[5]);
    r.latitude = atof(f[6]);
    r.longitude = atof(f[7]);
    r.elevation = atof(f[8]);
    r.angle = atof(f[9]);
    ++count_;
    return true;
}

void CRunwayManager::ClearDataBase()
{
    count_ = 0;
    read_ = false;
}

// ---------------------------------------------------------------- counters

int CRunwayManager::GetCount() const { return count_; }
int CRunwayManager::GetBadLineCount() const { return badLineCount_; }
const char* CRunwayManager::GetLastBadLine() const { return lastBadLine_; }
bool CRunwayManager::IsFull() const { return full_; }

// ---------------------------------------------------------------- records

bool CRunwayManager::GetRunway(int n, RunwayRecord* out) const
{
    if (n < 0 || n > count_ || !out)
        return false;
    const RunwayRecord& r = table_[n];
    *out = r;
    SafeStrCopy(out->airport, r.airport, sizeof out->airport);
    SafeStrCopy(out->runway, r.runway, sizeof out->runway);
    SafeStrCopy(out->ilsIdent, r.ilsIdent, sizeof out->ilsIdent);
    return true;
}

bool CRunwayManager::HasValidCourse(int n) const
{
    if (n < 0 || n >= TableSize)
        return false;
    return table_[n].course >= 0.0 && table_[n].course <= 360.0;
}

double CRunwayManager::GetIlsFrequency(int n) const
{
    return (n >= 0 && n <= count_) ? table_[n].ilsFrequency : 0.0;
}

double CRunwayManager::GetElevation(int n) const
{
    return (n >= 0 && n <= count_) ? table_[n].elevation : 0.0;
}

// ---------------------------------------------------------------- lists

template <typename Match>
int CRunwayManager::ListUsable(int* out, int max, Match match) const
{
    if (!out)
        return 0;
    int listed = 0;
    for (int i = 0; i < count_ && listed < max; ++i)
        if (HasValidCourse(i) && match(table_[i]))
            out[listed++] = i;
    return listed;
}

int CRunwayManager::FindRunwaysContaining(const char* text, int* out, int max) const
{
    if (!text)
        return 0;
    return ListUsable(out, max, [text](const RunwayRecord& r) { return strstr(r.airport, text) != nullptr; });
}

int CRunwayManager::FindByIlsIdent(const char* ident, int* out, int max) const
{
    if (!ident)
        return 0;
    return ListUsable(out, max, [ident](const RunwayRecord& r) { return EqualIgnoringSpaces(r.ilsIdent, ident); });
}

int CRunwayManager::FindByFrequency(double mhz, int* out, int max) const
{
    return ListUsable(out, max, [mhz](const RunwayRecord& r) { return std::fabs(r.ilsFrequency - mhz) < 0.01; });
}

int CRunwayManager::FindByFrequencyNear(double mhz, int* out, int max, const GeoPosition* position) const
{
    if (!position)
        return 0;
    const GeoPosition p = *position;
    return ListUsable(out, max, [mhz, p](const RunwayRecord& r) {
        return std::fabs(r.ilsFrequency - mhz) < 0.01 && std::fabs(r.latitude - p.latitude) <= 2.0 &&
               std::fabs(r.longitude - p.longitude) <= 2.0;
    });
}

// ---------------------------------------------------------------- runway by name

int CRunwayManager::FindByParts(const char* airport, const char* designator) const
{
    size_t airportLength = strnlen(airport, 4);
    size_t designatorLength = strnlen(designator, 3);
    for (int i = 0; i < count_; ++i)
        if (ContainsBounded(table_[i].airport, airport, airportLength) &&
            ContainsBounded(table_[i].runway, designator, designatorLength))
            return i;
    return -1;
}

int CRunwayManager::FindRunways(const char* text) const
{
    if (!text)
        return -1;
    size_t length = strnlen(text, 4);
    return FindByParts(text, text + length);
}

int CRunwayManager::FindExact(const char* airport, const char* designator) const
{
    for (int i = 0; i < count_; ++i)
        if (strcmp(table_[i].airport, airport) == 0 && strcmp(table_[i].runway, designator) == 0)
            return i;
    return -1;
}

int CRunwayManager::FindFirstRunwayOfAirport(const char* text) const
{
    if (count_ <= 0)
        return -1;
    if (!text)
        return 0;
    for (int i = 0; i < count_; ++i)
        if (strstr(table_[i].airport, text))
            return i;
    return 0;
}

double CRunwayManager::GetAirportLatitude(const char* text) const
{
    int n = FindFirstRunwayOfAirport(text);
    return (n >= 1 && n <= count_ - 1) ? table_[n].latitude : -99.0;
}

double CRunwayManager::GetAirportLongitude(const char* text) const
{
    int n = FindFirstRunwayOfAirport(text);
    return (n >= 1 && n <= count_ - 1) ? table_[n].longitude : -99.0;
}

double CRunwayManager::GetAirportElevation(const char* text) const
{
    int n = FindFirstRunwayOfAirport(text);
    return (n >= 1 && n <= count_) ? table_[n].elevation : 0.0;
}

// The designator is compared exactly here, with its leading zero, so 09L can
// never be taken for 19L or 09C.
bool CRunwayManager::GetOppositeRunway(const char* text, OppositeRunwayRecord* out) const
{
    if (!text || !out || strnlen(text, 6) < 6)
        return false;
    char airport[5];
    SafeStrCopy(airport, text, sizeof airport);
    const char* digits = text + 4;
    if (digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9')
        return false;
    int number = (digits[0] - '0') * 10 + (digits[1] - '0');
    char side = digits[2];
    bool hasSide = side != 0 && side != ' ' && side != '\n' && side != '\r';

    char given[4];
    SafeFormat(given, sizeof given, "%02d%c", number, hasSide ? side : '\0');
    int first = FindExact(airport, given);
    if (first < 0)
        return false;

    int opposite = number < 18 ? number + 18 : (number == 18 ? 36 : number - 18);
    char oppositeSide = 0;
    if (side == 'L')
        oppositeSide = 'R';
    else if (side == 'R')
        oppositeSide = 'L';
    else if (side == 'C' || side == 'B')
        oppositeSide = side;
    char designator[8];
    SafeFormat(designator, sizeof designator, "%02d%c", opposite, oppositeSide);
    int second = FindExact(airport, designator);
    if (second < 0)
        return false;

    const RunwayRecord& a = table_[first];
    const RunwayRecord& b = table_[second];
    out->givenLongitude = a.longitude;
    out->givenLatitude = a.latitude;
    out->givenElevation = a.elevation;
    out->oppositeLongitude = b.longitude;
    out->oppositeLatitude = b.latitude;
    out->oppositeElevation = b.elevation;
    out->givenIndex = first;
    out->oppositeIndex = second;
    const GeoPosition from{a.longitude, a.latitude};
    const GeoPosition to{b.longitude, b.latitude};
    out->course = CourseTo(&from, &to) * kRadToDeg;
    return true;
}

bool CRunwayManager::GetReciprocalRunway(const char* text, RunwayRecord* out) const
{
    if (!text)
        return false;
    char airport[5];
    SafeStrCopy(airport, text, sizeof airport);
    char designator[4];
    SafeStrCopy(designator, text + 5, sizeof designator);
    const char* p = designator;
    while (*p == ' ')
        ++p;
    int number = atoi(p);
    if (number < 0 || number > 35)
        return false;
    char reciprocal[4] = {kReciprocal[number][0], kReciprocal[number][1], 0, 0};
    if (strchr(designator, 'L'))
        reciprocal[2] = 'R';
    else if (strchr(designator, 'R'))
        reciprocal[2] = 'L';
    else if (strchr(designator, 'C'))
        reciprocal[2] = 'C';
    int n = FindByParts(airport, reciprocal);
    return n >= 0 && GetRunway(n, out);
}

bool CRunwayManager::IsWithinIlsRange(const RunwayRecord* runway, const GeoPosition* position) const
{
    if (!runway || !position)
        return false;
    const GeoPosition threshold{runway->longitude, runway->latitude};
    return GreatCircleDistanceMetres(position, &threshold) < IlsRangeMetres;
}
