// The flight-management model's host bytes: the FMS input block, both MCDU
// key records and the host's freeze, supply, phase, fuel-factor, minimum-
// speed and data-screen fields, all from the input, run for a few dozen
// frames with a key or a scratchpad text changing between them. Whatever
// the host writes, the model stays within its tables and its screens and
// outputs stay in the block.
#include "FuzzSupport.h"

#include "fmgs/fmgc/CDualFmc.h"
#include "foundation/BlockAccess.h"
#include "shm/FccBlock.h"
#include "shm/FmgcDebugLayout.h"
#include "shm/FmgcGuidanceLayout.h"
#include "shm/FmgcLayout.h"
#include "shm/FmsInputBlock.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduKeyRecord.h"

#include <cstring>
#include <memory>

namespace {

struct Model {
    std::unique_ptr<GenericSimBlock> block = std::make_unique<GenericSimBlock>();
    std::unique_ptr<CDualFmc> fmc;

    Model()
    {
        std::strncpy(TextAt(block->raw, kGsFixFile), OSTREL_NAVDATA "/fixes.dat", kGsSettingsSlotSize - 1);
        std::strncpy(TextAt(block->raw, kGsNavDataPath), OSTREL_NAVDATA, kGsSettingsSlotSize - 1);
        fmc = std::make_unique<CDualFmc>(block.get(), 0);
    }
};

// The databases are read once; each input starts from an emptied model.
Model& TheModel()
{
    static Model* const model = new Model;
    return *model;
}

void Fill(FuzzCursor& in, unsigned char* at, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        at[i] = in.Byte();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Model& model = TheModel();
    unsigned char* gs = model.block->raw;
    model.fmc->ReInitialiseFmc();
    FuzzCursor in(data, size);

    Fill(in, gs + kGsFmsInputBlock, sizeof(FmsInputRecord));
    Fill(in, gs + kGsMcduKeysFits7To9, 2 * kMcduKeyRecordStride);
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
            unsigned char* keys = gs + kGsMcduKeysFits7To9 + kMcduKeyRecordStride * static_cast<std::size_t>(in.Int(0, 1));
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
