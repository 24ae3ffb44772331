#include "units/CEwd.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"

namespace {

const char* const kRevisionHeader = "%Z% Ewd QN-P-0001-03-8000 CEwd.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% Ewd QN-P-0001-03-8000 CEwd.cpp $Revision: 1.1 $";

// Two turns of the display manager's rotation of up to ten positions.
constexpr int kStaleTicks = 20;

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
    a320Display_.Initialise(record);
    columnToggle_ = 1;
    lastMessageTick_ = -1;
    const auto place = [&record](double width, double height, double x, double y) {
        return PlacementOn(record.context, record.scale, record.left, record.top, width, height, x, y);
    };
    a320FuelFlow_.SetPosition(place(25, 15, 70, 20));
    a320Fob_.SetPosition(place(31, 5, 68, 33));
    a320EngLim_.SetPosition(place(31, 18, 70, 2));
    a320Flap_.SetPosition(place(31, 32, 66, 36));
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
    if (a320Family_) {
        DrawA320Family(*record);
    } else {
        engineDisplay_.Update(record);
    }

    // Each column is refreshed every other draw; the area keeps the other.
    // On the first draw, or the first after the unit was out of view (not
    // drawn for more than two turns of the rotation), the kept copy is empty
    // or old: both columns are handed over, so the left one and the ADV box
    // do not wait a turn.
    const int tick = GetFrameCounter();
    const bool stale = lastMessageTick_ < 0 || tick < lastMessageTick_ || tick - lastMessageTick_ > kStaleTicks;
    lastMessageTick_ = tick;
    if (stale) {
        messageArea_.SetMessageBlocks(block1, block2);
    } else if (columnToggle_) {
        messageArea_.SetMessageBlock(0, block1, dc);
    } else {
        messageArea_.SetMessageBlock(1, block2, dc);
    }
}

void CEwd::DrawA320Family(const EwdEngineRecord& record)
{
    using R = EwdEngineRecord;
    a320Display_.Update(record);
    const bool pounds = ReadAt<unsigned char>(record.raw, R::kFuelUnits) != 0;
    if (ReadAt<int>(record.raw, R::kEngineType) == 4) {
        for (int n = 0; n < 2; ++n) {
            const std::size_t pair = R::kFuelFlow1 + R::kPairStride * static_cast<std::size_t>(n);
            a320FuelFlow_.Draw(n, ReadAt<float>(record.raw, pair), ReadAt<int>(record.raw, pair + 4), pounds);
        }
    }
    a320Fob_.Draw(ReadAt<float>(record.raw, R::kFuelOnBoard), ReadAt<int>(record.raw, R::kFuelOnBoard + 4), pounds);
    a320EngLim_.Draw(record);
    A320FlapRecord flaps;
    flaps.leverCode = ReadAt<unsigned char>(record.raw, R::kFlapPosition);
    // The byte that hides the A330 targets draws "FLAP" white here.
    flaps.flapWhite = ReadAt<unsigned char>(record.raw, R::kFlapTargetsHidden);
    flaps.flap = ReadAt<float>(record.raw, R::kFlapActual);
    flaps.slat = ReadAt<float>(record.raw, R::kSlatActual);
    flaps.flapTarget = ReadAt<float>(record.raw, R::kFlapTarget);
    flaps.slatTarget = ReadAt<float>(record.raw, R::kSlatTarget);
    flaps.faults = ReadAt<unsigned char>(record.raw, R::kFlapStateBits);
    flaps.flash = GetSimFlag();
    a320Flap_.Update(flaps);
}
