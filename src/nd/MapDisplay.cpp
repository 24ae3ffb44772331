/*
 * Draws the navigation map page, one picture for each call of Update. Update reads the shared
 * data, lets SetProjection fix the projection and the latitude and longitude window, and then
 * paints terrain, rings, map layers, route, texts and traffic, so that later items lie over
 * earlier ones. Project turns positions into pixels with the range and heading of the cycle, so
 * nothing may be placed before SetProjection. The airport, waypoint, VOR and NDB layers share one
 * label table, and each has to be drawn before the next one refills it.
 */
#include "nd/MapDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/LatLonBox.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdRecord.h"
#include "shm/SharedBlocks.h"
#include "shm/WaypointKinds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% MapDisplay QN6110 MapDisplay.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% MapDisplay QN6110 MapDisplay.cpp $Revision: 1.1 $";


// Constraint texts are not drawn for these kinds.
bool IsConstraintSkipped(int kind)
{
    switch (kind) {
    case 1: case 3: case 4: case 5: case 7: case 9: case 10: case 11: case 12: case 15:
    case 18: case 19: case 21: case 27: case 31: case 32: case 33: case 35: case 36: case 37:
        return true;
    default:
        return false;
    }
}

} // namespace

// The revision strings of the map's other files.
extern const char* const kRouteRevision;
// A const at namespace scope is private to its file by default, so the defining file has to
// declare it extern as well.
extern const char* const kCurveRevision;
extern const char* const kRangeRingsRevision;
extern const char* const kHoldRevision;
extern const char* const kDrawListRevision;
extern const char* const kDrawExtrasRevision;

MapDisplay::MapDisplay(NdSharedTables& tables) : BaseHsi(tables)
{
    ResetRouteTracker();
    ClearHoldEntryLatch();
}

MapDisplay::~MapDisplay() = default;

void MapDisplay::RegisterRevisions()
{
    // Being static, the flag is shared by all map objects, not kept for each page.
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr,
                        {kRevisionSource, kRevisionHeader, kRouteRevision, kCurveRevision, kRangeRingsRevision,
                         kHoldRevision, kDrawListRevision, kDrawExtrasRevision});
    toWaypoint_.RegisterRevisions();
    BaseHsi::RegisterRevisions();
}

void MapDisplay::Initialise(const NdPageInit& init)
{
    // The scale is set first, because the pen widths are taken from scale_ and the lengths further
    // down go through Scale.
    SetScale(init.scale);
    context_ = init.context;
    SetPenWidths(scale_);
    SetSymbolSizes(init);
    LayoutRadioData(init.left, init.top);
    toWaypoint_.SetPosition(PlacementOn(init.context, init.scale, init.left, init.top, 25.0, 11.0, 71.0, 0.0));
    if (init.context) {
        xxxHeight213_ = init.context->TextHeight(kFontLarge, "XXX");
        xxxHeight160_ = init.context->TextHeight(kFontSmall, "XXX");
    }
    // Without a context the text height keeps its earlier value, and the quarter is taken from
    // that.
    quarterHeight_ = xxxHeight213_ / 4;
    scaled50_ = Scale(50);
    scaled20_ = Scale(20);
    intruder_.Initialise(init.context, init.scale);
}

void MapDisplay::SetClipRect(int left, int top, int right, int bottom)
{
    // Any rectangle a unit is given: the arithmetic saturates.
    const int inset = PercentOf(SaturatingSpan(left, right), 5);
    // The width alone sets the inset: left 0 and right 1000 take 50 pixels off all four sides,
    // whatever the height.
    clip_ = {SaturatingAdd(left, inset), SaturatingAdd(top, inset), SaturatingAdd(right, -inset),
             SaturatingAdd(bottom, -inset)};
}

void MapDisplay::SetTerrainData(const TerrainBitmapSet* set)
{
    egpws_.SetTerrainData(set);
}

void MapDisplay::SetTerrainDataEx(const TerrainBitmapSet* set, unsigned char flag)
{
    egpws_.SetTerrainDataEx(set, flag);
}

