// Sheets of the display items drawn with the Cairo device context, written
// into the build folder; the shapes sheet and the text sheet are also checked
// against golden pictures.
#include "display/CBaseDisplay.h"
#include "display/CBaseDisplayHead.h"
#include "display/CBaseDisplayItem.h"
#include "display/CBasicDial.h"
#include "display/CCenterDash.h"
#include "display/CDisplayValve.h"
#include "display/CTextBox.h"
#include "display/QnTerrainBitMap.h"

#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

BasicDialConfig DialConfig()
{
    BasicDialConfig config;
    config.dial.maximum = 100;
    config.dial.startAngle = 210; // the needle sweeps the arc from its lower-left end
    config.arcStart = 30;
    config.arcEnd = 330;
    config.redBandStart = 30; // the high end
    config.redBandEnd = 60;
    config.tickAngles[0] = 30;
    config.tickAngles[1] = 180;
    config.tickAngles[2] = 330;
    config.labelAngles[0] = 300; // by the arc's low end
    config.labelAngles[1] = 60;
    config.needleMaximum = 100;
    config.drawTicks = 1;
    config.targetMark = 1;
    return config;
}

// Valves in every state, arc bands, dials without text, item outlines, the
// no-data mark and terrain dot patterns: no text, so exact pixels.
void DrawShapes(Sheet& s)
{
    for (int state = 0; state < 6; ++state) {
        CDisplayValve valve;
        valve.SetPosition(s.Place(6, 6, 2 + state * 8, 2, 1.0));
        valve.SetDrawState(state);
        CDisplayValve small;
        small.SetPosition(s.Place(6, 6, 2 + state * 8, 10, 0.6));
        small.SetValveState(state == 0 ? 4 : state);
    }

    const double bands[][2] = {{300, 60}, {60, 300}, {0, 90}, {135, 225}};
    for (int i = 0; i < 4; ++i) {
        CBaseDisplayItem item;
        item.SetPosition(s.Place(10, 10, 50 + (i % 2) * 11, 1 + (i / 2) * 11, 1.0));
        item.DrawOutline();
        const DisplayRect& r = item.GetBoundingRect();
        item.SetArcGeometry(8, (r.right - r.left) / 2, item.GetCentreX(), item.GetCentreY());
        item.DrawArc(bands[i][0], bands[i][1], i % 2 ? kCyan : kGreen);
    }

    const COLORREF dialColours[] = {kGreen, kAmber, kWhite};
    const int statuses[] = {0, 4, 1};
    for (int i = 0; i < 3; ++i) {
        CBasicDial dial;
        BasicDialConfig config = DialConfig();
        config.fullNeedle = i == 0;
        dial.SetConfig(config);
        dial.SetPosition(s.Place(22, 22, 1 + i * 24, 26, 1.0));
        dial.SetTarget(80);
        BasicDialValue value;
        value.value = 25.0f + 20.0f * i;
        value.status = statuses[i];
        // Status 6 draws no value box: the picture stays free of text.
        value.status = value.status == 1 ? 1 : 6;
        dial.Draw(value, dialColours[i]);
    }

    CBaseDisplayHead unit;
    unit.SetContext(&s.ctx);
    unit.SetArea({600, 40, 780, 180});
    s.ctx.DrawRectOutline(unit.GetArea(), 1, kGrey);
    unit.DrawNoDataMark();

    // Terrain bands: one generated dot bitmap per colour.
    const COLORREF bandColours[] = {kRed, kYellow, kGreen, kMagenta};
    Image tiles[4];
    for (int i = 0; i < 4; ++i) {
        tiles[i].Create(3, 3);
        tiles[i].Fill(ColourToPixel(bandColours[i]));
    }
    for (int i = 0; i < 4; ++i) {
        QnTerrainBitMap band;
        band.AttachBitmap(&s.dc);
        band.SetImage(&tiles[i]);
        band.SetDotPattern(1.0, 1, 2);
        const DisplayRect cell{20 + i * 190, 440, 200 + i * 190, 620};
        s.ctx.DrawRectOutline(cell, 1, kGrey);
        band.SetArea(cell, i < 2 ? 10 : 40);
        band.FillCell(cell, 50, 60 + 30 * i);
        band.DrawPattern({20 + i * 190, 640, 200 + i * 190, 780}, i < 2 ? 100 : 50);
    }
}

// Text boxes, centre dashes and the self-test banner.
void DrawTexts(Sheet& s)
{
    // As a paint leaves it: the degree sign fills with the selected brush.
    s.ctx.SelectColourBrush(kBlack);
    CTextBox box;
    box.SetPosition(s.Place(20, 6, 10, 3));
    box.SetText("TAT +15", kFontLarge);
    box.DrawBoxed(kGreen, 2, kWhite);
    CTextBox degrees;
    degrees.SetPosition(s.Place(10, 6, 40, 3));
    degrees.SetText("215", kFontSmall);
    degrees.Draw(kGreen);
    CTextBox c;
    c.SetPosition(s.Place(10, 6, 47, 3));
    c.DrawCircledC(kCyan);
    CTextBox framed;
    framed.SetPosition(s.Place(30, 8, 60, 2));
    framed.SetFont(kFontEcam);
    framed.DrawInFrame("APU BLEED", kWhite, 1, kAmber);

    CCenterDash dash;
    dash.SetPosition(s.Place(60, 12, 5, 15));
    dash.SetText("N2", "98");
    dash.SetBoxFlag();
    dash.Draw();
    CCenterDash single;
    single.SetPosition(s.Place(60, 12, 5, 30));
    single.SetLabel("HYD");
    single.SetBox();
    single.Draw();

    CBaseDisplayHead unit;
    unit.SetContext(&s.ctx);
    unit.SetArea({20, 500, 780, 780});
    s.ctx.DrawRectOutline(unit.GetArea(), 1, kGrey);
    for (int i = 0; i < 250; ++i) {
        unit.UpdateSelfTest(false);
    }
    unit.UpdateSelfTest(true);

    CBasicDial dial;
    BasicDialConfig config = DialConfig();
    config.drawLabels = 1;
    config.fullNeedle = 1;
    std::memcpy(config.labels[0], "0", 2);
    std::memcpy(config.labels[1], "10", 3);
    dial.SetConfig(config);
    dial.SetPosition(s.Place(25, 25, 70, 20, 1.0));
    dial.SetTarget(80);
    BasicDialValue value;
    value.value = 62.0f;
    dial.Draw(value, kGreen);
}

} // namespace

TEST(ItemSheet, ShapesMatchTheGoldenPicture)
{
    Sheet sheet;
    DrawShapes(sheet);
    EXPECT_FALSE(WritePictureSheet(sheet.image, "display_items_shapes").empty());
    const GoldenResult result = CompareWithGolden(sheet.image, kGolden, "display_items_shapes", sheet.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

TEST(ItemSheet, TextsMatchTheGoldenPicture)
{
    Sheet sheet;
    DrawTexts(sheet);
    EXPECT_FALSE(WritePictureSheet(sheet.image, "display_items_texts").empty());
    const GoldenResult result =
        CompareWithGolden(sheet.image, kGolden, "display_items_texts", sheet.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}
