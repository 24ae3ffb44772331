#include "ecam/pages/SdPagePlacement.h"

#include "display/PixelMath.h"
#include "shm/EwdEngineRecord.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"

namespace {

constexpr double kDesignUnits = 800.0;

} // namespace

double SdPagePlacement::ClampScale(double scale)
{
    if (!(scale > 0.0)) {
        return 0.0;
    }
    return scale > 1.0 ? 1.0 : scale;
}

void SdPagePlacement::Keep(const SdPageInitRecord& record)
{
    context_ = record.context;
    block_ = record.genericSim;
    data_ = block_ ? reinterpret_cast<const SdDataBlock*>(block_->raw + kGsSdDataBlock) : nullptr;
    scale_ = ClampScale(record.scale);
    left_ = record.left;
    top_ = record.top;
}

ItemPlacement SdPagePlacement::Item(double width, double height, double x, double y) const
{
    return PlacementOn(context_, scale_, left_, top_, width, height, x, y);
}

void SdPagePlacement::Place(CBaseDisplayItem& item, double width, double height, double x, double y) const
{
    item.SetPosition(Item(width, height, x, y));
}

LinePercentPlacement SdPagePlacement::Line(bool vertical, double x1, double y1, double x2, double y2) const
{
    LinePercentPlacement p;
    p.vertical = vertical ? 1 : 0;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.scale = scale_;
    p.originX = left_;
    p.originY = top_;
    p.context = context_;
    return p;
}

LinePlacement SdPagePlacement::PixelLine(DisplayPoint a, DisplayPoint b, bool vertical) const
{
    LinePlacement p;
    p.scale = scale_;
    p.x1 = a.x;
    p.y1 = a.y;
    p.x2 = b.x;
    p.y2 = b.y;
    p.vertical = vertical ? 1 : 0;
    p.context = context_;
    return p;
}

DisplayPoint SdPagePlacement::PercentPoint(double x, double y) const
{
    return {SaturatingAdd(left_, SaturateToInt(x / 100.0 * kDesignUnits * scale_)),
            SaturatingAdd(top_, SaturateToInt(y / 100.0 * kDesignUnits * scale_))};
}

SdValueStatus SdPagePlacement::Pair(std::size_t offset) const
{
    return {Read<float>(offset), Read<int>(offset + SdValueStatus::kStatus)};
}

SdFlagValue SdPagePlacement::FlagAndValue(std::size_t offset) const
{
    return {Read<unsigned char>(offset) != 0, Read<float>(offset + SdFlagValue::kValue)};
}

bool SdPagePlacement::FuelInPounds() const
{
    return block_ != nullptr && block_->raw[kGsEwdRecord + EwdEngineRecord::kFuelUnits] != 0;
}
