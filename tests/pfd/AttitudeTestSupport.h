// What the attitude, annunciator and standby tests share: a drawing context
// over a recording device context, a PFD record builder, and finders over the
// recorded lines and texts.
#pragma once

#include "support/DrawingTestSupport.h"
#include "support/RecordBuilder.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Bytes of the PFD record that the attitude reads with another meaning than
// the speed tape gives them.
constexpr std::size_t kAdiNoFlightPath = PfdRecord::kSpeedPhaseReset;      // byte
constexpr std::size_t kAdiSidestickVertical = PfdRecord::kManagedTarget1;  // u16, 0..99
constexpr std::size_t kAdiSidestickHorizontal = PfdRecord::kManagedTarget2;

using Segment = DrawnSegment;

// Pixel positions cut towards zero, as the items cut them.
inline int Trunc(double x)
{
    return static_cast<int>(x);
}

struct DrawnText {
    std::string text;
    DcPoint at;
    COLORREF colour;
    FontDesc font;
    BkMode mode;
};

class RecordingTest : public DrawingTest {
protected:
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
};
