#include "platform/CairoDeviceContext.h"
#include "platform/FontCache.h"
#include "platform/Image.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace {

// The same drawing for both contexts.
void DrawSample(DeviceContext& dc)
{
    dc.SelectPen(PenDesc::Solid(3, 0x00FF00));
    dc.MoveTo(1, 2);
    dc.LineTo(30, 2);
    dc.SelectBrush(BrushDesc::Solid(0x0000FF));
    dc.Rectangle({5, 5, 20, 15});
    const DcPoint triangle[] = {{25, 25}, {35, 25}, {30, 35}};
    dc.Polygon(triangle);
    dc.Arc({0, 20, 20, 40}, {20, 30}, {10, 20});
    dc.FillRect({40, 0, 50, 10}, BrushDesc::Solid(0xFFFFFF));
    dc.SelectFont(PointFont("Arial", 160, -300));
    dc.SetTextColor(0x2D8DFB);
    dc.SetBkMode(BkMode::Transparent);
    dc.TextOut(40, 20, "N30");
    dc.SetPixel(59, 59, 0xFFE682);
}

}  // namespace

TEST(RecordingDeviceContext, RecordsEveryCallInOrderWithItsState)
{
    RecordingDeviceContext dc;
    DrawSample(dc);
    const auto& records = dc.Records();
    const DcOp expected[] = {DcOp::SelectPen,   DcOp::MoveTo,       DcOp::LineTo,       DcOp::SelectBrush,
                             DcOp::Rectangle,   DcOp::Polygon,      DcOp::Arc,          DcOp::FillRect,
                             DcOp::SelectFont,  DcOp::SetTextColor, DcOp::SetBkMode,    DcOp::TextOut,
                             DcOp::SetPixel};
    ASSERT_EQ(records.size(), std::size(expected)) << dc.Dump();
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].op, expected[i]) << i << ": " << DescribeRecord(records[i]);

    const DcRecord& line = records[2];
    EXPECT_EQ(line.points, (std::vector<DcPoint>{{1, 2}, {30, 2}}));
    EXPECT_EQ(line.pen, PenDesc::Solid(3, 0x00FF00));

    const DcRecord& rectangle = records[4];
    EXPECT_EQ(rectangle.rect, (DcRect{5, 5, 20, 15}));
    EXPECT_EQ(rectangle.brush, BrushDesc::Solid(0x0000FF));
    EXPECT_EQ(records[5].points.size(), 3u);
    EXPECT_EQ(records[6].points, (std::vector<DcPoint>{{20, 30}, {10, 20}}));
    // A fill records the brush it was given, not the selected one.
    EXPECT_EQ(records[7].brush, BrushDesc::Solid(0xFFFFFF));

    const DcRecord& text = records[11];
    EXPECT_EQ(text.text, "N30");
    EXPECT_EQ(text.points, (std::vector<DcPoint>{{40, 20}}));
    EXPECT_EQ(text.textColour, 0x2D8DFBu);
    EXPECT_EQ(text.mode, BkMode::Transparent);
    EXPECT_EQ(text.font.escapement, -300);
    EXPECT_EQ(text.font.height, -21);
    EXPECT_EQ(text.extent, dc.GetTextExtent("N30"));

    EXPECT_EQ(records[12].colour, 0xFFE682u);
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"N30"}));
    EXPECT_EQ(dc.Of(DcOp::SelectPen).size(), 1u);
    EXPECT_NE(dc.Dump().find("TextOut points (40,20) \"N30\""), std::string::npos) << dc.Dump();

    dc.Clear();
    EXPECT_TRUE(dc.Records().empty());
    // State survives a clear.
    EXPECT_EQ(dc.GetTextColor(), 0x2D8DFBu);
}

TEST(RecordingDeviceContext, MeasuresWithTheCachedFaces)
{
    RecordingDeviceContext recording;
    Image image(10, 10);
    CairoDeviceContext cairo(&image);
    for (const FontDesc& font : {PointFont("Arial", 213), PointFont("Courier New", 200), PointFont("Arial", 0)}) {
        recording.SelectFont(font);
        cairo.SelectFont(font);
        for (const char* text : {"", "X", "XXXx", "FL350", "12.4"}) {
            EXPECT_EQ(recording.GetTextExtent(text), cairo.GetTextExtent(text)) << font.face << " " << text;
            EXPECT_EQ(recording.GetTextExtent(text).cx, LookupFont(font).TextWidth(text));
        }
        EXPECT_EQ(recording.GetTextMetrics().height, cairo.GetTextMetrics().height);
    }
}

TEST(RecordingDeviceContext, PassesCallsOnAndDrawsTheSamePicture)
{
    Image direct(60, 60);
    CairoDeviceContext directDc(&direct);
    DrawSample(directDc);

    Image forwarded(60, 60);
    CairoDeviceContext target(&forwarded);
    RecordingDeviceContext dc(&target);
    DrawSample(dc);

    EXPECT_EQ(dc.Records().size(), 13u);
    EXPECT_EQ(dc.GetImage(), &forwarded);
    EXPECT_EQ(dc.Width(), 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(forwarded.GetPixel(x, y), direct.GetPixel(x, y)) << x << "," << y;
    EXPECT_EQ(dc.GetPixel(59, 59), 0xFFE682u);

    // As a source of a copy, it hands over the target's picture.
    Image copy(60, 60);
    CairoDeviceContext copyDc(&copy);
    EXPECT_TRUE(copyDc.BitBlt(0, 0, 60, 60, &dc, 0, 0, Rop::SrcCopy));
    EXPECT_EQ(copy.GetPixel(59, 59), direct.GetPixel(59, 59));
}

TEST(RecordingDeviceContext, BlitsRecordBothRectangles)
{
    RecordingDeviceContext source(20, 20);
    RecordingDeviceContext dc(100, 100);
    EXPECT_TRUE(dc.BitBlt(10, 20, 9, 30, &source, 0, 35, Rop::SrcCopy));
    EXPECT_TRUE(dc.StretchBlt(0, 0, 40, 40, &source, 2, 3, 20, 20, Rop::SrcCopy));
    EXPECT_FALSE(dc.PatBlt(0, 0, 0, 5, Rop::PatCopy));
    Image picture(7, 5);
    dc.DrawImage(3, 4, picture);

    const DcRecord& blit = dc.Records()[0];
    EXPECT_EQ(blit.op, DcOp::BitBlt);
    EXPECT_EQ(blit.rect, (DcRect{10, 20, 19, 50}));
    EXPECT_EQ(blit.source, (DcRect{0, 35, 9, 65}));
    EXPECT_EQ(blit.sourceContext, &source);
    EXPECT_EQ(blit.rop, Rop::SrcCopy);
    EXPECT_EQ(dc.Records()[1].source, (DcRect{2, 3, 22, 23}));
    EXPECT_EQ(dc.Records()[3].rect, (DcRect{3, 4, 10, 9}));

    EXPECT_EQ(dc.GetPixel(99, 99), 0u);
    EXPECT_EQ(dc.GetPixel(100, 0), CLR_INVALID);
    EXPECT_EQ(dc.SetPixel(-1, 0, 0xFFFFFF), CLR_INVALID);
}
