#include "support/DrawingTestSupport.h"

#include <climits>
#include <cmath>

namespace {

std::vector<DcPoint> Pts(std::initializer_list<DcPoint> points)
{
    return points;
}

std::vector<std::string> Strs(std::initializer_list<const char*> texts)
{
    return {texts.begin(), texts.end()};
}

DcPoint At(const DcRecord* r)
{
    return r->points.at(0);
}

} // namespace

TEST_F(DrawingTest, TextItemDegreeMarkersDrawASignAndALetterOnly)
{
    struct Case {
        const char* text;
        const char* letter;
    } cases[] = {{"&", "C"}, {"&XYZ", "C"}, {"|", "F"}, {"|abc", "F"}};
    for (const Case& c : cases) {
        rec.Clear();
        ctx.DrawTextItem({100, 50, c.text, kBlack, kCyan, 0, kWhite});
        EXPECT_EQ(rec.Texts(), Strs({c.letter})) << c.text;
        auto ellipses = rec.Of(DcOp::Ellipse);
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_EQ(ellipses[0]->rect, (DcRect{98, 51, 102, 54}));
        EXPECT_EQ(ellipses[0]->pen, PenDesc::Solid(1, kCyan));
        const auto texts = rec.Of(DcOp::TextOut);
        EXPECT_EQ(At(texts[0]), (DcPoint{103, 50}));
        EXPECT_EQ(texts[0]->textColour, kCyan);
        EXPECT_EQ(texts[0]->font, PointFont("Arial", 213));
    }
    // Centred, the whole text's width decides the anchor.
    const int w = ctx.TextWidth(kFontLarge, "&XYZ");
    rec.Clear();
    ctx.DrawTextItem({100, 50, "&XYZ", kBlack, kCyan, kItemCentre, kWhite});
    EXPECT_EQ(At(rec.Of(DcOp::TextOut).at(0)), (DcPoint{100 - w / 2 + 3, 50}));

    rec.Clear();
    ctx.DrawTextItem({100, 50, "A&B", kBlack, kCyan, 0, kWhite});
    EXPECT_EQ(rec.Texts(), Strs({"A&B"}));
    EXPECT_TRUE(rec.Of(DcOp::Ellipse).empty());

    rec.Clear();
    ctx.DrawTextItem({100, 50, nullptr, kBlack, kCyan, 0, kWhite});
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(DrawingTest, TextItemFontBitsLaterWins)
{
    struct Case {
        short flags;
        FontDesc font;
    } cases[] = {
        {0x0000, PointFont("Arial", 213)},        {0x0008, PointFont("Arial", 266)},
        {0x0018, PointFont("Arial", 213)},        {0x0030, PointFont("Arial", 160)},
        {0x1001, PointFont("Courier New", 200)},  {0x1028, PointFont("Courier New", 200)},
    };
    for (const Case& c : cases) {
        rec.Clear();
        ctx.DrawTextItem({200, 10, "TEXT", kGreen, kWhite, c.flags, kWhite});
        auto texts = rec.Of(DcOp::TextOut);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->font, c.font) << c.flags;
        EXPECT_EQ(texts[0]->bkColour, kGreen);
        EXPECT_EQ(texts[0]->textColour, kWhite);
        const int w = texts[0]->extent.cx;
        EXPECT_EQ(At(texts[0]).x, (c.flags & kItemCentre) ? 200 - w / 2 : 200) << c.flags;
    }
}

