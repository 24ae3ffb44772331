// Pictures written by tests: sheets for people to look at (in the build
// folder) and golden pictures that drawing is compared with.
//
// A picture must match its golden exactly, pixel for pixel, except inside
// text boxes: smoothed glyphs follow the font library's build, so there each
// channel may differ a little and a few pixels may differ more. The boxes
// are the cells of every text a TextBoxDeviceContext drew, plus the boxes a
// test declares where text reaches the picture another way (digit strips
// drawn at start-up and copied in).
#pragma once

#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <string>
#include <string_view>
#include <vector>

// Writes the picture to pictures/<name>.png in the tests' build folder;
// returns the path written, empty on failure.
std::string WritePictureSheet(const Image& image, const std::string& name);

// What text boxes allow.
struct TextTolerance {
    int channel = 48;   // difference allowed in each channel
    int pixels = 0;     // pixels that may differ by more
};

struct GoldenResult {
    bool ok = false;
    std::string message;
};

// Compares the picture with <goldenFolder>/<name>.png. A missing golden
// fails, unless OSTREL_WRITE_GOLDEN is set in the environment: then it is
// written from this picture.
GoldenResult CompareWithGolden(const Image& image, const std::string& goldenFolder, const std::string& name,
                               const std::vector<DcRect>& textBoxes = {}, TextTolerance tolerance = {});

// A Cairo device context that keeps the box of every text it draws: the
// text's cell, turned with the font, grown by a margin for glyphs reaching
// past their advance.
class TextBoxDeviceContext : public CairoDeviceContext {
public:
    static constexpr int kMargin = 2;

    using CairoDeviceContext::CairoDeviceContext;

    void TextOut(int x, int y, std::string_view text) override;

    const std::vector<DcRect>& TextBoxes() const { return boxes_; }
    // For a picture drawn again from scratch.
    void ClearTextBoxes() { boxes_.clear(); }
    // The recorded boxes and the given ones.
    std::vector<DcRect> TextBoxesAnd(const std::vector<DcRect>& more) const;

private:
    std::vector<DcRect> boxes_;
};