void MapDisplay::SetProjection(const MapUpdateRecord& record)
{
    // The record's context replaces the one from Initialise and may be null, which is why the
    // drawing code keeps testing context_.
    context_ = record.context;
    mapX_ = record.centreX;
    mapY_ = record.centreY;
    mapRadius_ = record.radius;
    range_ = record.range;
    heading_ = record.heading;

    map_.SetPolarScreen(mapRadius_, mapX_, mapY_);
    latitude_ = record.latitude;
    longitude_ = record.longitude;
    // The centre takes the longitude first, unlike Project, which takes the latitude first.
    map_.SetPolarCentre({longitude_, latitude_});
    rangeMetres_ = range_ * kMetresPerNm;

    // Half-widths of the window: a degree of longitude shrinks with the
    // cosine of the latitude, so the longitude half-width grows by it.
    const double a = kSearchMargin * rangeMetres_;
    // The arcsine is undefined above 1, so a widened range that reaches the earth radius gives 0,
    // and the window then shrinks to the centre point.
    const double d = a >= kSearchEarthRadius ? 0.0 : std::asin(a / kSearchEarthRadius) * kRadToDeg;
    const double cosine = std::cos(latitude_ * kDegToRad);
    // The largest half-width is the starting value and stays where the cosine is zero or the
    // quotient grows too big, as it does near the poles. At latitude 60 the cosine is 0.5, so a d
    // of 2 degrees gives 4 degrees to each side.
    double longitudeHalf = kLargestLongitudeHalfWidth;
    if (cosine > 0.0 && d / cosine < kLargestLongitudeHalfWidth) {
        longitudeHalf = d / cosine;
    }
    if (d == 0.0) {
        longitudeHalf = 0.0;
    }
    north_ = latitude_ + d;
    south_ = latitude_ - d;
    west_ = longitude_ - longitudeHalf;
    east_ = longitude_ + longitudeHalf;
}

