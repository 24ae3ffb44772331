/*
 * Draws the terrain cells once into an off-screen picture, finds which pixels they covered, and
 * replays those as a few rectangle copies. Rebuild runs the caller's draw function on a
 * CopyNotingDc, KeepCovered turns the resulting coverage map into blocks and a cropped picture,
 * and DrawTo copies the blocks to the target. Matches compares the key and a snapshot of the band
 * pictures with the present ones, which tells the caller whether a Rebuild is needed.
 */
#include "nd/TerrainLayer.h"

#include "platform/CopyArea.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <typeinfo>

bool TerrainLayer::Usable(const DeviceContext* target)
{
    // The exact type is asked for, so a context derived from CairoDeviceContext is refused too.
    // DrawTo makes the same test before it takes its direct path.
    if (target == nullptr || typeid(*target) != typeid(CairoDeviceContext)) {
        return false;
    }
    const Image* image = target->GetImage();
    return image != nullptr && !image->Empty();
}

TerrainLayer::BandCopy TerrainLayer::CopyOf(const QnTerrainBitMap& band)
{
    BandCopy copy;
    copy.attached = band.IsAttached();
    copy.image = band.GetMemoryDC()->GetImage();
    // An absent or empty picture leaves pixels empty, the state Same expects for it. Otherwise
    // whole rows are copied, padding included: a stride of 64 and 10 rows give 640 bytes.
    if (copy.image && !copy.image->Empty()) {
        copy.width = copy.image->Width();
        copy.height = copy.image->Height();
        copy.stride = copy.image->Stride();
        const std::uint8_t* data = copy.image->Data();
        copy.pixels.assign(data, data + static_cast<std::size_t>(copy.stride) * copy.height);
    }
    return copy;
}

// Compares from cheap to costly: attachment and picture pointer, sizes, then pixels. The stored
// pointer is only compared, not followed. Equal height and stride must be settled before memcmp,
// as they guarantee that the live picture has as many bytes as the snapshot.
bool TerrainLayer::Same(const BandCopy& copy, const QnTerrainBitMap& band)
{
    const Image* image = band.GetMemoryDC()->GetImage();
    if (copy.attached != band.IsAttached() || copy.image != image) {
        return false;
    }
    if (!image || image->Empty()) {
        return copy.pixels.empty();
    }
    // The band pictures belong to the caller, who may draw into them.
    return copy.width == image->Width() && copy.height == image->Height() && copy.stride == image->Stride() &&
           std::memcmp(copy.pixels.data(), image->Data(), copy.pixels.size()) == 0;
}

bool TerrainLayer::Matches(const Key& key, const QnTerrainBitMap* bands, int count) const
{
    if (!valid_ || !(key == key_) || static_cast<int>(bands_.size()) != count) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!Same(bands_[static_cast<std::size_t>(i)], bands[i])) {
            return false;
        }
    }
    return true;
}

namespace {

// A pixel context that notes where plain copies land. The cells are copied
// from the band pictures: what they cover is where the copies landed, which
// one drawing tells. Anything else drawn leaves that unknown.
class CopyNotingDc final : public CairoDeviceContext {
public:
    CopyNotingDc(Image* image, std::vector<std::uint8_t>& covered) : CairoDeviceContext(image), covered_(covered) {}
    bool OnlyCopies() const { return onlyCopies_; }

    bool BitBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX, int sourceY,
                Rop rop) override
    {
        const Block block{x, y, width, height};
        Note(std::span<const Block>(&block, 1), source, sourceX, sourceY, rop);
        return CairoDeviceContext::BitBlt(x, y, width, height, source, sourceX, sourceY, rop);
    }
    void BitBltEach(std::span<const Block> blocks, const DeviceContext* source, int sourceX, int sourceY,
                    Rop rop) override
    {
        Note(blocks, source, sourceX, sourceY, rop);
        CairoDeviceContext::BitBltEach(blocks, source, sourceX, sourceY, rop);
    }

