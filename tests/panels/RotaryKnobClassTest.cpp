#include "panels/RotaryKnobClass.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 40 x 20 knob: decrease half x 0..20, increase half x 20..40.
constexpr int kWidth = 40;
constexpr int kHeight = 20;
constexpr int kIncreaseX = 30;
constexpr int kDecreaseX = 10;

class RotaryKnobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        art.Add("RotaryKnobs\\KnobPull.bmp", kWidth, kHeight);
        art.Add("RotaryKnobs\\KnobPush.bmp", kWidth, kHeight);
        art.Add("RotaryKnobs\\Knob.bmp", kWidth, kHeight);
        MouseAt(0, 0);
    }

    // Panel at (300, 200), offset (55, 100): picture (355, 300).
    bool Make(CRotaryKnobClass& knob, int step, int maximum, int minimum)
    {
        RotaryKnobDescriptor d;
        d.folder = art.Folder().c_str();
        d.pulledImage = "KnobPull.bmp";
        d.pushedImage = "KnobPush.bmp";
        d.normalImage = "Knob.bmp";
        d.xOffset = 55;
        d.yOffset = 100;
        d.originX = 300;
        d.originY = 200;
        d.step = step;
        d.maximum = maximum;
        d.minimum = minimum;
        return knob.Initialise(d);
    }

    static void Over(const CRotaryKnobClass& knob, int lx, int ly = kHeight / 2)
    {
        MouseAt(knob.GetX() + lx, knob.GetY() + ly);
    }

    // The values after each of n clamped updates with the left button held
    // at lx.
    static std::vector<int> Hold(CRotaryKnobClass& knob, int lx, int n, bool wrapping = false)
    {
        Over(knob, lx);
        const MouseRecord held = Mouse(kMouseLeftHeld);
        std::vector<int> values;
        for (int i = 0; i < n; ++i) {
            if (wrapping)
                knob.UpdateWrapping(&held);
            else
                knob.UpdateClamped(&held);
            values.push_back(knob.GetValue());
        }
        return values;
    }

    ControlArt art;
};

TEST_F(RotaryKnobTest, InitialiseTakesStepRangeAndHalves)
{
    CRotaryKnobClass knob;
    EXPECT_EQ(knob.GetStep(), 1);
    EXPECT_EQ(knob.GetValue(), 0);
    ASSERT_TRUE(Make(knob, 5, 359, 0));
    EXPECT_TRUE(knob.IsInitialised());
    EXPECT_EQ(knob.GetType(), kControlRotaryKnob);
    EXPECT_EQ(knob.GetX(), 355);
    EXPECT_EQ(knob.GetY(), 300);
    EXPECT_EQ(knob.GetStep(), 5);
    EXPECT_EQ(knob.GetMaximum(), 359);
    EXPECT_EQ(knob.GetMinimum(), 0);
    EXPECT_EQ(knob.GetDecreaseHalf(), (ViewRect{0, 0, 20, 20}));
    EXPECT_EQ(knob.GetIncreaseHalf(), (ViewRect{20, 0, 40, 20}));

    knob.SetStep(20);
    knob.RestoreStep();
    EXPECT_EQ(knob.GetStep(), 5);
}

TEST_F(RotaryKnobTest, AcceleratingEveryUpdateStepsOnPressThenFaster)
{
    CRotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1, 1000, 0));
    knob.SetEveryUpdateOn();
    // Update 1 steps; counts 2 to 8 wait; then 1 per update to count 15 and
    // 2 from count 16.
    const std::vector<int> expected = {1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18};
    EXPECT_EQ(Hold(knob, kIncreaseX, 20), expected);

    // The decrease half mirrors it after a release.
    const MouseRecord idle = Mouse(kMouseNone);
    knob.UpdateClamped(&idle);
    knob.SetPosition(500);
    const std::vector<int> down = Hold(knob, kDecreaseX, 10);
    EXPECT_EQ(down, (std::vector<int>{499, 499, 499, 499, 499, 499, 499, 499, 498, 497}));
}

TEST_F(RotaryKnobTest, WithoutEveryUpdateOnlyEverySecondUpdateSteps)
{
    CRotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1000, 50000, 1000));
    knob.SetPosition(1000);
    // The press steps at once (update 1); then even updates only, each one
    // held count further.
    std::vector<int> expected(18, 2000);
    expected[15] = 3000;  // update 16: count 9
    expected[16] = 3000;
    expected[17] = 4000;  // update 18: count 10
    EXPECT_EQ(Hold(knob, kIncreaseX, 18), expected);
}

