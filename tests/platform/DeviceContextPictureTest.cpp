// Golden pictures that pin the pixel rules of the Cairo device context, also
// written as sheets into pictures/ for people to look at.
#include "support/PictureCheck.h"

#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kAmber = 0x2D8DFB;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kCyan = 0xFFE682;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kMagenta = 0xD30ED3;
constexpr COLORREF kYellow = 0x46EBFF;
constexpr COLORREF kGrey = 0x6E6E6E;

const std::string kGoldenFolder = std::string(OSTREL_TEST_DATA) + "/golden";

void Line(DeviceContext& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void DrawLines(DeviceContext& dc)
{
    // A fan of one-pixel lines: every slope class and both directions.
    dc.SelectPen(PenDesc::Solid(1, kWhite));
    for (int i = 0; i < 16; ++i) {
        const double a = i * 3.14159265358979 / 8.0;
        Line(dc, 50, 50, 50 + int(40 * std::cos(a)), 50 - int(40 * std::sin(a)));
    }
    // Widths 1, 3 and 5 as the pen cache makes them, round caps.
    const COLORREF colours[] = {kGreen, kAmber, kRed};
    const int widths[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i) {
        dc.SelectPen(PenDesc::Solid(widths[i], colours[i]));
        Line(dc, 110, 15 + 15 * i, 190, 15 + 15 * i);
        Line(dc, 110 + 30 * i, 65, 130 + 30 * i, 95);
    }
    // Dashed pens, opaque with black gaps over grey and transparent.
    dc.FillRect({200, 5, 300, 95}, BrushDesc::Solid(kGrey));
    dc.SetBkColor(kBlack);
    const COLORREF dashed[] = {kWhite, kAmber, kGreen, kCyan, kRed};
    for (int i = 0; i < 5; ++i) {
        dc.SelectPen(PenDesc::Dashed(dashed[i]));
        dc.SetBkMode(i % 2 ? BkMode::Transparent : BkMode::Opaque);
        Line(dc, 205, 12 + 9 * i, 295, 12 + 9 * i);
    }
    dc.SelectPen(PenDesc::Dashed(kWhite));
    dc.SetBkMode(BkMode::Opaque);
    const DcPoint zigzag[] = {{205, 90}, {230, 60}, {255, 90}, {280, 60}, {295, 75}};
    dc.Polyline(zigzag);
    // Geometric pens: square caps and round joins.
    struct Geometric {
        int width;
        COLORREF colour;
    } geometric[] = {{4, kBlue}, {3, kCyan}, {1, kWhite}, {4, kMagenta}, {1, kGreen},
                     {2, kGrey}, {6, kGrey}, {3, kYellow}, {6, kGreen}};
    for (int i = 0; i < 9; ++i) {
        dc.SelectPen(PenDesc::Geometric(geometric[i].width, geometric[i].colour));
        const int x = 15 + 32 * i;
        const DcPoint hook[] = {{x, 150}, {x, 115}, {x + 20, 130}};
        dc.Polyline(hook);
    }
}

void DrawShapes(DeviceContext& dc)
{
    dc.SelectPen(PenDesc::Solid(1, kWhite));
    dc.SelectBrush(BrushDesc::Solid(kRed));
    dc.Rectangle({5, 5, 25, 20});
    dc.SelectBrush(BrushDesc::Null());
    dc.Rectangle({30, 5, 50, 20});
    dc.SelectPen(PenDesc::Solid(3, kAmber));
    dc.Rectangle({58, 6, 80, 20});
    dc.FillRect({85, 5, 100, 20}, BrushDesc::Solid(kGreen));
    dc.FrameRect({105, 5, 120, 20}, BrushDesc::Solid(kRed));

    // Ellipses and circles, odd and even sizes, thin and wide pens.
    dc.SelectPen(PenDesc::Solid(1, kGreen));
    dc.SelectBrush(BrushDesc::Solid(kBlack));
    dc.Ellipse({5, 30, 26, 51});
    dc.Ellipse({30, 30, 50, 50});
    dc.Ellipse({55, 30, 95, 50});
    dc.SelectBrush(BrushDesc::Solid(kAmber));
    dc.Ellipse({100, 30, 104, 34});
    dc.Ellipse({108, 30, 113, 35});
    dc.SelectPen(PenDesc::Solid(3, kCyan));
    dc.SelectBrush(BrushDesc::Null());
    dc.Ellipse({120, 30, 150, 60});

    // Arcs counter-clockwise between directions: the four quarters.
    const DcRect box{10, 65, 51, 106};
    const DcPoint right{60, 85}, top{30, 55}, left{0, 85}, bottom{30, 115};
    const COLORREF quarter[] = {kWhite, kGreen, kAmber, kCyan};
    const DcPoint ends[] = {right, top, left, bottom, right};
    for (int i = 0; i < 4; ++i) {
        dc.SelectPen(PenDesc::Solid(1, quarter[i]));
        dc.Arc(box, ends[i], ends[i + 1]);
    }
    dc.SelectPen(PenDesc::Dashed(kRed));
    dc.SetBkColor(kBlack);
    dc.Arc({60, 65, 101, 106}, {100, 65}, {60, 65});
    dc.SelectPen(PenDesc::Solid(5, kGreen));
    dc.Arc({110, 65, 151, 106}, {151, 65}, {110, 65});

    // Chords and pies as the sphere and the bands use them.
    dc.SelectPen(PenDesc::Solid(1, kBlack));
    dc.SelectBrush(BrushDesc::Solid(0xC97636));
    dc.Ellipse({160, 5, 240, 85});
    dc.SelectBrush(BrushDesc::Solid(0x083F82));
    dc.Chord({160, 5, 240, 85}, {162, 60}, {238, 35});
    dc.SelectPen(PenDesc::Solid(1, kWhite));
    dc.SelectBrush(BrushDesc::Solid(kMagenta));
    dc.Pie({245, 5, 295, 55}, {295, 30}, {245, 5});

    // The ten triangle shapes of the filled-triangle operation.
    dc.SelectPen(PenDesc::Solid(1, kWhite));
    dc.SelectBrush(BrushDesc::Solid(kGreen));
    for (int code = 0; code < 10; ++code) {
        const int l = 170 + (code % 5) * 25, t = 95 + (code / 5) * 25, r = l + 15, b = t + 19;
        const int mx = l + (r - l) / 2, my = t + (b - t) / 2, h = (r - l) / 2;
        const DcPoint shapes[10][3] = {
            {{l, b}, {l, t}, {r, b}},         {{r, b}, {r, t}, {l, b}},     {{l, t}, {r, t}, {l, b}},
            {{r, t}, {r, b}, {l, t}},         {{l, b}, {mx, t}, {r, b}},    {{l, t}, {r, t}, {mx, b}},
            {{l - h, b}, {l, t}, {r - h, b}}, {{l - h, t}, {r, t}, {r - h, b}}, {{l, b}, {l, t}, {r, my}},
            {{r, b}, {r, t}, {l, my}},
        };
        dc.Polygon(shapes[code]);
    }
}

void DrawText(DeviceContext& dc)
{
    dc.SetBkColor(kBlack);
    dc.SetBkMode(BkMode::Opaque);
    struct Sample {
        const char* face;
        int tenths;
        COLORREF colour;
        const char* text;
    } samples[] = {
        {"Arial", 213, kGreen, "FL350 12.4"}, {"Arial", 160, kCyan, "QNH 1013"},
        {"Arial", 266, kWhite, "SPEED"},      {"Courier New", 200, kAmber, "ENG 1 N1"},
        {"Arial", 240, kWhite, "088 120"},
    };
    int y = 4;
    for (const Sample& s : samples) {
        dc.SelectFont(PointFont(s.face, s.tenths));
        dc.SetTextColor(s.colour);
        dc.TextOut(6, y, s.text);
        // The extent as a frame: the text must sit inside it.
        const DcSize extent = dc.GetTextExtent(s.text);
        dc.FrameRect({5, y - 1, 7 + extent.cx, y + extent.cy + 1}, BrushDesc::Solid(kGrey));
        y += extent.cy + 4;
    }
    // A degree marker as text items draw it, then "C".
    dc.SelectFont(PointFont("Arial", 213));
    dc.SetTextColor(kGreen);
    dc.SelectPen(PenDesc::Solid(1, kGreen));
    dc.SelectBrush(BrushDesc::Null());
    dc.Ellipse({8, y + 1, 12, y + 4});
    dc.TextOut(13, y, "C");
    dc.TextOut(40, y, "25\xB0");

    // Turned labels round a centre, as on a compass rose, transparent.
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(kWhite);
    const int cx = 230, cy = 110;
    dc.SelectPen(PenDesc::Solid(1, kGrey));
    dc.SelectBrush(BrushDesc::Null());
    dc.Ellipse({cx - 80, cy - 80, cx + 81, cy + 81});
    const char* labels[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int i = 0; i < 12; ++i) {
        const int degrees = i * 30;
        dc.SelectFont(PointFont("Arial", 160, -10 * degrees));
        const double a = degrees * 3.14159265358979 / 180.0;
        dc.TextOut(cx + int(75 * std::sin(a)), cy - int(75 * std::cos(a)), labels[i]);
    }
    dc.SetBkMode(BkMode::Opaque);
    dc.SetBkColor(kRed);
    dc.SelectFont(PointFont("Arial", 160, -900));
    dc.TextOut(cx + 10, cy - 20, "OPAQUE");
}

struct Picture {
    const char* name;
    int width;
    int height;
    void (*draw)(DeviceContext&);
    TextTolerance text;
};

// Geometry must match exactly; smoothed text may change with the FreeType
// version, so it gets a little room inside its boxes.
const Picture kPictures[] = {
    {"dc_lines", 300, 160, DrawLines, {}},
    {"dc_shapes", 300, 150, DrawShapes, {}},
    {"dc_text", 320, 240, DrawText, {40}},
};

}  // namespace