TEST_F(DrawingTest, TextItemTopLineAndBoxFollowTheFontsLineWidth)
{
    struct Case {
        short flags;
        int lw;
    } cases[] = {{kItemTopLine | kItemBox, 2}, {kItemTopLine | kItemBox | kItemFont160, 1},
                 {kItemTopLine | kItemBox | kItemFont266, 2}};
    for (const Case& c : cases) {
        rec.Clear();
        ctx.DrawTextItem({40, 60, "BOX", kBlack, kWhite, c.flags, kAmber});
        const DcRecord* text = rec.Of(DcOp::TextOut).at(0);
        const int w = text->extent.cx;
        const int h = text->extent.cy;
        const int lw = c.lw;
        auto s = Segments();
        ASSERT_EQ(s.size(), 5u);
        EXPECT_EQ(s[0].from, (DcPoint{40, 60 + 2 * lw}));
        EXPECT_EQ(s[0].to, (DcPoint{40 + w, 60 + 2 * lw}));
        EXPECT_EQ(s[0].pen, PenDesc::Solid(1, kAmber)); // widths 1 and 2 both draw 1 px
        std::vector<DcPoint> box{s[1].from};
        for (int i = 1; i < 5; ++i) {
            box.push_back(s[i].to);
        }
        EXPECT_EQ(box, Pts({{40 - 2 * lw, 60 - lw},
                            {40 + w + 2 * lw, 60 - lw},
                            {40 + w + 2 * lw, 60 + h + lw},
                            {40 - 2 * lw, 60 + h + lw},
                            {40 - 2 * lw, 60 - lw}}))
            << c.flags;
    }
}

TEST_F(DrawingTest, LoweredTextItemMovesDownInTheSmallFont)
{
    TextItem item{10, 20, "5", kBlack, kGreen, kItemFont213, kGreen};
    ctx.DrawTextItemLowered(item, false);
    EXPECT_EQ(item.y, 20);
    ctx.DrawTextItemLowered(item, true);
    EXPECT_EQ(item.y, 20 + ctx.GetFontHeightDifference());
    EXPECT_NE(item.flags & kItemFont160, 0);
    auto texts = rec.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1]->font, PointFont("Arial", 160));
    EXPECT_EQ(At(texts[1]), (DcPoint{10, 20 + ctx.GetFontHeightDifference()}));
}

TEST_F(DrawingTest, FormatValueMasksAndFormats)
{
    struct Case {
        float value;
        short flags;
        const char* mask;
        const char* text;
        bool boxed;
    } cases[] = {
        // The fixed-width formats keep their sign space on a number too wide
        // for the field: 12345 in three digits is " 12345", boxed as "XXX".
        {7.46f, 0x100, "X", "7", true},        {7.46f, 0x140, "Xx", "7", true},
        {7.46f, 0x200, "XX", " 7", true},      {7.46f, 0x440, "XXXx", "  7", true},
        {-3.7f, 0x400, "XXX", " -3", true},    {42.0f, 0x800, "XXXX", "  42", true},
        {12345.0f, 0x400, "XXX", " 12345", true}, {123.0f, 0x000, "123", "123", false},
        {-3.7f, 0x040, "-3x", "-3", false},    {55.0f, 0x300, "55", "55", false},
        {55.0f, 0x304, "55", "55", true},      {55.0f, 0xF00, "55", "55", false},
        {NAN, 0x400, "XXX", "  0", true},      {1e30f, 0x000, "2147483647", "2147483647", false},
        // A hair below the whole number or the tenth reads as it.
        {1999.9999f, 0x800, "XXXX", " 2000", true}, {12.99999f, 0x040, "13x", "13", false},
    };
    for (const Case& c : cases) {
        char mask[CBaseDisplay::kMaskLength];
        char text[CBaseDisplay::kValueTextLength];
        const bool boxed = ctx.FormatValue({0, 0, c.value, 0, kBlack, c.flags, kWhite}, mask, text);
        EXPECT_STREQ(mask, c.mask) << c.value << " " << c.flags;
        EXPECT_STREQ(text, c.text) << c.value << " " << c.flags;
        EXPECT_EQ(boxed, c.boxed) << c.value << " " << c.flags;
    }
}

TEST_F(DrawingTest, ValueStatusDecidesWhetherAndInWhichColour)
{
    const COLORREF kCallers = 0x112233;
    struct Case {
        int status;
        bool drawn;
        COLORREF colour;
    } cases[] = {{0, true, kGreen}, {1, false, kAmber}, {2, false, kCallers}, {3, false, kCallers},
                 {4, true, kAmber}, {5, true, kRed},    {6, true, kCallers},  {9, false, kCallers}};
    for (const Case& c : cases) {
        ctx.SetTextColour(kCallers);
        rec.Clear();
        ctx.DrawValue({10, 10, 12.0f, c.status, kBlack, 0x200, kWhite});
        EXPECT_EQ(!rec.Of(DcOp::TextOut).empty(), c.drawn) << c.status;
        EXPECT_EQ(rec.Of(DcOp::LineTo).empty(), !c.drawn) << c.status;
        EXPECT_EQ(rec.GetTextColor(), c.colour) << c.status;
    }
}

