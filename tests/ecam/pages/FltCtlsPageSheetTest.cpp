// The F/CTL page in both forms drawn with the Cairo context and checked
// against golden pictures (text cells with a tolerance for glyph smoothing).
#include "ecam/pages/DisplayFltCtls.h"

#include "foundation/BlockAccess.h"
#include "shm/SdDataBlock.h"
#include "shm/SdFltCtlsFields.h"
#include "shm/SharedBlocks.h"
#include "support/GenericSimBuilder.h"
#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using F = SdFltCtlsFields;
using S = FltCtlsSurfaceRecord;

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

// A hydraulic failure in flight: the blue system lost, one spoiler failed,
// PRIM 2 down, nose-up trim and some rudder.
void Fill(unsigned char* sd)
{
    const float positions[6] = {0.2f, 0.25f, -0.3f, -0.2f, 0.35f, 0.3f};
    const char* letters[6] = {"GY", "GY", "Gb", "GY", "bG", "GY"};
    for (std::size_t r = 0; r < 6; ++r) {
        // Surface records follow each other every 16 bytes, so record 2 starts at byte 32.
        WriteAt<float>(sd, 16 * r + S::kPosition, positions[r]);
        std::memcpy(sd + 16 * r + S::kLetter1, letters[r], 2);
        sd[16 * r + S::kLetter1Ok] = 1;
        // Only "Gb" in record 2 has a small b in second place, so that is the one second-letter
        // flag set to 0.
        sd[16 * r + S::kLetter2Ok] = letters[r][1] != 'b';
    }
    WriteAt<int>(sd, F::kRightElevator + S::kStatus, 1);
    WriteAt<float>(sd, F::kPitchTrim, -2.5f);
    // Two letters are copied without a terminating zero, so the bytes after them are left alone.
    std::memcpy(sd + F::kPitchTrimLetters, "GY", 2);
    WriteAt<float>(sd, F::kRudder, 0.1f);
    std::memcpy(sd + F::kRudderLetters, "GbY", 3);
    WriteAt<float>(sd, F::kRudderLimit, 0.6f);
    WriteAt<float>(sd, F::kRudderTrim, -0.05f);
    for (std::size_t i = 0; i < 5; ++i) {
        // Index 1 is the second computer, the one reported as down.
        sd[F::kComputerOk + i] = i != 1;
    }
    // Walks the validity flags as consecutive bytes, both ends included. It depends on the field
    // offsets staying next to each other.
    for (std::size_t b = F::kLeftElevatorValid; b <= F::kRudderValid; ++b) {
        sd[b] = b != F::kRightAileronValid;
    }
    for (std::size_t i = 0; i < 12; ++i) {
        // Valid and extended flags alternate, two bytes per spoiler. Index 4 is the failed one,
        // and 2 and 9 are extended.
        sd[F::kSpoilerValid + 2 * i] = i != 4;
        sd[F::kSpoilerExtended + 2 * i] = i == 2 || i == 9;
    }
    std::memcpy(sd + F::kSpoilerLetters, "GbY", 3);
}

TEST(FltCtlsPageSheet, BothFormsMatchTheirGoldens)
{
    for (int form = 0; form < 2; ++form) {
        // Each form gets its own sheet, block and page, so nothing drawn or kept by the first can
        // reach the second.
        Sheet s;
        auto block = GenericSimBuilder::NewBlock();
        Fill(block->raw + kGsSdDataBlock);
        UnitAreaRecord area;
        area.scale = 1.0;
        area.right = 800;
        area.bottom = 800;
        area.context = &s.ctx;
        area.genericSim = block.get();
        // Declared after the sheet and the block, so it is destroyed before them. The area record
        // holds plain pointers to both and owns neither.
        DisplayFltCtls page;
        page.Initialise(area);
        form == 0 ? page.Update() : page.UpdateA320();

        const char* name = form == 0 ? "fctl_a330" : "fctl_a320";
        // The picture is written before the comparison, so it is there to look at when the golden
        // does not match.
        EXPECT_FALSE(WritePictureSheet(s.image, name).empty());
        const GoldenResult result = CompareWithGolden(s.image, kGolden, name, s.dc.Texts());
        EXPECT_TRUE(result.ok) << name << ": " << result.message;
    }
}

} // namespace