    // The drawing calls from here on cannot be noted as copied rectangles, so each gives up the
    // map first. A drawing method added to the base class needs such an override, or OnlyCopies
    // would stay true and its pixels would be missing from the layer.
    void LineTo(int x, int y) override { Other(); CairoDeviceContext::LineTo(x, y); }
    void Polyline(std::span<const DcPoint> points) override { Other(); CairoDeviceContext::Polyline(points); }
    void Polygon(std::span<const DcPoint> points) override { Other(); CairoDeviceContext::Polygon(points); }
    void Rectangle(const DcRect& rect) override { Other(); CairoDeviceContext::Rectangle(rect); }
    void Ellipse(const DcRect& rect) override { Other(); CairoDeviceContext::Ellipse(rect); }
    void Arc(const DcRect& rect, DcPoint start, DcPoint end) override
    {
        Other();
        CairoDeviceContext::Arc(rect, start, end);
    }
    void Chord(const DcRect& rect, DcPoint start, DcPoint end) override
    {
        Other();
        CairoDeviceContext::Chord(rect, start, end);
    }
    void Pie(const DcRect& rect, DcPoint start, DcPoint end) override
    {
        Other();
        CairoDeviceContext::Pie(rect, start, end);
    }
    void FillRect(const DcRect& rect, const BrushDesc& brush) override
    {
        Other();
        CairoDeviceContext::FillRect(rect, brush);
    }
    void FrameRect(const DcRect& rect, const BrushDesc& brush) override
    {
        Other();
        CairoDeviceContext::FrameRect(rect, brush);
    }
    void TextOut(int x, int y, std::string_view text) override { Other(); CairoDeviceContext::TextOut(x, y, text); }
    bool StretchBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, Rop rop) override
    {
        Other();
        return CairoDeviceContext::StretchBlt(x, y, width, height, source, sourceX, sourceY, sourceWidth,
                                              sourceHeight, rop);
    }
    bool PatBlt(int x, int y, int width, int height, Rop rop) override
    {
        Other();
        return CairoDeviceContext::PatBlt(x, y, width, height, rop);
    }
    void DrawImage(int x, int y, const Image& image) override { Other(); CairoDeviceContext::DrawImage(x, y, image); }
    COLORREF SetPixel(int x, int y, COLORREF colour) override
    {
        Other();
        return CairoDeviceContext::SetPixel(x, y, colour);
    }

private:
    void Other() { onlyCopies_ = false; }
    // The pixels plain copies write: each block cut to both pictures.
    void Note(std::span<const Block> blocks, const DeviceContext* source, int sourceX, int sourceY, Rop rop)
    {
        // Another raster operation may mix in what the target already holds, so its pixels are not
        // simply covered. The flag is never set back to true, and Rebuild then replaces the whole
        // map.
        if (rop != Rop::SrcCopy) {
            onlyCopies_ = false;
            return;
        }
        const Image* picture = source ? source->GetImage() : nullptr;
        if (!picture || picture->Empty()) {
            return;
        }
        const int sourceWidth = picture->Width();
        const int sourceHeight = picture->Height();
        const int width = Width();
        const int height = Height();
        for (const Block& b : blocks) {
            if (b.width <= 0 || b.height <= 0) {
                continue;
            }
            // The blocks share one source corner, so each starts from sourceX, sourceY again. The
            // memset below checks no bounds and relies on the clipped area lying inside the target
            // picture.
            CopyArea area{sourceX, sourceY, b.x, b.y, b.width, b.height};
            if (!ClipCopyArea(area, sourceWidth, sourceHeight, width, height)) {
                continue;
            }
            // The map has one byte a pixel and no row padding: at a width of 100, the target pixel
            // 5, 2 is byte 205.
            std::uint8_t* at = covered_.data() + static_cast<std::size_t>(area.targetY) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(area.targetX);
            for (int row = 0; row < area.height; ++row, at += width) {
                std::memset(at, 1, static_cast<std::size_t>(area.width));
            }
        }
    }

    std::vector<std::uint8_t>& covered_;
    bool onlyCopies_ = true;
};

} // namespace

void TerrainLayer::Rebuild(const Key& key, const QnTerrainBitMap* bands, int count,
                           const std::function<void(DeviceContext&)>& draw)
{
    // Released first, so that an early return below leaves valid_ false and the layer empty:
    // Matches then says false and DrawTo draws nothing.
    Release();
    Image drawn(key.width, key.height);
    if (drawn.Empty()) {
        return;
    }
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height), 0);
    bool onlyCopies = false;
    {
        CopyNotingDc dc(&drawn, covered);
        // The draw function may run a second time below, so it must draw the same cells whenever
        // it is called.
        draw(dc);
        onlyCopies = dc.OnlyCopies();
    }
    if (!onlyCopies) {
        // Drawn again over white: a pixel that comes out the same on both
        // was covered by a cell, whatever its colour.
        Image check(key.width, key.height);
        if (check.Empty()) {
            return;
        }
        check.Fill(0xFFFFFF);
        {
            CairoDeviceContext dc(&check);
            draw(dc);
        }
        const std::uint8_t* a = drawn.Data();
        const std::uint8_t* b = check.Data();
        for (int y = 0; y < key.height; ++y) {
            const auto* rowA = reinterpret_cast<const std::uint32_t*>(a + static_cast<std::size_t>(y) * drawn.Stride());
            const auto* rowB = reinterpret_cast<const std::uint32_t*>(b + static_cast<std::size_t>(y) * check.Stride());
            std::uint8_t* mark = &covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(key.width)];
            for (int x = 0; x < key.width; ++x) {
                // A red cell leaves the same red in both pictures and marks 1. An untouched pixel
                // is white in check but still has its starting value in drawn, so it marks 0.
                // Every byte is written, which drops the notes from the first drawing.
                mark[x] = rowA[x] == rowB[x] ? 1 : 0;
            }
        }
    }
    KeepCovered(drawn, covered);
    bands_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands_.push_back(CopyOf(bands[i]));
    }
    // Set only after the picture and the band snapshots are complete. A drawing that covered
    // nothing is valid too, so Matches can accept an empty sweep while its inputs stay the same.
    key_ = key;
    valid_ = true;
}

