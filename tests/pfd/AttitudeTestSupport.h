// What the attitude, annunciator and standby tests share: a drawing context
// over a recording device context, a PFD record image, and finders over the
// recorded lines and texts.
#pragma once

#include "support/DrawingTestSupport.h"

#include "shm/PfdRecord.h"
#include "foundation/BlockAccess.h"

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

using Segment = DrawnSegment;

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
