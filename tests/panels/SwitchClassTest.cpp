#include "panels/SwitchClass.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// 30 x 30 pictures: thirds at 10 and 20, halves at 15.
class SwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        art.Add("Switches\\Up.bmp", 30, 30);
        art.Add("Switches\\Centre.bmp", 30, 30);
        art.Add("Switches\\Down.bmp", 30, 30);
        MouseAt(0, 0);
    }

    // Panel at (60, 40), offset (20, 30): picture (80, 70).
    static SwitchDescriptor Descriptor(const ControlArt& art, int kind, const char* third = "Down.bmp")
    {
        SwitchDescriptor d;
        d.folder = art.Folder().c_str();
        d.kind = kind;
        std::strcpy(d.images[0], "Up.bmp");
        std::strcpy(d.images[1], "Centre.bmp");
        std::strcpy(d.images[2], third);
        d.originX = 60;
        d.originY = 40;
        d.xOffset = 20;
        d.yOffset = 30;
        return d;
    }

    static void Press(CSwitchClass& s, int lx, int ly, int state = kMouseLeftHeld)
    {
        MouseAt(s.GetX() + lx, s.GetY() + ly);
        const MouseRecord mouse = Mouse(state);
        s.ProcessMouse(&mouse);
    }

    static std::vector<unsigned char> Output(CSwitchClass& s)
    {
        unsigned char out[2] = {9, 9};
        s.GetOutput(out);
        return {out[0], out[1]};
    }

    ControlArt art;
};

TEST_F(SwitchTest, RegionsByKind)
{
    struct Case {
        int kind;
        int start;
        int lx, ly;
        int position;  // afterwards
    };
    const Case cases[] = {
        {1, 1, 15, 5, 0}, {1, 0, 15, 15, 1}, {1, 1, 15, 25, 2},
        {1, 2, 15, 10, 2},  // on a region line: no change
        {5, 1, 15, 5, 0}, {5, 1, 15, 25, 2},
        {2, 2, 15, 14, 0}, {2, 0, 15, 16, 2},
        {2, 2, 15, 15, 2},  // on the halves' line
        {2, 0, 15, 29, 2},
        {3, 1, 5, 15, 0}, {3, 0, 15, 15, 1}, {3, 1, 25, 15, 2},
        {3, 1, 25, 0, 1},  // the outer edge is outside
        {6, 1, 5, 15, 0}, {6, 1, 25, 15, 2},
        {4, 2, 5, 15, 0}, {4, 0, 25, 15, 2},
        {4, 2, 15, 5, 2},  // on the halves' line
        {1, 1, 25, 31, 1},  // beyond the picture
    };
    for (const Case& c : cases) {
        CSwitchClass s;
        ASSERT_TRUE(s.Initialise(Descriptor(art, c.kind)));
        s.SetMouseAction(c.start);
        Press(s, c.lx, c.ly);
        EXPECT_EQ(s.GetPosition(), c.position) << "kind " << c.kind << " at " << c.lx << "," << c.ly;
    }
}

TEST_F(SwitchTest, OnlyTheLeftButtonMovesIt)
{
    CSwitchClass s;
    ASSERT_TRUE(s.Initialise(Descriptor(art, 1)));
    EXPECT_EQ(s.GetX(), 80);
    EXPECT_EQ(s.GetY(), 70);
    EXPECT_EQ(s.GetType(), kControlSwitch);
    for (int state : {kMouseNone, kMouseRight, kMouseWheelTowards, kMouseWheelAway, kMouseDoubleClick}) {
        Press(s, 15, 25, state);
        EXPECT_EQ(s.GetPosition(), 0) << state;
    }
    Press(s, 15, 25);
    EXPECT_EQ(s.GetPosition(), 2);
    s.ProcessMouse(nullptr);
    EXPECT_EQ(s.GetPosition(), 2);
}

TEST_F(SwitchTest, PositionChoosesTheImage)
{
    CSwitchClass s;
    ASSERT_TRUE(s.Initialise(Descriptor(art, 3)));
    const char* names[] = {"Up", "Centre", "Down"};
    for (int p = 0; p < 3; ++p) {
        s.SetMouseAction(p);
        EXPECT_EQ(Shown(s, art), names[p]);
    }
    s.SetMouseAction(3);  // no such position
    EXPECT_EQ(s.GetPosition(), 2);
}

TEST_F(SwitchTest, ThreePositionOutputs)
{
    CSwitchClass s;
    ASSERT_TRUE(s.Initialise(Descriptor(art, 1)));
    struct Case {
        int position;
        int code;
        std::vector<unsigned char> out;
    };
    for (const Case& c : {Case{0, 0, {1, 0}}, Case{1, 1, {0, 0}}, Case{2, 2, {0, 1}}}) {
        s.SetMouseAction(c.position);
        EXPECT_EQ(s.GetCode(), c.code);
        EXPECT_EQ(Output(s), c.out);
        EXPECT_EQ(s.GetPosition(), c.position);  // no spring
    }
}

