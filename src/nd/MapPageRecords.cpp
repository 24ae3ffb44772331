/*
 * Copies one side's ND record and a few page values into the plain structures that the map and the
 * rose take as input. Both builders pass headings through the same helper, so an invalid flag
 * reaches either consumer as the same marker value. Nothing is kept between calls, and the record
 * pointer must not be null.
 */
#include "nd/MapPageRecords.h"

#include "foundation/BlockAccess.h"
#include "nd/BaseHsi.h"
#include "nd/CStandardHsi.h"
#include "shm/NdFmBlock.h"
#include "shm/SharedBlocks.h"

#include <cstdint>

namespace {

// A heading with its invalid flag: the value, or the invalid marker.
double Heading(const NdRecord* record, std::size_t value, std::size_t flag)
{
    // Any nonzero flag discards the stored float: 271.5 with flag 0 gives 271.5, with flag 1 gives
    // -401, which is under the map's -400 limit.
    return ReadAt<int>(record, flag) != 0 ? kInvalidHeading : ReadAt<float>(record, value);
}

} // namespace

unsigned char SideMapValid(const CStandardHsi& page)
{
    const GenericSimBlock* block = page.GetGenericSim();
    // Without the simulator block the map counts as not valid.
    if (!block) {
        return 0;
    }
    // The sides' blocks lie one after another, so side 1 reads one block size beyond side 0.
    return block->raw[kGsNdFmBlock + kGsNdFmBlockSize * static_cast<std::size_t>(page.GetSide()) +
                      NdFmBlock::kMapValid];
}

MapUpdateRecord BuildMapUpdateRecord(const NdRecord* record, const CStandardHsi& page, int centreX, int centreY,
                                     int radius)
{
    MapUpdateRecord r;
    r.showAirports = record->raw[NdRecord::kAirportOption];
    r.showWaypoints = record->raw[NdRecord::kWaypointOption];
    r.showVors = record->raw[NdRecord::kVorOption];
    r.showNdbs = record->raw[NdRecord::kNdbOption];
    r.showConstraints = record->raw[NdRecord::kConstraintOption];
    r.centreX = centreX;
    r.centreY = centreY;
    r.radius = radius;
    r.latitude = ReadAt<double>(record, NdRecord::kMapLatitude);
    r.longitude = ReadAt<double>(record, NdRecord::kMapLongitude);
    r.heading = Heading(record, NdRecord::kMapHeading, NdRecord::kMapHeadingInvalid);
    // Taken without the flag check, so it keeps the record's number even when the heading above
    // becomes -401.
    r.cutDirection = ReadAt<float>(record, NdRecord::kMapHeading);
    r.mapValid = SideMapValid(page);
    r.range = ReadAt<std::uint16_t>(record, NdRecord::kMapRange);
    r.context = page.GetContext();
    return r;
}

RoseInput BuildRoseInput(const NdRecord* record, const CStandardHsi& page, const BaseHsi& map, int centreX,
                         int centreY, int radius, bool arc)
{
    RoseInput r;
    r.centreX = centreX;
    r.centreY = centreY;
    r.radius = radius;
    // The rose has its own heading and flag, so it can be invalid while the map's heading is
    // valid, or the reverse.
    r.heading = Heading(record, NdRecord::kHeading, NdRecord::kHeadingStatus);
    r.selectedHeading = page.GetPageValue(2);
    r.track = page.GetPageValue(3);
    r.course = page.GetPageValue(4);
    r.arc = arc ? 1 : 0;
    r.trueReference = map.GetTrueReference();
    // Both fields must be zero; the track value itself is handed over either way.
    r.trackLine =
        record->raw[NdRecord::kLateralModeFlag] == 0 && ReadAt<int>(record, NdRecord::kTrackInvalid) == 0 ? 1 : 0;
    return r;
}