void MapDisplay::Update(const MapUpdateRecord& record)
{
    GenericSimBlock* genericSim = GetSharedGenericSim();
    // Done once, on the first cycle outside plan mode, since the sources need the context, centre
    // and radius that come with the record.
    if (!terrainSetUp_ && !planMode_) {
        egpws_.Layout(record.context);
        egpws_.SetSources(GetTerrainGrid(), genericSim, record.centreX, record.centreY, record.radius,
                          record.context ? record.context->GetDC() : nullptr);
        terrainSetUp_ = true;
    }
    ReadSharedMemory(genericSim);

    SetProjection(record);
    // Each side has its own byte, picked by side_; without the shared block the secondary plan
    // counts as not shown.
    secondaryPlanShown_ =
        genericSim ? genericSim->raw[kGsNdCommonBlock + NdCommonBlock::kSecondaryPlan + static_cast<std::size_t>(side_)]
                   : 0;
    // A heading of -400 or less lies outside any real heading and turns the rings red.
    ringColour_ = heading_ > -400.0 ? kWhite : kRed;

    if (terrain_.raw[TerrainRecord::kPictureOn] && record.mapValid && !planMode_) {
        egpwsRequest_.arc = arcMode_ ? 1 : 0;
        egpwsRequest_.heading = heading_;
        egpwsRequest_.cutDirection = record.cutDirection;
        egpwsRequest_.latitude = latitude_;
        egpwsRequest_.longitude = longitude_;
        egpwsRequest_.rangeMetres = rangeMetres_;
        egpwsRequest_.rangeNm = range_;
        // The request lends out a pointer to map_, so the projection of this cycle has to be set
        // before the terrain is drawn.
        egpwsRequest_.map = &map_;
        egpws_.Draw(egpwsRequest_, terrain_);
    } else if (!terrain_.raw[TerrainRecord::kPictureOn] || planMode_) {
        // Every ND page owns a map: only those showing terrain hold its cells.
        egpws_.ReleaseStorage();
    }

    if (arcMode_) {
        DrawArcRings(range_, mapRadius_, ringColour_);
    } else {
        if (range_ <= 5) {
            DrawSmallRangeRing(2, ringColour_);
        } else {
            DrawRoseRing(2, ringColour_);
        }
        DrawRingLabel(range_ / 2, true);
        DrawRingLabel(range_, false);
    }

    // Stands between the rings and the layers, so whatever it clears cannot include symbols of
    // this cycle.
    ClearMapPartially();

    // An invalid map costs only the layers, constraints, route and tuned stations; rings, radio
    // data, pointers and traffic are still handled.
    if (!record.mapValid) {
        if (context_) {
            context_->DrawTextCentred({mapX_, mapY_}, "MAP NOT AVAIL", kBlack, kRed, kFontEcam);
        }
    } else {
        if (record.showAirports) {
            DrawAirports();
        }
        if (record.showWaypoints) {
            DrawWaypoints();
        }
        if (record.showVors) {
            DrawVorStations();
        }
        if (record.showNdbs) {
            DrawNdbStations();
        }
        // Reset even when constraints are switched off, so that no boxes of an earlier cycle stay
        // in the table.
        constraintBoxCount_ = 0;
        if (record.showConstraints) {
            DrawConstraints();
        }
        Draw();
        DrawTunedStations();
        DrawExtras();
        DrawClimbDescentArrow();
    }

    rangeMemory_.SetInt(range_);
    if (rangeMemory_.Changed()) {
        rangeChangeCountdown_ = kRangeChangeCycles;
    }
    // The count drops in the same cycle that sets it, so the message shows for one cycle less than
    // kRangeChangeCycles: a value of 3 would show it twice. Another change during the countdown
    // starts it again.
    if (rangeChangeCountdown_ > 0) {
        --rangeChangeCountdown_;
    }
    if (rangeChangeCountdown_ > 0 && context_) {
        context_->DrawTextCentred(GetRangeChangePoint(), "RANGE CHANGE", kBlack, kGreen,
                                  kFontTitle);
    }

    if (context_) {
        DrawRadioData(context_);
    }
    if (!planMode_) {
        PointerDrawRecord pointer;
        pointer.context = context_;
        pointer.heading = heading_;
        pointer.outerRadius = mapRadius_;
        pointer.innerRadius = mapRadius_ / 2;
        pointer.centreX = mapX_;
        pointer.centreY = mapY_;
        pointer.arc = arcMode_ ? 1 : 0;
        DrawPointersFromRecord(pointer);
    }

    ToWaypointRecord to;
    if (GetToWaypointData(to)) {
        toWaypoint_.Draw(to);
    }
    if (!IsLateralModeFlagSet() && !planMode_) {
        DrawLevelArc();
    }
    DrawApproachLabel();
    if (!planMode_) {
        DrawInterceptPoint();
        // These are the map's own values, so the assignments inside DrawTraffic change nothing on
        // this path.
        DrawTraffic(heading_, rangeMetres_);
    }
}

// Fills a point with the range and heading of the cycle and lets map_ convert it. On failure x and
// y keep what the caller put there, so the result has to be tested before they are used.
bool MapDisplay::Project(double latitude, double longitude, int& x, int& y) const
{
    MapPoint point;
    point.range = rangeMetres_;
    point.longitude = longitude;
    point.latitude = latitude;
    point.heading = heading_;
    if (!map_.RangeBearingToScreen(point)) {
        return false;
    }
    x = point.x;
    y = point.y;
    return true;
}

// Unlike Project, this uses the range and heading the caller has put in the point.
bool MapDisplay::ProjectPoint(MapPoint& point) const
{
    return map_.RangeBearingToScreen(point);
}

bool MapDisplay::InClip(int x, int y) const
{
    if (!clipEnabled_) {
        return true;
    }
    // Points exactly on an edge count as inside.
    return x >= clip_.left && x <= clip_.right && y >= clip_.top && y <= clip_.bottom;
}

