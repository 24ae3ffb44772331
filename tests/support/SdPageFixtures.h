// System-display pages on a recording device context or on an 800 x 800
// picture, with a zeroed GenericSim block whose SD data block the test fills
// at the page's offsets.
#pragma once

#include "support/GenericSimBuilder.h"
#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"
#include "support/UnitTestSupport.h"

#include "display/UnitRecords.h"
#include "foundation/BlockAccess.h"
#include "shm/SdDataBlock.h"
#include "shm/SharedBlocks.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Writes fields of the SD data block at the page's offsets.
class SdDataWriter {
public:
    explicit SdDataWriter(GenericSimBlock& block) : raw_(block.raw + kGsSdDataBlock) {}

    template <typename T>
    SdDataWriter& Set(std::size_t offset, T value)
    {
        WriteAt(raw_, offset, value);
        return *this;
    }
    SdDataWriter& Pair(std::size_t offset, float value, int status)
    {
        Set(offset, value);
        return Set(offset + 4, status);
    }
    // {uint8 normal; 3 bytes; float value}
    SdDataWriter& FlagValue(std::size_t offset, bool normal, float value)
    {
        Set<unsigned char>(offset, normal ? 1 : 0);
        return Set(offset + 4, value);
    }
    SdDataWriter& Clear()
    {
        std::fill(raw_, raw_ + kGsSdDataBlockSize, 0);
        return *this;
    }

private:
    unsigned char* raw_;
};

// A page on the unit test's square (scale 370/800 at 100, 200).
class SdPageUnitTest : public UnitTest {
protected:
    SdDataWriter Data() { return SdDataWriter(*block); }
    // Texts drawn in this colour.
    std::vector<std::string> TextsIn(COLORREF colour) const
    {
        std::vector<std::string> out;
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            if (r->textColour == colour) {
                out.push_back(r->text);
            }
        }
        return out;
    }
    bool Drew(const std::string& text, COLORREF colour) const
    {
        const auto texts = TextsIn(colour);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// A page drawn at scale 1 on an 800 x 800 picture, from a block of its own.
struct SdPagePicture : Sheet {
    SdPagePicture() : block(GenericSimBuilder::NewBlock())
    {
        std::fill(std::begin(block->raw), std::end(block->raw), 0);
    }

    UnitAreaRecord Record(double scale = 1.0)
    {
        UnitAreaRecord r;
        r.scale = scale;
        r.left = 0;
        r.top = 0;
        r.right = 800;
        r.bottom = 800;
        r.context = &ctx;
        r.genericSim = block.get();
        return r;
    }
    SdDataWriter Data() { return SdDataWriter(*block); }
    // Writes the sheet into the build folder and compares it with the golden;
    // only text boxes have a tolerance.
    void Check(const std::string& goldenFolder, const std::string& name)
    {
        EXPECT_FALSE(WritePictureSheet(image, name).empty());
        const GoldenResult result = CompareWithGolden(image, goldenFolder, name, dc.TextBoxes(), {48, 600});
        EXPECT_TRUE(result.ok) << result.message;
    }

    std::unique_ptr<GenericSimBlock> block;
};
