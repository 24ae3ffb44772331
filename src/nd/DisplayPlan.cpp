/*
 * Paints a north-up map page whose centre may be a route waypoint instead of the aircraft.
 * Initialise places the fixed marks, the map and the symbol once; Update then runs each cycle,
 * finding the centre, drawing the circle, handing the map a record of its own and laying the
 * aircraft symbol and messages on top. The centre and radius taken from rose_ are shared by the
 * circle, the map record and the terrain message, which keeps them aligned. The page rectangle
 * serves both as the map's clip area and as the limit for the aircraft symbol.
 */
#include "nd/DisplayPlan.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"
#include "nd/MapPageRecords.h"
#include "shm/NdFmBlock.h"
#include "shm/TcasFeed.h"
#include "shm/TerrainRecord.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% DisplayPlan QN6106 DisplayPlan.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayPlan QN6106 DisplayPlan.cpp $Revision: 1.1 $";

// Triangle orientations: apex up, down, left, right.
constexpr int kPointUp = 0;
constexpr int kPointDown = 2;
constexpr int kPointLeft = 4;
constexpr int kPointRight = 6;

// Design-unit offsets of the letters from their triangles.
constexpr int kNorthDrop = 15;
constexpr int kSouthRise = 40;
constexpr int kSideShift = 25;
constexpr int kSideRise = 12;

} // namespace

DisplayPlan::DisplayPlan(NdSharedTables& tables) : map_(tables) {}

DisplayPlan::~DisplayPlan() = default;

// The static flag covers this page's own strings, for all instances together; rose_ and map_ are
// asked on each call.
void DisplayPlan::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionSource, kRevisionHeader});
    rose_.RegisterRevisions();
    map_.RegisterRevisions();
}

void DisplayPlan::Initialise(const NdPageInit& init)
{
    CStandardHsi::Initialise(init);
    map_.Initialise(init);
    map_.AttachSharedMemory(init.genericSim);
    map_.SetClipRect(init.left, init.top, init.right, init.bottom);
    // The same rectangle as the map's clip area is kept here, since DrawAircraft has to test the
    // symbol's position itself.
    page_ = {init.left, init.top, init.right, init.bottom};

    // The rose is placed for its centre and inset radius; the visible circle is drawn by
    // DrawFixedRose.
    rose_.SetPosition(UnitPlacement(init, 100, 100, 0, 0));
    centreX_ = rose_.GetCentreX();
    centreY_ = rose_.GetCentreY();
    radius_ = rose_.GetInsetPixels();

    // An offset of 47.5 plus half the size of 5 makes 50, so each mark sits on a middle axis of
    // the 100-unit page. Each apex points outwards.
    north_.SetPosition(UnitPlacement(init, 5, 5, 47.5, 12));
    north_.SetOrientation(kPointUp);
    south_.SetPosition(UnitPlacement(init, 5, 5, 47.5, 82));
    south_.SetOrientation(kPointDown);
    west_.SetPosition(UnitPlacement(init, 5, 5, 12, 47.5));
    west_.SetOrientation(kPointLeft);
    east_.SetPosition(UnitPlacement(init, 5, 5, 82, 47.5));
    east_.SetOrientation(kPointRight);

    map_.SetPlanMode();
    aircraft_.SetPosition(UnitPlacement(init, 3, 3, 0, 0));
}

void DisplayPlan::SetSide(int side)
{
    map_.SetSide(side);
}

// A null record leaves the page and its stored values untouched. The steps depend on their order:
// FindCentre supplies the position that goes into the map record, and the aircraft is projected
// after the map has received that record.
void DisplayPlan::Update(const NdRecord* record, int centreId)
{
    if (!record) {
        return;
    }
    centreId_ = centreId;
    DrawSpeedWindWith(0.0);
    ReadPageValues(record);
    FindCentre(record);
    DrawFixedRose();

    range_ = ReadAt<std::uint16_t>(record, NdRecord::kMapRange);
    heading_ = ReadAt<float>(record, NdRecord::kHeading);

    // The centre goes to the map in its own record: the host's record keeps
    // the aircraft position, which other readers take every paint.
    mapRecord_ = MapUpdateRecord{};
    mapRecord_.context = context_;
    mapRecord_.mapValid = SideMapValid(*this);
    // Heading 0 keeps north at the top; the real heading goes to the aircraft symbol, which turns
    // on the fixed map.
    mapRecord_.heading = 0.0;
    mapRecord_.range = range_;
    mapRecord_.latitude = centreLatitude_;
    mapRecord_.longitude = centreLongitude_;
    mapRecord_.centreX = centreX_;
    mapRecord_.centreY = centreY_;
    mapRecord_.radius = radius_;
    mapRecord_.showAirports = record->raw[NdRecord::kAirportOption];
    mapRecord_.showWaypoints = record->raw[NdRecord::kWaypointOption];
    mapRecord_.showVors = record->raw[NdRecord::kVorOption];
    mapRecord_.showNdbs = record->raw[NdRecord::kNdbOption];
    mapRecord_.showConstraints = record->raw[NdRecord::kConstraintOption];
    map_.Update(mapRecord_);
    // Asked after the map's update, so the flag tells of this cycle's map and not of the one
    // before.
    SetPartialFlag(map_.IsMapPartiallyDisplayed() ? 1 : 0);

    DrawAircraft();
    DrawNavMessage(side_);
    DrawTerrainMessage();
    if (map_.GetSharedTcasFeed().raw[TcasFeed::kTcasMode]) {
        DrawTcasChangeMode();
    }
}

