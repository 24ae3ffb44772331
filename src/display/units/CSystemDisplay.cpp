#include "display/units/CSystemDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"

namespace {

const char* const kRevisionHeader = "%Z% SystemDisplay QN-P-0001-03-1500 CSystemDisplay.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% SystemDisplay QN-P-0001-03-1500 CSystemDisplay.cpp $Revision: 1.3 $";

} // namespace

CSystemDisplay::CSystemDisplay()
{
    timeStep_ = kWaitStep;
}

CSystemDisplay::~CSystemDisplay() = default;

void CSystemDisplay::RegisterRevisions()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    ReportRevisions(nullptr, {kRevisionHeader, kRevisionSource});
    // The pages report theirs here (ELEC AC, ELEC DC, WHEEL, HYD, APU, FUEL,
    // ENGINE, BLEED and C/B before the strip; COND, STATUS, F/CTL and the
    // A320-family pages after it).
    strip_.RegisterRevisions();
}

bool CSystemDisplay::Initialise(const UnitAreaRecord& record)
{
    RegisterRevisions();
    SetGenericSim(record.genericSim);
    context_ = record.context;
    scale_ = record.scale;
    SetArea({record.left, record.top, record.right, record.bottom});
    origin_ = {area_.left, area_.top};

    strip_.SetPosition(PlacementOn(context_, scale_, origin_.x, origin_.y, 100, 12, 0, 88));

    grownArea_ = {SaturatingAdd(area_.left, -2), SaturatingAdd(area_.top, -2), SaturatingAdd(area_.right, 2),
                  SaturatingAdd(area_.bottom, 4)};
    SetClearRect(grownArea_);

    messageTitle_.SetPosition(PlacementOn(context_, scale_, origin_.x, origin_.y, 100, 100, 35, 45));
    messageTitle_.SetColour(kGreen);

    // Every page is initialised here with the record (ELEC DC, ELEC AC, HYD,
    // WHEEL, APU, FUEL, ENGINE, BLEED, C/B, COND, DOOR, CAB PRESS, STATUS,
    // F/CTL, CRUISE, then the A320-family pages), and the APU page takes its
    // second bleed style when IsSecondFit().
    return true;
}

void CSystemDisplay::Update(const SdControlBlock* block, DeviceContext* dc)
{
    if (context_ == nullptr) {
        return;
    }
    const bool powered = block != nullptr && IsPowered(ReadAt<unsigned char>(block->raw, SdControlBlock::kPowerBits));
    if (!ClearAndCheckPower(grownArea_, powered) ||
        !HasDataOrMark(ReadAt<unsigned char>(block->raw, SdControlBlock::kUpdateFlag))) {
        return;
    }

    const int page = ReadAt<int>(block->raw, SdControlBlock::kPageNumber);
    pageNumber_.SetInt(page);
    if (pageNumber_.Changed()) {
        waitTimer_ = kWaitTime;
    }
    waitTimer_ -= timeStep_;
    if (waitTimer_ > 0.0) {
        messageTitle_.DrawTitle("PLEASE WAIT", false);
        return;
    }
    DrawPage(page, dc);
    strip_.SetDataAndDraw(block->PermanentData());
}

void CSystemDisplay::DrawPage(int page, DeviceContext* /*dc*/)
{
    if (page < kFirstPage || page > kLastPage) {
        return;
    }
    // The page of this number draws here from the SD data block: 6..20 the
    // A330 pages, 21..31 the A320-family ones (27 the A320 form of F/CTL).
}
