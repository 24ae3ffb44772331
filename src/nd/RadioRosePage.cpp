/*
 * Draws the full rose with the station's course and deviation, then the pointers and traffic, from
 * one ND record and a set of values the page has read from it. Initialise places the parts and
 * takes from the rose the centre and radius that both draw methods use. The map object serves as a
 * helper: it gets a projection and draws pointers and traffic, but its Update is not called here.
 * Flags that a map update would supply are read from the side's block through FmByte.
 */
#include "nd/RadioRosePage.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/Units.h"
#include "shm/TcasFeed.h"

#include <cstdint>

RadioRosePage::RadioRosePage(NdSharedTables& tables) : map_(tables) {}

RadioRosePage::~RadioRosePage() = default;

void RadioRosePage::RegisterMemberRevisions()
{
    rose_.RegisterRevisions();
    deviation_.RegisterRevisions();
    station_.RegisterRevisions();
}

void RadioRosePage::Initialise(const NdPageInit& init)
{
    CStandardHsi::Initialise(init);
    deviation_.SetPosition(UnitPlacement(init, 100, 100, 0, 0));
    rose_.SetPosition(UnitPlacement(init, 100, 100, 0, 0));
    centreX_ = rose_.GetCentreX();
    centreY_ = rose_.GetCentreY();
    radius_ = rose_.GetInsetPixels();
    station_.SetPosition(UnitPlacement(init, 30, 12, 75, 0));
    // No terrain grid: this map draws no terrain.
    map_.AttachSharedMemory(init.genericSim);
    map_.Initialise(init);
    map_.SetClipRect(init.left, init.top, init.right, init.bottom);
}

// The sides' blocks lie one after another, so side 1 starts one block size past side 0. An offset
// past the block gives 0 rather than a byte of the next side.
unsigned char RadioRosePage::FmByte(std::size_t offset) const
{
    if (!genericSim_ || offset >= kGsNdFmBlockSize) {
        return 0;
    }
    return ReadAt<unsigned char>(genericSim_, kGsNdFmBlock + kGsNdFmBlockSize * static_cast<std::size_t>(side_) + offset);
}

void RadioRosePage::DrawRoseAndCourse(const NdRecord* record, const RadioRoseValues& values)
{
    DrawSpeedWind();
    ReadPageValues(record);

    const bool headingValid = ReadAt<int>(record, NdRecord::kHeadingStatus) == 0;
    roseInput_.centreX = centreX_;
    roseInput_.centreY = centreY_;
    roseInput_.radius = radius_;
    // An invalid heading is replaced by -401.0; the inner circle below tests this value against
    // the rose's limit instead of the status.
    roseInput_.heading = headingValid ? ReadAt<float>(record, NdRecord::kHeading) : -401.0;
    roseInput_.selectedHeading = GetPageValue(2);
    roseInput_.track = GetPageValue(3);
    roseInput_.course = GetPageValue(4);
    roseInput_.arc = 0;
    // The side's own flag of this cycle: these pages run no map update,
    // which would refresh the map's copy.
    roseInput_.trueReference = FmByte(NdFmBlock::kTrueReference);
    // The record flags an invalid track, so the value is turned round: 0 there gives 1 here.
    roseInput_.trackLine = ReadAt<int>(record, NdRecord::kTrackInvalid) == 0 ? 1 : 0;
    roseInput_.truLeftLimit = map_.GetApproachLabelRight();
    rose_.Update(roseInput_);
    rose_.DrawInnerCircle(kInnerCircleDivisor, roseInput_.heading > CompassRose::kInvalidHeadingLimit);

    if (values.deviationShown) {
        // A copy, because the caller's values are const; the page adds its heading and radius. The
        // heading here is the raw one, even when the rose got -401.0.
        LateralDeviationRecord deviation = values.deviation;
        deviation.heading = ReadAt<float>(record, NdRecord::kHeading);
        deviation.radius = radius_;
        deviation_.Update(deviation);
    }
    if (values.stationShown) {
        station_.DrawCourse(side_, values.station);
    }
    // Drawn whatever the heading's validity.
    rose_.DrawLubberLine();
    rose_.DrawAircraftSymbol();
}

void RadioRosePage::DrawPointersAndTraffic(const NdRecord* record, const RadioRoseValues& values)
{
    const double heading = ReadAt<float>(record, NdRecord::kHeading);
    pointerRecord_.context = context_;
    pointerRecord_.first = record->Radio(values.radio1);
    pointerRecord_.second = record->Radio(values.radio2);
    pointerRecord_.outerRadius = radius_;
    pointerRecord_.innerRadius = radius_ / 2;
    pointerRecord_.heading = heading;
    pointerRecord_.arc = 0;
    pointerRecord_.trueReference = FmByte(NdFmBlock::kTrueReference);
    pointerRecord_.centreX = centreX_;
    pointerRecord_.centreY = centreY_;
    map_.DrawPointers(pointerRecord_);

    // The traffic round the aircraft at the rose centre, no database layer.
    map_.ReadTcasStatus(genericSim_);
    const std::uint16_t range = ReadAt<std::uint16_t>(record, values.range);
    // Cleared on each call so that fields not set below hold their defaults instead of the last
    // draw's values.
    mapRecord_ = MapUpdateRecord{};
    mapRecord_.context = context_;
    mapRecord_.mapValid = FmByte(NdFmBlock::kMapValid);
    mapRecord_.heading = heading;
    mapRecord_.cutDirection = ReadAt<float>(record, NdRecord::kMapHeading);
    mapRecord_.range = range;
    mapRecord_.latitude = ReadAt<float>(record, values.latitude);
    mapRecord_.longitude = ReadAt<float>(record, values.longitude);
    mapRecord_.centreX = centreX_;
    mapRecord_.centreY = centreY_;
    mapRecord_.radius = radius_;
    // Traffic is placed through this projection, so it is set first; the range goes on in metres.
    map_.SetProjection(mapRecord_);
    map_.DrawTraffic(heading, range * kMetresPerNm);

    DrawNavMessage(side_, SaturatingAdd(centreY_, rose_.GetLabelReach()));
    DrawTcasMessage(range, FmByte(NdFmBlock::kTcasFeed + TcasFeed::kTcasMode));
}
