#include "panels/DisplaySegment.h"
#include "panels/PanelDisplay.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphWidth = 6;
constexpr int kGlyphHeight = 10;

const char* const kGlyphFiles[] = {
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "s", "t", "d",
    "dash", "blank", "o", "plus", "point", "Q1", "Q2", "Q3", "Q4", "u", "L", "R", "W", "N", "E",
    "H", "BigT", "K", "C", "G", "I", "A", "P", "zeropnt",
};

class PanelDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { CDisplaySegment::ReleaseGlyphs(); }
    void TearDown() override { CDisplaySegment::ReleaseGlyphs(); }

    // Every glyph file but the one named in `except`.
    void WriteGlyphs(const std::string& except = "")
    {
        for (const char* name : kGlyphFiles) {
            if (name != except)
                art.Add(std::string("DigitalDisplay\\") + name + ".bmp", kGlyphWidth, kGlyphHeight);
        }
    }

    // A row of the panel at (100, 50), offset (52, 29).
    DigitDisplayDescriptor Descriptor(int count, double scale = 1.0)
    {
        DigitDisplayDescriptor d;
        d.count = count;
        d.folder = art.Folder().c_str();
        d.xOffset = 52;
        d.yOffset = 29;
        d.originX = 100;
        d.originY = 50;
        d.scale = scale;
        return d;
    }

    // The glyph names the cells show, read from the picture.
    std::vector<std::string> Cells(const Canvas& canvas, int count, int x = 152, int y = 79)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(art.NameOf(canvas.At(x + i * kGlyphWidth, y)));
        return names;
    }

    static std::vector<DcPoint> DrawnAt(const Canvas& canvas)
    {
        std::vector<DcPoint> points;
        for (const DcRecord* r : canvas.Records().Of(DcOp::DrawImage))
            points.push_back(r->points[0]);
        return points;
    }

    ControlArt art;
};

TEST_F(PanelDisplayTest, EveryCharacterShowsItsGlyph)
{
    WriteGlyphs();
    struct Case {
        char c;
        const char* glyph;
    };
    const Case cases[] = {
        {'0', "zero"}, {'1', "one"}, {'2', "two"}, {'3', "three"}, {'4', "four"}, {'5', "five"},
        {'6', "six"}, {'7', "seven"}, {'8', "eight"}, {'9', "nine"}, {'D', "zero"}, {'O', "zero"},
        {'B', "eight"}, {'S', "s"}, {'t', "t"}, {'d', "d"}, {'-', "dash"}, {'o', "o"}, {'+', "plus"},
        {'.', "point"}, {'#', "Q1"}, {'%', "Q2"}, {'^', "Q3"}, {'&', "Q4"}, {'@', "zeropnt"},
        {'H', "H"}, {'I', "I"}, {'K', "K"}, {'L', "L"}, {'N', "N"}, {'P', "P"}, {'R', "R"},
        {'T', "BigT"}, {'U', "u"}, {'W', "W"}, {'A', "A"}, {'C', "C"}, {'E', "E"}, {'G', "G"},
        {' ', "blank"}, {'F', "blank"}, {'M', "blank"}, {'Q', "blank"}, {'V', "blank"}, {'X', "blank"},
        {'Y', "blank"}, {'Z', "blank"}, {'a', "blank"}, {'s', "blank"},
    };
    static_assert(sizeof cases / sizeof cases[0] == CPanelDisplay::kMaxCells);
    std::string text;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        text += c.c;
        expected.push_back(c.glyph);
    }

    CPanelDisplay row;
    ASSERT_TRUE(row.Initialise(Descriptor(CPanelDisplay::kMaxCells))) << row.GetErrorText();
    Canvas canvas;
    row.SetDisplayPadded("", canvas.Dc());
    row.SetDisplay(text.c_str(), canvas.Dc());
    EXPECT_EQ(Cells(canvas, CPanelDisplay::kMaxCells), expected);
}

