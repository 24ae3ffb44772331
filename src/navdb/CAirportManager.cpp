/*
 * Loads airport files into one fixed table and answers lookups by ident, by part of a text, by box
 * and by distance. ReadLines hands each data line to the parser for its format, and the parsers
 * pass their values to Store, which appends a record and its packed ident key. The table, keys,
 * count and read flag are static, so all instances share them and a change through one shows in
 * the others. FindIndex and the text searches leave their hit in currentIndex_. FindNearest
 * answers in one call, while SweepNearest spreads the work over many and keeps its result in
 * nearest_.
 */
#include "navdb/CAirportManager.h"

#include "foundation/ConfigControl.h"
#include "foundation/GeoFunctions.h"
#include "foundation/InputFileClass.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/AirportFileText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace airportfile;

namespace {

const char* const kRevisionHeader = "%Z% AirportManager QN6001:02 CAirportManager.h $Revision: 1.0 $";
const char* const kRevisionSource = "%Z% AirportManager QN6001:01 CAirportManager.cpp $Revision: 1.0 $";

constexpr double kDefaultTransitionAltitude = 1219.2;  // 4,000 ft
// In metres. Serves both as the starting value of a minimum search and as the mark of a candidate
// already taken, so a distance this large is not selected.
constexpr double kNoCandidate = 10000000.0;
// Degrees, in latitude as well as in longitude. kHalfAngleBound is worked out for this width and
// has to change with it.
constexpr double kNearestBoxHalfWidth = 2.0;
// Has to agree with the radius behind GreatCircleDistanceMetres. A larger value here would make
// the cut-off in FindNearest too tight and lose airports that belong in the list.
constexpr double kEarthRadiusMetres = 6378137.0;
// Half a coordinate difference in radians, scaled down by sin(x) / x at the
// largest half difference a box allows (2 degrees): its square is never more
// than the haversine of the difference.
constexpr double kHalfAngleBound = 0.5 * kDegToRad * 0.9997;
// Metres.
constexpr double kSweepRadius = 250000.0;
constexpr int kSweepStep = 50;
// Positions run 0, 50, 100 up to 19950, so a sweep whose list does not fill takes 400 measuring
// calls, and the call after them sorts.
constexpr int kSweepEnd = 19951;

// Ident without spaces packed into 32 bits; false when it has more than 4 characters.
bool PackIdent(const char* ident, uint32_t* key)
{
    // The first character goes into the lowest byte: "KJFK" becomes 0x4B464A4B. Spaces are
    // skipped, so "KJ FK" gives the same key. On false *key is left as it was.
    uint32_t k = 0;
    int n = 0;
    for (const char* p = ident; *p; ++p) {
        if (*p == ' ')
            continue;
        if (n == 4)
            return false;
        k |= static_cast<uint32_t>(static_cast<unsigned char>(*p)) << (8 * n++);
    }
    *key = k;
    return true;
}

// Moves an index outside the table to the nearest end, for callers that have no failure result.
// InTable is the strict test for those that can refuse.
int ClampSlot(int n)
{
    return n < 0 ? 0 : (n >= CAirportManager::TableSize ? CAirportManager::TableSize - 1 : n);
}

bool InTable(int n)
{
    return n >= 0 && n < CAirportManager::TableSize;
}

// Selection by distance: strictly smaller wins, so equal distances keep their order.
int SelectByDistance(NearestAirportEntry* candidates, int count, NearestAirportEntry* out, int max)
{
    int written = 0;
    // Each round takes the smallest distance left and then overwrites it, so the candidates are
    // used up. Distances 300, 100, 200 come out as entries 1, 2, 0.
    for (int round = 0; round < count; ++round) {
        int best = -1;
        double bestDistance = kNoCandidate;
        for (int i = 0; i < count; ++i) {
            if (candidates[i].distance < bestDistance) {
                bestDistance = candidates[i].distance;
                best = i;
            }
        }
        if (best < 0)
            break;
        if (written < max)
            out[written++] = candidates[best];
        candidates[best].distance = kNoCandidate;
    }
    return written;
}

} // namespace

AirportRecord CAirportManager::table_[CAirportManager::TableSize];
uint32_t CAirportManager::identKey_[CAirportManager::TableSize];
int CAirportManager::count_ = 0;
bool CAirportManager::read_ = false;

CAirportManager::CAirportManager()
{
    RegisterRevisions();
}

CAirportManager::~CAirportManager() = default;

