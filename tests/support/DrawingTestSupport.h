// A drawing context over a recording device context, fonts created with the
// sizes the settings normally give, and views of what it recorded.
#pragma once

#include "display/CBaseDisplay.h"
#include "display/CBaseDisplayItem.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One line drawn, with the pen it was drawn with.
struct DrawnSegment {
    DcPoint from;
    DcPoint to;
    PenDesc pen;
};

// An item's placement on a drawing context.
inline ItemPlacement PlaceItem(CBaseDisplay* ctx, double width, double height, double x, double y, double scale = 1.0,
                               int originX = 0, int originY = 0)
{
    return PlacementOn(ctx, scale, originX, originY, width, height, x, y);
}

class DrawingTest : public ::testing::Test {
protected:
    using Segment = DrawnSegment;

    void SetUp() override
    {
        SetUpContext(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
    }

    void SetUpContext(int font1, int font2, int font3, int font4, int font5, int font6, int font7)
    {
        ctx.SetDC(&rec, nullptr);
        ctx.CreateFonts(font1, font2, font3, font4, font5, font6, font7);
        rec.Clear();
    }

    ItemPlacement Place(double width, double height, double x, double y, double scale = 1.0, int originX = 0,
                        int originY = 0)
    {
        return PlaceItem(&ctx, width, height, x, y, scale, originX, originY);
    }

    // Every line drawn, in order, with its pen.
    std::vector<Segment> Segments() const
    {
        std::vector<Segment> out;
        for (const DcRecord* r : rec.Of(DcOp::LineTo)) {
            out.push_back({r->points.at(0), r->points.at(1), r->pen});
        }
        return out;
    }
    // Lines drawn in one colour (and, when given, one pen width).
    std::vector<Segment> SegmentsIn(COLORREF colour, int width = -1) const
    {
        std::vector<Segment> out;
        for (const Segment& s : Segments()) {
            if (s.pen.colour == colour && (width < 0 || s.pen.width == width)) {
                out.push_back(s);
            }
        }
        return out;
    }
    // A line in this colour between the two points, drawn either way round.
    bool HasSegment(DcPoint from, DcPoint to, COLORREF colour) const
    {
        for (const Segment& s : Segments()) {
            if (s.pen.colour == colour && ((s.from == from && s.to == to) || (s.from == to && s.to == from))) {
                return true;
            }
        }
        return false;
    }
    // The points an outline passes through: its first point, then every end.
    std::vector<DcPoint> Path() const
    {
        std::vector<DcPoint> out;
        for (const Segment& s : Segments()) {
            if (out.empty()) {
                out.push_back(s.from);
            }
            out.push_back(s.to);
        }
        return out;
    }
    // Every operation recorded, selections and settings included.
    std::vector<DcOp> RecordedOps() const
    {
        std::vector<DcOp> out;
        for (const DcRecord& r : rec.Records()) {
            out.push_back(r.op);
        }
        return out;
    }
    // Every text drawn with this text, in order.
    std::vector<const DcRecord*> TextsOf(const std::string& text) const
    {
        std::vector<const DcRecord*> out;
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            if (r->text == text) {
                out.push_back(r);
            }
        }
        return out;
    }

    RecordingDeviceContext rec;
    CBaseDisplay ctx;
};
