// Sheets of everything the drawing context draws, written into the build
// folder for people to look at; two of them are also checked against golden
// pictures.
#include "display/CBaseDisplay.h"

#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

// A tape strip: a tick every 10 px, a long one every 50 px, a block every 100.
void DrawTickStrip(CBaseDisplay& ctx, int width, int height)
{
    for (int y = 0; y < height; y += 10) {
        const int length = y % 50 == 0 ? width - 4 : width / 3;
        ctx.DrawLine({0, y, length, y}, 1, kWhite);
        if (y % 100 == 0) {
            ctx.FillRect({width - 6, y, width - 2, y + 8}, kGreen);
        }
    }
}

void DrawPrimitives(CBaseDisplay& ctx, Image& tickStrip, CairoDeviceContext& tickDc)
{
    const COLORREF colours[] = {kWhite, kGreen, kAmber, kRed, kCyan, kBlue,
                                kMagenta, kYellow, kGrey, kLightGrey, kLightBlue, kBrown, 0x123456};

    // Triangle orientation codes 0-9, each in its outlined box.
    for (int code = 0; code < 10; ++code) {
        const DisplayRect box{30 + code * 75, 20, 75 + code * 75, 70};
        ctx.DrawRectOutline(box, 1, kGrey);
        ctx.DrawFilledTriangle(box, 1, code, code % 2 ? kGreen : kAmber);
    }

    // Pen widths 1, 2, 4, 6 and -1 in every colour; solid fills below them.
    for (int i = 0; i < 13; ++i) {
        const int x = 30 + i * 57;
        int y = 90;
        for (int width : {1, 2, 4, 6}) {
            ctx.DrawLine({x, y, x + 45, y}, width, colours[i]);
            y += 10;
        }
        ctx.FillRect({x, 135, x + 45, 150}, colours[i]);
        ctx.FillWithColour({x, 155, x + 45, 170}, colours[i]);
    }

    // Dashed lines, prepared geometric pens, dashed arcs.
    int y = 190;
    for (COLORREF c : {kWhite, kGreen, kCyan, kBlue, kAmber, kYellow}) {
        ctx.DrawLineColour({30, y, 370, y}, 1, c);
        y += 8;
    }
    y = 190;
    for (COLORREF c : {kBlue, kCyan, kWhite, kMagenta, kYellow, kGreen, kGrey}) {
        ctx.DrawLinePrepared({420, y, 560, y + 20}, 1, c);
        ctx.DrawLinePrepared({600, y, 760, y + 20}, 4, c);
        y += 6;
    }

    // Arc bands: counter-clockwise from start to end direction.
    const DisplayRect arcBox{30, 250, 150, 370};
    const DisplayPoint right{150, 310}, top{90, 250}, left{30, 310}, bottom{90, 370};
    ctx.DrawArc(arcBox, right, top, 5, kGreen);
    ctx.DrawArc(arcBox, left, bottom, 5, kAmber);
    ctx.DrawArc({50, 270, 130, 350}, top, right, 1, kCyan);
    ctx.DrawEllipseOutline({170, 250, 290, 370}, 3, kWhite);
    ctx.DrawThinEllipseOutline({190, 280, 270, 340}, kMagenta);
    ctx.DrawArcColour({310, 250, 430, 370}, {430, 310}, {310, 310}, 1, kWhite);
    ctx.DrawArcColour({320, 260, 420, 360}, {310, 310}, {430, 310}, 1, kAmber);
    ctx.DrawArcColour({340, 280, 400, 340}, {430, 310}, {310, 310}, 1, kGreen);
    ctx.DrawCircle(490, 310, 50, 3, kGreen);
    ctx.DrawFilledEllipse({560, 270, 660, 350}, kYellow);
    ctx.DrawFilledCircle(720, 310, 40, 4, kWhite, kBrown);
    ctx.DrawDashedCircle(720, 310, 25);

    // Pointers: clamped angles, arrow heads in prepared colours only.
    for (int i = 0; i < 8; ++i) {
        const DisplayPoint c{80 + i * 95, 450};
        ctx.DrawCircle(c.x, c.y, 42, 1, kGrey);
        const double angle = -30.0 + i * 60.0;
        ctx.DrawPointerArrow(c, 40, angle, 3, i % 2 ? kGreen : kAmber);
    }
    for (int i = 0; i < 5; ++i) {
        const DisplayPoint c{80 + i * 150, 570};
        ctx.DrawPercentPointer(c, 60, -10.0 + i * 40.0, 2, kCyan);
        ctx.DrawRadialLine(c, 20, 180.0, 1, kWhite);
    }

    // Outlined shapes.
    ctx.DrawArrowHead(30, 640, 1, 20, 8, kWhite);
    ctx.DrawArrowHeadDir(true, 70, 640, 1, 20, 8, kGreen);
    ctx.DrawArrowHeadDir(false, 110, 640, 1, 20, 8, kGreen);
    ctx.DrawTriangleUp(170, 650, 2, 20, 10, kCyan);
    ctx.DrawTriangleDown(210, 650, 2, 20, 10, kCyan);
    ctx.DrawTriangleRight(260, 640, 3, 20, 10, kMagenta);
    ctx.DrawTriangleLeft(280, 640, 3, 20, 10, kMagenta);
    ctx.DrawChevronLeft(350, 640, 3, 15, 10, kYellow);
    ctx.DrawChevronRight(370, 640, 3, 15, 10, kYellow);
    ctx.DrawChevronUp(420, 630, 3, 10, 15, kWhite);
    ctx.DrawChevronDown(420, 650, 3, 10, 15, kWhite);
    ctx.DrawDiamond(480, 640, 2, 15, 10, kMagenta);
    ctx.DrawValveSymbol(540, 640, 1, 30, kGreen, kBlack);
    ctx.DrawValveSymbol(590, 640, 2, 30, kGreen, kBlack);
    ctx.DrawValveSymbol(640, 640, 10, 30, kGreen, kBlack);
    ctx.DrawValveSquare({700, 640}, 15, 2, 1);
    ctx.DrawValveSquare({750, 640}, 15, 2, 5);

    // Tape windows copied from one strip at several values.
    DeviceContext* sheetDc = ctx.GetDC();
    ctx.SetDCOnly(&tickDc);
    DrawTickStrip(ctx, tickStrip.Width(), tickStrip.Height());
    ctx.SetDCOnly(sheetDc);
    ScrollStripRecord strip;
    strip.source = &tickDc;
    strip.bitmap = &tickStrip;
    strip.reference = 100.0;
    strip.span = 10.0;
    strip.pixelsPerUnit = 10;
    strip.vertical = true;
    for (int i = 0; i < 8; ++i) {
        strip.destination = {40 + i * 90, 690, 80 + i * 90, 790};
        ctx.DrawRectOutline({strip.destination.left - 2, 688, strip.destination.left + 32, 792}, 1, kGrey);
        ctx.BlitScrollStripCentred(60.0 - i * 7.3, strip);
    }
}

