/*
 * Finds texts ruined by later drawing: for the picture's pixels it keeps the id of the text whose
 * ink lies there and that ink's colour. TextOut first draws the text alone on a scratch image to
 * learn its cell and ink, counts the foreign ink it would cover, then draws for real and takes the
 * pixels over. Filled shapes instead compare the picture before and after the draw, ending in
 * CheckFill. Both ways report through Note, which gathers what Report prints. DrawTextLines parses
 * stored text lines and sends them down the same TextOut path.
 */
#include "support/InkOverlapCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <regex>

const std::vector<IntendedDoubleDraw>& IntendedDoubleDraws()
{
    static const std::vector<IntendedDoubleDraw> draws = {
        {"1", "GEN 1", "a numbered generator's number drawn again in its own colour over its amber title"},
        {"2", "GEN 2", "a numbered generator's number drawn again in its own colour over its amber title"},
    };
    return draws;
}

namespace {

// The three channels differ, while a grey mix of white text on black has equal ones, so a scratch
// pixel still holding this value was not painted.
constexpr uint32_t kUntouched = 0x010203;

int Brightest(uint32_t pixel)
{
    // The maximum does not depend on the order of the channels: 0x203040 gives 64.
    return std::max({int(pixel & 0xFF), int((pixel >> 8) & 0xFF), int((pixel >> 16) & 0xFF)});
}

bool DrawnTwiceOnPurpose(const std::string& earlier, const std::string& later)
{
    // Both texts must match exactly and in this order: "1" over "GEN 1" is excused, "GEN 1" over
    // "1" or "1" over "GEN 2" is not.
    return std::any_of(IntendedDoubleDraws().begin(), IntendedDoubleDraws().end(),
                       [&](const IntendedDoubleDraw& d) { return earlier == d.earlier && later == d.later; });
}

DcRect BoundsOf(std::span<const DcPoint> points)
{
    if (points.empty())
        return {};
    // Right and bottom are exclusive, hence the added 1: the single point (5,7) gives the box 5,7
    // to 6,8.
    DcRect box{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (const DcPoint& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x + 1);
        box.bottom = std::max(box.bottom, p.y + 1);
    }
    return box;
}

DcRect Grown(const DcRect& box, int by)
{
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

} // namespace

// The image must not be null, and its size must stay as it is here: both arrays are indexed by row
// times the image's current width plus column. colour_ takes its size from owner_, which works
// because owner_ is declared first.
InkCheckDeviceContext::InkCheckDeviceContext(Image* image)
    : TextBoxDeviceContext(image), owner_(static_cast<std::size_t>(image->Width()) * image->Height(), -1),
      colour_(owner_.size(), 0)
{
}

DcRect InkCheckDeviceContext::Clip(const DcRect& box) const
{
    // A box wholly outside the picture comes out with its edges crossed, and the pixel loops over
    // it then run zero times.
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, GetImage()->Width()),
            std::min(box.bottom, GetImage()->Height())};
}

int InkCheckDeviceContext::IdOf(const std::string& key, const std::string& line, std::string_view text)
{
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (texts_[i].key == key) {
            // The id stays but the description becomes the newest one, so a later overlap names
            // the text in the colour it has now.
            texts_[i].line = line;
            return static_cast<int>(i);
        }
    }
    // The id is the entry's index, so entries must not be removed or reordered while owner_ still
    // refers to them.
    texts_.push_back({key, line, std::string(text)});
    return static_cast<int>(texts_.size() - 1);
}

void InkCheckDeviceContext::Note(const std::string& later, int earlier, int pixels)
{
    if (pixels < kMinPixels)
        return;
    const std::string& spoilt = texts_[static_cast<std::size_t>(earlier)].line;
    for (InkOverlap& o : overlaps_) {
        if (o.later == later && o.earlier == spoilt) {
            // A repeated draw of the same pair keeps its worst count instead of adding up: 5, then
            // 9, then 7 pixels leave 9.
            o.pixels = std::max(o.pixels, pixels);
            return;
        }
    }
    overlaps_.push_back({later, spoilt, pixels});
}