TEST_F(RotaryKnobTest, SteppedIsSetForEveryHeldUpdateInAHalf)
{
    CRotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1, 100, 0));
    knob.SetEveryUpdateOn();
    Over(knob, kIncreaseX);
    const MouseRecord held = Mouse(kMouseLeftHeld);
    knob.UpdateClamped(&held);
    EXPECT_TRUE(knob.Stepped());
    knob.UpdateClamped(&held);  // count 2: no change, still stepped
    EXPECT_EQ(knob.GetValue(), 1);
    EXPECT_TRUE(knob.Stepped());
    Over(knob, kWidth / 2);  // on the line between the halves
    knob.UpdateClamped(&held);
    EXPECT_FALSE(knob.Stepped());
    const MouseRecord idle = Mouse(kMouseNone);
    Over(knob, kIncreaseX);
    knob.UpdateClamped(&idle);
    EXPECT_FALSE(knob.Stepped());
}

TEST_F(RotaryKnobTest, ReleaseAndPressStartsAgain)
{
    CRotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1, 1000, 0));
    knob.SetEveryUpdateOn();
    Hold(knob, kIncreaseX, 12);
    ASSERT_EQ(knob.GetValue(), 5);
    const MouseRecord idle = Mouse(kMouseNone);
    knob.UpdateClamped(&idle);
    EXPECT_EQ(knob.GetValue(), 5);
    EXPECT_EQ(Hold(knob, kIncreaseX, 3), (std::vector<int>{6, 6, 6}));
}

TEST_F(RotaryKnobTest, ClampedStopsAndWrappingCarriesRound)
{
    struct Case {
        const char* name;
        bool wrapping;
        int start;
        int lx;
        int after;
    };
    const Case cases[] = {
        {"clamped up at 359", false, 359, kIncreaseX, 359},
        {"wrapping up at 359", true, 359, kIncreaseX, 0},
        {"clamped down at 0", false, 0, kDecreaseX, 0},
        {"wrapping down at 0", true, 0, kDecreaseX, 359},
        {"wrapping inside the range", true, 100, kDecreaseX, 99},
    };
    for (const Case& c : cases) {
        CRotaryKnobClass knob;
        ASSERT_TRUE(Make(knob, 1, 359, 0));
        knob.SetEveryUpdateOn();
        knob.SetPosition(c.start);
        EXPECT_EQ(Hold(knob, c.lx, 1, c.wrapping), std::vector<int>{c.after}) << c.name;
    }
}

TEST_F(RotaryKnobTest, PlainStepEverySecondUpdate)
{
    CRotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 50, 6000, -6000));
    knob.SetPlainStep();
    knob.SetStep(100);
    EXPECT_EQ(Hold(knob, kIncreaseX, 6), (std::vector<int>{100, 200, 200, 300, 300, 400}));
    knob.SetEveryUpdateOn();
    EXPECT_EQ(Hold(knob, kDecreaseX, 3), (std::vector<int>{300, 200, 100}));
    // Back to every second update, in a narrower range.
    knob.SetEveryUpdate(false);
    knob.SetRange(150, -150);
    EXPECT_EQ(Hold(knob, kDecreaseX, 5), (std::vector<int>{0, 0, -100, -100, -150}));
}

TEST_F(RotaryKnobTest, SetPositionLimitsToTheRange)
{
    CRotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1, 1100, 100));
    for (const auto& [given, taken] : {std::pair{50, 100}, std::pair{1200, 1100}, std::pair{300, 300}}) {
        knob.SetPosition(given);
        EXPECT_EQ(knob.GetValue(), taken);
    }
    knob.SetRange(399, 100);
    knob.SetPosition(1000);
    EXPECT_EQ(knob.GetValue(), 399);
}

