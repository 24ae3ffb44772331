// Pictures written by tests: sheets for people to look at (in the build
// folder) and golden pictures that drawing is compared with.
//
// A golden picture is two files: <name>.png, the pixels, and <name>.texts,
// every text as the context drew it, one line a draw in order:
//   at 6,4 "QNH 1013" font Arial -21 w400 colour #82E6FF on #000000
// (the top-left corner, the text, the font's face, height and weight, the
// angle when turned, the colour and the background or "transparent"). A
// text drawn again the same, as a unit paints cycle after cycle, is listed
// once where it was last drawn, with how many times. A picture copied in
// from another is a line too:
//   copy 9x18 at 0,40 of a 9x272 picture to 324,183 colour #00FF00
// (the part copied, the source's size, where it went and the first colour
// but black in the part), so a drum window one row off or recoloured shows
// there, though its glyphs fall in a declared box. The texts must match
// exactly, and the pixels exactly too except inside text boxes: smoothed
// glyphs follow the font library's build, so there each channel may differ
// a little, and no more. The boxes are the cells of
// every text a TextBoxDeviceContext drew, plus the boxes a test declares
// where text reaches the picture another way (digit strips drawn beforehand
// and copied in; the strip's texts are kept too when a test drew it).
#pragma once

#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Writes the picture to pictures/<name>.png in the tests' build folder;
// returns the path written, empty on failure.
std::string WritePictureSheet(const Image& image, const std::string& name);

// What text boxes allow: glyph smoothing, each channel off by a little. A
// pixel off by more is something else drawn there, however few there are.
struct TextTolerance {
    int channel = 48;   // difference allowed in each channel
};

struct GoldenResult {
    bool ok = false;
    std::string message;
};

// The texts a picture was drawn with: the lines of its text golden and the
// boxes their glyphs cover.
struct DrawnTexts {
    std::vector<std::string> lines;
    std::vector<DcRect> boxes;

    // With more boxes, where glyphs drawn elsewhere were copied in.
    DrawnTexts And(const std::vector<DcRect>& copiedBoxes) const;
    // With the texts of the strip they were copied from too, after these,
    // each line starting with the strip's name.
    DrawnTexts And(const std::vector<DcRect>& copiedBoxes, const DrawnTexts& strip,
                   std::string_view stripName) const;
};

// Compares the texts with <goldenFolder>/<name>.texts and the picture with
// <goldenFolder>/<name>.png, the text boxes with the tolerance. A missing
// golden fails, unless OSTREL_WRITE_GOLDEN is set in the environment: then
// it is written from this drawing.
GoldenResult CompareWithGolden(const Image& image, const std::string& goldenFolder, const std::string& name,
                               const DrawnTexts& texts, TextTolerance tolerance = {});
// A picture without texts, compared exactly with <goldenFolder>/<name>.png.
GoldenResult CompareWithGolden(const Image& image, const std::string& goldenFolder, const std::string& name);

// The line of a text golden for one text draw.
std::string DescribeText(int x, int y, std::string_view text, const FontDesc& font, COLORREF colour, BkMode mode,
                         COLORREF background);

// A Cairo device context that keeps every text it draws, as a line of the
// text golden and as a box: the text's cell, turned with the font, grown by
// a margin for glyphs reaching past their advance.
class TextBoxDeviceContext : public CairoDeviceContext {
public:
    static constexpr int kMargin = 2;

    using CairoDeviceContext::CairoDeviceContext;

    void TextOut(int x, int y, std::string_view text) override;
    // Copies are kept as lines too, with what they copied from where and its
    // colour: glyph strips drawn beforehand reach the picture this way, so a
    // drum window off by a row or in another colour shows in the lines. They
    // add no box.
    bool BitBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX, int sourceY,
                Rop rop) override;
    bool StretchBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, Rop rop) override;

    DrawnTexts Texts() const;
    std::vector<DcRect> TextBoxes() const { return Texts().boxes; }
    // For a picture drawn again from scratch.
    void ClearTexts();

private:
    void Keep(std::string line, const DcRect& box);
    void KeepCopy(int x, int y, int width, int height, const DeviceContext* source, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, Rop rop);

    struct Draw {
        std::string line;
        DcRect box;
        int count = 0;
        uint64_t last = 0;  // the number of the latest such draw
    };
    std::vector<Draw> draws_;
    std::unordered_map<std::string, std::size_t> drawOf_;
    uint64_t drawn_ = 0;
};
