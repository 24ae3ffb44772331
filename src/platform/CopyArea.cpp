#include "platform/CopyArea.h"

#include <algorithm>
#include <cstdint>

bool ClipCopyArea(CopyArea& area, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
{
    // 64-bit so that far-off corners cannot overflow.
    int64_t sx = area.sourceX, sy = area.sourceY;
    int64_t tx = area.targetX, ty = area.targetY;
    int64_t w = area.width, h = area.height;

    // A negative corner on either side moves both corners by the same amount.
    const int64_t shiftX = std::max<int64_t>({0, -sx, -tx});
    const int64_t shiftY = std::max<int64_t>({0, -sy, -ty});
    sx += shiftX;
    tx += shiftX;
    w -= shiftX;
    sy += shiftY;
    ty += shiftY;
    h -= shiftY;

    w = std::min({w, sourceWidth - sx, targetWidth - tx});
    h = std::min({h, sourceHeight - sy, targetHeight - ty});
    if (w <= 0 || h <= 0) {
        area = {0, 0, 0, 0, 0, 0};
        return false;
    }
    area = {static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(tx), static_cast<int>(ty),
            static_cast<int>(w), static_cast<int>(h)};
    return true;
}