bool MapDisplay::LineInClip(int x1, int y1, int x2, int y2) const
{
    // Both ends have to be inside: a line that leaves the clip is refused whole, not cut at the
    // edge.
    return !clipEnabled_ || (InClip(x1, y1) && InClip(x2, y2));
}

bool MapDisplay::ReadFixDataBase(const char* path)
{
    if (fixes_.ReadFixDataBase(path)) {
        return true;
    }
    // The manager's error text is passed on under this method's name, so a caller needs to ask
    // only the map.
    SetError("MapDisplay::ReadFixDataBase", fixes_.GetErrorText());
    return false;
}

bool MapDisplay::ReadNavAidDataBase(const char* path)
{
    if (navAids_.ReadDataBase(path)) {
        return true;
    }
    SetError("MapDisplay::ReadNavAidDataBase", navAids_.GetErrorText());
    return false;
}

bool MapDisplay::AddLayerLabel(double latitude, double longitude, const char* ident)
{
    // Once the table is full, further labels all go to the entry at index kLayerLabels, each over
    // the last, and the count stands still. Both arrays therefore need one entry more than
    // kLayerLabels.
    const int index = layerCount_ < kLayerLabels ? layerCount_ : kLayerLabels;
    MapLabel& entry = labels_[index];
    PendingLabel& pending = pendingLabels_[index];
    // With a clip the point is projected at once, so that one outside it takes no slot.
    if (clipEnabled_) {
        int x = 0;
        int y = 0;
        if (!Project(latitude, longitude, x, y) || !InClip(x, y)) {
            return false;
        }
        PlaceLayerLabel(entry, x, y);
        // The slot may still carry the mark of an earlier layer, which would have it projected
        // again from an old position.
        pending.pending = false;
    } else {
        // Without a clip every point projects while the range is above 0; a
        // layer holds far more labels than are drawn, so the points are
        // worked out as the labels are drawn.
        if (!(rangeMetres_ > 0.0)) {
            return false;
        }
        pending = {latitude, longitude, true};
    }
    if (ident) {
        // As SafeStrCopy, without a library call for each of the thousands
        // of labels a cycle: cut to fit, the rest of the field zeroed.
        std::size_t n = 0;
        // The test on n + 1 keeps the last byte for the terminator: a field of 8 bytes takes 7
        // characters.
        for (; n + 1 < sizeof entry.text && ident[n] != '\0'; ++n) {
            entry.text[n] = ident[n];
        }
        std::memset(entry.text + n, 0, sizeof entry.text - n);
    }
    // Read from the stored text, so it has to follow the copy.
    entry.firstLetter = entry.text[0];
    entry.drawn = 0;
    if (layerCount_ < kLayerLabels) {
        ++layerCount_;
    }
    return true;
}

void MapDisplay::PlaceLayerLabel(MapLabel& entry, int x, int y) const
{
    // The text stands 5 units right of the symbol and 8 below it, scaled; DrawTunedStations uses
    // the same offsets.
    entry.labelX = SaturatingAdd(x, Scale(5));
    entry.labelY = SaturatingAdd(y, Scale(8));
    entry.symbolX = x;
    entry.symbolY = y;
}

// Works out the position of a label that AddLayerLabel stored without projecting it. The mark is
// cleared first, so a second call for the same slot does nothing.
void MapDisplay::ProjectPendingLabel(int index)
{
    PendingLabel& pending = pendingLabels_[index];
    if (!pending.pending) {
        return;
    }
    pending.pending = false;
    int x = 0;
    int y = 0;
    // The result is not tested, because a label is left pending only while the range is above 0,
    // where every point projects.
    Project(pending.latitude, pending.longitude, x, y);
    PlaceLayerLabel(labels_[index], x, y);
}

