/*
 * Draws a map page from one ND record. Update reads the page values, builds a map record around
 * the rose centre and radius, draws the map, then builds the rose input from the same geometry and
 * draws the rose, texts and messages on top. Initialise has to run first, since the centre and
 * radius come from the placed rose and are zero before. The arc flag is fixed at construction and
 * picks the geometry and the arc-only steps.
 */
#include "nd/MapRosePage.h"

#include "foundation/BlockAccess.h"
#include "nd/MapPageRecords.h"
#include "shm/TcasFeed.h"

#include <cstdint>

MapRosePage::MapRosePage(NdSharedTables& tables, bool arc) : map_(tables), arc_(arc) {}

MapRosePage::~MapRosePage() = default;

void MapRosePage::RegisterMemberRevisions()
{
    rose_.RegisterRevisions();
    map_.RegisterRevisions();
}

void MapRosePage::Initialise(const NdPageInit& init)
{
    CStandardHsi::Initialise(init);
    map_.AttachSharedMemory(init.genericSim);
    map_.SetTerrainGrid(init.trnShm);
    map_.Initialise(init);
    map_.SetClipRect(init.left, init.top, init.right, init.bottom);

    if (arc_) {
        // The ARC sizes are taken at the placement.
        rose_.SetArcMode();
    }
    rose_.SetPosition(UnitPlacement(init, 100, 100, 0, 0));
    centreX_ = rose_.GetCentreX();
    if (arc_) {
        // The arc takes its centre height and radius from two points of the placed rose, so both
        // are read after SetPosition.
        centreY_ = rose_.GetPoint90();
        radius_ = rose_.GetPoint75();
        map_.SetArcMode();
    } else {
        centreY_ = rose_.GetCentreY();
        radius_ = rose_.GetInsetPixels();
    }
}

void MapRosePage::SetSide(int side)
{
    map_.SetSide(side);
}

void MapRosePage::SetTerrainData(const TerrainBitmapSet* set)
{
    map_.SetTerrainData(set);
}

void MapRosePage::SetTerrainDataEx(const TerrainBitmapSet* set, unsigned char flag)
{
    map_.SetTerrainDataEx(set, flag);
}

void MapRosePage::Update(const NdRecord* record)
{
    if (!record) {
        return;
    }
    ReadPageValues(record);

    // The map first: the rose, symbols and texts lie on top of it.
    mapRecord_ = BuildMapUpdateRecord(record, *this, centreX_, centreY_, radius_);
    map_.Update(mapRecord_);
    SetPartialFlag(map_.IsMapPartiallyDisplayed() ? 1 : 0);

    roseInput_ = BuildRoseInput(record, *this, map_, centreX_, centreY_, radius_, arc_);
    if (arc_) {
        rose_.DrawArcLabels(centreX_, centreY_, roseInput_.heading);
    }
    // Set after the assignment above, which replaces the whole record, and before the rose reads
    // it.
    roseInput_.truLeftLimit = map_.GetApproachLabelRight();
    rose_.Update(roseInput_);

    if (record->raw[NdRecord::kLateralModeFlag]) {
        map_.DrawPageText();
    }
    // Status 0 means a valid heading; with another value neither symbol is drawn.
    if (ReadAt<int>(record, NdRecord::kHeadingStatus) == 0) {
        rose_.DrawLubberLine();
        rose_.DrawAircraftSymbol();
    }
    DrawSpeedWind();
    DrawNavMessage(side_, arc_ ? INT_MIN : SaturatingAdd(centreY_, rose_.GetLabelReach()));
    DrawTcasMessage(ReadAt<std::uint16_t>(record, NdRecord::kMapRange),
                    map_.GetSharedTcasFeed().raw[TcasFeed::kTcasMode]);
}
