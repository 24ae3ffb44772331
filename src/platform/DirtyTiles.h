// Which parts of a picture were written since the last copy to the window:
// a grid of tiles over the picture, each clean or dirty. The window copies
// only the dirty tiles when it still holds the rest of the picture.
#pragma once

#include "platform/DeviceContext.h"

#include <cstdint>
#include <vector>

class DirtyTiles {
public:
    // Wide and flat: picture rows are copied whole-row-piece at a time.
    static constexpr int kTileWidth = 64;
    static constexpr int kTileHeight = 16;

    // A clean grid over a width x height picture.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Marks every tile the rectangle (right and bottom edges outside)
    // touches; the part outside the picture is ignored. Threads may mark at
    // once; clearing and collecting wait until they are done.
    void Mark(int64_t left, int64_t top, int64_t right, int64_t bottom);
    void MarkAll() { Mark(0, 0, width_, height_); }
    void Clear();
    bool Any() const { return any_; }

    // Rectangles covering every dirty tile within the area, cut to it: a run
    // of dirty tiles along a tile row, grown downwards while the rows below
    // have the same run. Clears nothing.
    void Collect(const DcRect& area, std::vector<DcRect>& out) const;

private:
    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    bool any_ = false;
    std::vector<uint8_t> dirty_;
};
