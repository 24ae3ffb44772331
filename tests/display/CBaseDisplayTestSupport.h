// A drawing context over a recording device context, fonts created with the
// sizes the settings normally give.
#pragma once

#include "display/CBaseDisplay.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.SetDC(&rec, nullptr);
        ctx.CreateFonts(213, 160, 200, 266, 193, 140, 240);
        rec.Clear();
    }

    // The lines drawn, as {from, to} with the pen they were drawn with.
    struct Segment {
        DcPoint from;
        DcPoint to;
        PenDesc pen;
    };
    std::vector<Segment> Segments() const
    {
        std::vector<Segment> out;
        for (const DcRecord* r : rec.Of(DcOp::LineTo)) {
            out.push_back({r->points.at(0), r->points.at(1), r->pen});
        }
        return out;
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
    std::vector<DcOp> Ops() const
    {
        std::vector<DcOp> out;
        for (const DcRecord& r : rec.Records()) {
            out.push_back(r.op);
        }
        return out;
    }
    // Width of a text in a font, measured like the context does.
    int Width(int font, const char* text) { return ctx.TextWidth(font, text); }

    RecordingDeviceContext rec;
    CBaseDisplay ctx;
};
