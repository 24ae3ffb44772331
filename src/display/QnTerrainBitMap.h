// One colour band of the terrain picture: copies of a small band bitmap laid
// over map cells in dot patterns whose density follows the map range.
#pragma once

#include "display/QnBitMap.h"

class QnTerrainBitMap : public QnBitMap {
public:
    static constexpr int kDotCount = 10;

    QnTerrainBitMap();
    ~QnTerrainBitMap() override;

    // The band's picture (owned by the caller); prepared by the next
    // SetDotPattern.
    virtual void SetImage(Image* image);
    void SetDotPattern(double scale, int a, int b);
    void SetArea(const DisplayRect& rect, int range);
    void FillCell(const DisplayRect& rect, int grow, int spacing);
    void DrawPattern(const DisplayRect& rect, int density);

    DisplayPoint GetDot(int i) const { return dots_[i]; }
    int GetAreaWidth() const { return areaWidth_; }
    int GetAreaHeight() const { return areaHeight_; }
    int GetRange() const { return range_; }

private:
    void DrawEdgeStrips(const DisplayRect& rect);

    int areaWidth_ = 0;
    int areaHeight_ = 0;
    int range_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    DisplayPoint dots_[kDotCount];
    DisplayRect scratch_;
};
