// The clock panel driven the way the front-cockpit manager drives it:
// scripted mouse records over a real GenericSim block, bitmaps written at
// test time. The checks read the clock's output block (and the input byte
// it writes back) and the drawn picture.
#include "panels/A330_Clock.h"

#include "PanelDriver.h"
#include "ControlTestSupport.h"
#include "PanelArtSet.h"
#include "foundation/BlockAccess.h"
#include "shm/PanelBlocks.h"
#include "panels/ViewPort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the clock panel with mouse records and host bytes in a simulated block, then compares its
// output bytes and the picture it draws. A test initialises the panel, sends clicks or idle
// updates, and reads the results through Out, Baro, ImageAt and Window. The block pointer, the
// scroll position and the loaded glyphs are reached through static calls and outlast a single
// panel, so the fixture sets or clears them around each test. Fits from 10 on use a second set of
// input and output blocks at shifted offsets, and the tests run on both sets.
constexpr int kOriginX = 20;
constexpr int kOriginY = 30;

// Control positions within the panel and the test bitmaps' sizes.
constexpr Spot kDotsTrue{43, 197};
constexpr Spot kDotsOnGreen{43, 140};
constexpr Spot kBaroKnob{130, 80};
constexpr Spot kCageKnob{223, 208};
constexpr Spot kDmcKnob{22, 253};
constexpr Spot kEcamKnob{22, 320};
constexpr Spot kUtcWindow{150, 290};
constexpr Spot kLeftWindow{160, 340};
constexpr Spot kRightWindow{195, 340};
constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 42;
constexpr int kRotarySize = 40;
constexpr int kKnobSize = 60;  // 3 x 3 cells of 20
constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 24;

// Writes the pictures the panel loads in Initialise. The test for missing bitmaps builds a fresh
// set with it for each case.
void AddClockArt(PanelArtSet& art)
{
    art.AddButton("DotsTrue", kButtonWidth, kButtonHeight);
    art.AddButton("DotsOnGreen", kButtonWidth, kButtonHeight);
    for (const char* file : {"RmpKnob", "CageOut", "CageIn"})
        art.Add(std::string("RotaryKnobs/") + file + ".bmp", kRotarySize, kRotarySize);
    art.AddLight("StndbyAtt", 40, 14);
    // The numbers are knob positions in steps of 45 degrees, which also name the files: position 3
    // is Knob135.bmp and position 7 is Knob315.bmp.
    art.AddKnob("DmcSw", kKnobSize, {0, 1, 3, 7});
    art.AddKnob("EcamSw", kKnobSize, {0, 1, 7});
    art.AddGlyphs(kGlyphWidth, kGlyphHeight);
}

// The parameter is the aircraft fit. PanelMouse provides the clicks and updates, and Deliver hands
// the resulting records to the panel under test.
class ClockPanelTest : public ::testing::TestWithParam<int>, protected PanelMouse {
protected:
    ClockPanelTest() : PanelMouse(kOriginX, kOriginY) {}
    void Deliver(MouseRecord* mouse) override { clock_.Update(mouse); }

    void SetUp() override
    {
        // Glyphs belong to no single panel, so those loaded in an earlier test would otherwise
        // stay in use in place of this test's files.
        CDisplaySegment::ReleaseGlyphs();
        CBasePanel::SetSharedMemory(gs_.get());
        const bool secondSet = GetParam() >= 10;
        // For fits 7 and 9 these are the plain offsets; for 10 and 13 both pointers move by their
        // own shift. Tests can then use the same byte offsets for every fit.
        out_ = gs_->raw + kClockOutput + (secondSet ? kPanelOutputShift : 0);
        in_ = gs_->raw + kClockInput + (secondSet ? kPanelInputShift : 0);
        // The fit has to be set before Start(), because Initialise refuses a fit outside its
        // range.
        clock_.SetAircraftFit(GetParam());
        AddClockArt(art_);
    }

