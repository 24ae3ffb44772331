#include "pfd/CPfdDev.h"

#include "PfdTestSupport.h"

#include <limits>

namespace {

class CPfdDevTest : public PfdItemTest {
protected:
    void PlaceLateral(CPfdDev& dev) { dev.SetPosition(Place(49, 5, 21.5, 78, false)); }
    void PlaceVertical(CPfdDev& dev) { dev.SetPosition(Place(5, 52.5, 74, 24, true)); }
    int Ellipses() const { return int(rec.Of(DcOp::Arc).size()); }
    std::vector<Line> Pointer() const { return LinesOf(kMagenta); }
};

TEST_F(CPfdDevTest, LayoutOfAHorizontalScale)
{
    CPfdDev dev;
    dev.SetScale(-1.6, 1.6, 4);
    PlaceLateral(dev);
    const DisplayRect r = dev.GetBoundingRect();
    EXPECT_EQ(r.Width(), 181);
    const int d = 4; // SL(8) at 0.4625
    EXPECT_EQ(dev.GetPointerBase(), r.top + 2 * d);
    EXPECT_EQ(dev.GetCentre(), r.left + 90);
    EXPECT_DOUBLE_EQ(dev.GetPixelsPerUnit(), 181 / 3.2);
    const int q = 181 / 4;
    EXPECT_EQ(dev.GetDot(0), (DisplayRect{r.left + 90 - 2 * q - d, r.top + d, r.left + 90 - 2 * q + d, r.top + 3 * d}));
    EXPECT_EQ(dev.GetDot(3).left, r.left + 90 + 2 * q - d);
    dev.Draw(0.0, false);
    EXPECT_EQ(Ellipses(), 4);
    EXPECT_TRUE(HasLine({r.left + 90, r.top + d}, {r.left + 90, r.bottom - d}, kYellow));
    EXPECT_TRUE(Pointer().empty());
}

TEST_F(CPfdDevTest, ScaleSetAfterPlacementStillMeasures)
{
    CPfdDev dev;
    PlaceLateral(dev);
    EXPECT_DOUBLE_EQ(dev.GetPixelsPerUnit(), 181 / 4.0); // -2..2 at first
    dev.SetScale(-0.2, 0.2, 4);
    EXPECT_DOUBLE_EQ(dev.GetPixelsPerUnit(), 181 / 0.4);
    dev.SetScale(1.0, 1.0, 500);
    EXPECT_EQ(dev.GetPixelsPerUnit(), 0.0);
    EXPECT_EQ(dev.GetDivisions(), 100.0);
    dev.SetScale(-1.0, 1.0, 0);
    EXPECT_EQ(dev.GetDivisions(), 1.0);
}

TEST_F(CPfdDevTest, DiamondAtAndBeyondTheEnds)
{
    CPfdDev dev;
    dev.SetScale(-1.6, 1.6, 4);
    PlaceLateral(dev);
    const int y0 = dev.GetPointerBase();
    const int d = 4;
    struct Case {
        double value;
        int p; // pointer x from the centre
        bool leftHalf;
        bool rightHalf;
    };
    const int outer = int(1.6 * dev.GetPixelsPerUnit());
    const Case cases[] = {
        {0.0, 0, true, true},         {1.6, outer, true, true},      {1.61, outer, false, true},
        {-1.6, -outer, true, true},   {-5.0, -outer, true, false},   {0.8, int(0.8 * dev.GetPixelsPerUnit()), true, true},
    };
    for (const Case& c : cases) {
        rec.Clear();
        dev.Draw(c.value, true);
        const int p = dev.GetCentre() + c.p;
        EXPECT_EQ(HasLine({p, y0 - 2 * d}, {p - 3 * d, y0}, kMagenta), c.leftHalf) << c.value;
        EXPECT_EQ(HasLine({p - 3 * d, y0}, {p, y0 + 2 * d}, kMagenta), c.leftHalf) << c.value;
        EXPECT_EQ(HasLine({p, y0 - 2 * d}, {p + 3 * d, y0}, kMagenta), c.rightHalf) << c.value;
        EXPECT_EQ(HasLine({p + 3 * d, y0}, {p, y0 + 2 * d}, kMagenta), c.rightHalf) << c.value;
        EXPECT_EQ(Pointer().size(), std::size_t(2 * c.leftHalf + 2 * c.rightHalf)) << c.value;
    }
    // The outer dot is where the whole diamond at the maximum stands.
    const DisplayRect dot = dev.GetDot(3);
    EXPECT_NEAR(dev.GetCentre() + outer, (dot.left + dot.right) / 2, 1);
}

TEST_F(CPfdDevTest, VerticalPointersDiamondCircleAndBox)
{
    CPfdDev diamond;
    diamond.SetScale(-0.8, 0.8, 4);
    PlaceVertical(diamond);
    const int x0 = diamond.GetPointerBase();
    const int d = 4;
    const int p = diamond.GetCentre() + int(0.4 * diamond.GetPixelsPerUnit());
    diamond.Draw(0.4, true);
    EXPECT_TRUE(HasLine({x0 - 2 * d, p}, {x0, p - 3 * d}, kMagenta));
    EXPECT_TRUE(HasLine({x0, p + 3 * d}, {x0 + 2 * d, p}, kMagenta));
    // Below the minimum only the upper half.
    rec.Clear();
    diamond.Draw(-9.0, true);
    const int top = diamond.GetCentre() - int(0.8 * diamond.GetPixelsPerUnit());
    EXPECT_EQ(Pointer().size(), 2u);
    EXPECT_TRUE(HasLine({x0 - 2 * d, top}, {x0, top - 3 * d}, kMagenta));

    CPfdDev circle;
    circle.SetScale(-152.0952, 152.0952, 4);
    circle.SetPosition(Place(5, 56.25, 75, 22.5, true));
    circle.SetCircleOption();
    rec.Clear();
    circle.Draw(-1000.0, true);
    // No dots; one magenta circle, whole, at the top end.
    ASSERT_EQ(Ellipses(), 1);
    const DcRecord* ring = rec.Of(DcOp::Arc)[0];
    const int cx = circle.GetBoundingRect().right;
    const int py = circle.GetCentre() + int(-152.0952 * circle.GetPixelsPerUnit());
    EXPECT_EQ(ring->rect, (DisplayRect{cx - d, py - d, cx + d, py + d}));
    EXPECT_EQ(ring->pen.colour, kMagenta);

    CPfdDev box;
    box.SetScale(-304.1904, 304.1904, 4);
    box.SetPosition(Place(5, 56.25, 74, 22.5, true));
    box.SetBoxOption();
    rec.Clear();
    box.Draw(500.0, true);
    const int bx = box.GetPointerBase();
    const int by = box.GetCentre() + int(304.1904 * box.GetPixelsPerUnit());
    EXPECT_TRUE(HasLine({bx - 10, by - 6}, {bx + 10, by - 6}, kMagenta));
    EXPECT_TRUE(HasLine({bx - 10, by + 6}, {bx - 10, by - 6}, kMagenta));
    EXPECT_EQ(Ellipses(), 4);
}

TEST_F(CPfdDevTest, HorizontalBoxAndCircleOption)
{
    CPfdDev box;
    box.SetScale(-0.2, 0.2, 4);
    box.SetPosition(Place(50, 5, 21, 77, false));
    box.SetBoxOption();
    box.Draw(0.1, true);
    const int p = box.GetCentre() + int(0.1 * box.GetPixelsPerUnit());
    const int y0 = box.GetPointerBase();
    EXPECT_TRUE(HasLine({p - 6, y0 - 8}, {p + 6, y0 - 8}, kMagenta));
    EXPECT_TRUE(HasLine({p - 6, y0 + 8}, {p - 6, y0 - 8}, kMagenta));

    // With the circle option a horizontal scale draws a diamond and no dots.
    CPfdDev circle;
    circle.SetPosition(Place(49, 5, 21.5, 78, false));
    circle.SetCircleOption();
    circle.SetBoxOption();
    rec.Clear();
    circle.Draw(0.0, true);
    EXPECT_EQ(Ellipses(), 0);
    EXPECT_EQ(Pointer().size(), 4u);
    EXPECT_TRUE(HasLine({circle.GetCentre(), circle.GetPointerBase() - 8},
                        {circle.GetCentre() - 12, circle.GetPointerBase()}, kMagenta));
}

TEST_F(CPfdDevTest, StatusHidesScaleOrPointer)
{
    CPfdDev dev;
    dev.SetScale(-1.6, 1.6, 4);
    PlaceLateral(dev);
    struct Case {
        int status;
        bool hideScale;
        int ellipses;
        bool pointer;
    };
    const Case cases[] = {{0, false, 4, true}, {1, false, 4, false}, {6, false, 0, false},
                          {5, true, 0, true},  {6, true, 0, false},  {4, false, 4, true}};
    for (const Case& c : cases) {
        rec.Clear();
        dev.DrawWithStatus(0.5f, c.status, c.hideScale);
        EXPECT_EQ(Ellipses(), c.ellipses) << c.status;
        EXPECT_EQ(LinesOf(kYellow).size(), std::size_t(c.ellipses ? 1 : 0)) << c.status;
        EXPECT_EQ(!Pointer().empty(), c.pointer) << c.status;
    }
}

TEST_F(CPfdDevTest, ScaledValuesAndHiddenPointer)
{
    CPfdDev dev;
    dev.SetScale(-0.2, 0.2, 4);
    dev.SetPosition(Place(50, 5, 21, 77, false));
    // 185.16 m is 0.1 NM, the sign reversed: left of the centre.
    dev.DrawScaled(185.16f, 0, -0.0005400722438832728);
    const int p = dev.GetCentre() + int(-0.1 * dev.GetPixelsPerUnit());
    EXPECT_TRUE(HasLine({p, dev.GetPointerBase() - 8}, {p - 12, dev.GetPointerBase()}, kMagenta));
    rec.Clear();
    dev.DrawScaled(185.16f, 1, -0.0005400722438832728);
    EXPECT_TRUE(Pointer().empty());
    EXPECT_EQ(Ellipses(), 4);
    rec.Clear();
    dev.DrawScaleAndPointer(0.0);
    EXPECT_EQ(Pointer().size(), 4u);
}

TEST_F(CPfdDevTest, NotANumberDrawsNoPointerAndHugeValuesStopAtTheEnd)
{
    CPfdDev dev;
    dev.SetScale(-1.6, 1.6, 4);
    PlaceLateral(dev);
    dev.DrawWithStatus(std::numeric_limits<float>::quiet_NaN(), 0, false);
    EXPECT_TRUE(Pointer().empty());
    EXPECT_EQ(Ellipses(), 4);
    const int outer = dev.GetCentre() + int(1.6 * dev.GetPixelsPerUnit());
    for (float v : {std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()}) {
        rec.Clear();
        dev.DrawWithStatus(v, 0, false);
        ASSERT_EQ(Pointer().size(), 2u);
        for (const Line& l : Pointer()) {
            EXPECT_GE(l.from.x, outer);
            EXPECT_LE(l.from.x, outer + 12);
        }
    }
}

} // namespace