TEST_F(DrawingTest, ValueWithTenthsStandsOnTheNumbersBottomLine)
{
    const int wm = ctx.TextWidth(kFontLarge, "XXXx");
    const int hm = ctx.TextHeight(kFontLarge, "XXXx");
    const int wi = ctx.TextWidth(kFontLarge, "  7");
    const int ht = ctx.TextHeight(kFontSmall, ".4");
    rec.Clear();
    ctx.DrawValue({100, 200, 7.46f, 0, kBlack, 0x440, kWhite});
    EXPECT_EQ(rec.Texts(), Strs({"  7", ".4"}));
    auto texts = rec.Of(DcOp::TextOut);
    EXPECT_EQ(At(texts[0]), (DcPoint{100, 200}));
    EXPECT_EQ(texts[0]->font, PointFont("Arial", 213));
    EXPECT_EQ(texts[1]->font, PointFont("Arial", 160));
    EXPECT_EQ(At(texts[1]), (DcPoint{100 + wi + 1, 200 + (hm - ht) - (hm > 30 ? 1 : 0)}));
    // Boxed as wide as the mask, line width 2.
    EXPECT_EQ(Path(), Pts({{98, 198}, {100 + wm + 2, 198}, {100 + wm + 2, 200 + hm + 2}, {98, 200 + hm + 2}, {98, 198}}));
    EXPECT_EQ(texts[0]->textColour, kGreen);

    rec.Clear();
    ctx.DrawValue({100, 200, -3.7f, 4, kBlack, kItemTenths, kWhite});
    EXPECT_EQ(rec.Texts(), Strs({"-3", ".7"}));
    EXPECT_TRUE(Segments().empty()); // free format, no box
}

TEST_F(DrawingTest, ValueFieldWidthComesFromTheMask)
{
    const int wXXX = ctx.TextWidth(kFontLarge, "XXX");
    const int h = ctx.TextHeight(kFontLarge, "XXX");
    rec.Clear();
    ctx.DrawValue({100, 200, 12345.0f, 0, kBlack, 0x400, kWhite});
    // "% 3d" keeps its sign blank in front of a number too long for the field.
    EXPECT_EQ(rec.Texts(), Strs({" 12345"}));
    EXPECT_EQ(Path().at(1), (DcPoint{100 + wXXX + 2, 198}));

    // Centred on the mask; the small font has line width 1; top line and bracket.
    const int w160 = ctx.TextWidth(kFontSmall, "XX");
    const int h160 = ctx.TextHeight(kFontSmall, "XX");
    rec.Clear();
    ctx.DrawValue({100, 200, 42.0f, 0, kBlack, kItemCentre | kItemFont160 | 0x200 | kItemTopLine | kItemBracket,
                   kCyan});
    const int x0 = 100 - w160 / 2;
    EXPECT_EQ(At(rec.Of(DcOp::TextOut).at(0)), (DcPoint{x0, 200}));
    auto s = Segments();
    ASSERT_EQ(s.size(), 1u + 4u + 2u);
    EXPECT_EQ(s[0].from, (DcPoint{x0, 202}));
    EXPECT_EQ(s[0].to, (DcPoint{x0 + w160, 202}));
    EXPECT_EQ(s[1].from, (DcPoint{x0 - 1, 199}));
    EXPECT_EQ(s[5].from, (DcPoint{x0, 200 + h160}));
    EXPECT_EQ(s[5].to, (DcPoint{x0 + w160 + 2, 200 + h160}));
    EXPECT_EQ(s[6].from, (DcPoint{x0 + w160 + 2, 202}));
    EXPECT_EQ(s[6].to, (DcPoint{x0 + w160 + 2, 200 + h160}));
    EXPECT_EQ(s[6].pen, PenDesc::Solid(1, kCyan));
    (void)h;
}

