#include "ecam/a320/A320_SdBleed.h"

#include "display/CBaseDisplay.h"
#include "ecam/items/SdPageHelpers.h"
#include "ecam/pages/SdPageLayout.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"
#include "shm/SdA320BleedFields.h"

namespace {

const char* const kRevisionHeader = "%Z% A320_SdBleed QN-P-0023-01-1002 A320_SdBleed.h $Revision: 1.1 $";

using F = SdA320BleedFields;

constexpr short kCentred160 = kItemCentre | kItemFont160;

template <typename T>
T Field(const SdDataBlock& data, std::size_t offset)
{
    return ReadAt<T>(data.raw, offset);
}

bool FlagOf(const SdDataBlock& data, std::size_t offset)
{
    return Field<unsigned char>(data, offset) != 0;
}

} // namespace

A320_SdBleed::A320_SdBleed() = default;

A320_SdBleed::~A320_SdBleed() = default;

void A320_SdBleed::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionHeader});
}

void A320_SdBleed::InitOutletArrows(const SdPageInitRecord& record)
{
    const double x[kA320OutletArrows] = {28.5, 48.5, 68.5};
    for (int i = 0; i < kA320OutletArrows; ++i) {
        outletArrows_[i].SetPosition(PagePlacement(record, 3, 3, x[i], 2));
        outletArrows_[i].SetOrientation(0);
    }
}

void A320_SdBleed::Update()
{
    const SdDataBlock* data = place_.Data();
    if (data == nullptr || context_ == nullptr) {
        return;
    }
    const SdDataBlock& d = *data;
    const bool normal1 = FlagOf(d, F::kEngine1Normal);
    const bool normal2 = FlagOf(d, F::kEngine2Normal);
    const int bleed1 = Field<int>(d, F::kEngine1BleedValve);
    const int bleed2 = Field<int>(d, F::kEngine2BleedValve);
    const int hp1 = Field<int>(d, F::kEngine1HpValve);
    const int hp2 = Field<int>(d, F::kEngine2HpValve);
    const auto engine1 = Field<SdEngineBleedRecord>(d, F::kEngine1Bleed);
    const auto engine2 = Field<SdEngineBleedRecord>(d, F::kEngine2Bleed);

    title_.DrawTitle("BLEED", true);
    UpdateEngineValves(0, normal1, bleed1, hp1);
    UpdateEngineValves(1, normal2, bleed2, hp2);
    UpdateEngineDuctLines(0, normal1, bleed1, hp1);
    UpdateEngineDuctLines(1, normal2, bleed2, hp2);
    DrawEngineNumbers(normal1, normal2);
    UpdateEngineBleedBox(0, engine1);
    UpdateEngineBleedBox(1, engine2);
    UpdateApuBleed(FlagOf(d, F::kApuShown), Field<int>(d, F::kApuValve));
    UpdateGroundConnection(FlagOf(d, F::kGroundConnected), FlagOf(d, F::kGroundShown));
    UpdateAntiIce(0, FlagOf(d, F::kAntiIce1Shown), engine1);
    UpdateAntiIce(1, FlagOf(d, F::kAntiIce2Shown), engine2);
    UpdateRamAir(Field<int>(d, F::kRamAirValve));
    UpdateCrossBleed(d);
    supplyLines_[0].Draw(GreenOrAmber(Field<float>(d, F::kSide1DuctPressure) > kFlowPressure));
    supplyLines_[1].Draw(GreenOrAmber(Field<float>(d, F::kSide2DuctPressure) > kFlowPressure));
    UpdatePackLines(d);
    UpdatePacks(d);
    UpdateOutletArrows(d);
    UpdatePackValves(d);
}

void A320_SdBleed::UpdateEngineBleedBox(int engine, SdEngineBleedRecord record)
{
    if (!Valid(engine)) {
        return;
    }
    // The box turns both to whole numbers, saturated.
    const SystemBoxValues values = EngineBleedValues(record);
    boxes_[engine].DrawValuesTitled(kBlack, kBlack, &values);
    boxes_[engine].DrawFrameThin(kGrey);
    DrawText(psiLabels_[engine], "PSI", kCyan, kItemFont213);
    DrawText(celsiusLabels_[engine], "&", kCyan, kItemFont213);
}

void A320_SdBleed::UpdateApuBleed(bool shown, int apuValveCode)
{
    DrawText(apuLabel_, "APU", kWhite, kCentred160);
    if (!shown) {
        return;
    }
    apuValve_.SetValveState(apuValveCode);
    if (apuValveCode == 1) {
        apuLine_.Draw(kGreen);
    }
}

int A320_SdBleed::RamAirDrawState(int code)
{
    switch (code) {
    case 1: return 0;  // in line, green
    case 2: return 1;  // across, green
    case 6: return 3;  // in line, amber
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10: return 5; // diagonal, amber
    default: return -1;
    }
}

void A320_SdBleed::UpdateRamAir(int code)
{
    DrawText(ramAirLabel_, "RAM AIR", kWhite, kCentred160);
    const int state = RamAirDrawState(code);
    if (state >= 0) {
        ramAirValve_.SetDrawState(state);
    }
    if (code == 1) {
        ramAirLine_.Draw(kGreen);
    }
}

void A320_SdBleed::UpdateCrossBleed(const SdDataBlock& data)
{
    const int code = Field<int>(data, F::kCrossBleedValve);
    if (code == 10) {
        crossBleedValve_.SetDrawState(5);
    } else {
        crossBleedValve_.SetValveState(code);
    }
    const bool flowing = code == 3 || Field<int>(data, F::kApuValve) == 1;
    const float pressures[kEngines] = {Field<float>(data, F::kSide1DuctPressure),
                                       Field<float>(data, F::kSide2DuctPressure)};
    for (int s = 0; s < kEngines; ++s) {
        DrawSegment(flowing && pressures[s] > kFlowPressure ? crossFull_[s] : crossStub_[s], kGreen);
    }
}

void A320_SdBleed::UpdatePackLines(const SdDataBlock& data)
{
    packLines_[0].Draw(GreenOrAmber(Field<float>(data, F::kPack1 + F::kPackFlow) >= kPackFlowShown));
    packLines_[1].Draw(GreenOrAmber(Field<float>(data, F::kPack2 + F::kPackFlow) >= kPackFlowShown));
    topLine_.Draw(GreenOrAmber(Field<float>(data, F::kOutletPressure) >= kFlowPressure));
}

void A320_SdBleed::UpdatePacks(const SdDataBlock& data)
{
    packs_[0].UpdateA320(Field<PackValues>(data, F::kPack1));
    packs_[1].UpdateA320(Field<PackValues>(data, F::kPack2));
}

void A320_SdBleed::UpdateOutletArrows(const SdDataBlock& data)
{
    const COLORREF colour = GreenOrAmber(Field<float>(data, F::kOutletPressure) >= kFlowPressure);
    for (int i = 0; i < kA320OutletArrows; ++i) {
        outletArrows_[i].Draw(colour);
    }
}

void A320_SdBleed::UpdatePackValves(const SdDataBlock& data)
{
    UpdatePackValve(0, Field<int>(data, F::kPack1Valve));
    UpdatePackValve(1, Field<int>(data, F::kPack2Valve));
}

void A320_SdBleed::UpdatePackValve(int pack, int code)
{
    if (!Valid(pack)) {
        return;
    }
    int state = 5; // diagonal, amber
    if (code == 1) {
        state = 0; // in line, green
    } else if (code == 2) {
        state = 1; // across, green
    }
    packValves_[pack].SetDrawState(state);
}
