// The radio blocks: layout sizes, which records draw, their texts, DME
// forms and colours, and the pointer symbols.
#include "nd/DisplayRadioData.h"

#include "foundation/BlockAccess.h"

#include "support/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

RadioDataRecord Radio(int kind, unsigned short dme = 0, const char* ident = "TOU", const char* tag = "D",
                      unsigned char shown = 1)
{
    RadioDataRecord r{};
    r.raw[RadioDataRecord::kShown] = shown;
    std::memcpy(r.raw + RadioDataRecord::kTag, tag, std::strlen(tag) < 2 ? std::strlen(tag) : 2);
    std::memcpy(r.raw + RadioDataRecord::kIdent, ident, std::strlen(ident) < 5 ? std::strlen(ident) : 5);
    WriteAt(r.raw, RadioDataRecord::kDmeDistance, dme);
    WriteAt(r.raw, RadioDataRecord::kKind, kind);
    return r;
}

class RadioDataTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // The HSI base's two blocks at scale 1.0.
        radio.Layout(40, 666, 75, 812, 0, 1.0);
        radio.Layout(640, 666, 675, 812, 1, 1.0);
    }
    void Draw(const RadioDataRecord& first, const RadioDataRecord& second, unsigned char magenta = 0)
    {
        rec.Clear();
        radio.Draw(&ctx, first, second, magenta);
    }
    const DcRecord* Text(const std::string& text) const
    {
        const auto all = TextsOf(text);
        return all.empty() ? nullptr : all.front();
    }

    DisplayRadioData radio;
    const RadioDataRecord none = Radio(RadioDataRecord::kKindNone);
};

TEST_F(RadioDataTest, LayoutSizesFromTheBlockHeight)
{
    EXPECT_EQ(radio.GetFontCode(), kFontSmall);
    EXPECT_EQ(radio.GetSymbolPenWidth(), 1);
    EXPECT_EQ(radio.GetSymbolHeight(), 24);
    EXPECT_EQ(radio.GetSymbolHalfWidth(), 16);
    EXPECT_EQ(radio.GetSymbolBase(0), (DcPoint{40, 690}));
    EXPECT_EQ(radio.GetTextOrigin(1), (DcPoint{675, 666}));
    DisplayRadioData tall;
    tall.Layout(0, 0, 10, 450, 0, 0.46);
    EXPECT_EQ(tall.GetSymbolPenWidth(), 4);
    EXPECT_EQ(tall.GetFontCode(), 73);
}

TEST_F(RadioDataTest, KindFourDrawsNothingAtAll)
{
    Draw(none, none);
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(RadioDataTest, VorBlockTextsAndPlaces)
{
    // Five ident letters and two tag letters, no terminators: four and one show.
    Draw(Radio(1, 1234, "ABCDE", "XY"), none);
    const int e = ctx.TextHeight(kFontSmall, "XX");
    const int w6 = ctx.TextWidth(kFontSmall, "XXX.XX");
    const int w8 = ctx.TextWidth(kFontSmall, "XX.XX XX");
    ASSERT_NE(Text("VOR1"), nullptr);
    EXPECT_EQ(Text("VOR1")->textColour, kWhite);
    ASSERT_NE(Text("ABCD"), nullptr);
    EXPECT_EQ(Text("ABCD")->points[0], (DcPoint{75, 666 + e}));
    ASSERT_NE(Text("X"), nullptr);
    // On the left the tag follows the label after a blank, clear of the rose's labels.
    const int afterLabel = ctx.TextWidth(kFontSmall, "VOR1") + ctx.TextWidth(kFontSmall, " ");
    EXPECT_EQ(Text("X")->points[0], (DcPoint{75 + afterLabel, 666}));
    ASSERT_NE(Text("12.3"), nullptr);
    EXPECT_EQ(Text("12.3")->points[0], (DcPoint{75, 666 + 2 * e}));
    EXPECT_EQ(Text("12.3")->textColour, kGreen);
    ASSERT_NE(Text("NM"), nullptr);
    EXPECT_EQ(Text("NM")->points[0], (DcPoint{75 + w6, 666 + 2 * e}));
    EXPECT_EQ(Text("NM")->textColour, kWhite);

    // On the right it keeps its column.
    Draw(none, Radio(1, 1234, "ABCDE", "XY"));
    ASSERT_NE(Text("X"), nullptr);
    EXPECT_EQ(Text("X")->points[0], (DcPoint{675 + w8, 666}));
}

TEST_F(RadioDataTest, DmeForms)
{
    struct Case {
        unsigned short dme;
        const char* text;
    } cases[] = {{1, " 0.0"}, {150, " 1.5"}, {1999, "20.0"}, {2000, "  20"}, {65535, " 655"}};
    for (const Case& c : cases) {
        Draw(Radio(1, c.dme), none);
        EXPECT_NE(Text(c.text), nullptr) << c.dme;
    }
    // No DME, and no DME on an ADF: neither value nor "NM".
    Draw(Radio(1, 0), Radio(2, 500));
    EXPECT_EQ(Text("NM"), nullptr);
    EXPECT_EQ(Text(" 5.0"), nullptr);
}

TEST_F(RadioDataTest, ColoursByKindAndMagentaFlag)
{
    Draw(Radio(1, 500), Radio(2));
    EXPECT_EQ(Text("VOR1")->textColour, kWhite);
    EXPECT_EQ(Text("ADF2")->textColour, kGreen);
    Draw(Radio(1, 500), Radio(2), 1);
    EXPECT_EQ(Text("VOR1")->textColour, kMagenta);
    EXPECT_EQ(Text("ADF2")->textColour, kMagenta);
    EXPECT_EQ(Text(" 5.0")->textColour, kMagenta);
    EXPECT_EQ(Text("NM")->textColour, kWhite);
}

TEST_F(RadioDataTest, PointerSymbolsMatchTheBearingPointers)
{
    Draw(Radio(1), Radio(2));
    const int dmeY = 666 + 2 * ctx.TextHeight(kFontSmall, "XX");
    // Block 0: a triangle over one stem; block 1: a triangle over two.
    EXPECT_TRUE(HasSegment({40, 690}, {40, dmeY}, kWhite));
    EXPECT_TRUE(HasSegment({640 - 8, 690}, {640 - 8, dmeY}, kGreen));
    EXPECT_TRUE(HasSegment({640 + 8, 690}, {640 + 8, dmeY}, kGreen));
    EXPECT_TRUE(HasSegment({40 - 16, 690}, {40, 690 - 24}, kWhite));
}

TEST_F(RadioDataTest, HiddenBlockDrawsOnlyItsSymbolInTheColourLastSet)
{
    Draw(Radio(2), none);
    // Record 1 shown byte clear: no texts, the symbol in the last colour (green).
    Draw(Radio(1, 500, "TOU", "D", 0), none);
    EXPECT_TRUE(rec.Texts().empty());
    EXPECT_FALSE(Segments().empty());
    for (const Segment& s : Segments()) {
        EXPECT_EQ(s.pen.colour, kGreen);
    }
}

} // namespace
