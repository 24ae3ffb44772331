// The overlap check itself, and every golden's texts drawn again in their
// order: no text may spoil another that the picture still shows.
#include "support/InkOverlapCheck.h"

#include "platform/Image.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

struct CheckCase {
    const char* name;
    std::function<void(InkCheckDeviceContext&)> draw;
    bool spoilt;
};

void Write(InkCheckDeviceContext& dc, int x, int y, const char* text, BkMode mode, int height = -28)
{
    FontDesc font;
    font.height = height;
    dc.SelectFont(font);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetBkMode(mode);
    dc.TextOut(x, y, text);
}

} // namespace

TEST(TextOverlapCheck, FindsEveryWayOfSpoilingAText)
{
    const CheckCase cases[] = {
        {"an opaque text on another's glyphs",
         [](auto& dc) { Write(dc, 100, 100, "N1", BkMode::Opaque), Write(dc, 101, 100, "FF", BkMode::Opaque); }, true},
        {"an opaque cell blanking glyphs beside its own",
         [](auto& dc) { Write(dc, 100, 100, "MM", BkMode::Opaque), Write(dc, 120, 90, " ", BkMode::Opaque); }, true},
        {"a transparent text on glyphs",
         [](auto& dc) { Write(dc, 100, 100, "88", BkMode::Transparent), Write(dc, 104, 104, "88", BkMode::Transparent); },
         true},
        {"a fill over a text",
         [](auto& dc) { Write(dc, 100, 100, "EGT", BkMode::Opaque), dc.FillRect({90, 110, 200, 120}, BrushDesc::Solid(0)); },
         true},
        {"a filled shape over a text",
         [](auto& dc) {
             Write(dc, 100, 100, "EGT", BkMode::Opaque);
             dc.SelectBrush(BrushDesc::Solid(RGB(0, 255, 0)));
             dc.Ellipse({100, 100, 130, 130});
         },
         true},
        {"the same text again at its place",
         [](auto& dc) { Write(dc, 100, 100, "N1", BkMode::Opaque), Write(dc, 100, 100, "N1", BkMode::Opaque); }, false},
        {"cells that meet in the blank below the glyphs",
         [](auto& dc) { Write(dc, 100, 100, "N1", BkMode::Opaque), Write(dc, 100, 130, "%", BkMode::Opaque, -21); },
         false},
        {"texts side by side",
         [](auto& dc) { Write(dc, 100, 100, "N1", BkMode::Opaque), Write(dc, 140, 100, "N2", BkMode::Opaque); }, false},
        {"a fill beside a text",
         [](auto& dc) { Write(dc, 100, 100, "N1", BkMode::Opaque), dc.FillRect({140, 100, 180, 140}, BrushDesc::Solid(0)); },
         false},
        {"a text over a fill",
         [](auto& dc) { dc.FillRect({90, 90, 180, 140}, BrushDesc::Solid(0)), Write(dc, 100, 100, "N1", BkMode::Opaque); },
         false},
        {"a text drawn over a text that was erased",
         [](auto& dc) {
             Write(dc, 100, 100, "N1", BkMode::Opaque);
             dc.ForgetInk();
             Write(dc, 100, 100, "FF", BkMode::Opaque);
         },
         false},
    };
    for (const CheckCase& c : cases) {
        Image image(300, 300);
        InkCheckDeviceContext dc(&image);
        c.draw(dc);
        EXPECT_EQ(!dc.Overlaps().empty(), c.spoilt) << c.name << "\n" << dc.Report();
    }
}

