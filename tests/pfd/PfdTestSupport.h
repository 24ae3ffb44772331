// PFD items drawn through a drawing context over a recording device context,
// placed as the PFD unit places them, and fed from a PFD record built here.
#pragma once

#include "support/DrawingTestSupport.h"

#include "foundation/BlockAccess.h"

#include <cstring>
#include <string>
#include <vector>

struct PfdRecord;

// The 268 bytes of one side's PFD record.
struct PfdBytes {
    alignas(8) unsigned char bytes[268] = {};

    template <typename T>
    void Set(std::size_t offset, T value)
    {
        WriteAt(bytes, offset, value);
    }
    void SetText(std::size_t offset, const char* text, std::size_t length)
    {
        std::memset(bytes + offset, 0, length);
        std::memcpy(bytes + offset, text, std::strlen(text) < length ? std::strlen(text) : length);
    }
    const PfdRecord* Record() const { return reinterpret_cast<const PfdRecord*>(bytes); }
};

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