TEST_F(DrawingTest, NumbersWithSmallTenths)
{
    const int w0 = ctx.TextWidth(kFontLarge, "0");
    const int w123 = ctx.TextWidth(kFontLarge, "123");
    const int diff = ctx.GetFontHeightDifference();
    ASSERT_GT(diff, 0);
    rec.Clear();
    ctx.DrawNumberCentred(300, 100, 123.4, true);
    auto texts = rec.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "123");
    const int left = 300 - w123 / 2;
    EXPECT_EQ(At(texts[0]), (DcPoint{left, 100}));
    EXPECT_EQ(texts[1]->text, ".4");
    EXPECT_EQ(At(texts[1]), (DcPoint{left + 3 * w0 + 1, 100 + diff}));
    EXPECT_EQ(texts[1]->font, PointFont("Arial", 160));

    rec.Clear();
    ctx.DrawNumberLeft(300, 100, -12.5, true);
    texts = rec.Of(DcOp::TextOut);
    EXPECT_EQ(rec.Texts(), Strs({"-12", ".5"}));
    EXPECT_EQ(At(texts[1]), (DcPoint{300 + 3 * w0, 100 + diff}));

    rec.Clear();
    ctx.DrawNumberSplit(300, 100, 8.25, true, kBlack, kMagenta);
    texts = rec.Of(DcOp::TextOut);
    EXPECT_EQ(rec.Texts(), Strs({"8", ".2"}));
    EXPECT_EQ(At(texts[1]), (DcPoint{300 + w0, 100 + diff}));
    EXPECT_EQ(texts[0]->textColour, kMagenta);

    rec.Clear();
    ctx.DrawNumberColoured(300, 100, 5.0, false, kBlack, kYellow);
    EXPECT_EQ(rec.Texts(), Strs({"5"}));
    EXPECT_EQ(rec.Of(DcOp::TextOut).at(0)->textColour, kYellow);
}

