#include "support/DrawingTestSupport.h"

#include <cmath>

namespace {

const COLORREF kOther = 0x123456;

} // namespace

TEST_F(DrawingTest, PenRuleGroupsColoursAndRoundsWidths)
{
    struct Case {
        COLORREF colour;
        int width;
        COLORREF penColour;
        int penWidth;
    } cases[] = {
        {kWhite, 1, kWhite, 1},     {kGreen, 0, kGreen, 1},      {kAmber, 2, kAmber, 1},
        {kRed, 3, kRed, 3},         {kMagenta, 4, kMagenta, 3},  {kYellow, 5, kYellow, 3},
        {kBlack, 6, kBlack, 5},     {kLightBlue, 10, kLightBlue, 5}, {kCyan, -2, kCyan, 5},
        // Blue lines draw with the cyan group, light grey with the grey one.
        {kBlue, 1, kCyan, 1},       {kLightGrey, 4, kGrey, 3},   {kGrey, 1, kGrey, 1},
        // Anything outside the set, brown included, draws red.
        {kOther, 1, kRed, 1},       {kBrown, 6, kRed, 5},
    };
    for (const Case& c : cases) {
        rec.Clear();
        ctx.SelectPen(0, c.width, c.colour);
        ASSERT_EQ(rec.Records().size(), 1u);
        EXPECT_EQ(rec.GetPen(), PenDesc::Solid(c.penWidth, c.penColour))
            << std::hex << c.colour << std::dec << " width " << c.width;
    }
}

TEST_F(DrawingTest, WidePenOnlyForBlackAndRedAndOtherStylesSelectNothing)
{
    ctx.SelectPen(0, -1, kBlack);
    EXPECT_EQ(rec.GetPen(), PenDesc::Solid(100, kBlack));
    ctx.SelectPen(0, -1, kRed);
    EXPECT_EQ(rec.GetPen(), PenDesc::Solid(100, kRed));

    ctx.SelectPen(0, 3, kGreen);
    rec.Clear();
    ctx.SelectPen(0, -1, kWhite);
    ctx.SelectPen(0, -1, kOther);
    ctx.SelectPen(1, 1, kWhite);
    ctx.SelectPen(5, 3, kRed);
    EXPECT_TRUE(rec.Records().empty());
    EXPECT_EQ(rec.GetPen(), PenDesc::Solid(3, kGreen));
}

TEST_F(DrawingTest, BrushRuleFillsCyanBlueLightBlueAndUnknownRed)
{
    struct Case {
        COLORREF colour;
        COLORREF brush;
    } cases[] = {
        {kBlack, kBlack}, {kGreen, kGreen},   {kBrown, kBrown},   {kAmber, kAmber},       {kYellow, kYellow},
        {kGrey, kGrey},   {kLightGrey, kLightGrey}, {kMagenta, kMagenta}, {kWhite, kWhite}, {kRed, kRed},
        {kCyan, kRed},    {kBlue, kRed},      {kLightBlue, kRed}, {kOther, kRed},
    };
    for (const Case& c : cases) {
        const BrushDesc& brush = ctx.SelectColourBrush(c.colour);
        EXPECT_EQ(brush, BrushDesc::Solid(c.brush)) << std::hex << c.colour;
        EXPECT_EQ(rec.GetBrush(), BrushDesc::Solid(c.brush)) << std::hex << c.colour;
    }
}

TEST_F(DrawingTest, FillsOfCyanBlueAndUnknownColoursAreRedThenBlackIsSelected)
{
    for (COLORREF colour : {kCyan, kBlue, kOther}) {
        rec.Clear();
        ctx.FillRect({10, 20, 30, 40}, colour);
        const auto fills = rec.Of(DcOp::FillRect);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0]->brush, BrushDesc::Solid(kRed));
        EXPECT_EQ(fills[0]->rect, (DcRect{10, 20, 30, 40}));
        EXPECT_EQ(rec.GetBrush(), BrushDesc::Solid(kBlack));
    }
    ctx.DrawLine({0, 0, 5, 5}, 1, kOther);
    EXPECT_EQ(rec.GetPen(), PenDesc::Solid(1, kRed));
}

