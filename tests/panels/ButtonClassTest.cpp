#include "panels/CButtonClass.h"
#include "panels/LightClass.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kWidth = 20;
constexpr int kHeight = 12;

const char* const kEightNames[] = {"TopIn", "BotIn", "BothIn", "NoneIn", "TopOut", "BotOut", "BothOut", "NoneOut"};
const char* const kFourNames[] = {"OnIn", "OffIn", "OnOut", "OffOut"};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kEightNames)
            art.Add(std::string("Buttons\\Eight\\") + name + ".bmp", kWidth, kHeight);
        for (const char* name : kFourNames)
            art.Add(std::string("Buttons\\Four\\") + name + ".bmp", kWidth, kHeight);
        art.Add("Lights\\Lamp\\On.bmp", 8, 8);
        art.Add("Lights\\Lamp\\Off.bmp", 8, 8);
        MouseAt(0, 0);
    }

    // A button of the panel at (100, 50), offset (10, 20): picture (110, 70).
    bool Make(CButtonClass& button, const char* name, bool momentary, bool oneLamp, double scale = 1.0)
    {
        ButtonDescriptor d;
        d.id = 7;
        d.folder = art.Folder().c_str();
        d.name = name;
        d.originX = 100;
        d.originY = 50;
        d.xOffset = 10;
        d.yOffset = 20;
        d.momentary = momentary ? 1 : 0;
        d.oneLamp = oneLamp ? 1 : 0;
        d.scale = scale;
        return button.Initialise(d);
    }

    std::string Image(CButtonClass& button) { return Shown(button, art); }

    ControlArt art;
};

// One panel update: where the mouse is, its state, the lamps.
struct Step {
    int localX;
    int localY;
    int state;
    int pressAfter;      // press state after the update
    const char* shown;   // image after the update
};

void RunScript(CButtonClass& button, const std::vector<Step>& steps, ControlArt& art)
{
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        MouseAt(button.GetX() + s.localX, button.GetY() + s.localY);
        const MouseRecord mouse = Mouse(s.state);
        button.Update(&mouse, false, false, false);
        EXPECT_EQ(button.GetPressState(), s.pressAfter) << "update " << n;
        EXPECT_EQ(button.IsPressed(), s.pressAfter != 0) << "update " << n;
        EXPECT_EQ(Shown(button, art), s.shown) << "update " << n;
    }
}

TEST_F(ButtonTest, PositionAndIdFromDescriptor)
{
    CButtonClass button;
    ASSERT_TRUE(Make(button, "Buttons\\Eight", false, false));
    EXPECT_EQ(button.GetX(), 110);
    EXPECT_EQ(button.GetY(), 70);
    EXPECT_EQ(button.GetId(), 7);
    EXPECT_EQ(button.GetType(), kControlButton);

    // Only the offset is scaled, truncated.
    CButtonClass scaled;
    ButtonDescriptor d;
    d.folder = art.Folder().c_str();
    d.name = "Buttons\\Four";
    d.originX = 100;
    d.originY = 50;
    d.xOffset = 15;
    d.yOffset = 7;
    d.oneLamp = 1;
    d.scale = 1.5;
    ASSERT_TRUE(scaled.Initialise(d));
    EXPECT_EQ(scaled.GetX(), 122);
    EXPECT_EQ(scaled.GetY(), 60);
}

TEST_F(ButtonTest, MissingImageFailsWithItsPath)
{
    for (int i = 0; i < 4; ++i)
        art.Add(std::string("Buttons\\Half\\") + kEightNames[i] + ".bmp", kWidth, kHeight);
    CButtonClass button;
    // The eight-image button needs the "Out" images too.
    EXPECT_FALSE(Make(button, "Buttons\\Half", false, false));
    EXPECT_STREQ(button.GetErrorText(), ("CBaseCockpitControl::Initialise ... No image was loaded from file :\n" +
                                         art.Path("Buttons\\Half\\TopOut.bmp"))
                                            .c_str());

    CButtonClass none;
    EXPECT_FALSE(Make(none, "Buttons\\Nowhere", true, true));
    EXPECT_EQ(none.GetType(), kControlNone);
    EXPECT_EQ(Image(none), "");
    const std::string text = none.GetErrorText();
    EXPECT_NE(text.find("This image was not loaded"), std::string::npos) << text;
    EXPECT_NE(text.find("Buttons\\Nowhere\\OffOut.bmp"), std::string::npos) << text;
}