void MapDisplay::DrawAirports()
{
    layerCount_ = 0;
    const LatLonBox box{north_, south_, west_, east_};
    const int count = airports_.GetCount();
    AirportRecord airport;
    // Airports are tested one by one over the whole table; the fixes and stations below first
    // narrow the search by latitude.
    for (int i = 0; i < count; ++i) {
        if (!airports_.GetAirportInBox(&box, i, &airport)) {
            continue;
        }
        // One byte longer than the field and zeroed, so an ident that fills its field still ends
        // in a zero.
        char ident[sizeof airport.ident + 1] = {};
        std::memcpy(ident, airport.ident, sizeof airport.ident);
        AddLayerLabel(airport.latitude, airport.longitude, ident);
    }
    DrawLabelList(layerCount_, kLabelAirport);
}

void MapDisplay::DrawWaypoints()
{
    ResetLabelCount();
    layerCount_ = 0;
    const LatLonBox box{north_, south_, west_, east_};
    // The search runs from the band of the north edge to that of the south edge. The bands narrow
    // it by latitude only; GetFixInBox still decides on each fix.
    const int start = CFixManager::GetLatitudeBandStart(north_);
    const int end = CFixManager::GetLatitudeBandEnd(south_);
    FixRecord fix;
    for (int i = start; i < end; ++i) {
        if (fixes_.GetFixInBox(&box, i, &fix)) {
            // The ident is handed on in place, so its last byte is made the terminator; airports
            // and stations are copied to a longer buffer instead.
            fix.ident[sizeof fix.ident - 1] = 0;
            AddLayerLabel(fix.latitude, fix.longitude, fix.ident);
        }
    }
    DrawLabelList(layerCount_, kLabelWaypoint);
}

void MapDisplay::DrawVorStations()
{
    DrawNavAidStations(&CNavAidManager::GetVorInBox, kLabelVor);
}

void MapDisplay::DrawNdbStations()
{
    DrawNavAidStations(&CNavAidManager::GetNdbInBox, kLabelNdb);
}

// The walk shared by VORs and NDBs: inBox is the manager's method that picks the stations of one
// kind, and labelKind tells the list how to draw them.
void MapDisplay::DrawNavAidStations(NavAidInBox inBox, int labelKind)
{
    ResetLabelCount();
    layerCount_ = 0;
    const LatLonBox box{north_, south_, west_, east_};
    const int start = CNavAidManager::GetLatitudeBandStart(north_);
    const int end = CNavAidManager::GetLatitudeBandEnd(south_);
    NavAidRecord station;
    // The end index is included here, while DrawWaypoints stops before its own, so the two loops
    // are not interchangeable.
    for (int i = start; i <= end; ++i) {
        if ((navAids_.*inBox)(&box, i, &station)) {
            char ident[sizeof station.ident + 1] = {};
            std::memcpy(ident, station.ident, sizeof station.ident);
            AddLayerLabel(station.latitude, station.longitude, ident);
        }
    }
    DrawLabelList(layerCount_, labelKind);
}

// Draws one constraint text beside its waypoint and returns its colour, also when the point does
// not project, so that the caller can match the circle to it. A marker character in the text
// selects the colour and is turned into a blank or a sign; text without one is magenta.
COLORREF MapDisplay::DrawConstraintText(const HsiWaypoint& record, const char* text, int xOffset, int yOffset)
{
    char shown[16] = {};
    SafeStrCopy(shown, text, sizeof shown);
    COLORREF colour = kMagenta;
    // The place of the marker in the list picks what overwrites the first character: "^250"
    // becomes "+250" in white and ";250" becomes " 250" in amber.
    const auto mark = [&shown](const char* markers) {
        bool found = false;
        const char replacements[3] = {' ', '+', '-'};
        for (int k = 0; k < 3; ++k) {
            if (std::strchr(shown, markers[k])) {
                shown[0] = replacements[k];
                found = true;
            }
        }
        return found;
    };
    // The white markers are looked for first, so they win in a text that holds both sorts.
    if (std::strpbrk(shown, "!^&")) {
        colour = kWhite;
        mark("!^&");
    } else if (std::strpbrk(shown, ";:~")) {
        colour = kAmber;
        mark(";:~");
    }
    int x = 0;
    int y = 0;
    if (context_ && Project(ReadAt<float>(record.raw, HsiWaypoint::kSymbolLatitude),
                            ReadAt<float>(record.raw, HsiWaypoint::kSymbolLongitude), x, y)) {
        const DisplayPoint at{SaturatingAdd(x, xOffset), SaturatingAdd(y, yOffset)};
        context_->DrawTextAt(at, shown, kBlack, colour, kFontSmall);
        // A text beyond the limit is still drawn but leaves no box.
        if (constraintBoxCount_ < kConstraintBoxes) {
            constraintBoxes_[constraintBoxCount_++] = {at.x, at.y, SaturatingAdd(at.x, context_->TextWidth(kFontSmall, shown)),
                                                       SaturatingAdd(at.y, context_->CharHeight(kFontSmall))};
        }
    }
    return colour;
}

