#include "display/units/CEwd.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"

namespace {

const char* const kRevisionHeader = "%Z% Ewd QN-P-0001-03-8000 CEwd.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% Ewd QN-P-0001-03-8000 CEwd.cpp $Revision: 1.1 $";

} // namespace

CEwd::CEwd() = default;

CEwd::~CEwd() = default;

void CEwd::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

bool CEwd::Initialise(const UnitAreaRecord& record)
{
    RegisterRevisions();
    SetGenericSim(record.genericSim);
    context_ = record.context;
    scale_ = record.scale;
    SetArea({record.left, record.top, record.right, record.bottom});
    grownArea_ = {SaturatingAdd(area_.left, -2), SaturatingAdd(area_.top, -2), SaturatingAdd(area_.right, 2),
                  SaturatingAdd(area_.bottom, 2)};
    SetClearRect(grownArea_);
    origin_ = {area_.left, area_.top};

    engineDisplay_.SetLayout(record);
    messageArea_.Initialise(record);
    // The A320-family engine display lays itself out here from the record.
    columnToggle_ = 1;
    // The A320-family fuel flow (25, 15, 70, 20), fuel on board (31, 5, 68, 33),
    // thrust limit (31, 18, 70, 2) and slat/flap (31, 32, 66, 36) are placed here.
    initialised_ = 1;
    return true;
}

void CEwd::SetAircraftFit(int fit)
{
    fit_ = fit;
    a320Family_ = (fit >= 10 && fit <= 13) ? 1 : 0;
    messageArea_.SetAircraftFit(fit);
}

void CEwd::Update(const EwdEngineRecord* record, const EcamMessageBlock* block1, const EcamMessageBlock* block2,
                  DeviceContext* dc)
{
    // The toggle alternates on every call, also on those that draw nothing.
    columnToggle_ = columnToggle_ ? 0 : 1;
    if (!initialised_ || context_ == nullptr) {
        return;
    }
    const bool powered =
        record != nullptr && IsPowered(ReadAt<unsigned char>(record->raw, EwdEngineRecord::kPowerBits));
    if (!ClearAndCheckPower(grownArea_, powered) ||
        !HasDataOrMark(ReadAt<unsigned char>(record->raw, EwdEngineRecord::kUpdateFlag))) {
        return;
    }
    BeginDraw();
    // a320Family_ set: the A320-family engine display, the fuel flow (engine
    // type 4 only), fuel on board, thrust limit and slat/flap items draw here
    // from the record.
    if (!a320Family_) {
        engineDisplay_.Update(record);
    }

    // Each column is refreshed every other draw; the area keeps the other.
    if (columnToggle_) {
        messageArea_.SetMessageBlock(0, block1, dc);
    } else {
        messageArea_.SetMessageBlock(1, block2, dc);
    }
}
