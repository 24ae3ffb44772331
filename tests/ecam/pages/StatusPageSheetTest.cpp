// The STATUS page drawn with the Cairo context and checked against its golden
// picture (text cells with a tolerance for glyph smoothing).
#include "ecam/pages/DisplayStatus.h"

#include "foundation/BlockAccess.h"
#include "shm/SdDataBlock.h"
#include "shm/SharedBlocks.h"
#include "support/GenericSimBuilder.h"
#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

TEST(StatusPageSheet, FullPageMatchesItsGolden)
{
    Sheet s;
    auto block = GenericSimBuilder::NewBlock();
    unsigned char* sd = block->raw + kGsSdDataBlock;
    // Both kinds of record are written at this same place, and the selector tells the page which
    // one it holds. They therefore have to be sent one after the other, with an update for each.
    unsigned char* record = sd + SdStatusFields::kRecord;

    UnitAreaRecord area;
    area.scale = 1.0;
    area.right = 800;
    area.bottom = 800;
    area.context = &s.ctx;
    area.genericSim = block.get();
    // Declared after the sheet and the block whose addresses it is given, so it is destroyed
    // before them.
    DisplayStatus page;
    page.Initialise(area);

    WriteAt<int>(sd, SdStatusFields::kSelector, SdStatusFields::kContentSelector);
    WriteAt<int>(record, StatusContentRecord::kLimitationCase, 11);
    WriteAt<int>(record, StatusContentRecord::kProcedureCase, 5);
    WriteAt<int>(record, StatusContentRecord::kInformationCase, 12);
    WriteAt<int>(record, StatusContentRecord::kApproachCase, 1);
    std::strcpy(TextAt(record, StatusContentRecord::kCancelledText), "AIR PACK 2 REGUL FAULT");
    page.Update();

    // Clears the content record first, since its leftover bytes would otherwise be read as fields
    // of the INOP record. This wipes the selector too, so it is written again next.
    std::memset(sd, 0, kGsSdDataBlockSize);
    WriteAt<int>(sd, SdStatusFields::kSelector, SdStatusFields::kInopSelector);
    WriteAt<uint16_t>(record, StatusInopRecord::kCount, 3);
    WriteAt<uint16_t>(record, StatusInopRecord::kLastPage, 1);
    WriteAt<int>(record, StatusInopRecord::kTopLineFlag, 1);
    std::strcpy(TextAt(record, StatusInopRecord::kTopLineText), "CAT 1");
    WriteAt<int>(record, StatusInopRecord::kTopLineColour, 2);
    const char* entries[] = {"G HYD", "ENG 1 PUMP", "PACK 2"};
    for (int i = 0; i < 3; ++i) {
        // Entries lie one stride apart, so "PACK 2" goes two strides after "G HYD", its shown flag
        // and its text moved by the same amount.
        const std::size_t entry = StatusInopRecord::kEntryStride * static_cast<std::size_t>(i);
        WriteAt<int>(record, StatusInopRecord::kEntryShown + entry, 1);
        std::strcpy(TextAt(record, StatusInopRecord::kEntryText + entry), entries[i]);
    }
    // Wipes what the first update painted. The compared picture holds the second update's drawing
    // alone, so anything in it from the content record must come from what the page remembers.
    s.image.Fill(0x000000);
    page.Update();

    // The sheet is written before the comparison, so the picture is there to look at when the
    // golden does not match.
    EXPECT_FALSE(WritePictureSheet(s.image, "status_page").empty());
    const GoldenResult result = CompareWithGolden(s.image, kGolden, "status_page", s.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

} // namespace
