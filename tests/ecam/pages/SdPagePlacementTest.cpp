/*
 * Checks how a page's placement helper turns one init record into item, line and percent
 * positions, and how it reads the system-display data block. The tests call Keep first and then
 * ask for placements or values, so each result comes from the kept scale, origin and block
 * pointer. Offsets given to the reads count from the start of the page data, not of the whole
 * shared block. Reads that do not fit in that data, or that have no block behind them, must give
 * zero.
 */
#include "ecam/pages/SdPagePlacement.h"

#include "display/CTextBox.h"

#include "support/DrawingTestSupport.h"
#include "support/GenericSimBuilder.h"

#include "foundation/BlockAccess.h"
#include "shm/SharedBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

class SdPagePlacementTest : public DrawingTest {
protected:
    SdPagePlacementTest() : block(GenericSimBuilder::NewBlock()) {}

    // The area is 800 by 800 pixels from (100, 200), so at scale 1 one percent is 8 pixels and at
    // scale 0.5 it is 4.
    SdPageInitRecord Record(double scale) const
    {
        SdPageInitRecord r;
        r.scale = scale;
        r.left = 100;
        r.top = 200;
        r.right = 900;
        r.bottom = 1000;
        // In this const method ctx is a const object, while the record wants a pointer to a
        // changeable display, hence the cast.
        r.context = const_cast<CBaseDisplay*>(&ctx);
        r.genericSim = block.get();
        return r;
    }
    unsigned char* Data() { return block->raw + kGsSdDataBlock; }

    std::unique_ptr<GenericSimBlock> block;
};

TEST_F(SdPagePlacementTest, ScaleIsClampedOnceToTheUnitRange)
{
    // NaN has to become 0.0 here: NaN equals nothing, itself included, so letting it through would
    // fail the comparison. Infinity is cut to 1.0 like any other value above the range.
    const struct {
        double given;
        double kept;
    } cases[] = {{0.5, 0.5}, {1.0, 1.0}, {1.7, 1.0}, {1e300, 1.0}, {0.0, 0.0}, {-2.0, 0.0},
                 {std::numeric_limits<double>::quiet_NaN(), 0.0}, {std::numeric_limits<double>::infinity(), 1.0}};
    for (const auto& c : cases) {
        SdPagePlacement p;
        p.Keep(Record(c.given));
        EXPECT_EQ(p.Scale(), c.kept) << c.given;
        EXPECT_EQ(p.Item(10, 10, 0, 0).scale, c.kept) << c.given;
        EXPECT_EQ(p.Line(false, 0, 0, 10, 0).scale, c.kept) << c.given;
    }
}

TEST_F(SdPagePlacementTest, ScaleAboveOnePlacesAsScaleOne)
{
    SdPagePlacement big;
    big.Keep(Record(2.5));
    SdPagePlacement one;
    one.Keep(Record(1.0));
    CTextBox a;
    CTextBox b;
    big.Place(a, 10, 5, 50, 45);
    one.Place(b, 10, 5, 50, 45);
    EXPECT_EQ(a.GetBoundingRect(), b.GetBoundingRect());
    EXPECT_EQ(big.PercentPoint(97, 35), one.PercentPoint(97, 35));
    // 97 percent of 800 is 776 and 35 percent is 280, each added to the origin; an unclamped 2.5
    // would land far outside the area.
    EXPECT_EQ(one.PercentPoint(97, 35), (DisplayPoint{100 + 776, 200 + 280}));
}

TEST_F(SdPagePlacementTest, KeepsThePointersAndTheOrigin)
{
    SdPagePlacement p;
    p.Keep(Record(0.5));
    EXPECT_EQ(p.Context(), &ctx);
    EXPECT_EQ(p.Block(), block.get());
    EXPECT_EQ(static_cast<const void*>(p.Data()), static_cast<const void*>(Data()));
    const ItemPlacement item = p.Item(20, 25, 75, 8);
    EXPECT_EQ(item.originX, 100);
    EXPECT_EQ(item.originY, 200);
    EXPECT_EQ(item.context, &ctx);
    // Half scale: 400 design pixels across.
    EXPECT_EQ(p.PercentPoint(50, 25), (DisplayPoint{100 + 200, 200 + 100}));
    const LinePercentPlacement line = p.Line(true, 3, 40, 3, 35);
    EXPECT_EQ(line.vertical, 1);
    EXPECT_EQ(line.y2, 35.0);
    EXPECT_EQ(line.originX, 100);
}

TEST_F(SdPagePlacementTest, ReadsTheBlockConventions)
{
    SdPagePlacement p;
    p.Keep(Record(1.0));
    WriteAt<float>(Data(), 8, 95.5f);
    WriteAt<int>(Data(), 12, 4);
    WriteAt<unsigned char>(Data(), 40, 7);
    WriteAt<unsigned char>(Data(), 41, 0xFF); // the three bytes after the flag are not read
    WriteAt<float>(Data(), 44, 62.0f);
    // A flag is true for any nonzero byte, so 0x80 must count as well as 1.
    WriteAt<unsigned char>(Data(), 66, 0x80);

    const SdValueStatus pair = p.Pair(8);
    EXPECT_EQ(pair.value, 95.5f);
    EXPECT_EQ(pair.status, 4);
    const SdFlagValue fv = p.FlagAndValue(40);
    EXPECT_TRUE(fv.normal);
    EXPECT_EQ(fv.value, 62.0f);
    EXPECT_TRUE(p.Flag(66));
    EXPECT_FALSE(p.Flag(65));
    // Reads stay inside the 432 bytes: the first message block's bytes behind
    // them are never taken for page data.
    WriteAt<int>(block->raw, kGsSdDataBlock + SdDataBlock::kSize, -1);
    WriteAt<int>(Data(), SdDataBlock::kSize - 4, 9);
    EXPECT_EQ(p.Read<int>(SdDataBlock::kSize - 4), 9);
    // This read would take two bytes of the 9 and two of the -1 behind it, so it is refused whole
    // instead of giving a mixed number.
    EXPECT_EQ(p.Read<int>(SdDataBlock::kSize - 2), 0);
    EXPECT_EQ(p.Read<int>(SdDataBlock::kSize), 0);
    // The value at this offset still fits, but its status would lie four bytes on, where the -1
    // stands.
    EXPECT_EQ(p.Pair(SdDataBlock::kSize - 4).status, 0);
    // Adding the eight bytes of a double to this offset wraps round to 5, so a bounds check that
    // simply adds the two would let it pass.
    EXPECT_EQ(p.Read<double>(std::numeric_limits<std::size_t>::max() - 2), 0.0);
}

TEST_F(SdPagePlacementTest, ReadsNothingBeforeItKeepsABlock)
{
    SdPagePlacement p;
    EXPECT_EQ(p.Read<float>(8), 0.0f);
    EXPECT_FALSE(p.Flag(64));
    SdPageInitRecord r = Record(1.0);
    // A record without a block is still accepted by Keep; the reads after it must behave as before
    // any Keep.
    r.genericSim = nullptr;
    p.Keep(r);
    EXPECT_EQ(p.Data(), nullptr);
    EXPECT_EQ(p.Pair(8).status, 0);
}

} // namespace
