// Items drawn through a drawing context over a recording device context.
#pragma once

#include "display/CBaseDisplay.h"
#include "display/CBaseDisplayItem.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ItemTest : public ::testing::Test {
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

    struct Segment {
        DcPoint from;
        DcPoint to;
        PenDesc pen;
    };
    // Every line drawn, in order, with its pen.
    std::vector<Segment> Segments() const
    {
        std::vector<Segment> out;
        for (const DcRecord* r : rec.Of(DcOp::LineTo)) {
            out.push_back({r->points.at(0), r->points.at(1), r->pen});
        }
        return out;
    }
    std::vector<DcOp> Ops() const
    {
        std::vector<DcOp> out;
        for (const DcRecord& r : rec.Records()) {
            if (r.op != DcOp::SelectPen && r.op != DcOp::SelectBrush && r.op != DcOp::SelectFont &&
                r.op != DcOp::SetTextColor && r.op != DcOp::SetBkColor && r.op != DcOp::SetBkMode &&
                r.op != DcOp::MoveTo) {
                out.push_back(r.op);
            }
        }
        return out;
    }

    RecordingDeviceContext rec;
    CBaseDisplay ctx;
};
