/*
 * Places the cabin pressure items once from the init record, then redraws them from the host's
 * data block on each update. Initialise keeps the record and hands it to the group layouts; Update
 * fetches the block and passes it to the virtual steps, which read raw values at fixed offsets and
 * forward them to the placed items. No value is stored between updates, so the picture depends on
 * the current block alone. Initialise has to run first, because the context pointer is null until
 * then.
 */
#include "ecam/pages/DisplayCabPressure.h"

#include "display/CBaseDisplay.h"
#include "ecam/pages/SdPageLayout.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayCabPressure QN-P-0001-03-1532 DisplayCabPressure.h $Revision: 1.1 $";
const char* const kRevisionSource =
    "%Z% DisplayCabPressure QN-P-0001-03-1532 DisplayCabPressure.cpp $Revision: 1.1 $";

constexpr SdTextFormat kCentredLarge = {1, 1, 0, 0};

} // namespace

DisplayCabPressure::DisplayCabPressure() = default;

DisplayCabPressure::~DisplayCabPressure() = default;

void DisplayCabPressure::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionHeader, kRevisionSource});
    title_.RegisterRevisions();
}

void DisplayCabPressure::Initialise(const SdPageInitRecord& record)
{
    // The record has to be kept before Context is asked for, since place_ is where the context
    // pointer comes from. The pointer is cached here, so a change of context needs another
    // Initialise.
    place_.Keep(record);
    context_ = place_.Context();
    InitTitle(record);
    InitDeltaP(record);
    InitCabinVs(record);
    InitCabinAlt(record);
    InitOutline(record);
    InitOutflowValves(record);
    InitModeAndLdgElev(record);
    InitPacks(record);
}

void DisplayCabPressure::InitTitle(const SdPageInitRecord& record)
{
    title_.SetPosition(PagePlacement(record, 100, 10, 0, 0));
}

void DisplayCabPressure::InitDeltaP(const SdPageInitRecord& record)
{
    deltaP_.SetPosition(PagePlacement(record, 20, 28, 10, 12));
}

void DisplayCabPressure::InitCabinVs(const SdPageInitRecord& record)
{
    cabinVs_.SetPosition(PagePlacement(record, 20, 28, 40, 12));
}

void DisplayCabPressure::InitCabinAlt(const SdPageInitRecord& record)
{
    cabinAlt_.SetPosition(PagePlacement(record, 20, 28, 70, 12));
}

void DisplayCabPressure::InitOutline(const SdPageInitRecord& record)
{
    outline_.SetPosition(PagePlacement(record, 80, 30, 10, 45));
}

void DisplayCabPressure::InitOutflowValves(const SdPageInitRecord& record)
{
    const SdPageInitRecord& r = record;
    outflows_[0].SetPosition(PagePlacement(r, 15, 15, 49, 60));
    outflows_[0].SetSide(0);
    outflows_[1].SetPosition(PagePlacement(r, 15, 15, 70, 60));
    outflows_[1].SetSide(1);
}

void DisplayCabPressure::InitModeAndLdgElev(const SdPageInitRecord& record)
{
    const SdPageInitRecord& r = record;
    ldgElevLabel_.SetPosition(PagePlacement(r, 10, 10, 40, 1));
    ldgElevLabel_.SetText("LDG ELEV", kCentredLarge);
    mode_.SetPosition(PagePlacement(r, 10, 10, 65, 1));
    // This text is only a starting value: UpdateModeAndLdgElev passes its own string to DrawText
    // on each update.
    mode_.SetText("AUTO", kCentredLarge);
    ldgElev_.SetPosition(PagePlacement(r, 20, 10, 70, 1));
    ldgElev_.SetLabel("FT", {1, 0, 1, 0});
}

