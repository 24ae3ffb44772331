#include "nd/DisplayNav.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "nd/MapPageRecords.h"
#include "shm/TcasFeed.h"

#include <cstdint>

namespace {

const char* const kRevisionHeader = "%Z% DisplayNav QN6104 DisplayNav.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayNav QN6104 DisplayNav.cpp $Revision: 1.1 $";

} // namespace

DisplayNav::DisplayNav() = default;

DisplayNav::~DisplayNav() = default;

void DisplayNav::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionSource, kRevisionHeader});
    rose_.RegisterRevisions();
    map_.RegisterRevisions();
}

void DisplayNav::Initialise(const NdPageInit& init)
{
    CStandardHsi::Initialise(init);
    map_.AttachSharedMemory(init.genericSim);
    map_.SetTerrainGrid(init.trnShm);
    map_.Initialise(init);
    map_.SetClipRect(init.left, init.top, init.right, init.bottom);

    rose_.SetPosition(UnitPlacement(init, 100, 100, 0, 0));
    centreX_ = rose_.GetCentreX();
    centreY_ = rose_.GetCentreY();
    radius_ = rose_.GetInsetPixels();
}

void DisplayNav::SetSide(int side)
{
    map_.SetSide(side);
}

void DisplayNav::SetTerrainData(const TerrainBitmapSet* set)
{
    map_.SetTerrainData(set);
}

void DisplayNav::SetTerrainDataEx(const TerrainBitmapSet* set, unsigned char flag)
{
    map_.SetTerrainDataEx(set, flag);
}

void DisplayNav::Update(const NdRecord* record)
{
    if (!record) {
        return;
    }
    ReadPageValues(record);

    // The map first: the rose, symbols and texts lie on top of it.
    mapRecord_ = BuildMapUpdateRecord(record, *this, centreX_, centreY_, radius_);
    map_.Update(mapRecord_);
    SetPartialFlag(map_.IsMapPartiallyDisplayed() ? 1 : 0);

    roseInput_ = BuildRoseInput(record, *this, centreX_, centreY_, radius_, false);
    rose_.Update(roseInput_);

    if (record->raw[NdRecord::kLateralModeFlag]) {
        map_.DrawPageText();
    }
    if (ReadAt<int>(record, NdRecord::kHeadingStatus) == 0) {
        rose_.DrawLubberLine();
        rose_.DrawAircraftSymbol();
    }
    DrawSpeedWind();
    DrawNavMessage(side_);
    DrawTcasMessage(ReadAt<std::uint16_t>(record, NdRecord::kMapRange),
                    BaseHsi::GetSharedTcasFeed().raw[TcasFeed::kTcasMode]);
}

void DisplayNav::TrackActiveWaypoint(const NdRecord* record)
{
    if (!record) {
        return;
    }
    map_.TrackActiveWaypoint(ReadAt<double>(record, NdRecord::kMapLatitude),
                             ReadAt<double>(record, NdRecord::kMapLongitude));
}