void CAirportManager::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "AirportManager", {kRevisionHeader, kRevisionSource});
}

// ---------------------------------------------------------------- reading

bool CAirportManager::ReadDataBase(const char* path)
{
    // Once a full read has succeeded, further calls return true without looking at path.
    // ClearDataBase has to come first if another file is to be loaded.
    if (read_)
        return true;
    if (!ReadLines(path, false)) {
        SetError("AirportManager::ReadDataBase", "Unable to read Airport file");
        return false;
    }
    read_ = true;
    return true;
}

bool CAirportManager::ReadShortDataBase(const char* path)
{
    // Neither looks at read_ nor sets it, so short lines are added behind the records already in
    // the table, and a full read is still possible afterwards.
    return ReadLines(path, true);
}

// Does not empty the table: records are appended from count_ on. A version line applies only to
// the lines after it, and until one is seen the lines are read as format 0. Running out of room
// still returns true; IsFull tells the difference.
bool CAirportManager::ReadLines(const char* path, bool shortFormat)
{
    full_ = false;
    // A new read must not inherit the previous one's version line or bad lines.
    badLineCount_ = 0;
    memset(badLines_, 0, sizeof badLines_);
    if (!shortFormat) {
        formatVersion_ = 0;
        versionSeen_ = false;
    }

    InputFileClass file;
    if (!file.OpenNamedFile(PortablePath(path).c_str())) {
        SetErrorText(file.GetErrorText());
        return false;
    }
    ReadLine(file, line_, LineSize);  // the first line is never data
    while (ReadLine(file, line_, LineSize)) {
        line_[LineSize - 1] = 0;
        LineResult result;
        if (line_[0] == ';') {
            // Only the first such line with an equals sign counts. "; $Version$ = 1" gives format
            // 1, since atoi skips the space before the digit.
            if (!shortFormat && !versionSeen_ && strstr(line_, "$Version$")) {
                const char* eq = strchr(line_, '=');
                if (eq) {
                    formatVersion_ = atoi(eq + 1);
                    versionSeen_ = true;
                }
            }
            continue;
        }
        if (shortFormat)
            result = ParseShortLine(line_);
        else if (formatVersion_ == 1)
            result = ParseFormat1(line_);
        else if (formatVersion_ == 0)
            result = ParseFormat0(line_);
        else
            continue;  // unknown format: neither stored nor counted
        // The parsers cut up their own working copy, so the report uses lineCopy_, which each of
        // them fills with the whole line before parsing.
        if (result == LineResult::Bad)
            AddBadLine(lineCopy_);
        else if (result == LineResult::Full)
            break;  // table full: the rest of the file cannot be kept
    }
    file.CloseFile();
    return true;
}

void CAirportManager::AddBadLine(const char* line)
{
    // Counting goes on after the store is full, so GetBadLineCount can be larger than the number
    // of lines GetBadLine can give.
    if (badLineCount_ < MaxStoredBadLines)
        SafeStrCopy(badLines_[badLineCount_], line, LineSize);
    ++badLineCount_;
}

CAirportManager::LineResult CAirportManager::Store(const char* ident, const char* name, double lat, double lon,
                                                   double elevationFeet, double magVar, double transitionAltitude)
{
    // Checked before anything is written; count_ is both the number of records and the next free
    // slot.
    if (count_ >= MaxAirports) {
        full_ = true;
        return LineResult::Full;
    }
    AirportRecord& r = table_[count_];
    memset(&r, 0, sizeof r);
    SafeStrCopy(r.ident, ident, sizeof r.ident);
    SafeStrCopy(r.name, name, 50);  // 49 characters kept
    r.magneticVariation = magVar;
    r.latitude = lat;
    r.longitude = lon;
    r.transitionAltitude = transitionAltitude;
    // Elevation stays in feet in the table, and GetAirport converts it on the way out. Transition
    // altitudes are stored in metres.
    r.elevation = elevationFeet;
    uint32_t key = 0;
    PackIdent(r.ident, &key);
    // The key must stay at the same index as its record, because FindIndex searches the keys alone
    // and uses the position it finds as the table index.
    identKey_[count_] = key;
    ++count_;
    return LineResult::Stored;
}