// Works in two passes: the first turns the map into blocks and a bounding box, the second copies
// the box out of the drawing. Three rows from y = 4 with one run from 10 up to 20 become the block
// 10, 4, 10, 3 and a layer picture of 10 by 3 pixels.
void TerrainLayer::KeepCovered(const Image& drawn, const std::vector<std::uint8_t>& covered)
{
    const int width = drawn.Width();
    const int height = drawn.Height();
    const std::uint8_t* a = drawn.Data();
    const int strideA = drawn.Stride();

    // Runs of covered pixels row by row; rows with the same runs as the row
    // above lengthen its blocks.
    std::vector<std::pair<int, int>> runs;
    std::vector<std::pair<int, int>> previous;
    std::vector<std::size_t> open; // blocks_ index of each previous run
    int left = width;
    int right = 0;
    int top = height;
    int bottom = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* mark = &covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
        runs.clear();
        int x = 0;
        while (x < width) {
            while (x < width && !mark[x]) {
                ++x;
            }
            const int start = x;
            while (x < width && mark[x]) {
                ++x;
            }
            if (x > start) {
                runs.emplace_back(start, x);
            }
        }
        // A blank row takes the other branch and empties open and previous, so equal rows on
        // either side of a gap get blocks of their own.
        if (!runs.empty() && runs == previous) {
            for (std::size_t i : open) {
                ++blocks_[i].height;
            }
        } else {
            open.clear();
            for (const auto& run : runs) {
                open.push_back(blocks_.size());
                blocks_.push_back({run.first, y, run.second - run.first, 1});
            }
            previous = runs;
        }
        if (!runs.empty()) {
            left = std::min(left, runs.front().first);
            right = std::max(right, runs.back().second);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    if (blocks_.empty()) {
        return;
    }
    originX_ = left;
    originY_ = top;
    layer_.Create(right - left, bottom - top);
    std::uint8_t* to = layer_.Data();
    // Whole box rows are copied, uncovered pixels between the runs included; the blocks leave
    // those out when drawing. A pixel takes four bytes.
    for (int y = top; y < bottom; ++y) {
        std::memcpy(to + static_cast<std::size_t>(y - top) * layer_.Stride(),
                    a + static_cast<std::size_t>(y) * strideA + static_cast<std::size_t>(left) * 4,
                    static_cast<std::size_t>(right - left) * 4);
    }
    layer_.MarkDirty();
    layerDc_.Attach(&layer_);
}

void TerrainLayer::DrawTo(DeviceContext& target)
{
    if (layer_.Empty()) {
        return;
    }
    if (typeid(target) == typeid(CairoDeviceContext)) {
        static_cast<CairoDeviceContext&>(target).CopyBlocksFrom(blocks_, layer_, -originX_, -originY_);
        return;
    }
    // Target positions become layer positions by taking off the origin: with the origin at 10, 4
    // the target pixel 12, 5 comes from layer pixel 2, 1.
    for (const DeviceContext::Block& b : blocks_) {
        target.BitBlt(b.x, b.y, b.width, b.height, &layerDc_, b.x - originX_, b.y - originY_, Rop::SrcCopy);
    }
}

void TerrainLayer::Release()
{
    valid_ = false;
    key_ = {};
    // Swapping with an empty vector gives the memory back, which clear would not do.
    std::vector<BandCopy>().swap(bands_);
    std::vector<DeviceContext::Block>().swap(blocks_);
    // The context lets go of the picture before the picture is emptied.
    layerDc_.Attach(nullptr);
    layer_.Reset();
    originX_ = 0;
    originY_ = 0;
}

std::size_t TerrainLayer::HeldBytes() const
{
    std::size_t bytes = layer_.Empty() ? 0 : static_cast<std::size_t>(layer_.Stride()) * layer_.Height();
    bytes += blocks_.capacity() * sizeof(DeviceContext::Block);
    for (const BandCopy& copy : bands_) {
        bytes += copy.pixels.capacity();
    }
    return bytes;
}
