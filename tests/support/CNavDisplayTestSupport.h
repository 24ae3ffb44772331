// A zeroed GenericSim block with the ND records and flight-management blocks
// of both sides, for the ND unit and page-base tests.
#pragma once

#include "support/GenericSimBuilder.h"
#include "support/ItemTestSupport.h"
#include "support/UnitPlacement.h"

#include "display/CBaseDisplayHead.h"
#include "nd/CStandardHsi.h"
#include "nd/NdSharedTables.h"
#include "shm/NdFmBlock.h"
#include "shm/NdRecord.h"
#include "shm/SharedBlocks.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using NdRecordBuilder = RecordBuilder<NdRecord>;

class NdBlockTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        block = GenericSimBuilder::NewBlock();
    }
    void TearDown() override { CBaseDisplayHead::SetGenericSim(nullptr); }

    NdRecord* Record(int side = 0) { return reinterpret_cast<NdRecord*>(block->raw + NdRecordAt(side)); }
    NdRecordBuilder Nd(int side) { return NdRecordBuilder(*Record(side)); }
    unsigned char* FmBlock(int side = 0) { return block->raw + kGsNdFmBlock + kGsNdFmBlockSize * side; }

    UnitInitRecord Init(int side, int left, int top, int right, int bottom, double scale, CBaseDisplay* context)
    {
        return PlaceUnit(side, {left, top, right, bottom}, scale, context, block.get());
    }

    // The texts drawn, each with the place and colour it was drawn with.
    struct DrawnText {
        std::string text;
        DcPoint at;
        COLORREF colour;
        COLORREF background;
    };
    static std::vector<DrawnText> TextsOf(const RecordingDeviceContext& r)
    {
        std::vector<DrawnText> out;
        for (const DcRecord* t : r.Of(DcOp::TextOut)) {
            out.push_back({t->text, t->points.at(0), t->textColour, t->bkColour});
        }
        return out;
    }
    static bool Drew(const RecordingDeviceContext& r, const std::string& text)
    {
        const auto texts = r.Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The first drawing of the text, a copy.
    static std::optional<DrawnText> Find(const std::vector<DrawnText>& texts, const std::string& text)
    {
        for (const DrawnText& t : texts) {
            if (t.text == text) {
                return t;
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<GenericSimBlock> block;
    // What the test's units, pages and maps share, as a display manager's would.
    NdSharedTables tables;
};
