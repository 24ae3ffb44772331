// A system-display page drawn from a zeroed GenericSim block at scale 1 from
// (0, 0), so that its pixels are its design units: over a recording device
// context for the behaviour tests, or on the page sheet for its golden.
#pragma once

#include "support/DrawingTestSupport.h"
#include "support/SdPageFixtures.h"

#include "display/UnitRecords.h"
#include "foundation/BlockAccess.h"
#include "shm/SdDataBlock.h"
#include "shm/SharedBlocks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The GenericSim block a page reads, zeroed, with writers for the SD data
// block's fields.
class SystemPageBlock {
public:
    SystemPageBlock() : owned_(std::make_unique<GenericSimBlock>()), block_(owned_.get()) {}
    // Fills another's block.
    explicit SystemPageBlock(GenericSimBlock& block) : block_(&block) {}

    GenericSimBlock* Block() { return block_; }
    unsigned char* Data() { return block_->raw + kGsSdDataBlock; }

    template <typename T>
    void Set(std::size_t offset, T value)
    {
        WriteAt(Data(), offset, value);
    }
    void SetFlag(std::size_t offset, bool on = true) { Set<unsigned char>(offset, on ? 1 : 0); }
    // The whole SD data block at once, as a host that wrote another page might leave it.
    void Fill(unsigned char value) { std::memset(Data(), value, kGsSdDataBlockSize); }

    UnitAreaRecord Record(CBaseDisplay* context, double scale = 1.0, int left = 0, int top = 0)
    {
        UnitAreaRecord r;
        r.scale = scale;
        r.left = left;
        r.top = top;
        r.right = left + 800;
        r.bottom = top + 800;
        r.context = context;
        r.genericSim = block_;
        return r;
    }

private:
    std::unique_ptr<GenericSimBlock> owned_;
    GenericSimBlock* block_;
};

// Behaviour tests of one page over a recording context.
template <typename Page>
class SystemPageTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        page.Initialise(shm.Record(&ctx));
    }
    // Draws the page once from the block as it stands, keeping only that draw.
    void Draw()
    {
        rec.Clear();
        page.Update();
    }
    // The colour of the one text drawn with this text; fails when there is
    // not exactly one.
    COLORREF ColourOf(const std::string& text) const
    {
        const std::vector<const DcRecord*> texts = TextsOf(text);
        EXPECT_EQ(texts.size(), 1u) << "\"" << text << "\"";
        return texts.empty() ? 0xDEADBEEF : texts.front()->textColour;
    }
    bool Drawn(const std::string& text) const { return !TextsOf(text).empty(); }

    SystemPageBlock shm;
    Page page;
};

// The page drawn once on a sheet and compared with its golden picture; the
// tolerance applies inside text boxes only.
template <typename Page, typename Fill>
void CheckPageGolden(const std::string& goldenFolder, const std::string& name, Fill fill)
{
    SdPagePicture s;
    SystemPageBlock shm(*s.block);
    fill(shm);
    auto page = std::make_unique<Page>();
    page->Initialise(s.Record());
    page->Update();
    s.Check(goldenFolder, name);
}

// What one draw of the page records at a scale, for comparing two scales.
template <typename Page, typename Fill>
std::string PageDump(double scale, Fill fill)
{
    RecordingDeviceContext rec;
    CBaseDisplay ctx;
    ctx.SetDC(&rec, nullptr);
    ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
    SystemPageBlock shm;
    fill(shm);
    auto page = std::make_unique<Page>();
    page->Initialise(shm.Record(&ctx, scale));
    rec.Clear();
    page->Update();
    return rec.Dump();
}
