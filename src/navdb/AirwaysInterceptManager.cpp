/*
 * Finds where two airways cross, either from a prepared text file or by geometry. ReadIntercepts
 * checks the query, reads the format digit from the first line, and lets SearchPairs or
 * SearchPoints scan the rest of the file. ComputeIntercept instead tries the segments of two
 * airway records against each other and leaves its answer in result_ for GetResult. The searches
 * share the line buffers of the object, and the reference position, set beforehand, decides
 * between several listed points.
 */
#include "navdb/AirwaysInterceptManager.h"

#include "foundation/ConfigControl.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "navdb/AirwaysManager.h"
#include "navdb/NavDataTextFile.h"

#include <cstring>

namespace {

const char* const kRevisionHeader =
    "%Z% AirwaysInterceptManager QN6009:02 AirwaysInterceptManager.h $Revision: 1.0 $";
const char* const kRevisionSource =
    "%Z% AirwaysInterceptManager QN6009:01 AirwaysInterceptManager.cpp $Revision: 1.0 $";

// Pair lines name the crossing in fields 5..7; point lines start their points there.
constexpr int kPairFields = 8;
constexpr int kFirstPointField = 5;
constexpr int kMinPointFields = 7;
// Larger than any distance on the earth in metres (about 2e7 at most), so the first real distance
// replaces it.
constexpr double kFarAway = 1e12;
// Added to divisors so that a segment along a meridian, or two parallel lines, does not divide by
// an exact zero.
constexpr double kTiny = 1e-10;

// Field text compared the way MatchStrings compares: spaces removed.
bool FieldMatches(const char* begin, const char* end, const char* wanted, char* scratch)
{
    // The field lies inside a longer line and has no terminator, so it is copied out first;
    // scratch needs room for the field and one more byte.
    const auto length = static_cast<std::size_t>(end - begin);
    std::memcpy(scratch, begin, length);
    scratch[length] = 0;
    return MatchStrings(scratch, wanted);
}

void FillEnd(AirwaySegmentEnd* end, const AirwayRecord& airway, int index)
{
    const AirwayFix& fix = airway.fixes[index];
    int n = 0;
    for (; n < AirwaysInterceptManager::MaxIdentLength && n < static_cast<int>(sizeof fix.ident) && fix.ident[n]; ++n)
        end->ident[n] = fix.ident[n];
    // The ends in result_ are filled again for each pair of segments, so the tail is cleared to
    // keep letters of a longer ident from showing behind a shorter one.
    std::memset(end->ident + n, 0, sizeof end->ident - static_cast<std::size_t>(n));
    end->index = index;
    end->latitude = fix.latitude;
    end->longitude = fix.longitude;
}

// Last usable fix index of a record handed in by a caller.
int LastIndex(const AirwayRecord& airway)
{
    // An index of 0 or less passes through unchanged and gives the loops of ComputeIntercept no
    // segment.
    return airway.lastFixIndex < AirwayRecord::MaxFixes ? airway.lastFixIndex : AirwayRecord::MaxFixes - 1;
}

} // namespace

AirwaysInterceptManager::AirwaysInterceptManager()
{
    RegisterRevisions();
}

AirwaysInterceptManager::~AirwaysInterceptManager() = default;

void AirwaysInterceptManager::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "AirwaysInterceptManager", {kRevisionHeader, kRevisionSource});
    AirwaysManager::RegisterRevisions();
}

void AirwaysInterceptManager::SetReferencePosition(double lat, double lon)
{
    referenceLatitude_ = lat;
    referenceLongitude_ = lon;
}

bool AirwaysInterceptManager::IsBetween(const double* segment, double value)
{
    if (segment == nullptr)
        return false;
    // The ends are elements 0 and 2, and element 1 is not read. Both ends are excluded: for 40 and
    // 50, 45 is between but 50 is not, and equal ends hold nothing.
    const double a = segment[0];
    const double b = segment[2];
    return (a < value && value < b) || (b < value && value < a);
}

void AirwaysInterceptManager::FillPoint(InterceptPoint* point, const char* identBegin, const char* identEnd,
                                        const char* latBegin, const char* latEnd, const char* lonBegin,
                                        const char* lonEnd)
{
    // Cleared first so that a short ident is followed by zeros; a longer one is cut at
    // MaxIdentLength.
    std::memset(point->ident, 0, sizeof point->ident);
    const auto length = static_cast<std::size_t>(identEnd - identBegin);
    std::memcpy(point->ident, identBegin, length < MaxIdentLength ? length : MaxIdentLength);
    point->latitude = NavDataTextFile::ToDouble(latBegin, latEnd);
    point->longitude = NavDataTextFile::ToDouble(lonBegin, lonEnd);
}