CAirportManager::LineResult CAirportManager::ParseFormat1(const char* line)
{
    SafeStrCopy(lineCopy_, line, LineSize);
    char work[LineSize];
    SafeStrCopy(work, line, LineSize);
    CutAtLineEnd(work);
    // One pointer more than the six fields wanted, so that a line with a field too many can be
    // told apart and refused.
    char* f[7];
    if (SplitFields(work, '|', f, 7) != 6)
        return LineResult::Bad;
    // The fields are ident, latitude, longitude, elevation, magnetic variation and name.
    // "KDEN|39.86|-104.67|5431|8|DENVER" is stored with elevation 5431 ft and, from its K, a
    // transition altitude of 5486.4 m.
    return Store(f[0], f[5], atof(f[1]), atof(f[2]), atof(f[3]), atof(f[4]), TransitionAltitudeFromIdent(f[0]));
}

CAirportManager::LineResult CAirportManager::ParseFormat0(const char* line)
{
    SafeStrCopy(lineCopy_, line, LineSize);
    // Every '-' of the values gets a space before it, so a negative value written
    // straight after the previous one is a field of its own; the name after ';'
    // keeps its hyphens.
    char work[2 * LineSize];
    // Each character adds at most one space, so a line of LineSize - 1 characters needs 2 *
    // LineSize - 1 bytes with its terminator and fits into work.
    int n = 0;
    bool inName = false;
    for (const char* p = line; *p; ++p) {
        if (*p == ';')
            inName = true;
        // "50.03-8.57" becomes "50.03 -8.57", which then splits into two words.
        if (*p == '-' && !inName)
            work[n++] = ' ';
        work[n++] = *p;
    }
    work[n] = 0;
    // Collapse runs of spaces.
    int w = 0;
    // Works in place, as w never gets ahead of r. The test for w == 0 keeps the look-back from
    // reading before the array. The name is squeezed as well, so two spaces inside it become one.
    for (int r = 0; r < n; ++r)
        if (work[r] != ' ' || w == 0 || work[w - 1] != ' ')
            work[w++] = work[r];
    work[w] = 0;
    CutAtLineEnd(work);

    char name[LineSize] = {};
    // The name is taken out before SplitWords cuts up the buffer. A line without a semicolon gets
    // an empty name.
    if (const char* semi = strchr(work, ';'))
        SafeStrCopy(name, semi + 1, LineSize);
    char* f[6];
    if (SplitWords(work, f, 6) < 5)
        return LineResult::Bad;
    return Store(f[0], name, atof(f[1]), atof(f[2]), atof(f[3]), NoMagneticVariation,
                 TransitionAltitudeFromIdent(f[0]));
}

CAirportManager::LineResult CAirportManager::ParseShortLine(const char* line)
{
    SafeStrCopy(lineCopy_, line, LineSize);
    char work[LineSize];
    SafeStrCopy(work, line, LineSize);
    char* f[6];
    if (SplitFields(work, '|', f, 6) <= 2)
        return LineResult::Bad;
    CutAtLineEnd(f[2]);
    // The fields are ident, elevation and name. Short lines carry no position, so the airport is
    // stored at latitude and longitude 0. The transition altitude of 0 makes GetAirportFeet give
    // its default.
    return Store(f[0], f[2], 0.0, 0.0, atof(f[1]), NoMagneticVariation, 0.0);
}

int CAirportManager::ReadFileComments(const char* path, char* dst, int maxLines, int lineLength)
{
    // Gives nothing once the full database has been read, so a caller that wants the comments must
    // ask before ReadDataBase.
    if (read_)
        return 0;
    InputFileClass file;
    if (!file.OpenNamedFile(PortablePath(path).c_str())) {
        SetErrorText(file.GetErrorText());
        return 0;
    }
    int copied = 0;
    // Copies the block of comment lines at the top, the first line included, and ends at the first
    // line of another kind. Row i starts at dst + i * lineLength, so dst must hold maxLines *
    // lineLength characters.
    while (ReadLine(file, line_, LineSize) && line_[0] == ';') {
        if (copied >= maxLines || !dst || lineLength <= 0)
            continue;
        CutAtLineEnd(line_);
        SafeStrCopy(dst + static_cast<long>(copied) * lineLength, line_, lineLength);
        ++copied;
    }
    file.CloseFile();
    return copied;
}

void CAirportManager::ClearDataBase()
{
    // The keys have to be cleared with the records: FindIndex searches every slot, not just the
    // first count_, and would otherwise still find old idents.
    count_ = 0;
    read_ = false;
    memset(table_, 0, sizeof table_);
    memset(identKey_, 0, sizeof identKey_);
}

