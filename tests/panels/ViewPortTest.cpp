#include "panels/ViewPort.h"

#include <gtest/gtest.h>

namespace {

class ViewPortTest : public ::testing::Test {
protected:
    void TearDown() override { CViewPort::SetScroll(0, 0, 0, 0); }
};

TEST_F(ViewPortTest, PicturePointIsTheMousePointPlusTheScrollOffsets)
{
    CViewPort::SetScroll(700, 1400, 300, 250);
    EXPECT_EQ(CViewPort::GetPicturePoint(), (ViewPoint{1000, 1650}));
}

TEST_F(ViewPortTest, ScrollAndMouseAreSharedAndOriginsAreNot)
{
    CViewPort a;
    CViewPort b;
    a.SetOrigin(976, 1595);
    b.SetOrigin(0, 0);
    CViewPort::SetScroll(900, 1500, 100, 120);
    EXPECT_EQ(a.GetLocalPoint(), (ViewPoint{24, 25}));
    EXPECT_EQ(b.GetLocalPoint(), (ViewPoint{1000, 1620}));
    // Left of and above the origin gives negative local points.
    CViewPort::SetScroll(900, 1500, 0, 0);
    EXPECT_EQ(a.GetLocalPoint(), (ViewPoint{-76, -95}));
}

TEST_F(ViewPortTest, RectangleIsKeptPerObject)
{
    CViewPort a;
    CViewPort b;
    a.SetRect(10, 20, 1110, 760);
    EXPECT_EQ(a.GetRect(), (ViewRect{10, 20, 1110, 760}));
    EXPECT_EQ(b.GetRect(), (ViewRect{}));
    // The picture size is stored but changes no point.
    CViewPort::SetPictureSize(2725, 2570);
    CViewPort::SetScroll(1, 2, 3, 4);
    EXPECT_EQ(CViewPort::GetPicturePoint(), (ViewPoint{4, 6}));
}

}  // namespace