// Fields of the line buffer at '|', at most max of them; one more than max
// when the line holds more.
int AirwaysInterceptManager::SplitFields(const char** begins, const char** ends, int max)
{
    const char* end = lineBuffer_ + NavDataTextFile::LineLength(lineBuffer_);
    const char* p = lineBuffer_;
    int n = 0;
    for (;;) {
        const char* bar = static_cast<const char*>(std::memchr(p, '|', static_cast<std::size_t>(end - p)));
        // Tested before storing, so the arrays are not overrun: nine fields with max 8 fill eight
        // entries and return 9. An empty field between two bars still counts, with begin equal to
        // end.
        if (n == max)
            return max + 1;
        begins[n] = p;
        ends[n] = bar ? bar : end;
        ++n;
        if (!bar)
            return n;
        p = bar + 1;
    }
}

bool AirwaysInterceptManager::SearchPairs(NavDataTextFile& file, const InterceptQuery& query)
{
    const char* begins[kPairFields];
    const char* ends[kPairFields];
    while (file.ReadLine(lineBuffer_, LineSize)) {
        lineBuffer_[LineSize - 1] = 0;
        if (lineBuffer_[0] == ';')
            continue;
        // Longer lines pass as well, since SplitFields then returns 9; only the first eight fields
        // are used.
        if (SplitFields(begins, ends, kPairFields) < kPairFields)
            continue;
        // The order matters: field 0 must be the first airway and field 3 the second, so a line
        // with the two swapped is passed over.
        if (!FieldMatches(begins[0], ends[0], query.firstAirway, lineCopy_) ||
            !FieldMatches(begins[3], ends[3], query.secondAirway, lineCopy_))
            continue;
        FillPoint(query.point, begins[5], ends[5], begins[6], ends[6], begins[7], ends[7]);
        return true;
    }
    return false;
}

bool AirwaysInterceptManager::SearchPoints(NavDataTextFile& file, const InterceptQuery& query)
{
    // Stays -1 unless a line with both airways, the right region and a usable length is found.
    pointCount_ = -1;
    std::memset(points_, 0, sizeof points_);
    const char* begins[MaxFields];
    const char* ends[MaxFields];
    while (file.ReadLine(lineBuffer_, LineSize)) {
        lineBuffer_[LineSize - 1] = 0;
        if (lineBuffer_[0] == ';')
            continue;
        const int n = SplitFields(begins, ends, MaxFields);
        if (n < kMinPointFields)
            continue;
        if (!FieldMatches(begins[0], ends[0], query.firstAirway, lineCopy_) ||
            !FieldMatches(begins[3], ends[3], query.secondAirway, lineCopy_))
            continue;
        // The same airway names can stand in several regions, so the region in field 1 must agree
        // too; otherwise the scan goes on with the next line.
        const auto regionLength = static_cast<std::size_t>(ends[1] - begins[1]);
        std::memcpy(lineCopy_, begins[1], regionLength);
        lineCopy_[regionLength] = 0;
        lastRegionCode_ = AirwaysManager::RegionCodeOf(lineCopy_);
        if (lastRegionCode_ != query.region)
            continue;
        // The first matching line settles the search; a line of any other
        // length (more than ten points included) lists nothing usable.
        if (n > MaxFields || (n - kFirstPointField) % 3 != 0)
            return false;
        // Each point takes three fields: 11 fields give (11 - 5) / 3 = 2 points, starting at
        // fields 5 and 8.
        pointCount_ = (n - kFirstPointField) / 3;
        for (int j = 0; j < pointCount_; ++j) {
            const int f = kFirstPointField + 3 * j;
            FillPoint(&points_[j], begins[f], ends[f], begins[f + 1], ends[f + 1], begins[f + 2], ends[f + 2]);
        }
        int best = 0;
        // A single point is taken as it is, without looking at the reference position.
        if (pointCount_ > 1) {
            best = -1;
            double nearest = kFarAway;
            // GeoPosition takes the longitude first, the reverse of SetReferencePosition.
            const GeoPosition reference{referenceLongitude_, referenceLatitude_};
            for (int j = 0; j < pointCount_; ++j) {
                const GeoPosition at{points_[j].longitude, points_[j].latitude};
                const double distance = GreatCircleDistanceMetres(&reference, &at);
                // With equal distances the point listed first wins.
                if (distance < nearest) {
                    nearest = distance;
                    best = j;
                }
            }
            // Distances that are not numbers pick nothing.
            if (best < 0)
                return false;
        }
        *query.point = points_[best];
        return true;
    }
    return false;
}