TEST_F(DrawingTest, FontsBySizeCodeWithUnknownCodesOnTheStandardFont)
{
    struct Case {
        int code;
        const char* face;
        int size;
    } cases[] = {
        {kFontLarge, "Arial", 213},       {kFontSmall, "Arial", 160},    {kFontEcam, "Courier New", 200},
        {kFontTitle, "Arial", 266},       {kFontFmcLarge, "Arial", 193}, {kFontFmcSmall, "Arial", 140},
        {kFontLargeDigits, "Arial", 240}, {0, "Arial", 213},             {180, "Arial", 213},
        {-1, "Arial", 213},
    };
    for (const Case& c : cases) {
        ctx.SelectFont(c.code);
        EXPECT_EQ(rec.GetFont(), PointFont(c.face, c.size)) << c.code;
    }
    EXPECT_EQ(ctx.GetStandardFontHeight(), -PointTenthsToHeight(213));
    EXPECT_EQ(ctx.GetFontHeightDifference(), PointTenthsToHeight(160) - PointTenthsToHeight(213));
    EXPECT_EQ(ctx.GetFontScale(), 0.0); // the settings' sizes set no scale
}

TEST(ContextFonts, Font200IsArialOnlyWhenAskedBeforeCreation)
{
    RecordingDeviceContext rec;
    CBaseDisplay ctx;
    ctx.SetDC(&rec, nullptr);
    ctx.UseArialForFont200();
    ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
    ctx.SelectFont(kFontEcam);
    EXPECT_EQ(rec.GetFont(), PointFont("Arial", 200));
}

TEST(ContextFonts, NoFontIsSelectedBeforeTheFontsExist)
{
    RecordingDeviceContext rec;
    CBaseDisplay ctx;
    ctx.SetDC(&rec, nullptr);
    ctx.SelectFont(kFontLarge);
    EXPECT_TRUE(rec.Of(DcOp::SelectFont).empty());
}

namespace {

// The sizes the context created, read back through the fonts it selects.
void ExpectSizes(CBaseDisplay& ctx, RecordingDeviceContext& rec, const int (&sizes)[7])
{
    const int codes[7] = {kFontLarge,    kFontSmall,    kFontEcam,       kFontTitle,
                          kFontFmcLarge, kFontFmcSmall, kFontLargeDigits};
    for (int i = 0; i < 7; ++i) {
        ctx.SelectFont(codes[i]);
        EXPECT_EQ(rec.GetFont().height, PointTenthsToHeight(sizes[i])) << "font " << codes[i];
    }
}

} // namespace

TEST(ContextFonts, ScaleDerivedSizes)
{
    struct Case {
        double scale;
        double stored;
        int sizes[7];
    } cases[] = {
        {1.0, 1.0, {210, 160, 200, 270, 190, 140, 220}},
        {1.7, 1.0, {210, 160, 200, 270, 190, 140, 220}},
        {0.49, 0.49, {90, 80, 100, 130, 80, 60, 90}},
        {-0.2, 0.0, {90, 0, 0, 0, 80, 60, 90}},
        {std::nan(""), 0.0, {90, 0, 0, 0, 80, 60, 90}},
    };
    for (const Case& c : cases) {
        RecordingDeviceContext rec;
        CBaseDisplay ctx;
        ctx.SetDC(&rec, nullptr);
        ctx.SetFontScale(c.scale);
        EXPECT_EQ(ctx.GetFontScale(), c.stored) << c.scale;
        ExpectSizes(ctx, rec, c.sizes);
    }
}

TEST(ContextFonts, SetFontScaleAfterTheFontsExistChangesNothing)
{
    RecordingDeviceContext rec;
    CBaseDisplay ctx;
    ctx.SetDC(&rec, nullptr);
    ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
    ctx.SetFontScale(0.49);
    ctx.EnsureFonts();
    EXPECT_EQ(ctx.GetFontScale(), 0.0);
    ExpectSizes(ctx, rec, {213, 160, 200, 266, 193, 140, 240});

    // The scale-and-sizes entry does not look at the flag.
    ctx.SetScaleAndFonts(1.5, 100, 100, 100, 100, 100, 100, 100);
    EXPECT_EQ(ctx.GetFontScale(), 1.0);
    ExpectSizes(ctx, rec, {100, 100, 100, 100, 100, 100, 100});
}