    void TearDown() override
    {
        // The static pointer must not outlive gs_, which is destroyed with the fixture after
        // TearDown.
        CBasePanel::SetSharedMemory(nullptr);
        CViewPort::SetScroll(0, 0, 0, 0);
    }

    void Start()
    {
        // Initialise takes the vertical origin before the horizontal one, the reverse of the
        // PanelMouse constructor. The two origins differ, so a mix-up would shift every control
        // and show in the picture checks.
        ASSERT_TRUE(clock_.Initialise(art_.Folder().c_str(), kOriginY, kOriginX)) << clock_.GetErrorText();
    }

    // Updates without a mouse button let the panel take in what a test wrote into the host's bytes
    // and write its own outputs again.
    void Idle(int updates = 1)
    {
        for (int i = 0; i < updates; ++i)
            Update(kMouseNone, 0, 0);
    }
    void ClickButton(Spot at) { Click(at, kButtonWidth / 2, kButtonHeight / 2); }
    void ClickKnob(Spot knob, int position)
    {
        // The knob is a 3 x 3 grid of click cells with the positions around the edge, so a
        // position is chosen by clicking in its cell.
        const Spot cell = KnobCellOf(position, kKnobSize);
        Click(knob, cell.x, cell.y);
    }

    void Draw()
    {
        // Without clearing, pictures and text records from an earlier Draw could pass for new
        // ones, and a hidden control would not read as empty.
        canvas_.Clear();
        clock_.Draw(canvas_.Dc());
    }
    // The file drawn at a control's top-left corner.
    std::string ImageAt(Spot at) const { return art_.NameOf(canvas_.At(kOriginX + at.x + 1, kOriginY + at.y + 1)); }
    // Reads one pixel inside each glyph cell from left to right. For the fifth cell of the UTC
    // window that is canvas x 20 + 150 + 4 * 16 + 1 = 235.
    std::string Window(Spot at, int cells) const
    {
        std::string text;
        for (int i = 0; i < cells; ++i)
            text += art_.CharOf(canvas_.At(kOriginX + at.x + i * kGlyphWidth + 1, kOriginY + at.y + 1));
        return text;
    }

    unsigned Out(std::size_t offset) const { return out_[offset]; }
    // The baro value is a four-byte integer, unlike the single bytes read by Out.
    int Baro() const { return ReadAt<int32_t>(out_, kClockOutBaro); }

    // Declared before clock_ and so destroyed after it, which keeps the block valid for the
    // panel's whole life.
    std::unique_ptr<GenericSimBlock> gs_ = GenericSimBuilder::NewBlock();
    unsigned char* out_ = nullptr;
    unsigned char* in_ = nullptr;
    PanelArtSet art_;
    Canvas canvas_{400, 500};
    CA330_Clock clock_;
};

