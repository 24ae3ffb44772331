/*
 * Compares a drawn picture with a stored PNG, and the texts drawn on it with a stored list.
 * TextBoxDeviceContext draws through its Cairo base and keeps a descriptive line and a box for
 * each distinct text or copy from another picture. Texts() hands these out, And() adds the boxes
 * and lines of copied strips, and CompareWithGolden then wants equal lines, equal pixels outside
 * the boxes and pixels within a tolerance inside them. A missing golden fails the comparison
 * unless OSTREL_WRITE_GOLDEN is set, which writes it; an existing one is not overwritten.
 */
#include "support/PictureCheck.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

std::string WritePictureSheet(const Image& image, const std::string& name)
{
    // An empty path is the sign of failure, here and when the PNG cannot be written.
    if (image.Empty())
        return {};
    // The error code keeps create_directories from throwing. It is not looked at, as a missing
    // folder makes the PNG write below fail.
    std::error_code error;
    std::filesystem::create_directories(OSTREL_PICTURES, error);
    const std::string path = std::string(OSTREL_PICTURES) + "/" + name + ".png";
    image.Data();  // finishes pending drawing
    if (cairo_surface_write_to_png(image.Surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        return {};
    return path;
}

namespace {

// One flag per pixel: inside a text box or not.
std::vector<bool> TextMask(int width, int height, const std::vector<DcRect>& boxes)
{
    // Right and bottom edges are exclusive and boxes are cut to the picture: {-4, 10, 6, 12} marks
    // x 0 to 5 in rows 10 and 11. An empty box marks nothing.
    std::vector<bool> mask(static_cast<std::size_t>(width) * height, false);
    for (const DcRect& box : boxes) {
        const int left = std::max(box.left, 0), right = std::min(box.right, width);
        const int top = std::max(box.top, 0), bottom = std::min(box.bottom, height);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                mask[static_cast<std::size_t>(y) * width + x] = true;
    }
    return mask;
}

// The largest difference among the three low bytes; the top byte is ignored. 0x102030 against
// 0x122530 differs by 2, 5 and 0, giving 5.
int ChannelDifference(uint32_t a, uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

std::string At(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Only the variable's presence counts, so OSTREL_WRITE_GOLDEN=0 switches writing on too.
bool WritingGoldens()
{
    return std::getenv("OSTREL_WRITE_GOLDEN") != nullptr;
}

// Seven characters and the terminator fill the buffer exactly.
std::string Hex(COLORREF colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// Quoted, with anything but printable ASCII as \xNN.
std::string Quoted(std::string_view text)
{
    // Escaping control characters keeps a text with a line break on one line of the golden, which
    // CompareTexts reads line by line. The unsigned byte matters where char is signed: 0xB0 gives
    // \xB0 and not a sign-extended number.
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

GoldenResult ComparePixels(const Image& image, const std::string& path, const std::vector<DcRect>& textBoxes,
                           TextTolerance tolerance)
{
    // Only a missing file is written, so a golden has to be deleted before it can be renewed.
    if (!std::filesystem::exists(path)) {
        if (!WritingGoldens())
            return {false, "no golden picture " + path + " (set OSTREL_WRITE_GOLDEN=1 to write it)"};
        image.Data();
        if (cairo_surface_write_to_png(image.Surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
            return {false, "cannot write " + path};
        return {true, "wrote " + path};
    }
    // Cairo returns an error surface rather than null, so the status is checked. There is no early
    // return from here on, as the surface has to be destroyed at the end.
    cairo_surface_t* golden = cairo_image_surface_create_from_png(path.c_str());
    GoldenResult result;
    if (cairo_surface_status(golden) != CAIRO_STATUS_SUCCESS) {
        result.message = "cannot read " + path;
    } else if (cairo_image_surface_get_width(golden) != image.Width() ||
               cairo_image_surface_get_height(golden) != image.Height()) {
        result.message = "size differs from " + path;
    } else {
        cairo_surface_flush(golden);
        const unsigned char* data = cairo_image_surface_get_data(golden);
        const int stride = cairo_image_surface_get_stride(golden);
        const std::vector<bool> inText = TextMask(image.Width(), image.Height(), textBoxes);
        int outside = 0, textOff = 0;
        std::string firstOutside, firstInText;
        for (int y = 0; y < image.Height(); ++y) {
            // The stride is in bytes and may include padding, so the row is found by bytes before
            // the cast to 32-bit pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < image.Width(); ++x) {
                const int difference = ChannelDifference(row[x] & 0xFFFFFF, image.GetPixel(x, y));
                if (difference == 0)
                    continue;
                // Outside the boxes a difference of 1 already counts. Inside, the limit itself
                // passes: with a tolerance of 8, a difference of 8 is accepted and 9 is not.
                if (!inText[static_cast<std::size_t>(y) * image.Width() + x]) {
                    if (outside++ == 0)
                        firstOutside = At(x, y);
                } else if (difference > tolerance.channel) {
                    if (textOff++ == 0)
                        firstInText = At(x, y);
                }
            }
        }
        result.ok = outside == 0 && textOff == 0;
        result.message = std::to_string(outside) + " pixels outside text differ from " + path;
        if (outside > 0)
            result.message += ", first at " + firstOutside;
        result.message += "; " + std::to_string(textOff) + " in text boxes differ by more than " +
                          std::to_string(tolerance.channel);
        if (textOff > 0)
            result.message += ", first at " + firstInText;
    }
    cairo_surface_destroy(golden);
    return result;
}

GoldenResult CompareTexts(const std::vector<std::string>& lines, const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        if (!WritingGoldens())
            return {false, "no text golden " + path + " (set OSTREL_WRITE_GOLDEN=1 to write it)"};
        std::ofstream out(path);
        for (const std::string& line : lines)
            out << line << '\n';
        // Flushing here brings out a write error before success is reported.
        if (!out.flush())
            return {false, "cannot write " + path};
        return {true, "wrote " + path};
    }
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    const std::size_t common = std::min(expected.size(), lines.size());
    const std::size_t first =
        std::mismatch(expected.begin(), expected.begin() + common, lines.begin()).first - expected.begin();
    if (first == common && expected.size() == lines.size())
        return {true, std::to_string(lines.size()) + " texts as in " + path};
    auto line = [](const std::vector<std::string>& from, std::size_t i) {
        return i < from.size() ? from[i] : std::string("(none)");
    };
    return {false, "texts differ from " + path + " at line " + std::to_string(first + 1) + ": expected [" +
                       line(expected, first) + "], drawn [" + line(lines, first) + "] (" +
                       std::to_string(lines.size()) + " lines drawn, " + std::to_string(expected.size()) +
                       " expected)"};
}

}  // namespace

DrawnTexts DrawnTexts::And(const std::vector<DcRect>& copiedBoxes) const
{
    // Works on a copy and adds boxes without lines, so afterwards the two lists need not match
    // index by index.
    DrawnTexts all = *this;
    all.boxes.insert(all.boxes.end(), copiedBoxes.begin(), copiedBoxes.end());
    return all;
}

DrawnTexts DrawnTexts::And(const std::vector<DcRect>& copiedBoxes, const DrawnTexts& strip,
                           std::string_view stripName) const
{
    // The strip's own boxes are not taken over; copiedBoxes says where its glyphs stand on this
    // picture. The name prefix tells its lines from those drawn directly.
    DrawnTexts all = And(copiedBoxes);
    for (const std::string& line : strip.lines)
        all.lines.push_back(std::string(stripName) + ": " + line);
    return all;
}

GoldenResult CompareWithGolden(const Image& image, const std::string& goldenFolder, const std::string& name,
                               const DrawnTexts& texts, TextTolerance tolerance)
{
    // Both comparisons run before either result is judged, so one run can write both goldens and
    // the message covers both.
    const GoldenResult drawn = CompareTexts(texts.lines, goldenFolder + "/" + name + ".texts");
    const GoldenResult pixels = ComparePixels(image, goldenFolder + "/" + name + ".png", texts.boxes, tolerance);
    return {drawn.ok && pixels.ok, drawn.message + "; " + pixels.message};
}

GoldenResult CompareWithGolden(const Image& image, const std::string& goldenFolder, const std::string& name)
{
    // Without boxes every pixel has to match exactly, and the tolerance has no effect.
    return ComparePixels(image, goldenFolder + "/" + name + ".png", {}, {});
}

// The line is both what the text golden stores and the key by which Keep() recognises a repeated
// draw. A change of format therefore makes existing text goldens differ.
std::string DescribeText(int x, int y, std::string_view text, const FontDesc& font, COLORREF colour, BkMode mode,
                         COLORREF background)
{
    std::ostringstream line;
    // The face name may fill its array without a terminator, so its length is bounded.
    const std::string_view face(font.face, strnlen(font.face, FontDesc::kFaceSize));
    line << "at " << x << ',' << y << ' ' << Quoted(text) << " font " << face << ' ' << font.height << " w"
         << font.weight;
    if (font.italic)
        line << " italic";
    if (font.underline)
        line << " underline";
    // In degrees, counter-clockwise.
    if (const int tenths = font.escapement; tenths != 0)
        line << " turned " << (tenths < 0 ? "-" : "") << std::abs(tenths) / 10 << '.' << std::abs(tenths) % 10;
    line << " colour " << Hex(colour);
    // The background is named only for opaque text, so a change of it behind transparent text
    // leaves the line alone.
    if (mode == BkMode::Opaque)
        line << " on " << Hex(background);
    else
        line << " transparent";
    return line.str();
}

void TextBoxDeviceContext::TextOut(int x, int y, std::string_view text)
{
    CairoDeviceContext::TextOut(x, y, text);
    if (text.empty())
        return;
    const DcSize size = GetTextExtent(text);
    // Escapement turns counter-clockwise on the screen, about (x, y).
    const double angle = GetFont().escapement * std::numbers::pi / 1800.0;
    const double c = std::cos(angle), s = std::sin(angle);
    // Starts at the anchor corner and widens by the other three, turned. With y pointing down, a
    // 30 x 10 text at (100, 100) turned by 900 tenths covers x 100 to 110 and y 70 to 100.
    double left = x, right = x, top = y, bottom = y;
    for (const auto& [dx, dy] : {std::pair{size.cx, 0}, std::pair{0, size.cy}, std::pair{size.cx, size.cy}}) {
        const double px = x + dx * c + dy * s;
        const double py = y - dx * s + dy * c;
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    }
    // Rounded outwards, so that partly covered pixels fall inside, then widened by the margin.
    const DcRect box{int(std::floor(left)) - kMargin, int(std::floor(top)) - kMargin,
                     int(std::ceil(right)) + kMargin, int(std::ceil(bottom)) + kMargin};

    Keep(DescribeText(x, y, text, GetFont(), GetTextColor(), GetBkMode(), GetBkColor()), box);
}

void TextBoxDeviceContext::Keep(std::string line, const DcRect& box)
{
    // draws_.size() is the index the new entry is about to take, so the push_back has to follow
    // directly. For a line already known, nothing is inserted and the earlier entry is counted up.
    const auto [at, added] = drawOf_.try_emplace(std::move(line), draws_.size());
    if (added)
        draws_.push_back({at->first, box});
    Draw& draw = draws_[at->second];
    ++draw.count;
    // A repeated draw takes the place of its latest one: A, B, A is listed as B, then "A (2
    // times)".
    draw.last = ++drawn_;
}

bool TextBoxDeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX,
                                  int sourceY, Rop rop)
{
    const bool copied = CairoDeviceContext::BitBlt(x, y, width, height, source, sourceX, sourceY, rop);
    // Only a copy that succeeded is kept. Source and target sizes are the same here, so the line
    // carries no "as" part.
    if (copied)
        KeepCopy(x, y, width, height, source, sourceX, sourceY, width, height, rop);
    return copied;
}

bool TextBoxDeviceContext::StretchBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX,
                                      int sourceY, int sourceWidth, int sourceHeight, Rop rop)
{
    const bool copied =
        CairoDeviceContext::StretchBlt(x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop);
    if (copied)
        KeepCopy(x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop);
    return copied;
}

void TextBoxDeviceContext::KeepCopy(int x, int y, int width, int height, const DeviceContext* source, int sourceX,
                                    int sourceY, int sourceWidth, int sourceHeight, Rop rop)
{
    const Image* from = source != nullptr ? source->GetImage() : nullptr;
    // A copy within the same picture is not listed, nor is one whose source has no image.
    if (from == nullptr || from == GetImage())
        return;
    std::ostringstream line;
    line << "copy " << sourceWidth << 'x' << sourceHeight << " at " << sourceX << ',' << sourceY << " of a "
         << from->Width() << 'x' << from->Height() << " picture to " << x << ',' << y;
    if (width != sourceWidth || height != sourceHeight)
        line << " as " << width << 'x' << height;
    if (rop != Rop::SrcCopy)
        line << " rop " << static_cast<uint32_t>(rop);
    // The first colour but black met in the copied part, row by row: the
    // strips are two-coloured, so this is their glyphs' colour.
    std::string colour = "none";
    // The part is cut to the source picture: 10 rows from -2 scan rows 0 to 7. The break leaves
    // only the inner loop; the test on colour ends the outer one.
    for (int sy = std::max(sourceY, 0); sy < std::min(sourceY + sourceHeight, from->Height()) && colour == "none";
         ++sy) {
        for (int sx = std::max(sourceX, 0); sx < std::min(sourceX + sourceWidth, from->Width()); ++sx) {
            const COLORREF c = PixelToColour(from->GetPixel(sx, sy) & 0xFFFFFF);
            if (c != 0) {
                colour = Hex(c);
                break;
            }
        }
    }
    line << " colour " << colour;
    // The empty box gives copied pixels no tolerance; a caller who wants it adds boxes with And().
    Keep(line.str(), {});
}

DrawnTexts TextBoxDeviceContext::Texts() const
{
    std::vector<const Draw*> order;
    for (const Draw& draw : draws_)
        order.push_back(&draw);
    // Each draw has its own number in last, so the order is definite although std::sort is not
    // stable.
    std::sort(order.begin(), order.end(), [](const Draw* a, const Draw* b) { return a->last < b->last; });
    DrawnTexts texts;
    for (const Draw* draw : order) {
        texts.lines.push_back(draw->count == 1 ? draw->line
                                               : draw->line + " (" + std::to_string(draw->count) + " times)");
        texts.boxes.push_back(draw->box);
    }
    return texts;
}

void TextBoxDeviceContext::ClearTexts()
{
    // Both go together, since drawOf_ holds indexes into draws_. The running number drawn_ goes
    // on, which does no harm as only its order is used.
    draws_.clear();
    drawOf_.clear();
}