void CAirportManager::CopyTable(void* dst, int length)
{
    if (!dst || length <= 0)
        return;
    // The length is in bytes, and a dst larger than the table is filled only up to the table's
    // size.
    size_t n = static_cast<size_t>(length) < sizeof table_ ? static_cast<size_t>(length) : sizeof table_;
    memcpy(dst, table_, n);
}

double CAirportManager::TransitionAltitudeFromIdent(const char* ident)
{
    // Null and empty idents both give 0 here and end in the default branch; the second character
    // is read only when there is a first.
    char first = ident ? ident[0] : 0;
    char second = first ? ident[1] : 0;
    switch (first) {
    case 'C': case 'K': case 'N': case 'P': case 'Q':
        // The values are metres: 5486.4 is 18,000 ft, 1828.8 is 6,000 ft and 914.4 is 3,000 ft.
        return 5486.4;
    case 'D':
        return 1828.8;
    case 'E':
        switch (second) {
        case 'A': case 'B': case 'C': case 'E': case 'F':
            return 1371.6;
        case 'D':
            return 1524.0;
        case 'G':
            return 1828.8;
        case 'H':
            return 609.6;
        default:
            return 1371.2;
        }
    case 'F': case 'G': case 'H': case 'Y':
        return 1219.2;
    case 'L':
        return 1371.6;
    case 'M': case 'S':
        return 3657.6;
    case 'O': case 'R':
        return 2133.6;
    case 'T': case 'U': case 'V':
        // The second letter decides for all three first letters: an ident starting with VV gets
        // 3048 m, one starting with VT 3657.6 m.
        return second == 'V' ? 3048.0 : 3657.6;
    default:  // A, B, I, J, W, X, Z and anything outside A-Z
        return 914.4;
    }
}

// ---------------------------------------------------------------- counters

int CAirportManager::GetCount() const { return count_; }
int CAirportManager::GetBadLineCount() const { return badLineCount_; }
bool CAirportManager::IsFull() const { return full_; }

const char* CAirportManager::GetBadLine(int n) const
{
    // Lines that were counted but not stored give null, so a loop up to GetBadLineCount must check
    // each result.
    if (n < 0 || n >= badLineCount_ || n >= MaxStoredBadLines)
        return nullptr;
    return badLines_[n];
}

// ---------------------------------------------------------------- lookups

bool CAirportManager::IsValidIndex(int n) const
{
    // Latitude alone decides: a value below -90 marks a record that is not to be used. The index
    // is clamped, so one outside the table tests the slot at that end.
    return table_[ClampSlot(n)].latitude >= -90.0;
}

// Compares packed keys, so spaces in the query do not matter but upper and lower case do. When an
// ident was stored twice, the later record is found. currentIndex_ moves to a hit even if the
// record is not valid, and stays where it was if there is none.
bool CAirportManager::FindIndex(const char* ident)
{
    if (!ident)
        return false;
    char query[1000];
    SafeStrCopy(query, ident, sizeof query);
    uint32_t key;
    if (!PackIdent(query, &key))
        return false;  // longer than any stored ident
    // The last hit wins, so search from the end.
    for (int i = TableSize - 1; i >= 0; --i) {
        if (identKey_[i] == key) {
            currentIndex_ = i;
            return IsValidIndex(i);
        }
    }
    return false;
}

bool CAirportManager::FindAirport(const char* ident, AirportRecord* out)
{
    // The left side must run first, as it sets the currentIndex_ that the right side reads.
    return FindIndex(ident) && GetAirport(currentIndex_, out);
}

bool CAirportManager::FindAirportFeet(const char* ident, AirportRecord* out, int unused)
{
    return FindIndex(ident) && GetAirportFeet(currentIndex_, out, unused);
}

int CAirportManager::GetCurrentIndex() const { return currentIndex_; }

// Gives the last slot whose ident contains the text. Because 0 also means no hit,
// GetElevationContaining accepts results from slot 1 on only.
int CAirportManager::FindContaining(const char* text)
{
    if (!text)
        return 0;
    for (int i = TableSize - 1; i >= 0; --i) {
        if (strstr(table_[i].ident, text)) {
            currentIndex_ = i;
            return IsValidIndex(i) ? i : 0;
        }
    }
    return 0;
}

int CAirportManager::FindNameContaining(const char* text)
{
    if (!text)
        return 0;
    for (int i = TableSize - 1; i >= 0; --i) {
        if (strstr(table_[i].name, text)) {
            currentIndex_ = i;
            return IsValidIndex(i) ? i : 0;
        }
    }
    return 0;
}

