/*
 * Fills the radio rose page with ILS data and adds a vertical glide-slope scale. ReadValues turns
 * the shared record into the form the base page draws, and Update passes the same values to the
 * first and last drawing steps. Initialise has to come first, as it gives the scale its range and
 * place.
 */
#include "nd/DisplayIls.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% DisplayIls QN6105 DisplayIls.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayIls QN6105 DisplayIls.cpp $Revision: 1.1 $";

} // namespace

DisplayIls::DisplayIls(NdSharedTables& tables) : RadioRosePage(tables) {}

DisplayIls::~DisplayIls() = default;

void DisplayIls::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionSource, kRevisionHeader});
    RegisterMemberRevisions();
}

void DisplayIls::Initialise(const NdPageInit& init)
{
    RadioRosePage::Initialise(init);
    glideSlope_.SetScale(kGlideSlopeMinimum, kGlideSlopeMaximum, kGlideSlopeDivisions);
    ItemPlacement placement = UnitPlacement(init, 5, 70, 95, 15);
    placement.flag2 = 1; // vertical
    glideSlope_.SetPosition(placement);
}

// The record must not be null; Update checks that before calling.
RadioRoseValues DisplayIls::ReadValues(const NdRecord* record)
{
    RadioRoseValues v;
    const bool ilsValid = ReadAt<unsigned char>(record, NdRecord::kIlsValid) != 0;
    // Held to full scale either way, so an excessive deviation rests at the end of the scale.
    v.deviation.deviation = Limit(-LateralDeviation::kIlsFullScale, ReadAt<double>(record, NdRecord::kLocalizerDeviation),
                                  LateralDeviation::kIlsFullScale);
    v.deviation.course = ReadAt<float>(record, NdRecord::kIlsCourse);
    v.deviation.vorStyle = 0;
    // Separate from ilsValid: a received ILS can still have an invalid localizer, and then the
    // deviation part is requested but marked invalid.
    v.deviation.deviationValid = ReadAt<unsigned char>(record, NdRecord::kLocalizerValid);
    v.deviation.toFrom = 0;
    v.deviationShown = ilsValid;
    v.station.kind = CStationData::kKindIls;
    std::memcpy(v.station.ident, record->raw + NdRecord::kIlsIdent, NdRecord::kIlsIdentSize);
    // The copied ident has no terminator of its own guaranteed, so one is added; the size must
    // stay below the 8 bytes of the ident field.
    v.station.ident[NdRecord::kIlsIdentSize] = '\0';
    v.station.course = SaturateToInt(ReadAt<float>(record, NdRecord::kIlsCourse));
    v.station.frequency = ReadAt<float>(record, NdRecord::kIlsFrequency);
    v.stationShown = ilsValid;
    // These are positions in the record rather than readings, so shared drawing code can fetch the
    // ILS values itself.
    v.radio1 = NdRecord::kIlsRadio1;
    v.radio2 = NdRecord::kIlsRadio2;
    v.range = NdRecord::kIlsRange;
    v.latitude = NdRecord::kIlsLatitude;
    v.longitude = NdRecord::kIlsLongitude;
    return v;
}

void DisplayIls::Update(const NdRecord* record)
{
    if (!record) {
        return;
    }
    const RadioRoseValues values = ReadValues(record);
    // The rose goes first and the pointers and traffic last, so that later items lie over it.
    DrawRoseAndCourse(record, values);
    glideSlope_.Draw(ReadAt<double>(record, NdRecord::kGlideSlopeDeviation),
                     ReadAt<unsigned char>(record, NdRecord::kIlsValid) != 0);
    map_.DrawRadioDataIls(context_, side_);
    DrawPointersAndTraffic(record, values);
}