TEST(ContextFonts, AttachDCMakesSureTheFontsExist)
{
    RecordingDeviceContext rec;
    CBaseDisplay ctx;
    ctx.AttachDC(&rec);
    EXPECT_EQ(ctx.GetDC(), &rec);
    EXPECT_EQ(ctx.GetFontScale(), 1.0);
    ExpectSizes(ctx, rec, {210, 160, 200, 270, 190, 140, 220});
}

TEST(ContextFonts, MeasurementWithoutDeviceContextIsZero)
{
    CBaseDisplay ctx;
    ctx.SetFontScale(1.0);
    EXPECT_EQ(ctx.TextWidth(kFontLarge, "HELLO"), 0);
    EXPECT_EQ(ctx.TextHeight(kFontLarge, "HELLO"), 0);
    EXPECT_EQ(ctx.CharHeight(kFontSmall), 0);
    EXPECT_EQ(ctx.CharWidth(kFontSmall, 'W'), 0);
    // Drawing without one draws nothing and does not fail.
    ctx.DrawLine({0, 0, 10, 10}, 1, kGreen);
    ctx.DrawTextItem({0, 0, "ABC", kBlack, kGreen, 0, kGreen});
    ctx.DrawValue({0, 0, 1.5f, 0, kBlack, 0x440, kGreen});
    EXPECT_EQ(ctx.GetDC(), nullptr);
}

TEST_F(DrawingTest, MeasurementUsesTheFontOfTheCode)
{
    const int w213 = ctx.TextWidth(kFontLarge, "WWWW");
    const int w160 = ctx.TextWidth(kFontSmall, "WWWW");
    EXPECT_GT(w213, w160);
    EXPECT_GT(w160, 0);
    EXPECT_EQ(ctx.CharWidth(kFontLarge, 'W') * 4, w213);
    EXPECT_EQ(ctx.CharHeight(kFontTitle), ctx.TextHeight(kFontTitle, "X"));
    EXPECT_EQ(rec.GetFont(), PointFont("Arial", 266));
}

TEST_F(DrawingTest, StatusCodeTable)
{
    const COLORREF kCallers = 0x010203;
    struct Case {
        int status;
        COLORREF colour;
        bool drawn;
    } cases[] = {
        {0, kGreen, true},     {1, kAmber, false},   {2, kCallers, false}, {3, kCallers, false},
        {4, kAmber, true},     {5, kRed, true},      {6, kCallers, true},  {7, kCallers, false},
        {-1, kCallers, false}, {100, kCallers, false},
    };
    for (const Case& c : cases) {
        ctx.SetTextColour(kCallers);
        EXPECT_EQ(ctx.StatusColour(c.status), c.drawn) << c.status;
        EXPECT_EQ(rec.GetTextColor(), c.colour) << c.status;
    }
}

TEST_F(DrawingTest, HandOverMarkersAndSmallHelpers)
{
    EXPECT_STREQ(ctx.GetFahrenheitMarker(), "|");
    EXPECT_STREQ(ctx.GetCelsiusMarker(), "&");
    EXPECT_STREQ(ctx.GetCaretMarker(), "^");

    RecordingDeviceContext other;
    ctx.SetDCOnly(&other);
    EXPECT_EQ(ctx.GetDC(), &other);
    ctx.SetDCAndShm(&rec, nullptr);
    EXPECT_EQ(ctx.GetDC(), &rec);
    ctx.EndFrame();
    EXPECT_TRUE(rec.Records().empty());

    EXPECT_DOUBLE_EQ(CBaseDisplay::Scale(7, 0.5), 3.5);
    EXPECT_DOUBLE_EQ(CBaseDisplay::PercentOf(25.0, 640.0), 160.0);

    ctx.SetTransparentBkMode();
    EXPECT_EQ(rec.GetBkMode(), BkMode::Transparent);
    ctx.SetOpaqueBkMode();
    EXPECT_EQ(rec.GetBkMode(), BkMode::Opaque);
}