bool CAirportManager::GetAirportFeet(int n, AirportRecord* out, int) const
{
    // Refuses an index outside the table instead of clamping it, and leaves *out untouched.
    if (!InTable(n) || !out)
        return false;
    const AirportRecord& r = table_[n];
    SafeStrCopy(out->ident, r.ident, sizeof out->ident);
    SafeStrCopy(out->name, r.name, sizeof out->name);
    out->magneticVariation = r.magneticVariation;
    out->latitude = r.latitude;
    out->longitude = r.longitude;
    // Values up to 1 m count as not given, as with records from short lines, and are replaced by
    // 1219.2 m. GetTransitionAltitude gives the stored value without this step.
    out->transitionAltitude = r.transitionAltitude > 1.0 ? r.transitionAltitude : kDefaultTransitionAltitude;
    out->elevation = r.elevation;
    return true;
}

bool CAirportManager::GetAirport(int n, AirportRecord* out) const
{
    if (!GetAirportFeet(n, out, 0))
        return false;
    // Only the elevation changes unit: 1000 ft becomes 304.8 m. The table keeps its feet, because
    // the conversion is made in the caller's copy.
    out->elevation *= kMetresPerFoot;
    return true;
}

bool CAirportManager::GetAirportInBox(const LatLonBox* box, int n, AirportRecord* out) const
{
    if (!box)
        return false;
    // Clamped before the box test, so an index past the end is answered with the last slot rather
    // than refused.
    n = ClampSlot(n);
    const AirportRecord& r = table_[n];
    if (!IsInsideBox(*box, r.latitude, r.longitude) || !IsValidIndex(n))
        return false;
    return GetAirport(n, out);
}

double CAirportManager::GetMagneticVariation(int n) const
{
    return InTable(n) ? table_[n].magneticVariation : 0.0;
}

double CAirportManager::GetTransitionAltitude(int n) const
{
    return InTable(n) ? table_[n].transitionAltitude : 0.0;
}

double CAirportManager::GetElevationFeet(int n) const
{
    return InTable(n) ? table_[n].elevation : 0.0;
}

void CAirportManager::SetElevationFeet(int n, double feet)
{
    // Writes to the shared table, so other instances see the new value. Slot 0 and indices outside
    // the table are ignored.
    if (n >= 1 && n < TableSize)
        table_[n].elevation = feet;
}

double CAirportManager::GetElevationContaining(const char* text)
{
    int n = FindContaining(text);
    return (n >= 1 && n < TableSize) ? table_[n].elevation : 0.0;
}

const char* CAirportManager::GetIdentText(int n)
{
    // GetNameText uses the same buffer, so the ident must be copied before the name is asked for.
    SafeStrCopy(text_, table_[ClampSlot(n)].ident, TextSize);
    return text_;
}

const char* CAirportManager::GetNameText(int n)
{
    SafeStrCopy(text_, table_[ClampSlot(n)].name, TextSize);
    return text_;
}

// ---------------------------------------------------------------- nearest