TEST(DeviceContextPictures, MatchTheGoldenPictures)
{
    for (const Picture& picture : kPictures) {
        Image image(picture.width, picture.height);
        TextBoxDeviceContext dc(&image);
        picture.draw(dc);
        EXPECT_FALSE(WritePictureSheet(image, picture.name).empty()) << picture.name;
        const GoldenResult result = CompareWithGolden(image, kGoldenFolder, picture.name, dc.Texts(), picture.text);
        EXPECT_TRUE(result.ok) << result.message;
    }
}

TEST(DeviceContextPictures, GoldenComparisonCatchesAChange)
{
    const Picture& picture = kPictures[1];
    Image image(picture.width, picture.height);
    CairoDeviceContext dc(&image);
    picture.draw(dc);
    // One extra pixel line must be seen.
    dc.SelectPen(PenDesc::Solid(1, kWhite));
    dc.MoveTo(0, picture.height - 1);
    dc.LineTo(20, picture.height - 1);
    const GoldenResult result = CompareWithGolden(image, kGoldenFolder, picture.name);
    EXPECT_FALSE(result.ok) << result.message;
}

// Outside the text boxes one level in one channel fails; inside them a
// pixel may move by the channel tolerance, and by more only within the
// allowed count.
TEST(DeviceContextPictures, OnlyTextBoxesGetATolerance)
{
    const Picture& picture = kPictures[2];
    Image drawn(picture.width, picture.height);
    TextBoxDeviceContext dc(&drawn);
    picture.draw(dc);
    const std::vector<DcRect> boxes = dc.TextBoxes();
    ASSERT_FALSE(boxes.empty());
    auto inBox = [&](int x, int y) {
        for (const DcRect& b : boxes)
            if (x >= b.left && x < b.right && y >= b.top && y < b.bottom)
                return true;
        return false;
    };
    const DcRect& first = boxes.front();
    const DcPoint inside{(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    DcPoint outside{-1, -1};
    for (int y = 0; y < picture.height && outside.x < 0; ++y)
        for (int x = 0; x < picture.width && outside.x < 0; ++x)
            if (!inBox(x, y))
                outside = {x, y};
    ASSERT_GE(outside.x, 0);

    struct Case {
        const char* what;
        DcPoint at;
        int change;  // in the blue channel, towards its middle
        TextTolerance tolerance;
        bool ok;
    } cases[] = {
        {"unchanged", inside, 0, {0}, true},
        {"one level outside", outside, 1, {48}, false},
        {"within the channel tolerance in a box", inside, 40, {48}, true},
        {"past it in a box", inside, 100, {48}, false},
        {"one level past it in a box, a single pixel", inside, 49, {48}, false},
    };
    for (const Case& c : cases) {
        Image image(picture.width, picture.height);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                image.SetPixel(x, y, drawn.GetPixel(x, y));
        const uint32_t pixel = image.GetPixel(c.at.x, c.at.y);
        const uint32_t blue = (pixel & 0xFF) >= 128 ? (pixel & 0xFF) - c.change : (pixel & 0xFF) + c.change;
        image.SetPixel(c.at.x, c.at.y, (pixel & 0xFFFF00) | (blue & 0xFF));
        const GoldenResult result = CompareWithGolden(image, kGoldenFolder, picture.name, dc.Texts(), c.tolerance);
        EXPECT_EQ(result.ok, c.ok) << c.what << ": " << result.message;
    }
}

namespace {

// Draws as it is told, except that one text is changed on its way.
class ChangingOneText : public TextBoxDeviceContext {
public:
    struct Change {
        int dx = 0;
        const char* text = nullptr;
        COLORREF colour = CLR_INVALID;
        int height = 0;
        int turn = 0;  // tenths of a degree more
        bool dropped = false;
    };
    ChangingOneText(Image* image, int which, Change change)
        : TextBoxDeviceContext(image), which_(which), change_(change)
    {
    }

    void TextOut(int x, int y, std::string_view text) override
    {
        if (count_++ != which_) {
            TextBoxDeviceContext::TextOut(x, y, text);
            return;
        }
        if (change_.dropped)
            return;
        const FontDesc font = GetFont();
        const COLORREF colour = GetTextColor();
        FontDesc changed = font;
        if (change_.height != 0)
            changed.height = change_.height;
        changed.escapement += change_.turn;
        SelectFont(changed);
        if (change_.colour != CLR_INVALID)
            SetTextColor(change_.colour);
        TextBoxDeviceContext::TextOut(x + change_.dx, y, change_.text ? change_.text : text);
        SelectFont(font);
        SetTextColor(colour);
    }

private:
    int which_;
    Change change_;
    int count_ = 0;
};

}  // namespace

// Inside the text boxes the pixels have a tolerance; the texts have none: a
// text moved by a pixel, in another colour, font or angle, with other
// letters or not drawn at all is named by the line of the text golden.
TEST(DeviceContextPictures, TextsAreComparedExactly)
{
    const Picture& picture = kPictures[2];
    struct Case {
        const char* what;
        int which;
        ChangingOneText::Change change;
        const char* expected;  // the line of the golden that differs first; null: none
        const char* drawn;
    } cases[] = {
        {"unchanged", 0, {}, nullptr, nullptr},
        {"one pixel to the right", 0, {.dx = 1},
         "at 6,4 \"FL350 12.4\" font Arial -28 w400 colour #00FF00 on #000000",
         "at 7,4 \"FL350 12.4\" font Arial -28 w400 colour #00FF00 on #000000"},
        {"another colour", 1, {.colour = kWhite},
         "at 6,40 \"QNH 1013\" font Arial -21 w400 colour #82E6FF on #000000",
         "at 6,40 \"QNH 1013\" font Arial -21 w400 colour #FFFFFF on #000000"},
        {"another font size", 2, {.height = -34},
         "at 6,69 \"SPEED\" font Arial -35 w400 colour #FFFFFF on #000000",
         "at 6,69 \"SPEED\" font Arial -34 w400 colour #FFFFFF on #000000"},
        {"another text", 4, {.text = "088 121"},
         "at 6,149 \"088 120\" font Arial -32 w400 colour #FFFFFF on #000000",
         "at 6,149 \"088 121\" font Arial -32 w400 colour #FFFFFF on #000000"},
        {"turned a degree more", 8, {.turn = 10},
         "at 267,46 \"3\" font Arial -21 w400 turned -30.0 colour #FFFFFF transparent",
         "at 267,46 \"3\" font Arial -21 w400 turned -29.0 colour #FFFFFF transparent"},
        {"the last one left out", 19, {.dropped = true},
         "at 240,90 \"OPAQUE\" font Arial -21 w400 turned -90.0 colour #FFFFFF on #FF0000", "(none)"},
    };
    for (const Case& c : cases) {
        Image image(picture.width, picture.height);
        ChangingOneText dc(&image, c.which, c.change);
        picture.draw(dc);
        const GoldenResult result = CompareWithGolden(image, kGoldenFolder, picture.name, dc.Texts(), picture.text);
        if (c.expected == nullptr) {
            EXPECT_TRUE(result.ok) << c.what << ": " << result.message;
            continue;
        }
        EXPECT_FALSE(result.ok) << c.what << ": " << result.message;
        EXPECT_NE(result.message.find(std::string("texts differ from ") + kGoldenFolder + "/dc_text.texts at line " +
                                      std::to_string(c.which + 1) + ": expected [" + c.expected + "], drawn [" +
                                      c.drawn + "]"),
                  std::string::npos)
            << c.what << ": " << result.message;
    }
}

// A picture whose text golden is missing fails as one without its picture.
TEST(DeviceContextPictures, AMissingTextGoldenFails)
{
    if (std::getenv("OSTREL_WRITE_GOLDEN") != nullptr)
        GTEST_SKIP() << "goldens are being written";
    const Picture& picture = kPictures[2];
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ostrel_golden_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(kGoldenFolder + "/" + picture.name + ".png",
                               folder / (std::string(picture.name) + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
    Image image(picture.width, picture.height);
    TextBoxDeviceContext dc(&image);
    picture.draw(dc);
    const GoldenResult result = CompareWithGolden(image, folder.string(), picture.name, dc.Texts(), picture.text);
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("no text golden"), std::string::npos) << result.message;
}

// A strip drawn beforehand and copied in, as the altitude drums are: the copy
// is kept by the window it took and the colour of what it took, and gives
// no box, so the pixels around stay exact.
TEST(DeviceContextPictures, ACopiedStripIsKeptByItsWindowAndColour)
{
    Image strip(9, 40);
    strip.Fill(0);
    for (int y = 10; y < 20; ++y)
        for (int x = 2; x < 7; ++x)
            strip.SetPixel(x, y, ColourToPixel(kGreen));
    Image amber(9, 40);
    amber.Fill(0);
    for (int y = 10; y < 20; ++y)
        for (int x = 2; x < 7; ++x)
            amber.SetPixel(x, y, ColourToPixel(kAmber));
    CairoDeviceContext green(&strip);
    CairoDeviceContext recoloured(&amber);
    const struct {
        const CairoDeviceContext* source;
        int sourceY;
        const char* line;
    } cases[] = {
        {&green, 8, "copy 9x18 at 0,8 of a 9x40 picture to 5,6 colour #00FF00"},
        {&green, 9, "copy 9x18 at 0,9 of a 9x40 picture to 5,6 colour #00FF00"},
        {&recoloured, 8, "copy 9x18 at 0,8 of a 9x40 picture to 5,6 colour #FB8D2D"},
        {&green, 20, "copy 9x18 at 0,20 of a 9x40 picture to 5,6 colour none"},
    };
    for (const auto& c : cases) {
        Image image(30, 30);
        image.Fill(0);
        TextBoxDeviceContext dc(&image);
        ASSERT_TRUE(dc.BitBlt(5, 6, 9, 18, c.source, 0, c.sourceY, Rop::SrcCopy));
        const DrawnTexts texts = dc.Texts();
        ASSERT_EQ(texts.lines.size(), 1u) << c.line;
        EXPECT_EQ(texts.lines[0], c.line);
        EXPECT_EQ(texts.boxes[0].Width(), 0) << c.line;
    }
}