void InkCheckDeviceContext::TextOut(int x, int y, std::string_view text)
{
    if (text.empty() || GetImage() == nullptr) {
        TextBoxDeviceContext::TextOut(x, y, text);
        return;
    }
    const std::string line = DescribeText(x, y, text, GetFont(), GetTextColor(), GetBkMode(), GetBkColor());
    // The same text at the same place in another colour is that text
    // redrawn, as a value changes state: it covers the old one whole.
    const FontDesc& font = GetFont();
    // The colours are left out of the key, and so are weight and italic; a change in those alone
    // keeps the same id.
    const int id = IdOf(std::to_string(x) + "," + std::to_string(y) + " " + std::string(text) + " " + font.face + " " +
                            std::to_string(font.height) + " " + std::to_string(font.escapement),
                        line, text);
    // Black glyphs leave no ink on these black displays: such a text only
    // blanks its cell.
    const bool inked = GetTextColor() != RGB(0, 0, 0);

    // The text alone, white on black over an untouched scratch: what its
    // cell covers and where its ink falls.
    const DcSize size = GetTextExtent(text);
    // Escapement is in tenths of a degree, so 900 becomes pi/2.
    const double angle = GetFont().escapement * std::numbers::pi / 1800.0;
    const double c = std::cos(angle), s = std::sin(angle);
    double left = x, right = x, top = y, bottom = y;
    // Turns the other three corners of the cell about (x, y); y grows downwards, so a positive
    // angle runs the text up. A 40 by 10 text at (100,100) turned by 900 spans x 100 to 110 and y
    // 60 to 100.
    for (const auto& [dx, dy] : {std::pair{size.cx, 0}, std::pair{0, size.cy}, std::pair{size.cx, size.cy}}) {
        left = std::min(left, x + dx * c + dy * s);
        right = std::max(right, x + dx * c + dy * s);
        top = std::min(top, y - dx * s + dy * c);
        bottom = std::max(bottom, y - dx * s + dy * c);
    }
    // Glyphs can reach outside their measured cell, so the box gets a margin that grows with the
    // text height; ink beyond the box would go unseen.
    const int margin = kMargin + size.cy / 3;
    const DcRect box = Grown({int(std::floor(left)), int(std::floor(top)), int(std::ceil(right)), int(std::ceil(bottom))},
                             margin);
    Image scratch(box.right - box.left, box.bottom - box.top);
    scratch.Fill(kUntouched);
    {
        CairoDeviceContext alone(&scratch);
        alone.SelectFont(GetFont());
        alone.SetTextColor(RGB(255, 255, 255));
        alone.SetBkColor(RGB(0, 0, 0));
        // Opaque whatever the real mode is, so that the cell's background shows up on the scratch
        // as well as the glyphs.
        alone.SetBkMode(BkMode::Opaque);
        alone.TextOut(x - box.left, y - box.top, text);
    }
    const bool opaque = GetBkMode() == BkMode::Opaque;
    const DcRect on = Clip(box);
    const int width = GetImage()->Width();
    std::map<int, int> hit;
    // This pass must come before the real draw and the ownership update, while owner_ still tells
    // whose ink lay there.
    for (int py = on.top; py < on.bottom; ++py) {
        for (int px = on.left; px < on.right; ++px) {
            const uint32_t v = scratch.GetPixel(px - box.left, py - box.top);
            const bool ink = inked && v != kUntouched && Brightest(v) > kInkLevel;
            // An opaque text covers with its whole painted cell, even in black; a transparent one
            // only with its ink, so a transparent black text covers nothing.
            const bool covers = opaque ? v != kUntouched : ink;
            const int other = owner_[static_cast<std::size_t>(py) * width + px];
            // Pixels of the same id are skipped, which lets a text be redrawn over itself without
            // a report.
            if (covers && other >= 0 && other != id &&
                !DrawnTwiceOnPurpose(texts_[static_cast<std::size_t>(other)].text, std::string(text)))
                ++hit[other];
        }
    }
    for (const auto& [other, pixels] : hit)
        Note(line, other, pixels);

    TextBoxDeviceContext::TextOut(x, y, text);
    // Runs after the real draw because the colour kept must be the one the picture ends up with,
    // blended edges included.
    for (int py = on.top; py < on.bottom; ++py) {
        for (int px = on.left; px < on.right; ++px) {
            const uint32_t v = scratch.GetPixel(px - box.left, py - box.top);
            const std::size_t at = static_cast<std::size_t>(py) * width + px;
            if (inked && v != kUntouched && Brightest(v) > kInkLevel) {
                owner_[at] = id;
                colour_[at] = GetImage()->GetPixel(px, py);
            } else if (opaque && v != kUntouched) {
                // Background and faint glyph edges of an opaque cell wipe the old ink, so its
                // owner is dropped and later draws there are not blamed for it. Under a
                // transparent text such pixels keep their owner.
                owner_[at] = -1;
            }
        }
    }
}