TEST_F(PanelDisplayTest, CellsSitSideBySideFromTheScaledPosition)
{
    WriteGlyphs();
    CPanelDisplay row;
    row.SetOffset(3);
    ASSERT_TRUE(row.Initialise(Descriptor(3, 2.0)));
    Canvas canvas;
    row.SetDisplay("123", canvas.Dc());
    // Panel origin and offset are both scaled; the cells are not.
    EXPECT_EQ(DrawnAt(canvas), (std::vector<DcPoint>{{307, 158}, {313, 158}, {319, 158}}));
    EXPECT_EQ(Cells(canvas, 3, 307, 158), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(PanelDisplayTest, TextLongerThanTheRowIsCut)
{
    WriteGlyphs();
    CPanelDisplay row;
    ASSERT_TRUE(row.Initialise(Descriptor(3)));
    Canvas canvas;
    row.SetDisplay("88888", canvas.Dc());
    EXPECT_EQ(canvas.ImageDraws(), 3);
    EXPECT_EQ(Cells(canvas, 4), (std::vector<std::string>{"eight", "eight", "eight", ""}));
}

TEST_F(PanelDisplayTest, OnlyChangedCellsRedraw)
{
    WriteGlyphs();
    CPanelDisplay row;
    ASSERT_TRUE(row.Initialise(Descriptor(3)));
    Canvas canvas;
    struct Step {
        const char* text;
        int draws;
        std::vector<std::string> shown;
    };
    const Step steps[] = {
        {"   ", 3, {"blank", "blank", "blank"}},
        {"   ", 0, {"blank", "blank", "blank"}},
        {"123", 3, {"one", "two", "three"}},
        {"123", 0, {"one", "two", "three"}},
        {"124", 1, {"one", "two", "four"}},
        {"9", 1, {"nine", "two", "four"}},  // cells beyond the text keep what they show
        {"", 0, {"nine", "two", "four"}},
    };
    // The picture keeps its pixels between writes, as the cockpit picture does.
    int before = 0;
    for (const Step& s : steps) {
        row.SetDisplay(s.text, canvas.Dc());
        EXPECT_EQ(canvas.ImageDraws() - before, s.draws) << '"' << s.text << '"';
        EXPECT_EQ(Cells(canvas, 3), s.shown) << '"' << s.text << '"';
        before = canvas.ImageDraws();
    }
}

TEST_F(PanelDisplayTest, PaddedTextBlanksTheRest)
{
    WriteGlyphs();
    CPanelDisplay row;
    ASSERT_TRUE(row.Initialise(Descriptor(4)));
    Canvas canvas;
    row.SetDisplay("8888", canvas.Dc());
    row.SetDisplayPadded("12", canvas.Dc());
    EXPECT_EQ(Cells(canvas, 4), (std::vector<std::string>{"one", "two", "blank", "blank"}));
    row.SetDisplay("-", canvas.Dc());
    EXPECT_EQ(Cells(canvas, 4), (std::vector<std::string>{"dash", "two", "blank", "blank"}));
}

TEST_F(PanelDisplayTest, CellCountLimits)
{
    WriteGlyphs();
    CPanelDisplay wide;
    ASSERT_TRUE(wide.Initialise(Descriptor(60)));
    EXPECT_EQ(wide.GetCellCount(), CPanelDisplay::kMaxCells);
    ASSERT_NE(wide.GetCell(48), nullptr);
    EXPECT_EQ(wide.GetCell(49), nullptr);
    EXPECT_EQ(wide.GetCell(48)->GetCellX(), 152 + 48 * kGlyphWidth);

    for (int count : {0, -2}) {
        CPanelDisplay none;
        EXPECT_FALSE(none.Initialise(Descriptor(count)));
        Canvas canvas;
        none.SetDisplay("123", canvas.Dc());
        EXPECT_EQ(canvas.ImageDraws(), 0);
        EXPECT_STREQ(none.GetErrorText(), "CPanelDisplay::SetDisplay\nObject Not Initialise");
        none.SetErrorText("");
        none.SetDisplayNumber("1", canvas.Dc(), 0);
        EXPECT_STREQ(none.GetErrorText(), "CPanelDisplay::SetDisplay\nObject Not Initialise");
        EXPECT_TRUE(canvas.Records().Texts().empty());
    }
}

TEST_F(PanelDisplayTest, DigitsAsTextInAmberArial)
{
    WriteGlyphs();
    CPanelDisplay row;
    ASSERT_TRUE(row.Initialise(Descriptor(6)));
    RecordingDeviceContext dc;
    row.SetDisplayNumber("A", &dc, 4);
    EXPECT_TRUE(dc.Texts().empty());
    row.SetDisplayNumber("7", &dc, 4);
    row.SetDisplayNumber(" ", &dc, 5);
    const auto texts = dc.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    const int cellX = 152 + 4 * kGlyphWidth;
    EXPECT_EQ(texts[0]->points[0], (DcPoint{cellX + 5, 79 + 8}));
    EXPECT_EQ(texts[0]->text, "7");
    EXPECT_EQ(texts[0]->textColour, 0x2D8DFBu);
    EXPECT_EQ(texts[0]->font, PointFont("Arial", 100));
    EXPECT_EQ(texts[1]->points[0], (DcPoint{cellX + kGlyphWidth + 5, 79 + 8}));
    EXPECT_EQ(texts[1]->text, " ");

    for (int cell : {-1, 6}) {
        row.SetErrorText("");
        row.SetDisplayNumber("1", &dc, cell);
        EXPECT_STREQ(row.GetErrorText(), "CPanelDisplay::SetDisplayNumber\nWrong Segment");
    }
    EXPECT_EQ(dc.Of(DcOp::TextOut).size(), 2u);
}

TEST_F(PanelDisplayTest, MissingGlyphFailsAndLoadsOnceWhenThere)
{
    WriteGlyphs("Q3");
    CPanelDisplay row;
    EXPECT_FALSE(row.Initialise(Descriptor(2)));
    EXPECT_FALSE(row.IsInitialised());
    const std::string text = row.GetErrorText();
    const std::string start = "CDisplaySegment::LoadBitMap\n" + art.Path("DigitalDisplay\\Q3.bmp") + "\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_GT(text.size(), start.size());  // the reason follows
    EXPECT_FALSE(CDisplaySegment::GlyphsLoaded());

    // The missing file appears and "zero.bmp" changes on disk: the next row
    // loads only what is missing.
    const uint32_t oldZero = CDisplaySegment::GetGlyph(0).bitmap.GetPixel(0, 0);
    ASSERT_EQ(art.NameOf(oldZero), "zero");
    art.Add("DigitalDisplay\\Q3.bmp", kGlyphWidth, kGlyphHeight);
    art.Add("DigitalDisplay\\zero.bmp", kGlyphWidth, kGlyphHeight);
    CPanelDisplay again;
    ASSERT_TRUE(again.Initialise(Descriptor(2))) << again.GetErrorText();
    EXPECT_TRUE(CDisplaySegment::GlyphsLoaded());
    EXPECT_EQ(CDisplaySegment::GetGlyph(0).bitmap.GetPixel(0, 0), oldZero);
    Canvas canvas;
    again.SetDisplay("^0", canvas.Dc());
    EXPECT_EQ(Cells(canvas, 2), (std::vector<std::string>{"Q3", "zero"}));
}

TEST_F(PanelDisplayTest, GlyphSetIsSharedAcrossFolders)
{
    WriteGlyphs();
    CPanelDisplay first;
    ASSERT_TRUE(first.Initialise(Descriptor(1)));
    // A second row with a folder holding nothing reuses the loaded set.
    CPanelDisplay second;
    DigitDisplayDescriptor d = Descriptor(2);
    d.folder = "/nonexistent-folder";
    EXPECT_TRUE(second.Initialise(d));
}

TEST_F(PanelDisplayTest, GlyphFileSpeltInAnotherCase)
{
    for (const char* name : kGlyphFiles) {
        const std::string relative = std::string("DigitalDisplay\\") + name + ".bmp";
        if (std::string(name) == "BigT")
            art.AddAs(relative, "digitaldisplay/bigt.BMP", kGlyphWidth, kGlyphHeight);
        else
            art.AddAs(relative, "digitaldisplay/" + std::string(name) + ".bmp", kGlyphWidth, kGlyphHeight);
    }
    CPanelDisplay row;
    ASSERT_TRUE(row.Initialise(Descriptor(1))) << row.GetErrorText();
    Canvas canvas;
    row.SetDisplay("T", canvas.Dc());
    EXPECT_EQ(Cells(canvas, 1), std::vector<std::string>{"BigT"});
}

TEST_F(PanelDisplayTest, GlyphIndexOutsideTheTable)
{
    WriteGlyphs();
    CDisplaySegment cell;
    ASSERT_TRUE(cell.Initialise({0, art.Folder().c_str(), 10, 10}));
    Canvas canvas;
    EXPECT_FALSE(cell.DrawGlyph(39, canvas.Dc()));
    EXPECT_FALSE(cell.DrawGlyph(-1, canvas.Dc()));
    EXPECT_TRUE(cell.DrawGlyph(34, canvas.Dc()));  // no file: nothing to draw
    EXPECT_EQ(canvas.ImageDraws(), 0);
    EXPECT_TRUE(cell.DrawGlyph(38, canvas.Dc()));
    EXPECT_EQ(art.NameOf(canvas.At(10, 10)), "zeropnt");
}

// The set the program is built with, when this build made one (the tests
// run in <build>/tests).
TEST_F(PanelDisplayTest, BuiltGlyphSetLoadsWithEveryGlyphDistinct)
{
    const char* folder = "../data/CockpitBitmaps";
    if (!std::filesystem::is_directory(std::string(folder) + "/DigitalDisplay"))
        GTEST_SKIP() << "no built cockpit bitmaps";
    CPanelDisplay row;
    DigitDisplayDescriptor d = Descriptor(5);
    d.folder = folder;
    ASSERT_TRUE(row.Initialise(d)) << row.GetErrorText();

    auto same = [](const Image& a, const Image& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.GetPixel(x, y) != b.GetPixel(x, y))
                    return false;
        return true;
    };
    std::vector<int> glyphs;
    for (int g = 0; g < CDisplaySegment::kGlyphCount; ++g) {
        if (g != 34 && g != 37)
            glyphs.push_back(g);
    }
    ASSERT_EQ(glyphs.size(), 37u);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const CDisplaySegment::Glyph& a = CDisplaySegment::GetGlyph(glyphs[i]);
        EXPECT_FALSE(a.bitmap.Empty()) << glyphs[i];
        // Every cell is as wide as the zero, the cell pitch.
        EXPECT_EQ(a.width, CDisplaySegment::GetGlyph(0).width) << glyphs[i];
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            // On seven segments a five and an S are the same figure.
            if (glyphs[i] == 5 && glyphs[j] == 10)
                continue;
            EXPECT_FALSE(same(a.bitmap, CDisplaySegment::GetGlyph(glyphs[j]).bitmap)) << glyphs[i] << " " << glyphs[j];
        }
    }
}

}  // namespace