TEST_F(DrawingTest, DigitsWidthAndTenthsDigit)
{
    const int w0 = ctx.TextWidth(kFontLarge, "0");
    struct Case {
        int n;
        int digits;
    } cases[] = {{0, 1}, {9, 1}, {-9, 2}, {10, 2}, {99, 2}, {100, 3}, {-999, 4},
                 {1000, 4}, {123456, 4}, {INT_MIN, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(ctx.DigitsWidth(c.n), c.digits * w0) << c.n;
    }
    struct Tenths {
        double value;
        int t;
    } tenths[] = {{7.46, 4}, {-3.7, 7}, {0.05, 0}, {std::nan(""), 0}, {-1e300, INT_MAX},
                  {2.3f, 3}, {-2.3f, 3}, {12.99999f, 0}, {1.96, 9}};
    for (const Tenths& c : tenths) {
        EXPECT_EQ(CBaseDisplay::TenthsDigit(c.value), c.t) << c.value;
    }
    // The whole part goes with the tenths: 12.99999 is 13.0, not 12.0 or 12.9.
    int whole = 0;
    int digit = 0;
    CBaseDisplay::SplitTenths(12.99999f, whole, digit);
    EXPECT_EQ(whole, 13);
    EXPECT_EQ(digit, 0);
    rec.Clear();
    ctx.DrawNumberLeft(300, 100, 2.3f, true);
    EXPECT_EQ(rec.Texts(), Strs({"2", ".3"}));
}

TEST_F(DrawingTest, StatusNumberWritesAmberXXXAndPutsTheFontBack)
{
    for (int status : {1, 2, 3, 7, -1}) {
        ctx.SelectFont(kFontTitle);
        rec.Clear();
        ctx.DrawStatusNumber(100, 40, 12.3, status, true, kBlack, kWhite);
        auto texts = rec.Of(DcOp::TextOut);
        ASSERT_EQ(texts.size(), 1u) << status;
        EXPECT_EQ(texts[0]->text, "XXX");
        EXPECT_EQ(At(texts[0]), (DcPoint{76, 40}));
        EXPECT_EQ(texts[0]->textColour, kAmber);
        EXPECT_EQ(texts[0]->font, PointFont("Arial", 213));
        EXPECT_EQ(rec.GetFont(), PointFont("Arial", 266));
    }
    struct Drawn {
        int status;
        COLORREF colour;
    } drawn[] = {{0, kGreen}, {4, kAmber}, {5, kRed}, {6, kWhite}};
    for (const Drawn& d : drawn) {
        rec.Clear();
        ctx.DrawStatusNumber(100, 40, 12.3, d.status, true, kBlack, kWhite);
        EXPECT_EQ(rec.Texts(), Strs({"12", ".3"})) << d.status;
        EXPECT_EQ(rec.Of(DcOp::TextOut).at(0)->textColour, d.colour);
    }
}

TEST_F(DrawingTest, UncalledStatusNumberForms)
{
    ctx.DrawStatusNumberLeft(10, 10, 3.0, 6, false);
    ctx.DrawStatusNumberLeft(10, 10, 3.0, 1, false);
    EXPECT_TRUE(rec.Of(DcOp::TextOut).empty());
    ctx.DrawStatusNumberLeft(10, 10, 3.0, 5, false);
    EXPECT_EQ(rec.Of(DcOp::TextOut).at(0)->textColour, kRed);

    rec.Clear();
    ctx.DrawStatusNumberLeftColoured(10, 10, 3.0, 2, false, kBlack, kWhite);
    EXPECT_EQ(rec.Texts(), Strs({"XXX"}));
    EXPECT_EQ(At(rec.Of(DcOp::TextOut).at(0)), (DcPoint{10, 10}));

    rec.Clear();
    ctx.DrawStatusInteger(10, 10, 3.0, 4, false);
    EXPECT_EQ(rec.Of(DcOp::TextOut).at(0)->textColour, kYellow);
    ctx.DrawStatusInteger(10, 10, 3.0, 1, false);
    EXPECT_EQ(rec.Texts(), Strs({"3", "XXX"}));
    ctx.DrawStatusInteger(10, 10, 3.0, 2, false);
    EXPECT_EQ(rec.Texts().size(), 2u);
}

TEST_F(DrawingTest, PlainTextForms)
{
    const int w = ctx.TextWidth(kFontTitle, "ABCDE");
    rec.Clear();
    ctx.DrawText(100, 10, "ABCDE", kBlack, kGreen, kFontTitle, true);
    auto t = rec.Of(DcOp::TextOut).at(0);
    EXPECT_EQ(At(t), (DcPoint{100 - w / 2, 10}));
    EXPECT_EQ(t->font, PointFont("Arial", 266));
    EXPECT_EQ(t->mode, BkMode::Opaque);

    rec.Clear();
    ctx.DrawCharCentred({50, 5}, 'W', kBlack, kWhite, kFontSmall);
    ctx.DrawCharXY(50, 5, 'Q', kBlack, kWhite, kFontSmall);
    ctx.DrawTextAt({1, 2}, "AT", kBlack, kWhite, kFontLarge);
    ctx.DrawTextStd(1, 2, nullptr, kBlack, kWhite);
    ctx.DrawIntegerCentred({10, 10}, -7.9, kBlack, kWhite, kFontLarge);
    ctx.DrawIntCentred(10, 10, 42, kBlack, kWhite, kFontLarge);
    ctx.DrawFloatCentred({10, 10}, 1.5, kBlack, kWhite, kFontLarge);
    EXPECT_EQ(rec.Texts(), Strs({"W", "Q", "AT", "-7", "42", "1.500000"}));

    rec.Clear();
    ctx.DrawTextTransparent(5, 6, "T", kCyan, kFontEcam);
    EXPECT_EQ(rec.Of(DcOp::TextOut).at(0)->mode, BkMode::Transparent);
    EXPECT_EQ(rec.GetBkMode(), BkMode::Opaque);
}

TEST_F(DrawingTest, UnderlinedText)
{
    const int w = ctx.TextWidth(kFontLarge, "MENU");
    const int h = ctx.CharHeight(kFontLarge);
    rec.Clear();
    ctx.DrawUnderlinedTextStd(20, 30, "MENU", kBlack, kCyan);
    EXPECT_EQ(rec.Texts(), Strs({"MENU"}));
    auto s = Segments();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].from, (DcPoint{20, 30 + h + 2}));
    EXPECT_EQ(s[0].to, (DcPoint{20 + w + 2, 30 + h + 2}));
    EXPECT_EQ(s[0].pen, PenDesc::Solid(1, kCyan));

    rec.Clear();
    ctx.DrawUnderlinedText(20, 30, "", kBlack, kCyan, kFontLarge);
    ctx.DrawUnderlinedTextEx(20, 30, nullptr, kBlack, kCyan, kFontLarge, false);
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(DrawingTest, RotatedTextUsesThePrebuiltFonts)
{
    struct Case {
        double angle;
        int escapement;
    } cases[] = {{-30.7, -300}, {30.7, -300}, {0, 0}, {359.9, -3590}, {360, 0}, {360.5, 0}};
    for (const Case& c : cases) {
        rec.Clear();
        ctx.DrawRotatedText(10, 20, "N", kFontSmall, kWhite, c.angle);
        auto texts = rec.Of(DcOp::TextOut);
        ASSERT_EQ(texts.size(), 1u) << c.angle;
        EXPECT_EQ(texts[0]->font.escapement, c.escapement) << c.angle;
        EXPECT_STREQ(texts[0]->font.face, "Arial");
        EXPECT_EQ(texts[0]->mode, BkMode::Transparent);
        EXPECT_EQ(texts[0]->bkColour, kBlack);
        EXPECT_EQ(texts[0]->textColour, kWhite);
        EXPECT_EQ(rec.GetBkMode(), BkMode::Opaque);
        EXPECT_EQ(rec.GetFont(), texts[0]->font); // stays selected
    }
    for (double angle : {361.0, -400.0, 1e300}) {
        rec.Clear();
        ctx.DrawRotatedText(10, 20, "N", kFontSmall, kWhite, angle);
        EXPECT_TRUE(rec.Records().empty()) << angle;
    }
    // The large font takes the larger set, any other code the smaller one.
    ctx.DrawRotatedText(10, 20, "N", kFontLarge, kWhite, 90);
    const FontDesc a = rec.GetFont();
    ctx.DrawRotatedText(10, 20, "N", kFontLargeDigits, kWhite, 90);
    const FontDesc b = rec.GetFont();
    EXPECT_EQ(a.escapement, -900);
    EXPECT_EQ(b.escapement, -900);
    EXPECT_LT(a.height, b.height); // heights are negative: a is taller
}

