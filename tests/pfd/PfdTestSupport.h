// PFD items drawn through a drawing context over a recording device context,
// placed as the PFD unit places them, and fed from a PFD record built here.
#pragma once

#include "support/DrawingTestSupport.h"
#include "support/RecordBuilder.h"

#include <string>
#include <vector>

// The PFD's scale and an origin away from the corner, so that a missing
// origin shows.
constexpr double kPfdScale = 0.4625;
constexpr int kOriginX = 40;
constexpr int kOriginY = 30;

class PfdItemTest : public DrawingTest {
protected:
    using Line = Segment;

    void SetUp() override { SetUpContext(90, 80, 100, 130, 80, 60, 90); }

    ItemPlacement Place(double width, double height, double x, double y, bool vertical, double scale = kPfdScale)
    {
        ItemPlacement p = DrawingTest::Place(width, height, x, y, scale, kOriginX, kOriginY);
        p.flag2 = vertical ? 1 : 0;
        return p;
    }

    // The font the context selects for a size code.
    FontDesc FontOf(int code)
    {
        ctx.SelectFont(code);
        const FontDesc font = rec.GetFont();
        return font;
    }

    std::vector<Line> Lines() const { return Segments(); }
    std::vector<Line> LinesOf(COLORREF colour) const { return SegmentsIn(colour); }
    bool HasLine(DcPoint from, DcPoint to, COLORREF colour) const { return HasSegment(from, to, colour); }
    bool HasText(const std::string& text) const { return !TextsOf(text).empty(); }
    std::vector<const DcRecord*> FillsOf(COLORREF colour) const
    {
        std::vector<const DcRecord*> out;
        for (const DcRecord* r : rec.Of(DcOp::FillRect)) {
            if (r->brush.colour == colour) {
                out.push_back(r);
            }
        }
        return out;
    }
};
