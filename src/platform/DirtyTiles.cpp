#include "platform/DirtyTiles.h"

#include <algorithm>
#include <atomic>

void DirtyTiles::Resize(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    columns_ = (width_ + kTileWidth - 1) / kTileWidth;
    rows_ = (height_ + kTileHeight - 1) / kTileHeight;
    dirty_.assign(static_cast<size_t>(columns_) * rows_, 0);
    any_ = false;
}

void DirtyTiles::Mark(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, width_);
    bottom = std::min<int64_t>(bottom, height_);
    if (right <= left || bottom <= top)
        return;
    const int firstColumn = static_cast<int>(left / kTileWidth);
    const int endColumn = static_cast<int>((right - 1) / kTileWidth) + 1;
    const int firstRow = static_cast<int>(top / kTileHeight);
    const int endRow = static_cast<int>((bottom - 1) / kTileHeight) + 1;
    // Contexts drawing side by side mark the same grid, neighbours now and
    // then the same tile: each mark is a store of its own.
    for (int row = firstRow; row < endRow; ++row) {
        uint8_t* tiles = &dirty_[static_cast<size_t>(row) * columns_];
        for (int column = firstColumn; column < endColumn; ++column)
            std::atomic_ref<uint8_t>(tiles[column]).store(1, std::memory_order_relaxed);
    }
    std::atomic_ref<bool>(any_).store(true, std::memory_order_relaxed);
}

void DirtyTiles::Clear()
{
    if (any_)
        std::fill(dirty_.begin(), dirty_.end(), uint8_t{0});
    any_ = false;
}

void DirtyTiles::Collect(const DcRect& area, std::vector<DcRect>& out) const
{
    const int left = std::max(area.left, 0);
    const int top = std::max(area.top, 0);
    const int right = std::min(area.right, width_);
    const int bottom = std::min(area.bottom, height_);
    if (!any_ || right <= left || bottom <= top)
        return;
    const int firstColumn = left / kTileWidth;
    const int endColumn = (right - 1) / kTileWidth + 1;
    const int firstRow = top / kTileHeight;
    const int endRow = (bottom - 1) / kTileHeight + 1;
    // Rectangles still open at the bottom, from the tile row above.
    const size_t start = out.size();
    size_t open = start;
    for (int row = firstRow; row < endRow; ++row) {
        const uint8_t* tiles = &dirty_[static_cast<size_t>(row) * columns_];
        const int rowTop = std::max(row * kTileHeight, top);
        const int rowBottom = std::min((row + 1) * kTileHeight, bottom);
        const size_t openEnd = out.size();
        size_t next = open;
        for (int column = firstColumn; column < endColumn;) {
            if (!tiles[column]) {
                ++column;
                continue;
            }
            int end = column;
            while (end < endColumn && tiles[end])
                ++end;
            const int runLeft = std::max(column * kTileWidth, left);
            const int runRight = std::min(end * kTileWidth, right);
            // The open rectangles are in column order: look on from the last match.
            while (next < openEnd && out[next].left < runLeft)
                ++next;
            if (next < openEnd && out[next].left == runLeft && out[next].right == runRight &&
                out[next].bottom == rowTop) {
                out[next].bottom = rowBottom;
                // Kept open: moved to the end so that the open ones stay together.
                out.push_back(out[next]);
                out[next].right = out[next].left; // emptied; dropped below
                ++next;
            } else {
                out.push_back({runLeft, rowTop, runRight, rowBottom});
            }
            column = end;
        }
        open = openEnd;
    }
    // Drop the rectangles emptied when they moved on.
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                             [](const DcRect& r) { return r.right <= r.left; }),
              out.end());
}
