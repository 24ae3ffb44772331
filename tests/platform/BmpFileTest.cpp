#include "platform/BmpFile.h"

#include "support/BmpFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// A file name unique to the running test, in the working directory.
std::string TestFileName(const char* suffix)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("platform_") + info->test_suite_name() + "_" + info->name() + "_" +
           std::to_string(getpid()) + suffix;
}

// A colour that differs in every channel for every pixel of a small picture.
uint32_t Colour(int x, int y)
{
    return (static_cast<uint32_t>(0x10 + 0x20 * x) << 16) | (static_cast<uint32_t>(0x80 + 0x11 * y) << 8) |
           static_cast<uint32_t>(0x0F + 7 * (x + y));
}

void ExpectPicture(const Image& image, int width, int height, const std::function<uint32_t(int, int)>& expected)
{
    ASSERT_FALSE(image.Empty());
    ASSERT_EQ(image.Width(), width);
    ASSERT_EQ(image.Height(), height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(image.GetPixel(x, y), expected(x, y)) << "pixel " << x << "," << y;
}

std::vector<uint32_t> Greys(int count)
{
    std::vector<uint32_t> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(0x010101u * static_cast<uint32_t>(i * 255 / (count > 1 ? count - 1 : 1)) ^ 0x00FF00u);
    return palette;
}

} // namespace

TEST(BmpFile, DirectColourLayouts)
{
    struct Case {
        const char* name;
        int width;
        bool topDown;
        bool dropPadding;
    };
    // Widths 1..5 give every row padding (3 bytes per pixel); 5 x 3 = 15.
    const Case cases[] = {
        {"bottom-up", 5, false, false},
        {"top-down", 5, true, false},
        {"one column", 1, false, false},
        {"four columns, no padding", 4, true, false},
        {"last row padding missing", 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BmpLayout layout;
        layout.width = c.width;
        layout.topDown = c.topDown;
        layout.dropLastRowPadding = c.dropPadding;
        auto bytes = MakeBmp(layout, Colour);
        Image image;
        std::string error;
        ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), image, error)) << error;
        ExpectPicture(image, c.width, 3, Colour);
    }
}

TEST(BmpFile, PaletteDepths)
{
    for (int bits : {1, 4, 8}) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE("bits " + std::to_string(bits) + (topDown ? " top-down" : " bottom-up"));
            const int colours = 1 << bits;
            BmpLayout layout;
            layout.bitCount = bits;
            layout.width = 11; // odd widths cross byte boundaries in 1- and 4-bit rows
            layout.height = 5;
            layout.topDown = topDown;
            layout.palette = Greys(colours);
            auto index = [&](int x, int y) { return static_cast<uint32_t>((x * 3 + y * 5) % colours); };
            auto bytes = MakeBmp(layout, index);
            Image image;
            std::string error;
            ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), image, error)) << error;
            ExpectPicture(image, 11, 5, [&](int x, int y) { return layout.palette[index(x, y)]; });
        }
    }
}

TEST(BmpFile, ShortPaletteReadsBlackBeyondItsEnd)
{
    BmpLayout layout;
    layout.bitCount = 8;
    layout.palette = {0xFF0000, 0x00FF00};
    layout.coloursUsed = 2;
    auto bytes = MakeBmp(layout, [](int x, int) { return static_cast<uint32_t>(x); });
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), image, error)) << error;
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(image.GetPixel(1, 2), 0x00FF00u);
    EXPECT_EQ(image.GetPixel(2, 1), 0u);
    EXPECT_EQ(image.GetPixel(3, 0), 0u);
}

// 300 colours claimed and present in the file: an 8-bit picture can index
// only the first 256, and only those are read.
TEST(BmpFile, PaletteBeyondTheDepthIsCutToIt)
{
    BmpLayout layout;
    layout.bitCount = 8;
    layout.width = 16;
    layout.height = 16;
    for (uint32_t i = 0; i < 300; ++i)
        layout.palette.push_back(0x010000u * (i % 256) + 0x000101u * (i / 256 + 1));
    layout.coloursUsed = 300;
    auto bytes = MakeBmp(layout, [](int x, int y) { return static_cast<uint32_t>(16 * y + x); });
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), image, error)) << error;
    EXPECT_EQ(image.GetPixel(0, 0), 0x000101u);
    EXPECT_EQ(image.GetPixel(15, 15), 0xFF0101u);
    EXPECT_EQ(image.GetPixel(1, 0), 0x010101u);
}

TEST(BmpFile, CoreHeaderWithThreeBytePalette)
{
    BmpLayout layout;
    layout.headerSize = 12;
    layout.bitCount = 8;
    layout.palette = {0x123456, 0xABCDEF, 0x0000FF};
    auto bytes = MakeBmp(layout, [](int x, int y) { return static_cast<uint32_t>((x + y) % 3); });
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), image, error)) << error;
    ExpectPicture(image, 4, 3, [&](int x, int y) { return layout.palette[(x + y) % 3]; });
}