TEST_F(RotaryKnobTest, WheelGivesOneEventPerFiveCalls)
{
    CRotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1, 100, 0));
    EXPECT_EQ(Shown(knob, art), "Knob");
    Over(knob, kDecreaseX);
    const MouseRecord wheel = Mouse(kMouseWheelTowards);
    std::vector<int> events;
    std::vector<std::string> images;
    for (int call = 1; call <= 12; ++call) {
        bool pulled = false;
        bool pushed = false;
        const bool event = knob.OnMouseRepeat(&wheel, pulled, pushed);
        EXPECT_EQ(event, pulled) << call;
        EXPECT_FALSE(pushed);
        if (event)
            events.push_back(call);
        images.push_back(Shown(knob, art));
    }
    EXPECT_EQ(events, (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(images[0], "KnobPull");
    EXPECT_EQ(images[4], "KnobPull");

    // Away from the user: pushed, once the countdown has run out.
    const MouseRecord away = Mouse(kMouseWheelAway);
    const MouseRecord idle = Mouse(kMouseNone);
    bool pulled = false;
    bool pushed = false;
    for (int i = 0; i < 3; ++i)  // the 12th call left 4 to run
        EXPECT_FALSE(knob.OnMouseRepeat(&away, pulled, pushed));
    EXPECT_TRUE(knob.OnMouseRepeat(&away, pulled, pushed));
    EXPECT_TRUE(pushed);
    EXPECT_FALSE(pulled);
    EXPECT_EQ(Shown(knob, art), "KnobPush");
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(knob.OnMouseRepeat(&idle, pulled, pushed));
    EXPECT_FALSE(pushed);
    EXPECT_EQ(Shown(knob, art), "Knob");
}

TEST_F(RotaryKnobTest, WheelOutsideOrUninitialisedGivesNothing)
{
    CRotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1, 100, 0));
    const MouseRecord wheel = Mouse(kMouseWheelTowards);
    bool pulled = true;
    bool pushed = true;
    Over(knob, kWidth + 5);
    EXPECT_FALSE(knob.OnMouseRepeat(&wheel, pulled, pushed));
    EXPECT_FALSE(pulled);
    EXPECT_FALSE(pushed);

    CRotaryKnobClass none;
    RotaryKnobDescriptor d;
    d.folder = art.Folder().c_str();
    d.pulledImage = "Nothing.bmp";
    EXPECT_FALSE(none.Initialise(d));
    EXPECT_FALSE(none.IsInitialised());
    pulled = true;
    Over(none, 5, 5);
    EXPECT_FALSE(none.OnMouseRepeat(&wheel, pulled, pushed));
    EXPECT_TRUE(pulled);  // untouched
    Canvas canvas;
    none.Draw(canvas.Dc());
    EXPECT_EQ(canvas.ImageDraws(), 0);
}

TEST_F(RotaryKnobTest, DrawsTheChosenImageAndMarkedHalves)
{
    CRotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1, 100, 0));
    knob.SetImage(CRotaryKnobClass::kPushedImage);
    EXPECT_EQ(Shown(knob, art), "KnobPush");
    knob.SetImage(3);
    EXPECT_EQ(Shown(knob, art), "");

    knob.SetImage(CRotaryKnobClass::kNormalImage);
    knob.SetMarkRect(0, 0, 1, 1);
    Canvas canvas;
    knob.Draw(canvas.Dc());
    const auto frames = canvas.Records().Of(DcOp::FrameRect);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->rect, (DcRect{355, 300, 375, 320}));
    EXPECT_EQ(frames[1]->rect, (DcRect{375, 300, 395, 320}));
    EXPECT_EQ(frames[0]->brush, BrushDesc::Solid(0x0000FF));
}

TEST_F(RotaryKnobTest, HalvesHitAndStepFromMouse)
{
    CRotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1, 100, 0));
    const MouseRecord held = Mouse(kMouseLeftHeld);
    const MouseRecord right = Mouse(kMouseRight);

    Over(knob, kIncreaseX);
    EXPECT_TRUE(knob.HitIncrease(&held));
    EXPECT_FALSE(knob.HitDecrease(&held));
    EXPECT_FALSE(knob.HitIncrease(&right));
    EXPECT_TRUE(knob.Touched(&right));
    Over(knob, kWidth + 1);
    EXPECT_FALSE(knob.Touched(&right));

    // +1 at count 1, nothing for 2 to 5, then count / 5 up to 5.
    Over(knob, kIncreaseX);
    std::vector<int> steps;
    for (int i = 0; i < 12; ++i)
        steps.push_back(knob.StepFromMouse(&held));
    EXPECT_EQ(steps, (std::vector<int>{1, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2}));
    const MouseRecord idle = Mouse(kMouseNone);
    EXPECT_EQ(knob.StepFromMouse(&idle), 0);
    Over(knob, kDecreaseX);
    EXPECT_EQ(knob.StepFromMouse(&held), -1);
}

}  // namespace