// The aircraft position is the default and a waypoint replaces it only when the lookup succeeds,
// so the centre is set on each path. An Id below 1 skips the lookup. The record holds its
// positions as double but the waypoint as float, and each read has to use the matching type.
void DisplayPlan::FindCentre(const NdRecord* record)
{
    aircraftLatitude_ = ReadAt<double>(record, NdRecord::kMapLatitude);
    aircraftLongitude_ = ReadAt<double>(record, NdRecord::kMapLongitude);
    centreLatitude_ = aircraftLatitude_;
    centreLongitude_ = aircraftLongitude_;
    centredOnWaypoint_ = false;
    HsiWaypoint waypoint;
    if (centreId_ >= 1 && map_.FindWaypoint(centreId_, waypoint)) {
        centreLatitude_ = ReadAt<float>(waypoint.raw, HsiWaypoint::kLatitude);
        centreLongitude_ = ReadAt<float>(waypoint.raw, HsiWaypoint::kLongitude);
        centredOnWaypoint_ = true;
    }
}

// Each letter is placed from the side of its triangle that faces the centre, so it lands inside
// the marks. The offsets go through the triangle's own ScaleLength and so follow the page size.
void DisplayPlan::DrawFixedRose()
{
    if (!context_) {
        return;
    }
    context_->DrawCircle(centreX_, centreY_, radius_, 2, kWhite);
    for (SystemTriangle* mark : {&north_, &south_, &west_, &east_}) {
        mark->Draw(kWhite);
    }
    DisplayPoint p;
    north_.GetBottomCentre(p);
    context_->DrawTextCentred({p.x, SaturatingAdd(p.y, north_.ScaleLength(kNorthDrop))}, "N", kBlack, kWhite,
                              kLetterFont);
    south_.GetTopCentre(p);
    context_->DrawTextCentred({p.x, SaturatingAdd(p.y, -south_.ScaleLength(kSouthRise))}, "S", kBlack, kWhite,
                              kLetterFont);
    west_.GetRightCentre(p);
    context_->DrawTextCentred(
        {SaturatingAdd(p.x, west_.ScaleLength(kSideShift)), SaturatingAdd(p.y, -west_.ScaleLength(kSideRise))}, "W",
        kBlack, kWhite, kLetterFont);
    east_.GetLeftCentre(p);
    context_->DrawTextCentred(
        {SaturatingAdd(p.x, -east_.ScaleLength(kSideShift)), SaturatingAdd(p.y, -east_.ScaleLength(kSideRise))}, "E",
        kBlack, kWhite, kLetterFont);
}

void DisplayPlan::DrawAircraft()
{
    // A position or heading the host left undefined has no place to draw.
    if (!std::isfinite(aircraftLatitude_) || !std::isfinite(aircraftLongitude_) || !std::isfinite(heading_)) {
        return;
    }
    MapPoint point;
    // Range in metres and heading 0 repeat what the map was given in nautical miles, so the symbol
    // falls on the same scale and orientation as the map. A range of 40 is passed as 40 times
    // kMetresPerNm.
    point.range = range_ * kMetresPerNm;
    point.longitude = aircraftLongitude_;
    point.latitude = aircraftLatitude_;
    point.heading = 0.0;
    // The projection places any position, however far; off the page the
    // symbol is left out rather than drawn from saturated coordinates.
    if (map_.ProjectPoint(point) && point.x >= page_.left && point.x <= page_.right && point.y >= page_.top &&
        point.y <= page_.bottom) {
        aircraft_.Draw(point.x, point.y, heading_);
    }
}

// A warning outranks a caution: with both set the text is red, with a caution alone amber, and
// with neither nothing is drawn.
void DisplayPlan::DrawTerrainMessage()
{
    const TerrainRecord& terrain = map_.GetSharedTerrain();
    const unsigned char warning = terrain.raw[TerrainRecord::kWarning];
    if (!context_ || (!warning && !terrain.raw[TerrainRecord::kCaution])) {
        return;
    }
    context_->SetTransparentBkMode();
    context_->DrawTextCentred({centreX_, centreY_}, "TERR:CHANGE MODE", kBlack, warning ? kRed : kAmber,
                              kLetterFont);
    // The background mode belongs to the shared context, so it is put back for whatever draws
    // next.
    context_->SetOpaqueBkMode();
}
