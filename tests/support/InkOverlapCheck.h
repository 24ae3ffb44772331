// Texts that spoil each other. A Cairo device context that keeps, pixel by
// pixel, whose glyph ink lies where, and notes every draw that ruins a text
// still on the picture: an opaque text whose cell covers another's ink, a
// transparent text whose glyphs land on another's ink, a fill over a text's
// ink. A text drawn again at the same place, in any colour, is the same text.
//
// The texts of a golden (its .texts lines) can be drawn again through it on
// a blank picture, so every stored picture is scanned for text over text.
#pragma once

#include "support/PictureCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts drawn twice on purpose: the later one over part of the earlier.
struct IntendedDoubleDraw {
    const char* later;
    const char* earlier;
    const char* why;
};
const std::vector<IntendedDoubleDraw>& IntendedDoubleDraws();

struct InkOverlap {
    std::string later;    // the draw that spoils: a text line or "fill ..."
    std::string earlier;  // the text line spoilt
    int pixels = 0;       // its ink pixels hit
};

class InkCheckDeviceContext : public TextBoxDeviceContext {
public:
    // Ink is a pixel of a glyph drawn white on black brighter than this.
    static constexpr int kInkLevel = 112;
    // Fewer pixels hit than this are glyph edges touching, not a fault.
    static constexpr int kMinPixels = 3;

    explicit InkCheckDeviceContext(Image* image);

    void TextOut(int x, int y, std::string_view text) override;
    void Polygon(std::span<const DcPoint> points) override;
    void Rectangle(const DcRect& rect) override;
    void Ellipse(const DcRect& rect) override;
    void Chord(const DcRect& rect, DcPoint start, DcPoint end) override;
    void Pie(const DcRect& rect, DcPoint start, DcPoint end) override;
    void FillRect(const DcRect& rect, const BrushDesc& brush) override;
    bool PatBlt(int x, int y, int width, int height, Rop rop) override;

    // Everything found so far, each pair once.
    const std::vector<InkOverlap>& Overlaps() const { return overlaps_; }
    // One line each, for a test's message; empty when there is none.
    std::string Report() const;
    // For a picture drawn again from scratch: forgets all ink and overlaps.
    void ForgetInk();

private:
    struct Text {
        std::string key;  // place, text and font
        std::string line;
        std::string text;
    };
    int IdOf(const std::string& key, const std::string& line, std::string_view text);
    void Note(const std::string& later, int earlier, int pixels);
    // After a fill inside the box: ink whose colour changed was erased.
    void CheckFill(const DcRect& box, const char* what);
    DcRect Clip(const DcRect& box) const;

    std::vector<Text> texts_;
    std::vector<int> owner_;         // a text's id a pixel, -1 for none
    std::vector<uint32_t> colour_;   // the ink's colour there
    std::vector<InkOverlap> overlaps_;
};

// The text of a .texts line (or of an overlap's line): its quoted field.
std::string TextOfLine(const std::string& line);

// Draws the texts of .texts lines in order on a blank picture through the
// context (copies and lines it cannot read are left out); returns the number
// of texts drawn.
int DrawTextLines(const std::vector<std::string>& lines, InkCheckDeviceContext& dc);