TEST_F(SwitchTest, TwoPositionSwitchFromTheBlock)
{
    CSwitchClass s;
    ASSERT_TRUE(s.Initialise(Descriptor(art, 2)));
    struct Case {
        unsigned char first, second;
        int position, code;
        std::vector<unsigned char> out;
    };
    const Case cases[] = {
        {0, 0, 1, -1, {0, 0}},
        {1, 0, 0, 0, {1, 0}},
        {0, 1, 2, 2, {0, 1}},
        {1, 1, 0, 0, {1, 0}},
    };
    for (const Case& c : cases) {
        s.SetFromBlock(c.first, c.second);
        EXPECT_EQ(s.GetPosition(), c.position);
        EXPECT_EQ(s.GetCode(), c.code);
        EXPECT_EQ(Output(s), c.out);
    }
}

TEST_F(SwitchTest, TwoPositionSwitchWithoutThirdImageDrawsNothingDown)
{
    CSwitchClass s;
    ASSERT_TRUE(s.Initialise(Descriptor(art, 4, "")));
    s.SetMouseAction(0);
    EXPECT_EQ(Shown(s, art), "Up");
    s.SetMouseAction(2);
    EXPECT_EQ(Shown(s, art), "");
    EXPECT_EQ(Output(s), (std::vector<unsigned char>{0, 1}));
}

TEST_F(SwitchTest, SpringLoadedSwitchReturnsToTheMiddle)
{
    for (int kind : {5, 6}) {
        SCOPED_TRACE(kind);
        CSwitchClass s;
        ASSERT_TRUE(s.Initialise(Descriptor(art, kind)));
        // It starts at 0 with its countdown at 0: back at the first output.
        EXPECT_EQ(Output(s), (std::vector<unsigned char>{1, 0}));
        EXPECT_EQ(s.GetPosition(), 1);
        EXPECT_EQ(Output(s), (std::vector<unsigned char>{0, 0}));

        // With the countdown run down, an end position holds for 11 outputs.
        s.SetMouseAction(0);
        for (int i = 1; i <= 11; ++i)
            EXPECT_EQ(Output(s), (std::vector<unsigned char>{1, 0})) << "output " << i;
        EXPECT_EQ(s.GetPosition(), 1);
        EXPECT_EQ(Output(s), (std::vector<unsigned char>{0, 0}));
        EXPECT_EQ(Shown(s, art), "Centre");
    }
}

TEST_F(SwitchTest, SpringLoadedSwitchHeldByTheMouseStaysOver)
{
    CSwitchClass s;
    ASSERT_TRUE(s.Initialise(Descriptor(art, 5)));
    Output(s);  // let the first countdown run out
    Output(s);
    // Panel updates with the left button held on the bottom region.
    for (int update = 1; update <= 30; ++update) {
        Press(s, 15, 25);
        EXPECT_EQ(Output(s), (std::vector<unsigned char>{0, 1})) << update;
    }
    // Released: it springs back within the countdown's 11 outputs.
    int outputs = 0;
    while (s.GetPosition() != 1 && outputs < 50) {
        Press(s, 15, 25, kMouseNone);
        Output(s);
        ++outputs;
    }
    EXPECT_LE(outputs, 11);
    EXPECT_EQ(Output(s), (std::vector<unsigned char>{0, 0}));
}

TEST_F(SwitchTest, FailedInitialiseLeavesItInert)
{
    CSwitchClass s;
    EXPECT_EQ(s.GetCode(), -1);
    EXPECT_EQ(s.GetId(), -1);
    // Kind 1 needs all three pictures.
    EXPECT_FALSE(s.Initialise(Descriptor(art, 1, "Missing.bmp")));
    EXPECT_FALSE(s.IsInitialised());
    const std::string text = s.GetErrorText();
    EXPECT_NE(text.find("CBaseCockpitControl::IsSwitchValid"), std::string::npos) << text;
    EXPECT_NE(text.find(art.Path("Switches\\Missing.bmp")), std::string::npos) << text;
    EXPECT_EQ(s.GetCode(), -1);
    s.SetMouseAction(2);
    EXPECT_EQ(s.GetPosition(), 0);
    unsigned char out[2] = {7, 7};
    s.GetOutput(out);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 7);

    CSwitchClass badKind;
    EXPECT_FALSE(badKind.Initialise(Descriptor(art, 7)));
    EXPECT_STREQ(badKind.GetErrorText(), "CBaseCockpitControl::IsSwitchValid ... Invalid switch");
}

TEST_F(SwitchTest, InitialiseWithIdScalesOriginAndOffset)
{
    CSwitchClass s;
    SwitchIdDescriptor d;
    d.id = 12;
    d.folder = art.Folder().c_str();
    d.kind = 3;
    std::strcpy(d.images[0], "Up.bmp");
    std::strcpy(d.images[1], "Centre.bmp");
    std::strcpy(d.images[2], "Down.bmp");
    d.originX = 60;
    d.originY = 40;
    d.xOffset = 20;
    d.yOffset = 30;
    d.scale = 0.5;
    ASSERT_TRUE(s.InitialiseWithId(d));
    EXPECT_EQ(s.GetId(), 12);
    EXPECT_EQ(s.GetX(), 40);
    EXPECT_EQ(s.GetY(), 35);
    Press(s, 25, 15);
    EXPECT_EQ(s.GetCode(), 2);
}

}  // namespace
