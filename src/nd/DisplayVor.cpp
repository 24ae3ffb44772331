/*
 * Turns one ND record into the values of a VOR rose page and draws them. Update reads the values
 * first and then draws in a fixed order: rose and course, VOR radio data, and last the pointers
 * and traffic. ReadValues is static and draws nothing, so the reading can be used without a page.
 */
#include "nd/DisplayVor.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% DisplayVor QN6105 DisplayVor.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayVor QN6105 DisplayVor.cpp $Revision: 1.1 $";

} // namespace

DisplayVor::DisplayVor(NdSharedTables& tables) : RadioRosePage(tables) {}

DisplayVor::~DisplayVor() = default;

void DisplayVor::RegisterRevisions()
{
    // A function static, so the flag is shared by all pages of this class; the member revisions
    // below are still registered on each call.
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionSource, kRevisionHeader});
    RegisterMemberRevisions();
}

// The record must not be null; Update tests it before calling.
RadioRoseValues DisplayVor::ReadValues(const NdRecord* record)
{
    RadioRoseValues v;
    v.deviation.deviation = Limit(-LateralDeviation::kVorFullScale, ReadAt<float>(record, NdRecord::kVorDeviation),
                                  LateralDeviation::kVorFullScale);
    v.deviation.course = ReadAt<float>(record, NdRecord::kVorCourse);
    v.deviation.vorStyle = 1;
    v.deviation.deviationValid = ReadAt<unsigned char>(record, NdRecord::kVorDeviationValid);
    v.deviation.toFrom = ReadAt<unsigned char>(record, NdRecord::kVorToFrom);
    v.deviationShown = true;
    v.station.kind = CStationData::kKindVor;
    // The ident is copied as raw bytes, so the terminator has to be added behind them.
    std::memcpy(v.station.ident, record->raw + NdRecord::kVorIdent, NdRecord::kVorIdentSize);
    v.station.ident[NdRecord::kVorIdentSize] = '\0';
    v.station.course = SaturateToInt(ReadAt<float>(record, NdRecord::kVorCourse));
    v.station.frequency = ReadAt<float>(record, NdRecord::kVorFrequency);
    v.stationShown = true;
    // These five carry layout constants, not data read here, which is why the record travels on
    // beside the values.
    v.radio1 = NdRecord::kVorRadio1;
    v.radio2 = NdRecord::kVorRadio2;
    v.range = NdRecord::kVorRange;
    v.latitude = NdRecord::kVorLatitude;
    v.longitude = NdRecord::kVorLongitude;
    return v;
}

void DisplayVor::Update(const NdRecord* record)
{
    if (!record) {
        return;
    }
    const RadioRoseValues values = ReadValues(record);
    DrawRoseAndCourse(record, values);
    map_.DrawRadioDataVor(context_, side_);
    DrawPointersAndTraffic(record, values);
}