bool AirwaysInterceptManager::ReadIntercepts(InterceptQuery* query)
{
    if (query == nullptr || query->point == nullptr || query->firstAirway == nullptr ||
        query->secondAirway == nullptr)
        return false;
    const std::size_t length = query->path ? std::strlen(query->path) : 0;
    if (length == 0) {
        SetErrorText("File Path seems too small");
        return false;
    }
    if (length > MaxPathLength) {
        SetErrorText("File Path seems too big");
        return false;
    }
    NavDataTextFile file;
    if (!file.Open(query->path)) {
        SetErrorText(file.GetErrorText());
        return false;
    }
    path_ = query->path;
    if (!file.ReadLine(formatLine_, LineSize)) {
        file.Close();
        return false;
    }
    formatLine_[LineSize - 1] = 0;
    // Spaces go first so that the digit directly follows the equals sign: "= 2" becomes "=2".
    // Without an equals sign the format is 0.
    RemoveSpaces(formatLine_);
    const char* equals = std::strchr(formatLine_, '=');
    // One character is the number; one that is not a digit reads as 0.
    const int digit = equals ? DigitValue(equals[1]) : 0;
    format_ = digit < 0 ? 0 : digit;
    bool found = false;
    // Written as a negated comparison so that a latitude that is not a number also counts as no
    // reference; format 2 then falls back to the pair search. Formats above 2 search nothing and
    // return false.
    if (format_ == 0 || format_ == 1 || (format_ == 2 && !(referenceLatitude_ >= -90.0)))
        found = SearchPairs(file, *query);
    else if (format_ == 2)
        found = SearchPoints(file, *query);
    file.Close();
    return found;
}

bool AirwaysInterceptManager::ComputeIntercept(const AirwayRecord* first, const AirwayRecord* second)
{
    if (first == nullptr || second == nullptr)
        return false;
    const int lastFirst = LastIndex(*first);
    const int lastSecond = LastIndex(*second);
    // Segments run from fix i - 1 to fix i, hence the start at 1. The first crossing found along
    // the first airway is returned, even if later segments cross as well.
    for (int i = 1; i <= lastFirst; ++i) {
        for (int k = 1; k <= lastSecond; ++k) {
            // result_ is overwritten while searching, so its contents are an answer only after a
            // return of true.
            FillEnd(&result_.firstStart, *first, i - 1);
            FillEnd(&result_.firstEnd, *first, i);
            FillEnd(&result_.secondStart, *second, k - 1);
            FillEnd(&result_.secondEnd, *second, k);
            const AirwaySegmentEnd& a0 = result_.firstStart;
            const AirwaySegmentEnd& a1 = result_.firstEnd;
            const AirwaySegmentEnd& b0 = result_.secondStart;
            const AirwaySegmentEnd& b1 = result_.secondEnd;
            // Each segment is treated as a flat line, latitude = m * longitude + c. For (latitude,
            // longitude) ends (0,0) to (10,10) and (10,0) to (0,10), m1 is 1, c1 is 0, m2 is -1
            // and c2 is 10, so x = 10 / 2 = 5 and y = 5.
            const double m1 = (a0.latitude - a1.latitude) / (a0.longitude - a1.longitude + kTiny);
            const double c1 = a1.latitude - m1 * a1.longitude;
            const double m2 = (b0.latitude - b1.latitude) / (b0.longitude - b1.longitude + kTiny);
            const double c2 = b1.latitude - m2 * b1.longitude;
            const double x = (c2 - c1) / (m1 - m2 + kTiny);
            const double y = m1 * x + c1;
            const double firstLats[3] = {a0.latitude, 0.0, a1.latitude};
            const double secondLats[3] = {b0.latitude, 0.0, b1.latitude};
            // The lines are endless, so y must lie within the latitudes of both segments. The test
            // is strict, so a segment of constant latitude yields no crossing.
            if (IsBetween(firstLats, y) && IsBetween(secondLats, y)) {
                result_.latitude = y;
                result_.longitude = x;
                return true;
            }
        }
    }
    return false;
}

void AirwaysInterceptManager::GetResult(AirwayInterceptResult* out) const
{
    // The caller gets a copy, which later searches do not change; a null pointer is ignored.
    if (out)
        *out = result_;
}