void InkCheckDeviceContext::CheckFill(const DcRect& box, const char* what)
{
    const DcRect on = Clip(box);
    const int width = GetImage()->Width();
    std::map<int, int> hit;
    for (int py = on.top; py < on.bottom; ++py) {
        for (int px = on.left; px < on.right; ++px) {
            const std::size_t at = static_cast<std::size_t>(py) * width + px;
            // Only a changed pixel counts, so a fill in the ink's own colour goes unnoticed and
            // the ink keeps its owner.
            if (owner_[at] >= 0 && GetImage()->GetPixel(px, py) != colour_[at]) {
                ++hit[owner_[at]];
                // Erased ink is given up at once; otherwise the next fill over the same spot could
                // report it again.
                owner_[at] = -1;
            }
        }
    }
    for (const auto& [other, pixels] : hit)
        Note(std::string("fill ") + what + " " + std::to_string(box.left) + "," + std::to_string(box.top) + " to " +
                 std::to_string(box.right) + "," + std::to_string(box.bottom),
             other, pixels);
}

// Ink already changed by lines or copies is not blamed on the fill: the
// fill compares with the picture as it was just before.
#define OSTREL_CHECKED_FILL(box, what, draw)                                                                      \
    do {                                                                                                           \
        const DcRect fillBox = Clip(box);                                                                          \
        const int width = GetImage()->Width();                                                                     \
        for (int py = fillBox.top; py < fillBox.bottom; ++py)                                                      \
            for (int px = fillBox.left; px < fillBox.right; ++px)                                                  \
                if (const std::size_t at = static_cast<std::size_t>(py) * width + px; owner_[at] >= 0)             \
                    colour_[at] = GetImage()->GetPixel(px, py);                                                    \
        draw;                                                                                                      \
        CheckFill(fillBox, what);                                                                                  \
    } while (false)

void InkCheckDeviceContext::Polygon(std::span<const DcPoint> points)
{
    // With a null brush there is no interior to erase ink, so the outline is drawn unchecked.
    if (GetBrush().style == BrushStyle::Null) {
        TextBoxDeviceContext::Polygon(points);
        return;
    }
    // Grown by one pixel so that edge pixels just outside the corner points are compared too.
    OSTREL_CHECKED_FILL(Grown(BoundsOf(points), 1), "polygon", TextBoxDeviceContext::Polygon(points));
}

void InkCheckDeviceContext::Rectangle(const DcRect& rect)
{
    if (GetBrush().style == BrushStyle::Null) {
        TextBoxDeviceContext::Rectangle(rect);
        return;
    }
    OSTREL_CHECKED_FILL(rect, "rectangle", TextBoxDeviceContext::Rectangle(rect));
}

void InkCheckDeviceContext::Ellipse(const DcRect& rect)
{
    if (GetBrush().style == BrushStyle::Null) {
        TextBoxDeviceContext::Ellipse(rect);
        return;
    }
    OSTREL_CHECKED_FILL(rect, "ellipse", TextBoxDeviceContext::Ellipse(rect));
}

void InkCheckDeviceContext::Chord(const DcRect& rect, DcPoint start, DcPoint end)
{
    // Checked whatever the brush is, over the whole bounding rectangle; parts the shape leaves
    // alone keep their colour and so add no hits.
    OSTREL_CHECKED_FILL(rect, "chord", TextBoxDeviceContext::Chord(rect, start, end));
}

void InkCheckDeviceContext::Pie(const DcRect& rect, DcPoint start, DcPoint end)
{
    OSTREL_CHECKED_FILL(rect, "pie", TextBoxDeviceContext::Pie(rect, start, end));
}

void InkCheckDeviceContext::FillRect(const DcRect& rect, const BrushDesc& brush)
{
    // The brush comes as an argument, so the selected brush has no say in whether the fill is
    // checked.
    OSTREL_CHECKED_FILL(rect, "rect", TextBoxDeviceContext::FillRect(rect, brush));
}

bool InkCheckDeviceContext::PatBlt(int x, int y, int width, int height, Rop rop)
{
    bool done = false;
    OSTREL_CHECKED_FILL((DcRect{x, y, x + width, y + height}), "pattern",
                        done = TextBoxDeviceContext::PatBlt(x, y, width, height, rop));
    return done;
}