TEST(BmpFile, SixteenAndThirtyTwoBits)
{
    auto r5g5b5 = [](int x, int y) { return static_cast<uint32_t>((31 << 10) * (x == 0) | (y << 5) | x); };
    auto r5g6b5 = [](int x, int y) { return static_cast<uint32_t>((31 << 11) * (y == 2) | ((63 * x / 3) << 5)); };
    auto widen5 = [](uint32_t v) { return (v * 255 + 15) / 31; };
    auto widen6 = [](uint32_t v) { return (v * 255 + 31) / 63; };

    struct Case {
        const char* name;
        int bits;
        uint32_t compression;
        uint32_t masks[3];
        std::function<uint32_t(int, int)> raw;
        std::function<uint32_t(int, int)> expected;
    };
    const Case cases[] = {
        {"16-bit 5-5-5", 16, 0, {0, 0, 0}, r5g5b5,
         [&](int x, int y) {
             uint32_t p = r5g5b5(x, y);
             return (widen5((p >> 10) & 31) << 16) | (widen5((p >> 5) & 31) << 8) | widen5(p & 31);
         }},
        {"16-bit 5-6-5 masks", 16, 3, {0xF800, 0x07E0, 0x001F}, r5g6b5,
         [&](int x, int y) {
             uint32_t p = r5g6b5(x, y);
             return (widen5((p >> 11) & 31) << 16) | (widen6((p >> 5) & 63) << 8) | widen5(p & 31);
         }},
        {"32-bit plain", 32, 0, {0, 0, 0}, [](int x, int y) { return 0xAB000000u | Colour(x, y); }, Colour},
        {"32-bit masks, red lowest", 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000},
         [](int x, int y) {
             uint32_t c = Colour(x, y);
             return ((c & 0xFF) << 16) | (c & 0xFF00) | (c >> 16);
         },
         Colour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BmpLayout layout;
        layout.bitCount = c.bits;
        layout.compression = c.compression;
        for (int i = 0; i < 3; ++i)
            layout.masks[i] = c.masks[i];
        auto bytes = MakeBmp(layout, c.raw);
        Image image;
        std::string error;
        ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), image, error)) << error;
        ExpectPicture(image, 4, 3, c.expected);
    }
}

TEST(BmpFile, BadDataIsRefusedWithAReason)
{
    BmpLayout good;
    auto valid = MakeBmp(good, Colour);

    auto withByte = [&](size_t offset, uint8_t value) {
        auto b = valid;
        b[offset] = value;
        return b;
    };
    auto truncated = [&](size_t size) { return std::vector<uint8_t>(valid.begin(), valid.begin() + size); };
    BmpLayout rle;
    rle.bitCount = 8;
    rle.compression = 1;
    rle.palette = Greys(4);
    BmpLayout bitFields24;
    bitFields24.compression = 3;
    BmpLayout zeroWidth;
    zeroWidth.width = 0;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "not a bitmap"},
        {"wrong signature", withByte(0, 'P'), "not a bitmap"},
        {"only the file header", truncated(14), "truncated"},
        {"header cut short", truncated(30), "truncated"},
        {"pixels cut short", truncated(valid.size() - 4), "truncated"},
        {"unknown header size", withByte(14, 20), "header"},
        {"pixel offset past the end", withByte(11, 0x40), "truncated"},
        {"run-length compressed", MakeBmp(rle, [](int, int) { return 0u; }), "not supported"},
        {"24 bits with masks", MakeBmp(bitFields24, Colour), "not supported"},
        {"2 bits per pixel", withByte(28, 2), "not supported"},
        {"no pixels", MakeBmp(zeroWidth, Colour), "no pixels"},
        {"too wide", withByte(21, 0x10), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image(2, 2);
        std::string error;
        EXPECT_FALSE(DecodeBmp(c.bytes.data(), c.bytes.size(), image, error));
        EXPECT_TRUE(image.Empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(BmpFile, LoadsFromAFile)
{
    const std::string path = TestFileName(".bmp");
    BmpLayout layout;
    layout.width = 7;
    layout.height = 6;
    ASSERT_TRUE(WriteFile(path, MakeBmp(layout, Colour)));
    Image image;
    std::string error;
    const bool ok = LoadBmpFile(path, image, error);
    std::remove(path.c_str());
    ASSERT_TRUE(ok) << error;
    ExpectPicture(image, 7, 6, Colour);
}

TEST(BmpFile, FileErrorsCarryTheSystemText)
{
    Image image(3, 3);
    std::string error;
    EXPECT_FALSE(LoadBmpFile(TestFileName("_missing.bmp"), image, error));
    EXPECT_TRUE(image.Empty());
    EXPECT_EQ(error, "No such file or directory");

    EXPECT_FALSE(LoadBmpFile(".", image, error)); // a folder
    EXPECT_EQ(error, "Is a directory");
}

// The picture the build draws, found from the test's working directory
// (<build>/tests); skipped when the build has not drawn it.
TEST(BmpFile, TheBuiltCockpitPictureLoads)
{
    const std::string path = "../data/Pictures/Cockpit.bmp";
    if (std::FILE* f = std::fopen(path.c_str(), "rb"))
        std::fclose(f);
    else
        GTEST_SKIP() << "no " << path;
    Image image;
    std::string error;
    ASSERT_TRUE(LoadBmpFile(path, image, error)) << error;
    EXPECT_GE(image.Width(), 2730);
    EXPECT_GE(image.Height(), 2610);
    // Display positions are black screens: the corners of each.
    const int displays[][2] = {{17, 1807}, {2160, 1807}, {420, 1807}, {1760, 1807}, {1107, 2197}, {1107, 1807}};
    for (auto [x, y] : displays) {
        EXPECT_EQ(image.GetPixel(x, y), 0u) << x << "," << y;
        EXPECT_EQ(image.GetPixel(x + 369, y + 369), 0u) << x << "," << y;
        EXPECT_NE(image.GetPixel(x - 1, y - 1), 0u) << x << "," << y;
    }
}