TEST_F(ButtonTest, LatchingButtonGoesInOnPressAndOutOnNextPress)
{
    CButtonClass button;
    ASSERT_TRUE(Make(button, "Buttons\\Eight", false, false));
    // The image is chosen before the mouse is handled, so it follows one
    // update behind the press state.
    RunScript(button,
              {
                  {5, 5, 0, 0, "NoneOut"},
                  {5, 5, 1, 1, "NoneOut"},  // press: in
                  {5, 5, 1, 1, "NoneIn"},   // held
                  {5, 5, 0, 2, "NoneIn"},   // release: latched
                  {5, 5, 0, 2, "NoneIn"},
                  {5, 5, 1, 0, "NoneIn"},   // next press: out at once
                  {5, 5, 1, 0, "NoneOut"},
                  {5, 5, 0, 0, "NoneOut"},  // the release changes nothing
              },
              art);
}

TEST_F(ButtonTest, LatchingButtonSeesPressesOnlyOverIt)
{
    CButtonClass button;
    ASSERT_TRUE(Make(button, "Buttons\\Eight", false, false));
    // Outside the button the previous mouse state is not kept, so a drag
    // onto it with the button held counts as a press, and a release outside
    // leaves the next press unseen.
    RunScript(button,
              {
                  {-5, 5, 1, 0, "NoneOut"},             // pressed beside the button
                  {5, 5, 1, 1, "NoneOut"},              // dragged onto it: in
                  {5, 5, 0, 2, "NoneIn"},               // released: latched
                  {kWidth, kHeight, 1, 0, "NoneIn"},    // the far corner belongs to it: out
                  {kWidth + 1, 5, 0, 0, "NoneOut"},     // released beside it
                  {5, 5, 1, 0, "NoneOut"},              // the press is not seen
                  {5, 5, 0, 0, "NoneOut"},
                  {5, 5, 1, 1, "NoneOut"},
              },
              art);
}

TEST_F(ButtonTest, MomentaryButtonIsInOnlyWhileHeldOverIt)
{
    CButtonClass button;
    ASSERT_TRUE(Make(button, "Buttons\\Eight", true, false));
    RunScript(button,
              {
                  {0, 0, 1, 1, "NoneOut"},        // the near corner is inside
                  {3, 3, 1, 1, "NoneIn"},
                  {3, 3, 0, 0, "NoneIn"},         // release: out
                  {3, 3, 1, 1, "NoneOut"},
                  {3, kHeight + 1, 1, 0, "NoneIn"},  // left the button with the button held: out at once
                  {3, 3, 1, 0, "NoneOut"},        // back over it, still held: no new press
                  {3, 3, 0, 0, "NoneOut"},
              },
              art);
}