TEST_F(DrawingTest, UncalledTextForms)
{
    ctx.SelectFont(kFontSmall);
    rec.Clear();
    ctx.DrawTextSized({10, 100}, "S", kBlack, kWhite, 200);
    auto t = rec.Of(DcOp::TextOut).at(0);
    EXPECT_EQ(At(t), (DcPoint{10, 90}));
    EXPECT_EQ(t->font, PointFont("Arial", 200));
    EXPECT_EQ(rec.GetFont(), PointFont("Arial", 160));

    rec.Clear();
    ctx.DrawTextBold(5, 5, "B");
    EXPECT_EQ(rec.Of(DcOp::TextOut).at(0)->font, PointFont("Arial", 160));

    const int w = ctx.TextWidth(kFontLarge, "BOX");
    rec.Clear();
    ctx.SetTextColour(kGreen);
    ctx.DrawBoxedTextStd(50, 60, "BOX");
    EXPECT_EQ(Path(), Pts({{45, 55},
                           {50 + w + 2, 55},
                           {50 + w + 2, 60 + ctx.GetStandardFontHeight() + 8},
                           {45, 60 + ctx.GetStandardFontHeight() + 8},
                           {45, 55}}));
    EXPECT_EQ(Segments()[0].pen, PenDesc::Solid(3, kGreen));

    rec.Clear();
    ctx.DrawLabelBox({0, 0, 100, 50}, "L", kGrey, kWhite);
    EXPECT_EQ(rec.Of(DcOp::FillRect).at(0)->brush, BrushDesc::Solid(kGrey));
    EXPECT_EQ(At(rec.Of(DcOp::TextOut).at(0)), (DcPoint{50, 50 - ctx.GetStandardFontHeight() - 4}));

    rec.Clear();
    ctx.DrawDebugScaleX(200);
    auto texts = rec.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts[19]->text, "95");
    EXPECT_EQ(At(texts[19]), (DcPoint{10, 190}));
    EXPECT_EQ(texts[19]->textColour, kCyan);
    rec.Clear();
    ctx.DrawDebugScaleY(200);
    EXPECT_EQ(At(rec.Of(DcOp::TextOut).at(1)), (DcPoint{10, 90}));
}
