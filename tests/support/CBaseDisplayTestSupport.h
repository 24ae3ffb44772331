// A drawing context over a recording device context, fonts created with the
// sizes the settings normally give.
#pragma once

#include "support/DrawingTestSupport.h"

#include <vector>

class ContextTest : public DrawingTest {
protected:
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
};
