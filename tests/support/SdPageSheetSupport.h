// A system-display page drawn on an 800 x 800 Cairo sheet from a GenericSim
// block the test fills, checked against its golden picture.
#pragma once

#include "display/UnitRecords.h"
#include "shm/SdDataBlock.h"
#include "shm/SharedBlocks.h"
#include "support/GenericSimBuilder.h"
#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

struct SdPageGoldenSheet {
    SdPageGoldenSheet() : block(GenericSimBuilder::NewBlock())
    {
        std::memset(block->raw, 0, sizeof block->raw);
        area.scale = 1.0;
        area.right = 800;
        area.bottom = 800;
        area.context = &sheet.ctx;
        area.genericSim = block.get();
    }
    unsigned char* Sd() { return block->raw + kGsSdDataBlock; }
    void Check(const char* name)
    {
        EXPECT_FALSE(WritePictureSheet(sheet.image, name).empty());
        const GoldenResult result = CompareWithGolden(sheet.image, std::string(OSTREL_TEST_DATA) + "/golden", name,
                                                      sheet.dc.TextBoxes(), {48, 600});
        EXPECT_TRUE(result.ok) << name << ": " << result.message;
    }

    Sheet sheet;
    std::unique_ptr<GenericSimBlock> block;
    UnitAreaRecord area;
};
