// The boxes texts were drawn in, as a recording device context saw them.
// Every text writes its background over its whole box, so two texts whose
// boxes meet erase part of each other, and a box past the page's edge is cut.
#pragma once

#include "platform/RecordingDeviceContext.h"

#include <string>
#include <vector>

struct DrawnTextBox {
    std::string text;
    DcRect box;
};

// Every text drawn, in drawing order, with the box its background covers.
inline std::vector<DrawnTextBox> DrawnTextBoxes(const RecordingDeviceContext& rec)
{
    std::vector<DrawnTextBox> out;
    for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
        const DcPoint at = r->points.at(0);
        out.push_back({r->text, {at.x, at.y, at.x + r->extent.cx, at.y + r->extent.cy}});
    }
    return out;
}

// The first box drawn for this text; an empty box when there is none.
inline DcRect BoxOfText(const RecordingDeviceContext& rec, const std::string& text)
{
    for (const DrawnTextBox& t : DrawnTextBoxes(rec)) {
        if (t.text == text) {
            return t.box;
        }
    }
    return {};
}

inline bool BoxesMeet(const DcRect& a, const DcRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool BoxInside(const DcRect& box, const DcRect& area)
{
    return box.left >= area.left && box.top >= area.top && box.right <= area.right && box.bottom <= area.bottom;
}