// Draws the texts; returns the windows the digit strip's glyphs were copied to.
std::vector<DcRect> DrawTexts(CBaseDisplay& ctx, Image& digitStrip, CairoDeviceContext& digitDc)
{
    char text[64];
    // Every font by its size code.
    int y = 10;
    for (int code :
         {kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits, 180}) {
        std::snprintf(text, sizeof text, "%d ABC xyz 0123456789", code);
        ctx.DrawTextXY(10, y, text, kBlack, kWhite, code);
        y += ctx.TextHeight(code, text) + 2;
    }

    // Text items: degree markers, centring, top line and box, font bits.
    const TextItem items[] = {
        {420, 10, "&", kBlack, kCyan, 0, kWhite},
        {470, 10, "|", kBlack, kCyan, 0x0020, kWhite},
        {520, 10, "&IGNORED", kBlack, kGreen, 0x0008, kWhite},
        {650, 10, "CENTRED", kBlack, kWhite, 0x1001, kWhite},
        {430, 60, "BOXED", kBlack, kGreen, 0x0004, kWhite},
        {560, 60, "SMALL", kBlack, kAmber, 0x0026, kAmber},
        {690, 60, "LINE", kBlack, kWhite, 0x0002, kCyan},
        {430, 110, "OPAQUE", kGrey, kBlack, 0x0010, kWhite},
        {600, 110, "TITLE", kBlack, kMagenta, 0x000C, kMagenta},
    };
    for (const TextItem& item : items) {
        ctx.DrawTextItem(item);
    }
    ctx.DrawLine({650, 5, 650, 45}, 1, kGrey); // the centring line

    // Values: masks and boxes, tenths, status colours.
    const ValueItem values[] = {
        {30, 300, 7.46f, 0, kBlack, 0x0440, kWhite},
        {160, 300, -3.7f, 0, kBlack, 0x0040, kWhite},
        {260, 300, 12345.0f, 0, kBlack, 0x0400, kWhite},
        {420, 300, 55.0f, 4, kBlack, 0x0300, kWhite},
        {520, 300, 55.0f, 5, kBlack, 0x0304, kWhite},
        {640, 300, 8.0f, 0, kBlack, 0x0100 | 0x0020, kCyan},
        {30, 370, 1234.5f, 0, kBlack, 0x0840 | 0x0008, kWhite},
        {230, 370, 42.0f, 0, kBlack, 0x2200, kAmber},
        {360, 370, 99.9f, 1, kBlack, 0x0440, kWhite}, // failed: not drawn
        {470, 370, 99.9f, 2, kBlack, 0x0440, kWhite}, // not drawn
        {600, 370, 321.0f, 0, kBlack, 0x0401, kGreen},
    };
    for (const ValueItem& v : values) {
        ctx.DrawValue(v);
    }
    ctx.DrawStatusNumber(420, 430, 12.3, 3, true, kBlack, kWhite);
    ctx.DrawStatusNumber(520, 430, 12.3, 0, true, kBlack, kWhite);
    ctx.DrawStatusNumber(620, 430, 12.3, 6, true, kBlack, kMagenta);
    ctx.DrawNumberSplit(30, 430, 123.4, true, kBlack, kGreen);
    ctx.DrawNumberCentred(250, 430, -45.6, true);
    ctx.DrawUnderlinedTextStd(700, 430, "MENU", kBlack, kCyan);

    // Rotated labels around a rose.
    const DisplayPoint centre{200, 640};
    ctx.DrawCircle(centre.x, centre.y, 140, 1, kWhite);
    for (int a = 0; a < 360; a += 30) {
        const DisplayPoint p = CBaseDisplay::PolarToXY(130, a * 0.017453292519943295);
        std::snprintf(text, sizeof text, "%d", a / 10);
        ctx.DrawRotatedText(centre.x + p.x, centre.y - p.y, text, a % 90 ? kFontSmall : kFontLarge, kWhite, a);
    }

    // Rolling digits from one strip: 0 (as 10) at the top, 9..0 below, 30 px each.
    DeviceContext* sheetDc = ctx.GetDC();
    ctx.SetDCOnly(&digitDc);
    for (int k = 10; k >= 0; --k) {
        ctx.DrawCharCentred({digitStrip.Width() / 2, (10 - k) * 30 + 1}, char('0' + k % 10), kBlack, kGreen,
                            kFontLarge);
    }
    ctx.SetDCOnly(sheetDc);
    ScrollStripRecord strip;
    strip.source = &digitDc;
    strip.bitmap = &digitStrip;
    strip.pixelsPerUnit = 30;
    strip.span = 1.0;
    strip.reference = 10.5;
    strip.vertical = true;
    strip.rollWindow = 0.2;
    strip.digitStep = 1.0;
    const double digits[] = {7.0, 7.8, 7.85, 7.9, 7.95, 9.9, 19.0, 20.0};
    std::vector<DcRect> windows;
    for (int i = 0; i < 8; ++i) {
        const int x = 400 + i * 50;
        strip.destination = {x, 550, x + digitStrip.Width(), 580};
        ctx.DrawRectOutline({x - 2, 548, x + digitStrip.Width() + 1, 581}, 1, kGrey);
        ctx.BlitRollingDigit(digits[i], strip);
        windows.push_back(strip.destination);
        std::snprintf(text, sizeof text, "%.2f", digits[i]);
        ctx.DrawTextXY(x - 4, 590, text, kBlack, kWhite, kFontFmcSmall);
    }
    return windows;
}

} // namespace

TEST(ContextSheets, PrimitivesSheet)
{
    Sheet sheet;
    Image tickStrip(30, 1600);
    CairoDeviceContext tickDc(&tickStrip);
    DrawPrimitives(sheet.ctx, tickStrip, tickDc);
    EXPECT_FALSE(WritePictureSheet(sheet.image, "display_primitives").empty());
    const GoldenResult result = CompareWithGolden(sheet.image, kGolden, "display_primitives", sheet.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

TEST(ContextSheets, TextAndValueSheet)
{
    Sheet sheet;
    Image digitStrip(24, 330);
    TextBoxDeviceContext digitDc(&digitStrip);
    const std::vector<DcRect> digitWindows = DrawTexts(sheet.ctx, digitStrip, digitDc);
    EXPECT_FALSE(WritePictureSheet(sheet.image, "display_text_values").empty());
    const GoldenResult result =
        CompareWithGolden(sheet.image, kGolden, "display_text_values",
                          sheet.dc.Texts().And(digitWindows, digitDc.Texts(), "strip"));
    EXPECT_TRUE(result.ok) << result.message;
}
