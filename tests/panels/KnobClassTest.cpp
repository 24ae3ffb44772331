#include "panels/KnobClass.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kAngles[8] = {"000", "045", "090", "135", "180", "225", "270", "315"};

// A 30 x 30 knob (cells of 10) of the panel at (200, 100), offset (20, 10).
class KnobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* angle : kAngles)
            art.Add(std::string("Knobs\\Sel\\Knob") + angle + ".bmp", 30, 30);
        MouseAt(0, 0);
    }

    KnobDescriptor Descriptor(std::initializer_list<int> positions)
    {
        KnobDescriptor d;
        for (int p : positions)
            d.enabled[p] = 1;
        d.folder = art.Folder().c_str();
        d.name = "Knobs\\Sel";
        d.xOffset = 20;
        d.yOffset = 10;
        d.originX = 200;
        d.originY = 100;
        return d;
    }

    // A click (or other mouse state) at a point relative to the knob.
    void Click(CKnobClass& knob, int lx, int ly, int state = kMouseLeftHeld)
    {
        MouseAt(knob.GetX() + lx, knob.GetY() + ly);
        const MouseRecord mouse = Mouse(state);
        knob.HitPosition(&mouse);
    }

    ControlArt art;
};

TEST_F(KnobTest, GridCellsPickThePositionsClockwiseFromTheTop)
{
    CKnobClass knob;
    ASSERT_TRUE(knob.Initialise(Descriptor({0, 1, 2, 3, 4, 5, 6, 7})));
    EXPECT_EQ(knob.GetX(), 220);
    EXPECT_EQ(knob.GetY(), 110);
    EXPECT_EQ(knob.GetType(), kControlSelector);

    struct Case {
        int lx, ly;
        int position;  // expected afterwards
    };
    const Case cases[] = {
        {15, 5, 0}, {25, 5, 1}, {25, 15, 2}, {25, 25, 3}, {15, 25, 4}, {5, 25, 5}, {5, 15, 6}, {5, 5, 7},
        {15, 15, 7},  // the centre cell is no position
        {10, 5, 7},   // on the line between two cells
        {15, 0, 7},   // on the outer edge
        {29, 29, 3},
        {30, 29, 3},  // beyond the knob
    };
    for (const Case& c : cases) {
        Click(knob, c.lx, c.ly);
        EXPECT_EQ(knob.GetPosition(), c.position) << c.lx << "," << c.ly;
        EXPECT_EQ(Shown(knob, art), std::string("Knob") + kAngles[c.position]);
    }
}

TEST_F(KnobTest, DisabledPositionsIgnoreTheirCells)
{
    CKnobClass knob;
    ASSERT_TRUE(knob.Initialise(Descriptor({0, 2, 4, 6})));
    Click(knob, 25, 15);
    ASSERT_EQ(knob.GetPosition(), 2);
    for (const auto& corner : {std::pair{5, 5}, std::pair{25, 5}, std::pair{25, 25}, std::pair{5, 25}}) {
        Click(knob, corner.first, corner.second);
        EXPECT_EQ(knob.GetPosition(), 2);
    }
    Click(knob, 5, 15);
    EXPECT_EQ(knob.GetPosition(), 6);

    knob.SetPosition(3);  // disabled
    EXPECT_EQ(knob.GetPosition(), 6);
    knob.SetPosition(8);
    knob.SetPosition(-1);
    EXPECT_EQ(knob.GetPosition(), 6);
    knob.SetPosition(4);
    EXPECT_EQ(knob.GetPosition(), 4);
    EXPECT_EQ(Shown(knob, art), "Knob180");
}

TEST_F(KnobTest, EveryMouseStateButNoneSelects)
{
    CKnobClass knob;
    ASSERT_TRUE(knob.Initialise(Descriptor({0, 1, 2, 3, 4, 5, 6, 7})));
    Click(knob, 25, 15, kMouseNone);
    EXPECT_EQ(knob.GetPosition(), 0);
    int position = 0;
    for (int state : {kMouseLeftHeld, kMouseRight, kMouseWheelTowards, kMouseWheelAway, kMouseDoubleClick}) {
        position = (position + 1) % 8;
        const int cells[8][2] = {{15, 5}, {25, 5}, {25, 15}, {25, 25}, {15, 25}, {5, 25}, {5, 15}, {5, 5}};
        Click(knob, cells[position][0], cells[position][1], state);
        EXPECT_EQ(knob.GetPosition(), position) << "state " << state;
    }
    knob.HitPosition(nullptr);
    EXPECT_EQ(knob.GetPosition(), position);
}

