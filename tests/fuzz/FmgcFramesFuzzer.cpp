// The flight-management model's host bytes: the FMS input block, the
// aircraft fit, both sets of MCDU key records and the host's freeze, supply, phase, fuel-factor, minimum-
// speed and data-screen fields, all from the input, run for a few dozen
// frames with a key or a scratchpad text changing between them. Whatever
// the host writes, the model stays within its tables and its screens and
// outputs stay in the block.
#include "FmgcFuzzModel.h"
#include "FuzzSupport.h"

#include "foundation/BlockAccess.h"
#include "shm/FccBlock.h"
#include "shm/FmgcDebugLayout.h"
#include "shm/FmgcGuidanceLayout.h"
#include "shm/FmgcLayout.h"
#include "shm/FmsInputBlock.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduKeyRecord.h"

namespace {

void Fill(FuzzCursor& in, unsigned char* at, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        at[i] = in.Byte();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FmgcFuzzModel& model = FmgcFuzzModel::The();
    unsigned char* gs = model.block->raw;
    model.fmc->ReInitialiseFmc();
    FuzzCursor in(data, size);

    Fill(in, gs + kGsFmsInputBlock, sizeof(FmsInputRecord));
    Fill(in, gs + kGsMcduKeysFits7To9, 2 * kMcduKeyRecordStride);
    Fill(in, gs + kGsMcduKeysFits10To13, 2 * kMcduKeyRecordStride);
    // Mostly an A330 or A320 fit, now and then any value: the pages read it,
    // the model keeps the fit it was built with.
    WriteAt<std::int32_t>(gs, kGsAircraftOption, in.Flag() ? in.Raw<std::int32_t>() : in.Int(7, 13));
    WriteAt<unsigned char>(gs, kGsSensorFreeze, in.Byte() == 0xFF ? 1 : 0);
    WriteAt<unsigned char>(gs, kGsMcduSupply, in.Byte());
    WriteAt<int>(gs, kGsFmgsPhase, in.Raw<int>());
    WriteAt<double>(gs, kGsSpeedFactor, in.Raw<double>());
    WriteAt<double>(gs, kGsHostMinimumSpeed, in.Raw<double>());
    WriteAt<short>(gs, kGsDataScreenSelector, in.Flag() ? short{kDataScreenFmgsSelection} : in.Raw<short>());
    WriteAt<short>(gs, kGsDataScreenSubPage, in.Raw<short>());
    // Mostly powered, so that the powered model runs.
    auto& inputs = *reinterpret_cast<FmsInputRecord*>(gs + kGsFmsInputBlock);
    const bool powered = !in.Flag();
    const int frames = in.Int(12, 60);
    for (int frame = 0; frame < frames; ++frame) {
        if (powered)
            inputs.mcduPower[0] = 1;
        // A key, a mode key or a scratchpad text for one side now and then.
        if (in.Left() > 0 && in.Flag()) {
            const std::size_t set = in.Flag() ? kGsMcduKeysFits10To13 : kGsMcduKeysFits7To9;
            unsigned char* keys = gs + set + kMcduKeyRecordStride * static_cast<std::size_t>(in.Int(0, 1));
            switch (in.Int(0, 3)) {
            case 0:
                WriteAt<int>(keys, kMcduKeyCode, in.Int(-2, 18));
                break;
            case 1:
                WriteAt<int>(keys, kMcduKeyModeKey, in.Int(-2, 13));
                break;
            case 2:
                Fill(in, keys + kMcduKeyScratchpadText, kMcduKeyScratchpadTextSize);
                break;
            default:
                keys[kMcduKeyClrA] = in.Byte();
                keys[kMcduKeyClrB] = in.Byte();
                break;
            }
        }
        model.fmc->Update(0.05);
    }
    const int count = model.fmc->GetWayPointCount();
    FUZZ_CHECK(count >= 0 && count <= CRouteManager::kMaxWayPoints, "waypoint count outside the table");
    return 0;
}
