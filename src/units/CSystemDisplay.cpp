/*
 * Shows one system page at a time, picked by a number in a shared control block. Initialise places
 * the pages of both aircraft families, so a later change of number needs no further setup. Each
 * Update clears the area, checks power and data, and then either counts down a short wait after a
 * page change or calls DrawPage and the strip. The page number memory and the wait timer carry
 * over from one draw to the next.
 */
#include "units/CSystemDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"

namespace {

const char* const kRevisionHeader = "%Z% SystemDisplay QN-P-0001-03-1500 CSystemDisplay.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% SystemDisplay QN-P-0001-03-1500 CSystemDisplay.cpp $Revision: 1.3 $";

} // namespace

CSystemDisplay::CSystemDisplay() : a320_(std::make_unique<A320FamilyPages>())
{
    // The wait is counted in draws and not in clock time: each Update that gets as far as the
    // timer takes off one step of 0.1.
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
    // The pages report theirs in this order; CAB PRESS, CRUISE and DOOR are
    // not asked.
    elecAc_.RegisterRevisions();

    elecDc_.RegisterRevisions();

    wheels_.RegisterRevisions();

    hyd_.RegisterRevisions();

    apu_.RegisterRevisions();

    fuel_.RegisterRevisions();

    engine_.RegisterRevisions();

    bleed_.RegisterRevisions();

    cb_.RegisterRevisions();

    strip_.RegisterRevisions();
    cond_.RegisterRevisions();

    status_.RegisterRevisions();

    fltCtls_.RegisterRevisions();

    // The A320-family pages, in page-number order.
    a320_->elec.RegisterRevisions();
    a320_->fuel.RegisterRevisions();
    a320_->hyd.RegisterRevisions();
    a320_->cond.RegisterRevisions();
    a320_->doors.RegisterRevisions();
    a320_->wheels.RegisterRevisions();
    a320_->cruise.RegisterRevisions();
    a320_->bleed.RegisterRevisions();
    a320_->engine.RegisterRevisions();
    a320_->press.RegisterRevisions();
}

// Stores the context and area before anything is placed. It returns true even for a null context;
// Update is where that case is caught.
bool CSystemDisplay::Initialise(const UnitAreaRecord& record)
{
    RegisterRevisions();
    SetGenericSim(record.genericSim);
    context_ = record.context;
    scale_ = record.scale;
    SetArea({record.left, record.top, record.right, record.bottom});
    origin_ = {area_.left, area_.top};

    // The last four numbers are width, height, x and y in percent: full width, 12 high, starting
    // 88 down, which fills the bottom of the area exactly.
    strip_.SetPosition(PlacementOn(context_, scale_, origin_.x, origin_.y, 100, 12, 0, 88));

    // Widened by 2 on three sides and 4 at the bottom, so clearing also removes what is painted
    // slightly outside the area: a bottom of 600 becomes 604. The saturating add stops an extreme
    // coordinate from wrapping round.
    grownArea_ = {SaturatingAdd(area_.left, -2), SaturatingAdd(area_.top, -2), SaturatingAdd(area_.right, 2),
                  SaturatingAdd(area_.bottom, 4)};
    SetClearRect(grownArea_);

    messageTitle_.SetPosition(PlacementOn(context_, scale_, origin_.x, origin_.y, 100, 100, 35, 45));
    messageTitle_.SetColour(kGreen);

    // Every page is placed from the same record, in this order.
    elecDc_.Initialise(record);

    elecAc_.Initialise(record);

    hyd_.Initialise(record);

    wheels_.Initialise(record);

    apu_.Initialise(record);

    fuel_.Initialise(record);

    engine_.Initialise(record);

    bleed_.Initialise(record);

    cb_.Initialise(record);

    cond_.Initialise(record);

    doors_.Initialise(record);

    cabPressure_.Initialise(record);

    status_.Initialise(record);

    fltCtls_.Initialise(record);

    cruise_.Initialise(record);

    // The A320-family pages, in page-number order.
    a320_->elec.Initialise(record);
    a320_->fuel.Initialise(record);
    a320_->hyd.Initialise(record);
    a320_->cond.Initialise(record);
    a320_->doors.Initialise(record);
    a320_->wheels.Initialise(record);
    a320_->cruise.Initialise(record);
    a320_->bleed.Initialise(record);
    a320_->engine.Initialise(record);
    a320_->press.Initialise(record);

    // Options, once every page is placed.
    if (IsSecondFit()) {
        apu_.SetAltBleedStyle();
    }

    return true;
}

