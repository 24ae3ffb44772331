// What the attitude, annunciator and standby tests share: a drawing context
// over a recording device context, a PFD record image, and finders over the
// recorded lines and texts.
#pragma once

#include "display/CBaseDisplay.h"
#include "display/CBaseDisplayItem.h"
#include "display/PfdRecord.h"
#include "foundation/BlockAccess.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The host's 268-byte PFD record of one side, filled field by field.
struct PfdRecordImage {
    PfdRecord record{};

    template <typename T>
    void Set(std::size_t offset, T value)
    {
        WriteAt(record.raw, offset, value);
    }
    const PfdRecord* Get() const { return &record; }
};

struct Segment {
    DcPoint from;
    DcPoint to;
    PenDesc pen;
};

struct DrawnText {
    std::string text;
    DcPoint at;
    COLORREF colour;
    FontDesc font;
    BkMode mode;
};

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.SetDC(&rec, nullptr);
        ctx.CreateFonts(213, 160, 200, 266, 193, 140, 240);
        rec.Clear();
    }

    ItemPlacement Place(double width, double height, double x, double y, double scale = 1.0, int originX = 0,
                        int originY = 0)
    {
        ItemPlacement p;
        p.width = width;
        p.height = height;
        p.x = x;
        p.y = y;
        p.scale = scale;
        p.originX = originX;
        p.originY = originY;
        p.context = &ctx;
        return p;
    }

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
    bool HasSegment(DcPoint from, DcPoint to, COLORREF colour) const
    {
        for (const Segment& s : Segments()) {
            if (s.pen.colour == colour && ((s.from == from && s.to == to) || (s.from == to && s.to == from))) {
                return true;
            }
        }
        return false;
    }
    std::vector<DrawnText> Texts() const
    {
        std::vector<DrawnText> out;
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            out.push_back({r->text, r->points.at(0), r->textColour, r->font, r->mode});
        }
        return out;
    }
    std::vector<std::string> TextStrings() const
    {
        std::vector<std::string> out;
        for (const DrawnText& t : Texts()) {
            out.push_back(t.text);
        }
        return out;
    }
    std::optional<DrawnText> FindText(const std::string& text) const
    {
        for (const DrawnText& t : Texts()) {
            if (t.text == text) {
                return t;
            }
        }
        return std::nullopt;
    }
    // Filled rectangles: FillRect records and filled Rectangle records.
    std::vector<std::pair<DcRect, COLORREF>> Fills() const
    {
        std::vector<std::pair<DcRect, COLORREF>> out;
        for (const DcRecord& r : rec.Records()) {
            if ((r.op == DcOp::FillRect || r.op == DcOp::Rectangle) && r.brush.style == BrushStyle::Solid) {
                out.push_back({r.rect, r.brush.colour});
            }
        }
        return out;
    }

    RecordingDeviceContext rec;
    CBaseDisplay ctx;
};
