// The whole GenericSim and trainer blocks as the host may write them: the
// input, repeated over both, drawn by the display manager (every display
// unit, the standby instruments and the data screen) into the recording
// context. The first bytes also pick the aircraft family, the view of the
// picture and the number of paints, so that the rotation reaches every
// position.
#include "FuzzSupport.h"

#include "display/CBaseDisplay.h"
#include "units/CDisplayManager.h"
#include "foundation/BlockAccess.h"
#include "platform/RecordingDeviceContext.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr std::size_t kUnitRecords[] = {kGsPfdRecord, kGsPfdRecord + kGsPfdRecordSize, kGsNdRecord,
                                        kGsNdRecord + kGsNdRecordSize, kGsEwdRecord, kGsSdControlBlock};

// Views of the picture: all of it, a strip of three positions, none, a
// corner, and a thin slice.
constexpr DisplayRect kViews[] = {
    {1, 1, 2730, 2610}, {1, 1950, 950, 2100}, {3000, 5000, 3100, 5100}, {0, 0, 10, 10}, {1, 1000, 17, 1807}};

// One manager per aircraft family: the second family's fit cannot be undone.
struct Family {
    RecordingDeviceContext dc{800, 800};
    CBaseDisplay context;
    CDisplayManager manager;
};

struct Setup {
    std::unique_ptr<GenericSimBlock> genericSim = std::make_unique<GenericSimBlock>();
    std::unique_ptr<TrnShmBlock> trainer = std::make_unique<TrnShmBlock>();
    Family families[2];

    Setup()
    {
        const int fonts[kGsFontSizeCount] = {kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge,
                                             kFontFmcSmall, kFontLargeDigits};
        for (int i = 0; i < kGsFontSizeCount; ++i)
            WriteAt<int>(genericSim.get(), kGsFontSizes + 4 * static_cast<std::size_t>(i), fonts[i]);
        for (int f = 0; f < 2; ++f) {
            Family& family = families[f];
            family.context.SetDC(&family.dc, genericSim.get());
            family.manager.Initialise(trainer->raw, genericSim.get(), &family.context);
        }
        families[1].manager.SetAircraftFit(11);
    }
};

Setup& TheSetup()
{
    static Setup* setup = new Setup;
    return *setup;
}

void Repeat(const uint8_t* data, std::size_t size, unsigned char* block, std::size_t blockSize, std::size_t from)
{
    for (std::size_t at = 0; at < blockSize; ++at)
        block[at] = data[(from + at) % size];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TheSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Setup& setup = TheSetup();
    Repeat(data, size, setup.genericSim->raw, kGenericSimBlockSize, 0);
    Repeat(data, size, setup.trainer->raw, kTrnShmBlockSize, kGenericSimBlockSize);

    FuzzCursor in(data, size);
    Family& family = setup.families[in.Byte() & 1];
    const int paints = in.Int(1, 13);
    const uint8_t viewChoice = in.Byte();
    DisplayRect view = kViews[viewChoice % std::size(kViews)];
    if (viewChoice >= 0xF0)
        view = {in.Raw<int16_t>(), in.Raw<int16_t>(), in.Raw<int16_t>(), in.Raw<int16_t>()};

    CDisplayManager& manager = family.manager;
    for (int paint = 0; paint < paints; ++paint) {
        for (std::size_t record : kUnitRecords)
            WriteAt<unsigned char>(setup.genericSim->raw, record + kRecordFormatShown, 0);
        manager.Draw(view, &family.dc);
        family.dc.Clear();
        for (std::size_t record : kUnitRecords)
            FUZZ_CHECK(ReadAt<unsigned char>(setup.genericSim->raw, record + kRecordFormatShown) <= 5,
                       "a format that is none of the six");
        FUZZ_CHECK(manager.GetRotationIndex() >= 0 &&
                       manager.GetRotationIndex() < std::max(1, manager.GetVisibleCount()),
                   "a rotation index outside the visible list");
    }
    return 0;
}
