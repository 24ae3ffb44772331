#include "display/QnTerrainBitMap.h"

#include "display/PixelMath.h"
#include "foundation/Limit.h"

namespace {

const char* const kRevision = "%Z% QnBitMap QN-P-0001-03-XXXX QnBitMap $Revision: 1.1 $ ";

// Dot offsets in units of (a, b).
constexpr int kDotPattern[QnTerrainBitMap::kDotCount][2] = {
    {-1, -2}, {2, 1}, {-4, 2}, {3, 1}, {2, -3}, {-4, 1}, {3, 3}, {2, -2}, {1, -1}, {1, -3},
};

constexpr int kMaxCells = 10;

// Cells per side for a map range in NM.
int CellDivider(int range, int spacing)
{
    switch (range) {
    case 5:
    case 10:
        return spacing / 10;
    case 20:
        return spacing / 20;
    case 40:
        return spacing / 30;
    case 80:
    case 160:
    case 320:
        return 1;
    default:
        return 0;
    }
}

} // namespace

QnTerrainBitMap::QnTerrainBitMap() : QnBitMap(kRevision, kRevision) {}

QnTerrainBitMap::~QnTerrainBitMap() = default;

void QnTerrainBitMap::SetImage(Image* image)
{
    SetHandedImage(image);
}

void QnTerrainBitMap::SetDotPattern(double scale, int a, int b)
{
    const int factor = SaturateToInt(scale * 3);
    for (int i = 0; i < kDotCount; ++i) {
        dots_[i] = {kDotPattern[i][0] * a * factor, kDotPattern[i][1] * b * factor};
    }
    SelectBitmapResource();
}

void QnTerrainBitMap::SetArea(const DisplayRect& rect, int range)
{
    areaWidth_ = rect.right - rect.left;
    areaHeight_ = rect.bottom - rect.top;
    range_ = range;
}

void QnTerrainBitMap::FillCell(const DisplayRect& rect, int grow, int spacing)
{
    const int n = LimitInt(1, CellDivider(range_, spacing), kMaxCells);
    if (n == 1) {
        Draw(rect);
        return;
    }
    areaWidth_ = rect.right - rect.left;
    areaHeight_ = rect.bottom - rect.top;
    cellWidth_ = areaWidth_ / n;
    cellHeight_ = areaHeight_ / n;
    const int growX = grow * cellWidth_ / 200;
    const int growY = grow * cellHeight_ / 200;
    int dot = 0;
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k) {
            dot = dot == kDotCount - 1 ? 0 : dot + 1;
            if ((j * k) % 4 == 0) {
                continue;
            }
            const int x = rect.left + dots_[k].x + cellWidth_ * j;
            const int y = rect.top + dots_[dot].y + cellHeight_ * k;
            scratch_ = {x - growX, y - growY, x + cellWidth_ + growX, y + cellHeight_ + growY};
            Draw(scratch_);
        }
    }
}

void QnTerrainBitMap::DrawEdgeStrips(const DisplayRect& r)
{
    const int c = LimitInt(1, (r.right - r.left) / 20, 200);
    const int d = LimitInt(1, (r.bottom - r.top) / 20, 100);
    Draw({r.left - c, r.top + d, r.left + 18 * c, r.bottom - d});
    Draw({r.right - 2 * c, r.top + d, r.right + c, r.bottom - d});
    Draw({r.left + c, r.top - d, r.left + 20 * c, r.top});
    Draw({r.left + c, r.bottom - d, r.left + 20 * c, r.bottom + d});
}

void QnTerrainBitMap::DrawPattern(const DisplayRect& rect, int density)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    cellWidth_ = width;
    cellHeight_ = height;
    Draw(rect);
    if (density == 100) {
        DrawEdgeStrips(rect);
        const int dx = width / 10;
        const int dy = height / 10;
        DrawEdgeStrips({rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy});
    } else if (density == 50) {
        DrawEdgeStrips(rect);
    }
}
