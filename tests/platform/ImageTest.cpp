#include "platform/Image.h"

#include <gtest/gtest.h>

#include <utility>

TEST(Image, NewPictureIsBlackAndSized)
{
    Image image(5, 3);
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.Width(), 5);
    EXPECT_EQ(image.Height(), 3);
    EXPECT_GE(image.Stride(), 5 * 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.GetPixel(x, y), 0u);

    for (auto [w, h] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-1, 5}}) {
        Image none(w, h);
        EXPECT_TRUE(none.Empty());
        EXPECT_EQ(none.Data(), nullptr);
        EXPECT_EQ(none.GetPixel(0, 0), 0u);
    }
}

TEST(Image, PixelsOutsideAreIgnored)
{
    Image image(4, 4);
    image.Fill(0x123456);
    image.SetPixel(1, 2, 0xFFABCDEF); // the top byte is not part of the colour
    EXPECT_EQ(image.GetPixel(1, 2), 0xABCDEFu);
    EXPECT_EQ(image.GetPixel(0, 0), 0x123456u);
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{4, 0}, std::pair{0, 4}}) {
        image.SetPixel(x, y, 0xFFFFFF);
        EXPECT_EQ(image.GetPixel(x, y), 0u);
    }
    EXPECT_EQ(image.GetPixel(3, 3), 0x123456u);
}

TEST(Image, CairoDrawingAndDirectAccessSeeEachOther)
{
    Image image(10, 10);
    cairo_t* cr = cairo_create(image.Surface());
    cairo_set_source_rgb(cr, 1.0, 0.0, 0.0);
    cairo_rectangle(cr, 2, 2, 3, 3);
    cairo_fill(cr);
    EXPECT_EQ(image.GetPixel(3, 3), 0xFF0000u);
    EXPECT_EQ(image.GetPixel(6, 6), 0u);

    image.SetPixel(6, 6, 0x00FF00);
    // Cairo reads what was written directly: copy the pixel across.
    cairo_set_source_surface(cr, image.Surface(), 1, 1);
    cairo_rectangle(cr, 7, 7, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    EXPECT_EQ(image.GetPixel(7, 7), 0x00FF00u);
}

TEST(Image, MovesHandOverThePicture)
{
    Image a(3, 2);
    a.SetPixel(2, 1, 0x0000FF);
    Image b(std::move(a));
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(b.GetPixel(2, 1), 0x0000FFu);

    Image c(1, 1);
    c = std::move(b);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(c.Width(), 3);
    EXPECT_EQ(c.GetPixel(2, 1), 0x0000FFu);

    c.Reset();
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(c.Width(), 0);
}