void MapDisplay::DrawConstraints()
{
    const int count = GetWaypointCount();
    HsiWaypoint record;
    // The waypoint at index 0 gets no constraint text.
    for (int i = 1; i < count; ++i) {
        if (!GetWaypoint(i, record) || IsConstraintSkipped(ReadAt<int>(record.raw, HsiWaypoint::kKind))) {
            continue;
        }
        const int xOffset = Scale(5);
        int yOffset = Scale(38);
        // One line of the constraint font each: a smaller step lets the
        // next line blank the foot of the one above.
        const int line = context_ ? std::max(14, context_->CharHeight(kFontSmall)) : 14;
        bool drawn = false;
        COLORREF colour = kMagenta;
        const auto altitude = ReadTextAt<HsiWaypoint::kAltitudeConstraintSize>(record.raw, HsiWaypoint::kAltitudeConstraint);
        if (altitude[0]) {
            colour = DrawConstraintText(record, altitude.data(), xOffset, yOffset);
            // The offset moves on only after a text that is present, so a missing one leaves no
            // gap.
            yOffset += line;
            drawn = true;
        }
        const auto time = ReadTextAt<HsiWaypoint::kTimeTextSize>(record.raw, HsiWaypoint::kTimeText);
        // The first character of the time text is not drawn. A text of that character alone, or
        // one that starts with '#', counts as no time.
        if (std::strlen(time.data()) > 1 && time[0] != '#') {
            colour = DrawConstraintText(record, time.data() + 1, xOffset, yOffset);
            yOffset += line;
            drawn = true;
        }
        const auto speed = ReadTextAt<HsiWaypoint::kSpeedConstraintSize>(record.raw, HsiWaypoint::kSpeedConstraint);
        if (speed[0]) {
            // Just enough for a marker, three digits, the unit and the terminator: "^250 KT" takes
            // seven characters and the zero.
            char text[8];
            SafeFormat(text, sizeof text, "%s KT", speed.data());
            colour = DrawConstraintText(record, text, xOffset, yOffset);
            yOffset += line;
            drawn = true;
        }
        int x = 0;
        int y = 0;
        if (drawn && context_ &&
            Project(ReadAt<float>(record.raw, HsiWaypoint::kSymbolLatitude),
                    ReadAt<float>(record.raw, HsiWaypoint::kSymbolLongitude), x, y)) {
            // The circle takes the colour of the last text drawn: a white altitude followed by an
            // amber speed gives amber.
            context_->DrawCircle(x, y, Scale(16), 1, colour);
        }
    }
}

void MapDisplay::DrawTunedStations()
{
    for (int which = 0; which < 2; ++which) {
        const RadioDataRecord* radio = MapRadio(side_, which);
        if (!radio) {
            continue;
        }
        const int index = ReadAt<int>(radio->raw, RadioDataRecord::kNavaidIndex);
        NavAidRecord station;
        // A negative index stands for no station and is tested before the table is asked.
        if (index < 0 || !navAids_.GetNavAid(index, &station)) {
            continue;
        }
        int x = 0;
        int y = 0;
        if (!context_ || !Project(station.latitude, station.longitude, x, y)) {
            continue;
        }
        char ident[sizeof station.ident + 1] = {};
        std::memcpy(ident, station.ident, sizeof station.ident);
        context_->DrawTextAt({SaturatingAdd(x, Scale(5)), SaturatingAdd(y, Scale(8))}, ident, kBlack, kCyan,
                             kFontSmall);
        // Any kind other than VOR gets the triangle.
        if (ReadAt<int>(radio->raw, RadioDataRecord::kKind) == RadioDataRecord::kKindVor) {
            DrawCrossCircleSymbol(x, y, kBlue);
        } else {
            DrawTriangleSymbol(x, y, kBlue);
        }
    }
}

