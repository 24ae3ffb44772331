// A system-display page's fixture: the GenericSim block with its SD data
// block, the unit's record for a scale, and what was drawn.
#pragma once

#include "display/UnitRecords.h"
#include "foundation/BlockAccess.h"
#include "shm/SdDataBlock.h"
#include "shm/SharedBlocks.h"
#include "support/DrawingTestSupport.h"
#include "support/GenericSimBuilder.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

class SdPageTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        block = GenericSimBuilder::NewBlock();
        std::memset(block->raw, 0, sizeof block->raw);
    }

    UnitAreaRecord Area(double scale)
    {
        UnitAreaRecord area;
        area.scale = scale;
        area.right = 800;
        area.bottom = 800;
        area.context = &ctx;
        area.genericSim = block.get();
        return area;
    }

    unsigned char* Sd() { return block->raw + kGsSdDataBlock; }

    // What was drawn, without the state the context carried in.
    std::vector<std::string> Described() const
    {
        std::vector<std::string> out;
        for (const DcRecord& r : rec.Records()) {
            const std::string d = DescribeRecord(r);
            out.push_back(d.substr(0, d.find(" | ")));
        }
        return out;
    }

    std::unique_ptr<GenericSimBlock> block;
};