TEST_F(KnobTest, MarginsReachOutFromTheOuterCells)
{
    CKnobClass knob;
    KnobDescriptor d = Descriptor({0, 1, 2, 3, 4, 5, 6, 7});
    d.verticalMargin = 6;
    d.horizontalMargin = 4;
    ASSERT_TRUE(knob.InitialiseWithMargins(d));
    EXPECT_EQ(knob.GetPositionRect(0), (ViewRect{10, -6, 20, 10}));
    EXPECT_EQ(knob.GetPositionRect(3), (ViewRect{20, 20, 34, 36}));
    EXPECT_EQ(knob.GetPositionRect(6), (ViewRect{-4, 10, 10, 20}));

    struct Case {
        int lx, ly, position;
    };
    for (const Case& c : {Case{15, -3, 0}, Case{32, -5, 1}, Case{33, 15, 2}, Case{15, 35, 4}, Case{-3, 15, 6},
                          Case{-3, -5, 7}}) {
        Click(knob, c.lx, c.ly);
        EXPECT_EQ(knob.GetPosition(), c.position) << c.lx << "," << c.ly;
    }

    // Plain Initialise keeps margins of 0.
    CKnobClass plain;
    ASSERT_TRUE(plain.Initialise(d));
    EXPECT_EQ(plain.GetPositionRect(0), (ViewRect{10, 0, 20, 10}));
}

TEST_F(KnobTest, OnlyEnabledPositionsNeedTheirFiles)
{
    CKnobClass knob;
    KnobDescriptor d = Descriptor({0, 2});
    d.name = "Knobs\\Few";
    art.Add("Knobs\\Few\\Knob000.bmp", 30, 30);
    art.Add("Knobs\\Few\\Knob090.bmp", 30, 30);
    EXPECT_TRUE(knob.Initialise(d));

    d.enabled[5] = 1;  // no Knob225 in that folder
    CKnobClass missing;
    EXPECT_FALSE(missing.Initialise(d));
    EXPECT_FALSE(missing.IsInitialised());
    EXPECT_STREQ(missing.GetErrorText(), "CBaseCockpitControl::Initialise ... No image was loaded ");
    // No cells either.
    Click(missing, 5, 25);
    EXPECT_EQ(missing.GetPosition(), 0);
}

TEST_F(KnobTest, CellsFollowTheLastImageLoaded)
{
    // A larger last picture makes larger cells.
    art.Add("Knobs\\Big\\Knob000.bmp", 30, 30);
    art.Add("Knobs\\Big\\Knob315.bmp", 60, 45);
    CKnobClass knob;
    KnobDescriptor d = Descriptor({0, 7});
    d.name = "Knobs\\Big";
    ASSERT_TRUE(knob.Initialise(d));
    EXPECT_EQ(knob.GetPositionRect(7), (ViewRect{0, 0, 20, 15}));
    EXPECT_EQ(knob.GetPositionRect(0), (ViewRect{20, 0, 40, 15}));
}

TEST_F(KnobTest, PositionRectanglesDrawnAtTheKnob)
{
    CKnobClass knob;
    ASSERT_TRUE(knob.Initialise(Descriptor({0, 4})));
    Canvas canvas;
    knob.DrawPositionRects(canvas.Dc());
    const auto rects = canvas.Records().Of(DcOp::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0]->rect, (DcRect{230, 110, 240, 120}));
    EXPECT_EQ(rects[1]->rect, (DcRect{230, 130, 240, 140}));
    canvas.Clear();
    knob.DrawAllPositionRects(canvas.Dc());
    EXPECT_EQ(canvas.Records().Of(DcOp::Rectangle).size(), 8u);
}

TEST_F(KnobTest, ScaledOffset)
{
    CKnobClass knob;
    KnobDescriptor d = Descriptor({0});
    d.scale = 0.5;
    d.xOffset = 21;
    d.yOffset = 11;
    ASSERT_TRUE(knob.Initialise(d));
    EXPECT_EQ(knob.GetX(), 210);
    EXPECT_EQ(knob.GetY(), 105);
}

}  // namespace
