// The terrain cells of the displayed sweep as they come out on the page,
// kept from cycle to cycle. The displayed cell lists change only when a
// sweep ends, yet every cycle blits each of their thousands of cells again;
// the layer keeps the finished picture and the pixels it covers instead, and
// copies them in a few blocks. It is drawn afresh whenever anything that
// shows in it changes: the lists, the band bitmaps or their set-up, the
// density, the range or the target.
#pragma once

#include "display/DisplayRecords.h"
#include "display/QnTerrainBitMap.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TerrainLayer {
public:
    struct Key {
        std::uint64_t lists = 0; // the displayed lists' generation
        std::uint64_t bands = 0; // the band bitmaps' set-up generation
        int density = 0;
        int rangeNm = 0;
        const DeviceContext* target = nullptr;
        int width = 0;
        int height = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // Only a pixel context's copies can be kept and replayed; any other
    // (a recording one) is drawn cell by cell.
    static bool Usable(const DeviceContext* target);

    // True while the layer holds the picture of these inputs, the band
    // pictures' pixels included.
    bool Matches(const Key& key, const QnTerrainBitMap* bands, int count) const;
    // Draws the cells afresh through draw, which sends them to the context
    // it is given, and keeps what they cover. Cells copied from pictures
    // are drawn once; anything else drawn makes a second drawing tell.
    void Rebuild(const Key& key, const QnTerrainBitMap* bands, int count,
                 const std::function<void(DeviceContext&)>& draw);
    void DrawTo(DeviceContext& target);
    void Release();

    std::size_t HeldBytes() const;
    int BlockCount() const { return static_cast<int>(blocks_.size()); }

private:
    struct BandCopy {
        const Image* image = nullptr;
        bool attached = false;
        int width = 0;
        int height = 0;
        int stride = 0;
        std::vector<std::uint8_t> pixels;
    };
    static BandCopy CopyOf(const QnTerrainBitMap& band);
    static bool Same(const BandCopy& copy, const QnTerrainBitMap& band);
    // Keeps the drawn pixels marked covered (one byte a pixel, row by row).
    void KeepCovered(const Image& drawn, const std::vector<std::uint8_t>& covered);

    bool valid_ = false;
    Key key_;
    std::vector<BandCopy> bands_;
    // The covered pixels' bounding box, at originX_, originY_ on the target.
    Image layer_;
    CairoDeviceContext layerDc_;
    int originX_ = 0;
    int originY_ = 0;
    // Covered blocks in target pixels: left, top, width, height.
    std::vector<DeviceContext::Block> blocks_;
};