// 7 and 13 are the ends of the accepted range, and 9 and 10 lie on either side of the change to
// the second set of blocks.
INSTANTIATE_TEST_SUITE_P(Fits, ClockPanelTest, ::testing::Values(7, 9, 10, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Fit" + std::to_string(info.param); });

TEST_P(ClockPanelTest, StartsWithTheBaroAt1013InTheFitsBlocks)
{
    Start();
    // The text is not empty after a successful start, so only the result of Initialise tells
    // success from failure.
    EXPECT_STREQ(clock_.GetErrorText(), "Initialising Clock Panel Items");
    EXPECT_EQ(clock_.IsSecondSet(), GetParam() >= 10);
    Idle();
    EXPECT_EQ(Baro(), CA330_Clock::kBaroStart);
    for (std::size_t offset : {kClockOutDotsOnGreen, kClockOutDotsTrue, kClockOutCagePulled, kClockOutDmcKnob,
                               kClockOutEcamKnob})
        EXPECT_EQ(Out(offset), 0u) << offset;
    // Nothing lands in the other fit range's blocks.
    const std::size_t other = GetParam() >= 10 ? kClockOutput : kClockOutput + kPanelOutputShift;
    // The range not in use must stay at zero; a panel writing to the wrong set would leave 1013
    // here.
    EXPECT_EQ(ReadAt<int32_t>(gs_->raw, other + kClockOutBaro), 0);
}

TEST_P(ClockPanelTest, BaroKnobStepsWithinItsRange)
{
    Start();
    // The right half steps up: one step on the press, then every second update.
    Click(kBaroKnob, 3 * kRotarySize / 4, kRotarySize / 2);
    // From the start value 1013, one press on the right gives 1014, and two on the left then give
    // 1012.
    EXPECT_EQ(Baro(), 1014);
    Click(kBaroKnob, kRotarySize / 4, kRotarySize / 2);
    Click(kBaroKnob, kRotarySize / 4, kRotarySize / 2);
    EXPECT_EQ(Baro(), 1012);
    // Held long enough to run past either end, it stops there.
    Click(kBaroKnob, 3 * kRotarySize / 4, kRotarySize / 2, 200);
    // 200 held updates are worth about 100 steps, far more than the 38 from 1012 to the upper end.
    // The 300 below likewise exceed the 60 steps from 1050 down to 990.
    EXPECT_EQ(Baro(), 1050);
    Click(kBaroKnob, kRotarySize / 4, kRotarySize / 2, 300);
    EXPECT_EQ(Baro(), 990);
    // The int's upper bytes are written too.
    EXPECT_EQ(out_[kClockOutBaro + 2], 0u);
}

TEST_P(ClockPanelTest, CageKnobReportsOnePullPerWheelEvent)
{
    Start();
    Draw();
    EXPECT_EQ(ImageAt(kCageKnob), "RotaryKnobs/CageIn.bmp");
    // Wheel towards the user over the knob: pulled for that update only.
    Update(kMouseWheelTowards, kCageKnob.x + 10, kCageKnob.y + 20);
    EXPECT_EQ(Out(kClockOutCagePulled), 1u);
    Draw();
    EXPECT_EQ(ImageAt(kCageKnob), "RotaryKnobs/CageOut.bmp");
    // A second wheel event in the very next update does not count as another pull. The idle
    // updates further down separate the later attempts from this one.
    Update(kMouseWheelTowards, kCageKnob.x + 10, kCageKnob.y + 20);
    EXPECT_EQ(Out(kClockOutCagePulled), 0u);
    // A push is not reported.
    Idle(5);
    Update(kMouseWheelAway, kCageKnob.x + 10, kCageKnob.y + 20);
    EXPECT_EQ(Out(kClockOutCagePulled), 0u);
    // Away from the knob the wheel does nothing.
    Idle(5);
    Update(kMouseWheelTowards, kBaroKnob.x + 10, kBaroKnob.y + 20);
    EXPECT_EQ(Out(kClockOutCagePulled), 0u);
}

TEST_P(ClockPanelTest, HostResetHoldsTheCagePulled)
{
    Start();
    in_[kClockInCageReset] = 1;
    for (int i = 0; i < 8; ++i) {
        // Idle updates and pushes take turns, so neither the passing of time nor the wheel may
        // release the knob while the host's byte is set.
        if (i % 2)
            Idle();
        else
            Update(kMouseWheelAway, kCageKnob.x + 10, kCageKnob.y + 20);
        EXPECT_EQ(Out(kClockOutCagePulled), 1u) << i;
    }
    in_[kClockInCageReset] = 0;
    Idle();
    EXPECT_EQ(Out(kClockOutCagePulled), 0u);
}

struct LatchCase {
    const char* name;
    Spot at;
    // Offset of the button's byte in the output block, 1 while it is latched in.
    std::size_t pressed;
    const char* pressedImage;  // DotsTrue lights its own bottom lamp
};

TEST_P(ClockPanelTest, DotButtonsLatch)
{
    Start();
    const LatchCase cases[] = {
        {"DotsTrue", kDotsTrue, kClockOutDotsTrue, "BotIn"},
        {"DotsOnGreen", kDotsOnGreen, kClockOutDotsOnGreen, "NoneIn"},
    };
    for (const LatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClickButton(c.at);
        // The idle updates after the release show that the button stays in by itself until the
        // second click.
        Idle(3);
        EXPECT_EQ(Out(c.pressed), 1u);
        Draw();
        EXPECT_EQ(ImageAt(c.at), std::string("Buttons/") + c.name + "/" + c.pressedImage + ".bmp");
        ClickButton(c.at);
        EXPECT_EQ(Out(c.pressed), 0u);
        Idle();
        Draw();
        EXPECT_EQ(ImageAt(c.at), std::string("Buttons/") + c.name + "/NoneOut.bmp");
    }
}

TEST_P(ClockPanelTest, DotsTrueWritesItsStateIntoItsOwnLampByte)
{
    Start();
    // The host's lamp shows for one update only, then the button's state
    // (out) is written over it.
    in_[kClockInDotsTrueLamp] = 1;
    Idle();
    // The byte is already 0 here, yet the next Draw still shows the lamp: the update took the lamp
    // from the byte before writing the button's state there.
    EXPECT_EQ(in_[kClockInDotsTrueLamp], 0u);
    EXPECT_EQ(Out(kClockOutDotsTrue), 0u);
    Draw();
    EXPECT_EQ(ImageAt(kDotsTrue), "Buttons/DotsTrue/BotOut.bmp");
    Idle();
    Draw();
    EXPECT_EQ(ImageAt(kDotsTrue), "Buttons/DotsTrue/NoneOut.bmp");

    // Pressed, the byte stays 1 and the lamp stays lit.
    ClickButton(kDotsTrue);
    // The lamp follows the byte found at the start of an update, one update behind the button's
    // own write, so the picture needs these updates to catch up.
    Idle(2);
    EXPECT_EQ(in_[kClockInDotsTrueLamp], 1u);
    EXPECT_EQ(Out(kClockOutDotsTrue), 1u);
    Draw();
    EXPECT_EQ(ImageAt(kDotsTrue), "Buttons/DotsTrue/BotIn.bmp");

    // DotsOnGreen takes its bottom lamp from input byte 0, untouched.
    in_[kClockInDotsOnGreenLamp] = 1;
    Idle(2);
    EXPECT_EQ(in_[kClockInDotsOnGreenLamp], 1u);
    Draw();
    EXPECT_EQ(ImageAt(kDotsOnGreen), "Buttons/DotsOnGreen/BotOut.bmp");
}

TEST_P(ClockPanelTest, LampTestLightsBothButtons)
{
    Start();
    // One input byte lights the top and bottom lamps of both buttons although neither is pressed,
    // hence "BothOut".
    in_[kClockInLampTest] = 1;
    Idle(2);
    Draw();
    EXPECT_EQ(ImageAt(kDotsTrue), "Buttons/DotsTrue/BothOut.bmp");
    EXPECT_EQ(ImageAt(kDotsOnGreen), "Buttons/DotsOnGreen/BothOut.bmp");
}

struct KnobCase {
    const char* name;
    Spot at;
    std::size_t output;
    unsigned enabled;  // bit n: position n
};

TEST_P(ClockPanelTest, DmcAndEcamKnobsTakeTheirEnabledPositions)
{
    Start();
    const KnobCase cases[] = {
        {"DmcSw", kDmcKnob, kClockOutDmcKnob, 0x8B},  // 0, 1, 3, 7
        {"EcamSw", kEcamKnob, kClockOutEcamKnob, 0x83},  // 0, 1, 7
    };
    for (const KnobCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int p = 0; p < 8; ++p) {
            SCOPED_TRACE(p);
            // Going back to position 1 first makes a refused click visible, as the output then
            // stays at 1.
            ClickKnob(c.at, 1);
            ASSERT_EQ(Out(c.output), 1u);
            ClickKnob(c.at, p);
            // For 0x8B, bit 3 is set, so a click on 3 gives 3; bit 2 is clear, so a click on 2
            // leaves the 1 from before.
            const unsigned expected = (c.enabled >> p) & 1 ? unsigned(p) : 1u;
            EXPECT_EQ(Out(c.output), expected);
        }
        // The centre cell is no position.
        ClickKnob(c.at, 0);
        // The point (30, 30) lies in the middle cell, so the knob must keep the 0 it was just
        // given.
        Click(c.at, kKnobSize / 2, kKnobSize / 2);
        EXPECT_EQ(Out(c.output), 0u);
    }
    // Each knob wrote only its own byte.
    ClickKnob(kDmcKnob, 3);
    ClickKnob(kEcamKnob, 7);
    EXPECT_EQ(Out(kClockOutDmcKnob), 3u);
    EXPECT_EQ(Out(kClockOutEcamKnob), 7u);

    // The A320-family fits hide both knobs but still report them.
    Draw();
    if (GetParam() >= 10) {
        EXPECT_EQ(ImageAt(kDmcKnob), "");
        EXPECT_EQ(ImageAt(kEcamKnob), "");
    } else {
        EXPECT_EQ(ImageAt(kDmcKnob), "Knobs/DmcSw/Knob135.bmp");
        EXPECT_EQ(ImageAt(kEcamKnob), "Knobs/EcamSw/Knob315.bmp");
    }
}

TEST_P(ClockPanelTest, WindowsShowTheHostsTexts)
{
    Start();
    std::memcpy(in_ + kClockInUtcText, "123456", 6);
    // The four characters are shared between two windows, the first two on the left and the last
    // two on the right. They are copied without a terminator, so the panel has to go by the
    // field's length.
    std::memcpy(in_ + kClockInLeftText, "0812", 4);
    Idle();
    Draw();
    EXPECT_EQ(Window(kLeftWindow, 2), "08");
    EXPECT_EQ(Window(kRightWindow, 2), "12");
    // The seconds are blank cells with small amber digits written over them.
    EXPECT_EQ(Window(kUtcWindow, 6), "1234  ");
    std::vector<std::string> seconds;
    for (const DcRecord* text : canvas_.Records().Of(DcOp::TextOut)) {
        seconds.push_back(text->text);
        EXPECT_EQ(text->textColour, 0x2D8DFBu);
        // The digit has already been added to the list, so a size of 1 means the first one, in
        // cell 4. Its x is 20 + 150 + 64 + 5 = 239, and the second digit follows 16 pixels on.
        const int cell = seconds.size() == 1 ? 4 : 5;
        EXPECT_EQ(text->points.at(0).x, kOriginX + kUtcWindow.x + cell * kGlyphWidth + 5);
        EXPECT_EQ(text->points.at(0).y, kOriginY + kUtcWindow.y + 8);
    }
    EXPECT_EQ(seconds, (std::vector<std::string>{"5", "6"}));

    // A text without seconds writes none.
    std::memcpy(in_ + kClockInUtcText, "1234\0\0", 6);
    Draw();
    EXPECT_TRUE(canvas_.Records().Of(DcOp::TextOut).empty());
}

TEST_P(ClockPanelTest, BlockByteZeroDoesNotTakeThePanelOver)
{
    Start();
    // The panel must go on obeying the mouse with this byte set; only SetLightsOnly takes control
    // away from it.
    out_[0] = 1;
    ClickKnob(kDmcKnob, 3);
    EXPECT_EQ(Out(kClockOutDmcKnob), 3u);
    EXPECT_FALSE(clock_.IsLightsOnly());
}

TEST_P(ClockPanelTest, LightsOnlyFollowsTheOutputBlock)
{
    Start();
    Idle();
    clock_.SetLightsOnly(true);
    // Clicks are ignored ...
    ClickButton(kDotsTrue);
    ClickKnob(kDmcKnob, 7);
    Click(kBaroKnob, 3 * kRotarySize / 4, kRotarySize / 2);
    EXPECT_EQ(Out(kClockOutDotsTrue), 0u);
    EXPECT_EQ(Out(kClockOutDmcKnob), 0u);
    EXPECT_EQ(Baro(), 1013);
    // ... and the controls show what the host writes.
    out_[kClockOutDotsTrue] = 1;
    out_[kClockOutDmcKnob] = 3;
    out_[kClockOutEcamKnob] = 7;
    Idle(2);
    EXPECT_EQ(Out(kClockOutDotsTrue), 1u);
    Draw();
    EXPECT_EQ(ImageAt(kDotsTrue), "Buttons/DotsTrue/BotIn.bmp");
    if (GetParam() < 10) {
        EXPECT_EQ(ImageAt(kDmcKnob), "Knobs/DmcSw/Knob135.bmp");
        EXPECT_EQ(ImageAt(kEcamKnob), "Knobs/EcamSw/Knob315.bmp");
    }
    // A position the knob does not have is not taken.
    out_[kClockOutDmcKnob] = 2;
    Idle();
    clock_.SetLightsOnly(false);
    Idle();
    EXPECT_EQ(Out(kClockOutDmcKnob), 3u);
    // The mouse is back.
    ClickKnob(kDmcKnob, 0);
    EXPECT_EQ(Out(kClockOutDmcKnob), 0u);
}

TEST_P(ClockPanelTest, MissingBitmapFailsWithTheItemsText)
{
    struct Case {
        std::vector<const char*> removed;
        const char* text;  // what the failing item reports
    };
    const Case cases[] = {
        {{"Buttons/DotsOnGreen/BotOut.bmp"}, "No image was loaded from file :"},
        {{"Knobs/EcamSw/Knob315.bmp"}, "No image was loaded"},
        // A light fails only without any picture.
        {{"Lights/StndbyAtt/On.bmp", "Lights/StndbyAtt/Off.bmp"}, "This image was not loaded"},
        {{"DigitalDisplay/seven.bmp"}, "seven.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed.front());
        // Each case starts from a complete set, so the files removed are the only ones missing.
        PanelArtSet art;
        AddClockArt(art);
        for (const char* file : c.removed)
            art.Remove(file);
        // Glyphs still loaded from the case before would hide the missing seven.bmp and let
        // Initialise succeed.
        CDisplaySegment::ReleaseGlyphs();
        CA330_Clock clock;
        clock.SetAircraftFit(GetParam());
        EXPECT_FALSE(clock.Initialise(art.Folder().c_str(), kOriginY, kOriginX));
        const std::string text = clock.GetErrorText();
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
    }
}

TEST(ClockPanel, FitOutsideSevenToThirteenOrNoBlockFails)
{
    CDisplaySegment::ReleaseGlyphs();
    PanelArtSet art;
    AddClockArt(art);
    auto gs = GenericSimBuilder::NewBlock();
    CBasePanel::SetSharedMemory(gs.get());
    // 6 and 14 lie just outside the accepted range; 0 and -1 cover an unset-looking and a negative
    // value.
    for (int fit : {0, 6, 14, -1}) {
        CA330_Clock clock;
        clock.SetAircraftFit(fit);
        EXPECT_FALSE(clock.Initialise(art.Folder().c_str(), kOriginY, kOriginX)) << fit;
        EXPECT_STREQ(clock.GetErrorText(), "CA330_Clock::Initialise --> Incorrect aircraft fit") << fit;
    }
    CBasePanel::SetSharedMemory(nullptr);
    CA330_Clock clock;
    EXPECT_FALSE(clock.Initialise(art.Folder().c_str(), kOriginY, kOriginX));
    EXPECT_STREQ(clock.GetErrorText(), "CA330_Clock::Initialise --> SharedMemory ptr not set");
    // Nothing was written anywhere.
    for (unsigned char byte : gs->raw)
        ASSERT_EQ(byte, 0u);
}

}  // namespace
