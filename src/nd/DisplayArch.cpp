#include "nd/DisplayArch.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "nd/MapPageRecords.h"
#include "shm/TcasFeed.h"

#include <cstdint>

namespace {

const char* const kRevisionHeader = "%Z% DisplayArch QN6103 DisplayArch.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayArch QN6103 DisplayArch.cpp $Revision: 1.1 $";

} // namespace

DisplayArch::DisplayArch() = default;

DisplayArch::~DisplayArch() = default;

void DisplayArch::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionSource, kRevisionHeader});
    rose_.RegisterRevisions();
    map_.RegisterRevisions();
}

void DisplayArch::Initialise(const NdPageInit& init)
{
    CStandardHsi::Initialise(init);
    map_.AttachSharedMemory(init.genericSim);
    map_.SetTerrainGrid(init.trnShm);
    map_.Initialise(init);
    map_.SetClipRect(init.left, init.top, init.right, init.bottom);

    // The ARC sizes are taken at this placement.
    rose_.SetArcMode();
    rose_.SetPosition(UnitPlacement(init, 100, 100, 0, 0));
    centreX_ = rose_.GetCentreX();
    centreY_ = rose_.GetPoint90();
    radius_ = rose_.GetPoint75();
    map_.SetArcMode();
}

void DisplayArch::SetSide(int side)
{
    map_.SetSide(side);
}

void DisplayArch::SetTerrainData(const TerrainBitmapSet* set)
{
    map_.SetTerrainData(set);
}

void DisplayArch::SetTerrainDataEx(const TerrainBitmapSet* set, unsigned char flag)
{
    map_.SetTerrainDataEx(set, flag);
}

void DisplayArch::Update(const NdRecord* record)
{
    if (!record) {
        return;
    }
    ReadPageValues(record);

    // The map first: the rose, symbols and texts lie on top of it.
    mapRecord_ = BuildMapUpdateRecord(record, *this, centreX_, centreY_, radius_);
    map_.Update(mapRecord_);
    SetPartialFlag(map_.IsMapPartiallyDisplayed() ? 1 : 0);

    roseInput_ = BuildRoseInput(record, *this, centreX_, centreY_, radius_, true);
    rose_.DrawArcLabels(centreX_, centreY_, roseInput_.heading);
    rose_.Update(roseInput_);

    if (record->raw[NdRecord::kLateralModeFlag]) {
        map_.DrawPageText();
    }
    if (ReadAt<int>(record, NdRecord::kHeadingStatus) == 0) {
        rose_.DrawLubberLine();
        rose_.DrawAircraftSymbol();
    }
    DrawNavMessage(side_);
    DrawSpeedWind();
    DrawTcasMessage(ReadAt<std::uint16_t>(record, NdRecord::kMapRange),
                    BaseHsi::GetSharedTcasFeed().raw[TcasFeed::kTcasMode]);
}