TEST(TextOverlapCheck, ReadsTextLinesAsTheGoldensWriteThem)
{
    Image image(300, 300);
    InkCheckDeviceContext dc(&image);
    const std::vector<std::string> lines = {
        R"(at 10,10 "N\"1" font Arial -28 w400 colour #FFFFFF on #000000 (2 times))",
        R"(at 10,160 "FF" font Arial -21 w700 turned 90.0 colour #82E6FF transparent)",
        R"(copy 9x18 at 0,40 of a 9x272 picture to 324,183 colour #00FF00)",
        R"(strip: at 0,0 "5" font Arial -28 w400 colour #FFFFFF on #000000)",
        R"(at 11,10 "\xB0C" font Arial -28 w400 colour #FFFFFF on #000000)",
    };
    EXPECT_EQ(DrawTextLines(lines, dc), 3);
    const DrawnTexts texts = dc.Texts();
    ASSERT_EQ(texts.lines.size(), 3u);
    EXPECT_EQ(texts.lines[0], R"(at 10,10 "N\"1" font Arial -28 w400 colour #FFFFFF on #000000)");
    EXPECT_EQ(texts.lines[1], R"(at 10,160 "FF" font Arial -21 w700 turned 90.0 colour #82E6FF transparent)");
    EXPECT_EQ(texts.lines[2], R"(at 11,10 "\xB0C" font Arial -28 w400 colour #FFFFFF on #000000)");
    ASSERT_EQ(dc.Overlaps().size(), 1u);
    EXPECT_EQ(dc.Overlaps()[0].earlier, texts.lines[0]);
}

// Overlaps the stored pictures still show, each awaiting its own mend (or,
// on a test's item sheet, a sheet layout that crowds its items): a new one
// fails the scan, and one mended must leave this list.
struct KnownOverlap {
    const char* golden;   // the .texts file under tests/
    const char* later;    // the spoiling text
    const char* earlier;  // the spoilt text
};
const KnownOverlap kKnownOverlaps[] = {
    {"ecam/items/data/golden/ecam_dials_n1.texts", "AVAIL", "10"},
    {"ecam/items/data/golden/ecam_hyd_lines.texts", "PRESS", "LO AIR"},
    {"platform/data/golden/dc_text.texts", "OPAQUE", "15"},
    {"platform/data/golden/dc_text.texts", "OPAQUE", "S"},
    {"units/data/golden/pfd_unit_ils_approach.texts", " 3000", "020"},
    {"nd/data/golden/nd_items_texts.texts", "05", "112."},
    {"nd/data/golden/nd_items_texts.texts", "109.", "VOR 2"},
    {"nd/data/golden/nd_items_texts.texts", "00", "109."},
    {"pfd/data/golden/pfd_attitude.texts", "CHECK ATT", " 20"},
    {"pfd/data/golden/pfd_attitude.texts", "456", "3"},
    {"pfd/data/golden/pfd_tapes.texts", ".215", " 100"},
    {"pfd/data/golden/pfd_tapes.texts", " 2000", "005"},
    {"pfd/data/golden/pfd_tapes.texts", "090", "02"},
};

bool Known(const std::string& golden, const InkOverlap& o)
{
    for (const KnownOverlap& k : kKnownOverlaps)
        if (golden == k.golden && TextOfLine(o.later) == k.later && TextOfLine(o.earlier) == k.earlier)
            return true;
    return false;
}

TEST(TextOverlapScan, NoGoldenShowsATextSpoiltByAnother)
{
    int scanned = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(OSTREL_TESTS_ROOT)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".texts" || path.parent_path().filename() != "golden")
            continue;
        std::filesystem::path png = path;
        png.replace_extension(".png");
        cairo_surface_t* golden = cairo_image_surface_create_from_png(png.c_str());
        const int width = cairo_image_surface_get_width(golden), height = cairo_image_surface_get_height(golden);
        cairo_surface_destroy(golden);
        ASSERT_GT(width, 0) << png;
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        Image image(width, height);
        InkCheckDeviceContext dc(&image);
        DrawTextLines(lines, dc);
        const std::string name = path.lexically_relative(OSTREL_TESTS_ROOT).string();
        std::string found;
        for (const InkOverlap& o : dc.Overlaps())
            if (!Known(name, o))
                found += "[" + o.later + "] spoils " + std::to_string(o.pixels) + " ink pixels of [" + o.earlier + "]\n";
        EXPECT_TRUE(found.empty()) << name << ":\n" << found;
        for (const KnownOverlap& k : kKnownOverlaps) {
            if (name != k.golden)
                continue;
            const bool stillThere = std::any_of(dc.Overlaps().begin(), dc.Overlaps().end(), [&](const InkOverlap& o) {
                return TextOfLine(o.later) == k.later && TextOfLine(o.earlier) == k.earlier;
            });
            EXPECT_TRUE(stillThere) << name << ": \"" << k.later << "\" over \"" << k.earlier
                                    << "\" is mended; take it off the list";
        }
        ++scanned;
    }
    EXPECT_GT(scanned, 90);
}
