#include "navdb/OffsetIls.h"

#include "foundation/ConfigControl.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "navdb/AirportFileText.h"

#include <cmath>
#include <cstring>

using airportfile::EqualIgnoringSpaces;

namespace {

const char* const kRevisionHeader = "%Z% OffsetIls QN6007:02 OffsetIls.h $Revision: 1.0 $";
const char* const kRevisionSource = "%Z% OffsetIls QN6007:01 OffsetIls.cpp $Revision: 1.0 $";

constexpr int kFirstId = 100001;
constexpr int kLastSelectableId = 100003;
constexpr int kStatusNotSelectable = 2;

struct Point {
    double longitude, latitude, elevation;
};

OffsetIlsEntry MakeEntry(int id, const char* airport, const char* runway, const char* ils, double mhz,
                         double course, double angle, double lat, double lon, double elevation, Point p1, Point p2,
                         Point p3)
{
    OffsetIlsEntry e = {};
    e.id = id;
    SafeStrCopy(e.runway.airport, airport, sizeof e.runway.airport);
    SafeStrCopy(e.runway.runway, runway, sizeof e.runway.runway);
    SafeStrCopy(e.runway.ilsIdent, ils, sizeof e.runway.ilsIdent);
    e.runway.ilsFrequency = mhz;
    e.runway.course = course;
    e.runway.angle = angle;
    e.runway.latitude = lat;
    e.runway.longitude = lon;
    e.runway.elevation = elevation;
    const Point points[3] = {p1, p2, p3};
    for (int i = 0; i < 3; ++i) {
        e.approachPoints[i][0] = points[i].longitude;
        e.approachPoints[i][1] = points[i].latitude;
        e.approachPoints[i][2] = points[i].elevation;
    }
    return e;
}

// Bounded field of a runway-record-shaped text, without its spaces.
bool FieldMatches(const char* field, const char* text, int width)
{
    char buffer[8];
    int n = 0;
    for (int i = 0; i < width && text[i]; ++i)
        buffer[n++] = text[i];
    buffer[n] = 0;
    return EqualIgnoringSpaces(field, buffer);
}

} // namespace

OffsetIls::OffsetIls()
{
    RegisterRevisions();
    entries_[0] = MakeEntry(100001, "RJTT", "22", "IKL", 110.1, 270.0, 3.0, 35.567299, 139.776882, 6.4,
                            {139.810022, 35.628088, 10.0}, {139.810022, 35.628088, 10.0},
                            {139.810022, 35.628088, 10.0});
    entries_[1] = MakeEntry(100002, "LOWI", "26", "IOEV", 111.1, 256.0, 3.77, 47.26158, 11.356786, 579.1,
                            {11.356786, 47.26158, 579.1}, {11.340747, 47.258589, 579.1},
                            {11.356786, 47.26158, 579.1});
    entries_[2] = MakeEntry(100003, "LOWI", "08", "IOEJ", 109.7, 69.0, 3.77, 47.258914, 11.32544, 579.1,
                            {11.32544, 47.258914, 579.1}, {11.602355, 47.314843, 579.1},
                            {11.459134404, 42.272629856, 0.0});
    entries_[3] = MakeEntry(100004, "XXXX", "08", "IOEJ", 109.7, 61.0, 0.0, 42.272629856, 11.459134404, 0.0,
                            {11.459134404, 42.272629856, 0.0}, {11.459134404, 42.272629856, 0.0},
                            {0.0, 0.0, 0.0});
}

OffsetIls::~OffsetIls() = default;

void OffsetIls::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "OffsetIls", {kRevisionHeader, kRevisionSource});
}

double OffsetIls::DistanceTo(int entry, double lat, double lon) const
{
    if (entry < 0 || entry >= EntryCount)
        return 1.0e12;
    const GeoPosition here{lon, lat};
    const GeoPosition threshold{entries_[entry].runway.longitude, entries_[entry].runway.latitude};
    return GreatCircleDistanceMetres(&here, &threshold);
}

int OffsetIls::FindByIdent(double lat, double lon, const char* ident) const
{
    for (int i = 0; i < EntryCount; ++i)
        if (EqualIgnoringSpaces(entries_[i].runway.ilsIdent, ident) && DistanceTo(i, lat, lon) < MatchRangeMetres)
            return entries_[i].id;
    return -1;
}

int OffsetIls::FindByFrequency(double lat, double lon, double mhz) const
{
    for (int i = 0; i < EntryCount; ++i)
        if (std::fabs(entries_[i].runway.ilsFrequency - mhz) < 0.001 && DistanceTo(i, lat, lon) < MatchRangeMetres)
            return entries_[i].id;
    return -1;
}

int OffsetIls::FindByRunway(const char* text) const
{
    if (!text)
        return -1;
    for (const OffsetIlsEntry& e : entries_)
        if (FieldMatches(e.runway.airport, text, 5) && FieldMatches(e.runway.runway, text + 5, 4) &&
            FieldMatches(e.runway.ilsIdent, text + 9, 5))
            return e.id;
    return -1;
}

bool OffsetIls::Select(int id)
{
    if (id < kFirstId || id > kLastSelectableId) {
        status_ = kStatusNotSelectable;
        return false;
    }
    selected_ = entries_[id - kFirstId];
    status_ = selected_.status;
    return true;
}

void OffsetIls::GetSelected(OffsetIlsEntry* out) const
{
    if (out)
        *out = selected_;
}

void OffsetIls::GetRunwayData(int id, RunwayRecord* out)
{
    if (Select(id) && out)
        *out = selected_.runway;
}
