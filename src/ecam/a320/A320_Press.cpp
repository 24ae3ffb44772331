#include "ecam/a320/A320_Press.h"

#include "display/CBaseDisplay.h"
#include "ecam/pages/SdPageLayout.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"
#include "shm/SdA320PressFields.h"

namespace {

const char* const kRevisionClass = "%Z% A320_Press QN-P-0023-1000 A320_Press.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% A320_Press QN-P-0023-01-1002 A320_Press.h $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% A320_Press QN-P-0023-1000 A320_Crz $Revision: 1.1 $";
const char* const kRevisionUpdate = "%Z% A320_Press QN-P-0023-1000 Update $Revision: 1.1 $";

using F = SdA320PressFields;

} // namespace

A320_Press::A320_Press() = default;

A320_Press::~A320_Press() = default;

void A320_Press::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionClass, kRevisionHeader, kRevisionInit, kRevisionUpdate});
}

void A320_Press::Initialise(const SdPageInitRecord& record)
{
    place_.Keep(record);
    context_ = place_.Context();
    InitTitle(record);
    InitDeltaP(record);
    InitCabinVs(record);
    InitCabinAlt(record);
    InitOutline(record);
    InitOutflowValve(record);
    InitModeAndLdgElev(record);
    InitPacks(record);
}

void A320_Press::InitOutline(const SdPageInitRecord& record)
{
    outline_.SetA320();
    outline_.SetPosition(PagePlacement(record, 80, 30, 10, 45));
}

void A320_Press::InitOutflowValve(const SdPageInitRecord& record)
{
    // The aft indicator is neither placed nor drawn.
    outflows_[0].SetPosition(PagePlacement(record, 15, 15, 63, 60));
    outflows_[0].SetSide(0);
}

void A320_Press::UpdateOutflowValves(const SdDataBlock& data)
{
    const bool normal = ReadAt<float>(data.raw, F::kOutflowState) > kOutflowNormal;
    outflows_[0].UpdateA320(static_cast<double>(ReadAt<float>(data.raw, F::kOutflowOpening)), false, false, normal);
}

void A320_Press::UpdateModeAndLdgElev(const SdDataBlock& data)
{
    if (ReadAt<int>(data.raw, F::kAutomaticControl) == 0) {
        return;
    }
    ldgElev_.Draw(ReadAt<float>(data.raw, F::kLandingElevation) * kFeetPerMetreF, 0);
    ldgElevLabel_.Draw(kWhite);
    const bool manual = ReadAt<unsigned char>(data.raw, F::kLandingElevationManual) != 0;
    mode_.DrawText(manual ? "MAN" : "AUTO", kItemFont213, kGreen);
}
