// ECAM items drawn through a drawing context over a recording device context.
#pragma once

#include "display/CBaseDisplay.h"
#include "display/CBaseDisplayItem.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EcamItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.SetDC(&rec, nullptr);
        ctx.CreateFonts(213, 160, 200, 266, 193, 140, 240);
        rec.Clear();
    }

    ItemPlacement Place(double width, double height, double x, double y, double scale = 1.0)
    {
        ItemPlacement p;
        p.width = width;
        p.height = height;
        p.x = x;
        p.y = y;
        p.scale = scale;
        p.context = &ctx;
        return p;
    }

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
    std::vector<const DcRecord*> TextsOut() const { return rec.Of(DcOp::TextOut); }

    RecordingDeviceContext rec;
    CBaseDisplay ctx;
};