int CAirportManager::FindNearest(double lat, double lon, NearestAirportEntry* out, int max) const
{
    // Written as a negated range so that a longitude that is not a number is refused too.
    if (lat < -84.0 || lat > 84.0 || !(lon >= -180.0 && lon <= 180.0) || !out || max <= 0)
        return 0;
    // The edges are not wrapped: longitude 179 gives an eastern edge of 181, which is why the
    // airports are tested with IsInsideBoxAcross180.
    LatLonBox box{lat + kNearestBoxHalfWidth, lat - kNearestBoxHalfWidth, lon - kNearestBoxHalfWidth,
                  lon + kNearestBoxHalfWidth};
    const GeoPosition here{lon, lat};
    // Every airport of the box counts. The list is kept in order of distance
    // as it fills; equal distances stay in table order. Once it is full, an
    // airport is measured only when a lower bound of its haversine, from the
    // coordinate differences alone, does not already put it beyond the last.
    const double cosines = std::cos(lat * kDegToRad) *
                           std::cos(std::min(std::fabs(lat) + kNearestBoxHalfWidth, 90.0) * kDegToRad);
    // Read only once the list is full, and the insertion that fills it sets the real value first,
    // so this start value is not used in a comparison.
    double lastBound = 0.0;
    int held = 0;
    for (int i = 0; i < count_; ++i) {
        const AirportRecord& r = table_[i];
        if (!IsInsideBoxAcross180(box, r.latitude, r.longitude) || !IsValidIndex(i))
            continue;
        if (held == max) {
            // For a latitude difference of 1 degree this squares to about 0.00007611, just under
            // the true haversine of 0.00007615. An airport can therefore be skipped only if it is
            // really farther away than the last entry.
            const double halfLat = (r.latitude - lat) * kHalfAngleBound;
            const double halfLon = NormaliseAngle180(r.longitude - lon) * kHalfAngleBound;
            if (halfLat * halfLat + cosines * halfLon * halfLon > lastBound)
                continue;
        }
        const GeoPosition there{r.longitude, r.latitude};
        const double distance = GreatCircleDistanceMetres(&here, &there);
        // The negated comparison also drops a distance that is not a number. In a full list an
        // equal distance is refused, which keeps the earlier airport.
        if (!(distance < kNoCandidate) || (held == max && !(distance < out[held - 1].distance)))
            continue;
        // A full list gives up its last entry. With 100, 200, 300 held and max 3, a distance of
        // 150 moves 200 into the last slot and goes into slot 1, leaving 100, 150, 200.
        int at = held < max ? held++ : max - 1;
        for (; at > 0 && distance < out[at - 1].distance; --at)
            out[at] = out[at - 1];
        out[at] = {i, distance, CourseTo(&here, &there)};
        // Computed again after each insertion, as the last entry has just become nearer and the
        // cut-off can shrink with it.
        if (held == max) {
            // The last entry's haversine, a metre beyond it to cover rounding.
            const double s = std::sin((out[held - 1].distance + 1.0) / (2.0 * kEarthRadiusMetres));
            lastBound = s * s;
        }
    }
    return held;
}

void CAirportManager::SortCandidates()
{
    SelectByDistance(candidates_, candidateCount_, nearest_, NearestListSize);
    // Setting both back to 0 makes the next SweepNearest call start a new sweep.
    candidateCount_ = 0;
    sweepPosition_ = 0;
}

// Meant to be called again and again until it returns true. Each call measures at most 50 slots,
// and the call that returns true only sorts. Keep the position the same throughout a sweep, since
// distances from earlier calls are not measured again. A full candidate list ends the sweep early,
// and slots not yet reached are then left out.
bool CAirportManager::SweepNearest(double lat, double lon)
{
    if (sweepPosition_ > kSweepEnd || candidateCount_ >= NearestListSize) {
        SortCandidates();
        return true;
    }
    if (sweepPosition_ < 0)
        sweepPosition_ = 0;
    // Returns without moving on, so a sweep makes no progress while the position is out of range.
    if (lat < -84.0 || lat > 84.0 || !(lon >= -180.0 && lon <= 180.0))
        return false;
    LatLonBox box{lat + kNearestBoxHalfWidth, lat - kNearestBoxHalfWidth, lon - kNearestBoxHalfWidth,
                  lon + kNearestBoxHalfWidth};
    const GeoPosition here{lon, lat};
    // The last step is cut at the end of the table; past it the loop has nothing to do and only
    // the position moves on.
    int end = sweepPosition_ + kSweepStep < TableSize ? sweepPosition_ + kSweepStep : TableSize;
    for (int i = sweepPosition_; i < end; ++i) {
        const AirportRecord& r = table_[i];
        if (!IsInsideBoxAcross180(box, r.latitude, r.longitude) || !IsValidIndex(i))
            continue;
        const GeoPosition there{r.longitude, r.latitude};
        double distance = GreatCircleDistanceMetres(&here, &there);
        if (distance < kSweepRadius && candidateCount_ < NearestListSize)
            candidates_[candidateCount_++] = {i, distance, CourseTo(&here, &there)};
    }
    sweepPosition_ += kSweepStep;
    return false;
}

int CAirportManager::GetNearestIndex() const
{
    // Filled when SweepNearest returns true. FindNearest writes to its caller's array and does not
    // change this list.
    return nearest_[0].index;
}

double CAirportManager::GetNearestDistance(int k) const
{
    return (k >= 0 && k < NearestListSize) ? nearest_[k].distance : 0.0;
}

void CAirportManager::CopyNearest(NearestAirportEntry* dst, int n) const
{
    if (!dst || n <= 0)
        return;
    // At most the whole list is copied, so entries of dst beyond NearestListSize stay as they
    // were.
    if (n > NearestListSize)
        n = NearestListSize;
    memcpy(dst, nearest_, sizeof(NearestAirportEntry) * n);
}