void DisplayCabPressure::InitPacks(const SdPageInitRecord& record)
{
    const SdPageInitRecord& r = record;
    const char* const names[2] = {"PACK 1", "PACK 2"};
    // Label and triangle share one x per pack, which keeps them in a column; the triangle row at
    // 78 lies above the label row at 82.
    const double x[2] = {10, 90};
    for (int p = 0; p < 2; ++p) {
        packs_[p].text.SetPosition(PagePlacement(r, 10, 10, x[p], 82));
        packs_[p].text.SetText(names[p], kCentredLarge);
        packs_[p].triangle.SetPosition(PagePlacement(r, 3, 3, x[p], 78));
        packs_[p].triangle.SetOrientation(0);
    }
}

void DisplayCabPressure::Update()
{
    // The block pointer is fetched anew on each call. Without a block or a context nothing is
    // drawn, and the steps below can take a plain reference without checks of their own.
    const SdDataBlock* data = place_.Data();
    if (data == nullptr || context_ == nullptr) {
        return;
    }
    const SdDataBlock& d = *data;
    title_.DrawTitle("CAB PRESS", true);
    UpdateDeltaP(d);
    UpdateCabinVs(d);
    UpdateCabinAlt(d);
    UpdateOutline(d);
    UpdateOutflowValves(d);
    UpdateModeAndLdgElev(d);
    UpdatePacks(d);
}

void DisplayCabPressure::UpdateDeltaP(const SdDataBlock& data)
{
    using F = SdCabPressPageFields;
    // The status word lies kStatus bytes after its value and is read as an int. The two other
    // gauges follow the same pairing, so moving a value in the block moves its status with it.
    deltaP_.Update(ReadAt<float>(data.raw, F::kDeltaP), ReadAt<int>(data.raw, F::kDeltaP + F::kStatus));
}

void DisplayCabPressure::UpdateCabinVs(const SdDataBlock& data)
{
    using F = SdCabPressPageFields;
    cabinVs_.Update(ReadAt<float>(data.raw, F::kCabinVs), ReadAt<int>(data.raw, F::kCabinVs + F::kStatus));
}

void DisplayCabPressure::UpdateCabinAlt(const SdDataBlock& data)
{
    using F = SdCabPressPageFields;
    cabinAlt_.Update(ReadAt<float>(data.raw, F::kCabinAltitude),
                     ReadAt<int>(data.raw, F::kCabinAltitude + F::kStatus));
}

void DisplayCabPressure::UpdateOutline(const SdDataBlock& data)
{
    outline_.Update(&data);
}

void DisplayCabPressure::UpdateOutflowValves(const SdDataBlock& data)
{
    using F = SdCabPressPageFields;
    // One int serves both valves, and only an exact 0 means manual; any other value counts as
    // automatic.
    const bool manual = ReadAt<int>(data.raw, F::kOutflowAuto) == 0;
    outflows_[0].Update(static_cast<double>(ReadAt<float>(data.raw, F::kForwardOutflow)), manual);
    outflows_[1].Update(static_cast<double>(ReadAt<float>(data.raw, F::kAftOutflow)), manual);
}

void DisplayCabPressure::UpdateModeAndLdgElev(const SdDataBlock& data)
{
    using F = SdCabPressPageFields;
    ldgElevLabel_.Draw(kWhite);
    // This flag has the opposite sense to the outflow one: it is a single byte, and nonzero means
    // manual.
    const bool manual = ReadAt<unsigned char>(data.raw, F::kLandingElevationManual) != 0;
    mode_.DrawText(manual ? "MAN" : "AUTO", kItemFont213, kGreen);
    // The block holds metres and the label says FT, so the value is converted here; 1000 m is
    // shown as about 3281.
    ldgElev_.Draw(ReadAt<float>(data.raw, F::kLandingElevation) * kFeetPerMetreF, 0);
}

void DisplayCabPressure::UpdatePacks(const SdDataBlock& data)
{
    using F = SdCabPressPageFields;
    // The offsets must stay in the order of packs_, as p indexes both. Only the triangle changes
    // colour with the flow flag; the label stays white.
    const std::size_t flowing[2] = {F::kPack1Flowing, F::kPack2Flowing};
    for (int p = 0; p < 2; ++p) {
        packs_[p].text.Draw(kWhite);
        packs_[p].triangle.Draw(ReadAt<unsigned char>(data.raw, flowing[p]) != 0 ? kGreen : kWhite);
    }
}
