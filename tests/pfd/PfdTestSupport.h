// PFD items drawn through a drawing context over a recording device context,
// placed as the PFD unit places them, and fed from a PFD record built here.
#pragma once

#include "display/CBaseDisplay.h"
#include "display/CBaseDisplayItem.h"
#include "foundation/BlockAccess.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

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

class PfdItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.SetDC(&rec, nullptr);
        ctx.CreateFonts(90, 80, 100, 130, 80, 60, 90);
        rec.Clear();
    }

    ItemPlacement Place(double width, double height, double x, double y, bool vertical, double scale = kPfdScale)
    {
        ItemPlacement p;
        p.width = width;
        p.height = height;
        p.x = x;
        p.y = y;
        p.scale = scale;
        p.originX = kOriginX;
        p.originY = kOriginY;
        p.context = &ctx;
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

    struct Line {
        DcPoint from;
        DcPoint to;
        PenDesc pen;
    };
    std::vector<Line> Lines() const
    {
        std::vector<Line> out;
        for (const DcRecord* r : rec.Of(DcOp::LineTo)) {
            out.push_back({r->points.at(0), r->points.at(1), r->pen});
        }
        return out;
    }
    std::vector<Line> LinesOf(COLORREF colour) const
    {
        std::vector<Line> out;
        for (const Line& l : Lines()) {
            if (l.pen.colour == colour) {
                out.push_back(l);
            }
        }
        return out;
    }
    bool HasLine(DcPoint from, DcPoint to, COLORREF colour) const
    {
        for (const Line& l : Lines()) {
            if (l.pen.colour == colour && ((l.from == from && l.to == to) || (l.from == to && l.to == from))) {
                return true;
            }
        }
        return false;
    }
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

    RecordingDeviceContext rec;
    CBaseDisplay ctx;
};