#undef OSTREL_CHECKED_FILL

std::string InkCheckDeviceContext::Report() const
{
    std::string out;
    for (const InkOverlap& o : overlaps_)
        out += "[" + o.later + "] spoils " + std::to_string(o.pixels) + " ink pixels of [" + o.earlier + "]\n";
    return out;
}

void InkCheckDeviceContext::ForgetInk()
{
    // colour_ can keep its old values, as it is read only where owner_ holds an id. owner_ and
    // texts_ must be cleared together, or old ids would point at missing or wrong texts.
    std::fill(owner_.begin(), owner_.end(), -1);
    texts_.clear();
    overlaps_.clear();
}

namespace {

// The text of a quoted .texts field, from just after its opening quote;
// moves `at` past the closing quote.
std::string Unquoted(const std::string& line, std::size_t& at)
{
    std::string out;
    while (at < line.size() && line[at] != '"') {
        if (line[at] == '\\' && at + 1 < line.size()) {
            // \x takes exactly two hex digits, so \x41 gives A and moves on by four.
            if (line[at + 1] == 'x' && at + 3 < line.size()) {
                out += static_cast<char>(std::stoi(line.substr(at + 2, 2), nullptr, 16));
                at += 4;
            } else {
                // After another backslash the next character stands for itself: \" gives a quote
                // that does not end the field.
                out += line[at + 1];
                at += 2;
            }
        } else {
            out += line[at++];
        }
    }
    ++at;
    return out;
}

COLORREF ColourOf(const std::string& hex)
{
    const unsigned long rgb = std::stoul(hex, nullptr, 16);
    // Red comes first in the string and the casts keep the low byte of each shift: FF8000 gives
    // 255, 128, 0.
    return RGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
}

} // namespace

std::string TextOfLine(const std::string& line)
{
    std::size_t at = line.find('"');
    return at == std::string::npos ? std::string() : Unquoted(line, ++at);
}

// Neither blanks the picture nor forgets earlier ink, so texts already drawn through the context
// take part in the check.
int DrawTextLines(const std::vector<std::string>& lines, InkCheckDeviceContext& dc)
{
    static const std::regex head(R"(^at (-?\d+),(-?\d+) ")");
    // The whole remainder must match. The face name may contain spaces, and a repeat count at the
    // end is accepted but the text is drawn once.
    static const std::regex tail(R"(^ font (.+) (-?\d+) w(\d+)( italic)?( underline)?(?: turned (-?)(\d+)\.(\d))? )"
                                 R"(colour #([0-9A-F]{6}) (?:on #([0-9A-F]{6})|transparent)(?: \(\d+ times\))?$)");
    int drawn = 0;
    for (const std::string& line : lines) {
        std::smatch at;
        if (!std::regex_search(line, at, head))
            continue;
        // The match includes the opening quote, so its length is the index of the first text
        // character: 10 for a line starting with at 10,-4 and a quote.
        std::size_t next = static_cast<std::size_t>(at.length(0));
        const std::string text = Unquoted(line, next);
        // Kept in a named string because the match results in m point into it.
        const std::string rest = line.substr(next);
        std::smatch m;
        if (!std::regex_match(rest, m, tail))
            continue;
        FontDesc font;
        std::strncpy(font.face, m[1].str().c_str(), FontDesc::kFaceSize - 1);
        font.height = std::stoi(m[2].str());
        font.weight = std::stoi(m[3].str());
        font.italic = m[4].matched;
        font.underline = m[5].matched;
        // The sign is a group of its own so that it survives a zero degree part: 90.0 gives 900
        // and -0.5 gives -5.
        if (m[7].matched)
            font.escapement = (std::stoi(m[7].str()) * 10 + std::stoi(m[8].str())) * (m[6].str() == "-" ? -1 : 1);
        // Font, colours and mode must be set before TextOut, which reads them from the context to
        // describe the text and to measure its cell.
        dc.SelectFont(font);
        dc.SetTextColor(ColourOf(m[9].str()));
        if (m[10].matched) {
            dc.SetBkMode(BkMode::Opaque);
            dc.SetBkColor(ColourOf(m[10].str()));
        } else {
            dc.SetBkMode(BkMode::Transparent);
        }
        dc.TextOut(std::stoi(at[1].str()), std::stoi(at[2].str()), text);
        ++drawn;
    }
    return drawn;
}