void CSystemDisplay::Update(const SdControlBlock* block, DeviceContext* dc)
{
    if (context_ == nullptr) {
        return;
    }
    // A null block counts as unpowered, so the clear-and-check call still runs. The block is read
    // again only after that call has accepted the power state, which makes the order of the two
    // conditions below essential.
    const bool powered = block != nullptr && IsPowered(ReadAt<unsigned char>(block->raw, SdControlBlock::kPowerBits));
    if (!ClearAndCheckPower(grownArea_, powered) ||
        !HasDataOrMark(ReadAt<unsigned char>(block->raw, SdControlBlock::kUpdateFlag))) {
        return;
    }

    // Read only once power and data are present, so a page change made while the display was dark
    // is noticed, and its wait started, at the first draw that gets this far.
    const int page = ReadAt<int>(block->raw, SdControlBlock::kPageNumber);
    pageNumber_.SetInt(page);
    // The timer is set and not added to, so another page change during a wait starts it afresh.
    if (pageNumber_.Changed()) {
        waitTimer_ = kWaitTime;
    }
    waitTimer_ -= timeStep_;
    // After a change the timer goes from 0.2 to 0.1, so the title shows and neither page nor strip
    // is drawn. The next draw brings it to 0 and the page appears. Later draws take it below zero,
    // which has no effect.
    if (waitTimer_ > 0.0) {
        messageTitle_.DrawTitle("PLEASE WAIT", false);
        return;
    }
    DrawPage(page, dc);
    strip_.SetDataAndDraw(block->PermanentData());
}

// The number comes from the host and is not range-checked beforehand; an unlisted one matches no
// case, and Update then draws just the strip.
void CSystemDisplay::DrawPage(int page, DeviceContext* /*dc*/)
{
    switch (page) {
    case kSdPageEngine:
        engine_.Update();
        break;

    case kSdPageBleed:
        bleed_.Update();
        break;

    case kSdPageCabPress:
        cabPressure_.Update();
        break;

    case kSdPageElecAc:
        elecAc_.Update();
        break;

    case kSdPageElecDc:
        elecDc_.Update();
        break;

    case kSdPageHyd:
        hyd_.Update();
        break;

    case kSdPageCb:
        cb_.Update();
        break;

    case kSdPageApu:
        apu_.Update();
        break;

    case kSdPageCond:
        cond_.Update();
        break;

    case kSdPageDoor:
        doors_.Update();
        break;

    case kSdPageWheel:
        wheels_.Update();
        break;

    case kSdPageFltCtl:
        fltCtls_.Update();
        break;

    case kSdPageFuel:
        fuel_.Update();
        break;

    case kSdPageStatus:
        status_.Update();
        break;

    case kSdPageCruise:
        cruise_.Update();
        break;

    // These cases reach through a320_, which the constructor fills, so the pointer needs no test
    // here.
    case kSdPageA320Elec:
        a320_->elec.Update();
        break;

    case kSdPageA320Fuel:
        a320_->fuel.Update();
        break;

    case kSdPageA320Hyd:
        a320_->hyd.Update();
        break;

    case kSdPageA320Cond:
        a320_->cond.Update();
        break;

    case kSdPageA320DoorsOxy:
        a320_->doors.Update();
        break;

    case kSdPageA320Wheel:
        a320_->wheels.Update();
        break;

    // Flight controls have no object among the A320-family pages. Both families share fltCtls_,
    // and the method called selects the variant, so a change to that object affects pages 17 and
    // 27.
    case kSdPageA320FltCtl:
        fltCtls_.UpdateA320();
        break;

    case kSdPageA320Cruise:
        a320_->cruise.Update();
        break;

    case kSdPageA320Bleed:
        a320_->bleed.Update();
        break;

    case kSdPageA320Engine:
        a320_->engine.Update();
        break;

    case kSdPageA320CabPress:
        a320_->press.Update();
        break;

    default:
        // Any other number shows no page.
        break;
    }
}