TEST_F(ButtonTest, LampsChooseTheImage)
{
    struct Case {
        bool top, bottom, test;
        int lampCode;
        const char* out;
        const char* in;
        const char* oneLampOut;
        const char* oneLampIn;
    };
    const Case cases[] = {
        {false, false, false, 3, "NoneOut", "NoneIn", "OffOut", "OffIn"},
        {true, false, false, 0, "TopOut", "TopIn", "OnOut", "OnIn"},
        {false, true, false, 1, "BotOut", "BotIn", "OffOut", "OffIn"},  // one lamp: the bottom is not used
        {true, true, false, 2, "BothOut", "BothIn", "OnOut", "OnIn"},
        {false, false, true, 2, "BothOut", "BothIn", "OnOut", "OnIn"},  // lamp test
        {true, false, true, 2, "BothOut", "BothIn", "OnOut", "OnIn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << c.bottom << c.test);
        EXPECT_EQ(CButtonClass::LampCode(c.top, c.bottom, c.test), c.lampCode);
        for (bool oneLamp : {false, true}) {
            CButtonClass button;
            ASSERT_TRUE(Make(button, oneLamp ? "Buttons\\Four" : "Buttons\\Eight", false, oneLamp));
            const MouseRecord idle = Mouse(0);
            MouseAt(0, 0);
            button.Update(&idle, c.top, c.bottom, c.test);
            EXPECT_EQ(Image(button), oneLamp ? c.oneLampOut : c.out);
            // Latch it in with the mouse, then show the lamps again.
            MouseAt(button.GetX() + 4, button.GetY() + 4);
            const MouseRecord press = Mouse(1);
            button.Update(&press, c.top, c.bottom, c.test);
            button.Update(&idle, c.top, c.bottom, c.test);
            button.Update(&idle, c.top, c.bottom, c.test);
            ASSERT_EQ(button.GetPressState(), CButtonClass::kLatched);
            EXPECT_EQ(Image(button), oneLamp ? c.oneLampIn : c.in);
        }
    }
}

TEST_F(ButtonTest, NullRecordUpdatesTheLampCodeOnly)
{
    CButtonClass button;
    ASSERT_TRUE(Make(button, "Buttons\\Eight", false, false));
    const MouseRecord idle = Mouse(0);
    button.Update(&idle, false, false, false);
    ASSERT_EQ(Image(button), "NoneOut");

    button.Update(nullptr, true, false, false);
    EXPECT_EQ(button.GetLampCode(), CButtonClass::kTopLamp);
    EXPECT_EQ(Image(button), "NoneOut");
    button.Update(&idle, true, false, false);
    EXPECT_EQ(Image(button), "TopOut");

    CButtonClass one;
    ASSERT_TRUE(Make(one, "Buttons\\Four", false, true));
    one.UpdateOneLamp(&idle, false, false);
    one.UpdateOneLamp(nullptr, true, false);
    EXPECT_EQ(Image(one), "OffOut");
}

TEST_F(ButtonTest, OneLampButtonUpdateTakesTheTopLamp)
{
    CButtonClass button;
    ASSERT_TRUE(Make(button, "Buttons\\Four", true, true));
    const MouseRecord idle = Mouse(0);
    button.Update(&idle, false, true, false);
    EXPECT_EQ(Image(button), "OffOut");
    button.Update(&idle, true, false, false);
    EXPECT_EQ(Image(button), "OnOut");
}

TEST_F(ButtonTest, LampOnlyAndPressedFromTheBlocks)
{
    CButtonClass one;
    ASSERT_TRUE(Make(one, "Buttons\\Four", false, true));
    one.SetLampOnly(true, false);
    EXPECT_EQ(Image(one), "OnOut");
    one.SetLampOnly(false, true);
    EXPECT_EQ(Image(one), "OnOut");
    one.SetLampOnly(false, false);
    EXPECT_EQ(Image(one), "OffOut");

    // A one-lamp button keeps to its own four images.
    one.SetPressed(true);
    EXPECT_TRUE(one.IsPressed());
    EXPECT_EQ(Image(one), "OffIn");
    one.SetLampOnly(true, false);
    EXPECT_EQ(Image(one), "OnIn");
    one.SetPressed(false);
    EXPECT_FALSE(one.IsPressed());
    EXPECT_EQ(Image(one), "OnOut");

    CButtonClass eight;
    ASSERT_TRUE(Make(eight, "Buttons\\Eight", false, false));
    const MouseRecord idle = Mouse(0);
    eight.Update(&idle, false, true, false);
    eight.SetPressed(true);
    EXPECT_EQ(Image(eight), "BotIn");
    eight.SetPressed(false);
    EXPECT_EQ(Image(eight), "BotOut");
}

TEST_F(ButtonTest, DisabledMouseLeavesThePressState)
{
    CButtonClass button;
    ASSERT_TRUE(Make(button, "Buttons\\Eight", true, false));
    button.SetMouseDisabled(true);
    MouseAt(button.GetX() + 3, button.GetY() + 3);
    const MouseRecord press = Mouse(1);
    button.Update(&press, false, false, false);
    EXPECT_FALSE(button.IsPressed());
    button.SetMouseDisabled(false);
    button.Update(&press, false, false, false);
    EXPECT_TRUE(button.IsPressed());
}

TEST_F(ButtonTest, FreshButtonShowsImageZeroUntilUpdated)
{
    CButtonClass button;
    ASSERT_TRUE(Make(button, "Buttons\\Eight", false, false));
    EXPECT_EQ(button.GetLampCode(), CButtonClass::kNoLamp);
    EXPECT_EQ(Image(button), "TopIn");
}

TEST_F(ButtonTest, LightShowsOnForLitOrLampTest)
{
    CLightClass light;
    LightDescriptor d;
    d.id = 3;
    d.folder = art.Folder().c_str();
    d.name = "Lights\\Lamp";
    d.originX = 200;
    d.originY = 100;
    d.xOffset = 9;
    d.yOffset = 5;
    ASSERT_TRUE(light.Initialise(d));
    EXPECT_EQ(light.GetType(), kControlLight);
    EXPECT_EQ(light.GetX(), 209);
    EXPECT_EQ(light.GetY(), 105);
    EXPECT_EQ(light.GetId(), 3);
    EXPECT_TRUE(light.IsMomentary());
    EXPECT_TRUE(light.IsOneLamp());

    struct Case {
        bool lit, test;
        const char* shown;
    };
    for (const Case& c : {Case{true, false, "On"}, Case{false, true, "On"}, Case{false, false, "Off"},
                          Case{true, true, "On"}}) {
        light.SetState(c.lit, c.test);
        EXPECT_EQ(Shown(light, art), c.shown) << c.lit << c.test;
    }

    light.SetStatePowered(false, true, false);
    EXPECT_EQ(Shown(light, art), "Off");
    light.SetStatePowered(true, true, false);
    EXPECT_EQ(Shown(light, art), "On");
    light.SetStatePowered(false, false, true);
    EXPECT_EQ(Shown(light, art), "On");

    Canvas canvas;
    light.SetState(false, false);
    light.DrawIf(false, canvas.Dc());
    EXPECT_EQ(canvas.ImageDraws(), 0);
    light.DrawIf(true, canvas.Dc());
    EXPECT_EQ(art.NameOf(canvas.At(209, 105)), "Off");
    light.DrawAt(canvas.Dc(), 30, 40);  // always the "on" picture
    EXPECT_EQ(art.NameOf(canvas.At(30, 40)), "On");
    light.DrawButton(canvas.Dc());
    EXPECT_EQ(canvas.ImageDraws(), 3);
}

TEST_F(ButtonTest, LightWithoutFilesFails)
{
    CLightClass light;
    LightDescriptor d;
    d.folder = art.Folder().c_str();
    d.name = "Lights\\Missing";
    EXPECT_FALSE(light.Initialise(d));
    const std::string text = light.GetErrorText();
    EXPECT_NE(text.find("Lights\\Missing\\Off.bmp"), std::string::npos) << text;
    EXPECT_EQ(light.GetType(), kControlNone);
}

TEST_F(ButtonTest, FilesSpeltInAnotherCaseAreFound)
{
    ControlArt& a = art;
    a.AddAs("Lamps\\Case\\On.bmp", "lamps/CASE/ON.BMP", 8, 8);
    a.AddAs("Lamps\\Case\\Off.bmp", "lamps/CASE/off.bmp", 8, 8);
    CLightClass light;
    LightDescriptor d;
    d.folder = a.Folder().c_str();
    d.name = "Lamps\\Case";
    ASSERT_TRUE(light.Initialise(d));
    light.SetState(false, false);
    EXPECT_EQ(Shown(light, a), "Off");
}

}  // namespace