void MapDisplay::DrawTraffic(double heading, double rangeMetres)
{
    if (!tcasFeed_.raw[TcasFeed::kTrafficShown]) {
        return;
    }
    // Project reads the members, so the values handed in have to be stored before the first
    // intruder is placed.
    rangeMetres_ = rangeMetres;
    heading_ = heading;
    intruder_.SetFeed(tcasFeed_);

    // With threat-only traffic, a threat met in one cycle shows the traffic in the next.
    const bool show = tcasFeed_.raw[TcasFeed::kThreatOnly] ? threat_ : true;
    // Cleared only after show has used the old value; the loop below sets it again for the next
    // cycle.
    threat_ = false;
    const bool vectors = tcasFeed_.raw[TcasFeed::kVectorsShown] != 0;
    // The last complete set: the table itself refills one slot a frame.
    const TcasIntruder* table = GetPreviousIntruders();
    for (int i = 0; i < kIntruderSlots; ++i) {
        const TcasIntruder& intruder = table[i];
        const int state = ReadAt<int>(intruder.raw, TcasIntruder::kState);
        // Only occupied slots in state 0 or 5 go further; the others neither show nor count as a
        // threat.
        if (!intruder.raw[TcasIntruder::kPresent] || (state != 0 && state != 5)) {
            continue;
        }
        const int threatClass = ReadAt<int>(intruder.raw, TcasIntruder::kThreatClass);
        // Noted before the projection, so a threat whose position cannot be placed still counts.
        if (threatClass == 1 || threatClass == 2) {
            threat_ = true;
        }
        int x = 0;
        int y = 0;
        if (!Project(ReadAt<float>(intruder.raw, TcasIntruder::kLatitude),
                     ReadAt<float>(intruder.raw, TcasIntruder::kLongitude), x, y)) {
            continue;
        }
        if (show) {
            intruder_.Draw(x, y, intruder);
        }
        int x2 = 0;
        int y2 = 0;
        // If only the vector's end fails to project, the symbol stays and the line is left out.
        if (Project(ReadAt<float>(intruder.raw, TcasIntruder::kVectorLatitude),
                    ReadAt<float>(intruder.raw, TcasIntruder::kVectorLongitude), x2, y2) &&
            show && vectors) {
            intruder_.DrawLine(x, y, x2, y2);
        }
    }

    const int index = GetSharedIntruderIndex();
    // Index 0 starts a new round: all marks are cleared and then its own is set. The others return
    // as their indexes are met, and an index outside 0 to 7 marks nothing.
    if (index == 0) {
        for (bool& seen : intruderIndexSeen_) {
            seen = false;
        }
    }
    if (index >= 0 && index < 8) {
        intruderIndexSeen_[index] = true;
    }
    // Tested only here, so the marks are kept up to date even while the row is not drawn.
    if (!vectors || !context_) {
        return;
    }
    for (int k = 0; k < 8; ++k) {
        // A blank, one digit, a blank and the terminator fill the four bytes, which holds because
        // k stays below 8.
        char text[4];
        SafeFormat(text, sizeof text, " %d ", k);
        // The row is placed in plain pixels, not scaled: digit 3 stands 135 to the right of the
        // map centre and 90 below it, green if its index was met in this round.
        context_->DrawTextStd(SaturatingAdd(mapX_, 105 + 10 * k), SaturatingAdd(mapY_, 90), text, kBlack,
                              intruderIndexSeen_[k] ? kGreen : kRed);
    }
}
