// What a system-display page keeps of its unit's record: the drawing
// context, the GenericSim block and the SD data block behind it, and where
// the page sits (origin and scale). Every page places its items through it.
// A unit scale above 1 is clamped here once, so that the page's own
// design-unit arithmetic gives the same scale-1 picture as its items.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "display/UnitRecords.h"
#include "ecam/items/SystemLine.h"
#include "foundation/BlockAccess.h"
#include "shm/SdDataBlock.h"

#include <cstddef>

struct GenericSimBlock;

// The unit passes its own record to every page, unchanged.
using SdPageInitRecord = UnitAreaRecord;

class SdPagePlacement {
public:
    // 0..1; NaN and anything not above 0 give 0.
    static double ClampScale(double scale);

    // Keeps context, block, SD data block, origin and the clamped scale.
    void Keep(const SdPageInitRecord& record);

    // An item's box: size and top-left corner in percent of the design square.
    ItemPlacement Item(double width, double height, double x, double y) const;
    void Place(CBaseDisplayItem& item, double width, double height, double x, double y) const;
    // A line's end points in percent; a vertical line keeps x1, a horizontal one y1.
    LinePercentPlacement Line(bool vertical, double x1, double y1, double x2, double y2) const;
    // A line between pixel points; a vertical line keeps a's x, a horizontal one a's y.
    LinePlacement PixelLine(DisplayPoint a, DisplayPoint b, bool vertical) const;
    // origin + int(percent / 100 x 800 x scale) on each axis.
    DisplayPoint PercentPoint(double x, double y) const;

    CBaseDisplay* Context() const { return context_; }
    GenericSimBlock* Block() const { return block_; }
    const SdDataBlock* Data() const { return data_; }
    double Scale() const { return scale_; }
    int Left() const { return left_; }
    int Top() const { return top_; }

    // Fields of the SD data block by offset: zero before Keep and for a field
    // that would run past the block.
    template <typename T>
    T Read(std::size_t offset) const
    {
        if (data_ == nullptr || offset > SdDataBlock::kSize || SdDataBlock::kSize - offset < sizeof(T)) {
            return T{};
        }
        return ReadAt<T>(data_->raw, offset);
    }
    // A discrete: any non-zero byte is set.
    bool Flag(std::size_t offset) const { return Read<unsigned char>(offset) != 0; }
    // {float value; int status}.
    SdValueStatus Pair(std::size_t offset) const;
    // The host's fuel unit, named by the E/WD record: the pages whose block
    // has no unit byte of its own show their fuel in it.
    bool FuelInPounds() const;
    // {uint8 normal; 3 bytes not read; float value}.
    SdFlagValue FlagAndValue(std::size_t offset) const;

private:
    CBaseDisplay* context_ = nullptr;
    GenericSimBlock* block_ = nullptr;
    const SdDataBlock* data_ = nullptr;
    double scale_ = 0.0;
    int left_ = 0;
    int top_ = 0;
};
