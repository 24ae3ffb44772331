// The EFIS control panels driven the way the dialog drives them: scripted
// mouse records, a real GenericSim block on the heap, bitmaps written at
// test time. The checks read the output block and the drawn picture.
#include "panels/NavPanel.h"

#include "PanelDriver.h"
#include "PanelArtSet.h"
#include "PanelTestSupport.h"
#include "foundation/BlockAccess.h"
#include "panels/DisplaySegment.h"
#include "shm/PanelBlocks.h"
#include "panels/ViewPort.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kOriginX = 30;
constexpr int kOriginY = 20;

constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 26;
constexpr int kKnobSize = 54;  // 3 x 3 cells of 18
constexpr int kSwitchWidth = 60;
constexpr int kSwitchHeight = 40;
constexpr int kBaroKnobSize = 40;
constexpr int kGlyphWidth = 10;
constexpr int kGlyphHeight = 14;

// Control positions within the panel, by side, at scale 1.
constexpr Spot kButtonAt[2][CNavPanel::kButtonCount] = {
    {{96, 28}, {142, 28}, {188, 28}, {234, 28}, {280, 28}, {10, 0}, {57, 0}},
    {{194, 28}, {148, 28}, {102, 28}, {56, 28}, {10, 28}, {283, 0}, {235, 0}},
};
constexpr Spot kRangeKnobAt[2] = {{243, 90}, {15, 90}};
constexpr Spot kModeKnobAt[2] = {{133, 90}, {130, 90}};
constexpr Spot kSwitchAt[2][2] = {{{130, 150}, {250, 150}}, {{15, 150}, {130, 150}}};
constexpr Spot kWindowAt[2] = {{16, 40}, {250, 40}};
constexpr Spot kBaroKnobAt[2] = {{16, 85}, {250, 85}};
constexpr Spot kBaroLightAt[2] = {{10, 30}, {250, 30}};

const char* const kButtonNames[] = {"Cstr", "Wpt", "VorD", "Ndb", "Aprt", "Fd", "Ls"};
const char* const kKnobFiles[] = {"Knob000", "Knob045", "Knob090", "Knob135",
                                  "Knob180", "Knob225", "Knob270", "Knob315"};

// Every file the panel loads.
void AddNavBitmaps(PanelArtSet& bitmaps)
{
    for (const char* button : kButtonNames)
        for (const char* image : {"OnIn", "OffIn", "OnOut", "OffOut"})
            bitmaps.Add(std::string("Buttons/") + button + "/" + image + ".bmp", kButtonWidth, kButtonHeight);
    for (const char* knob : {"RangeKnob", "NavDisplayKnob", "A320NavDisplayKnob"})
        for (const char* file : kKnobFiles)
            bitmaps.Add(std::string("Knobs/") + knob + "/" + file + ".bmp", kKnobSize, kKnobSize);
    for (const char* lever : {"SwitchAdf", "SwitchNoVorAdf", "SwitchVOR"})
        bitmaps.Add(std::string("Switches/") + lever + ".bmp", kSwitchWidth, kSwitchHeight);
    for (const char* knob : {"BaroKnobPull", "BaroKnob", "BaroKnobHg"})
        bitmaps.Add(std::string("RotaryKnobs/") + knob + ".bmp", kBaroKnobSize, kBaroKnobSize);
    for (const char* image : {"On", "Off"}) {
        bitmaps.Add(std::string("Lights/Baro/") + image + ".bmp", 30, 8);
        bitmaps.Add(std::string("Blanks/NavPanel/") + image + ".bmp", 40, 20);
    }
    bitmaps.AddGlyphs(kGlyphWidth, kGlyphHeight);
}

// Parameters: aircraft fit, side.
class NavPanelTest : public ::testing::TestWithParam<std::tuple<int, int>>, protected PanelMouse {
protected:
    NavPanelTest() : PanelMouse(kOriginX, kOriginY) {}
    void Deliver(MouseRecord* mouse) override { panel_.Update(mouse); }

    void SetUp() override
    {
        // Each test loads the glyphs of its own folder.
        CDisplaySegment::ReleaseGlyphs();
        AddNavBitmaps(bitmaps_);
        CBasePanel::SetSharedMemory(gs_.get());
        const std::size_t shift = SecondSet() ? kPanelOutputShift : 0;
        out_ = gs_->raw + kEfisCtlOutput + kEfisCtlOutputSize * Side() + shift;
        in_ = gs_->raw + kEfisCtlInput + kEfisCtlInputSize * Side() + (SecondSet() ? kPanelInputShift : 0);
        panel_.SetAircraftFit(Fit());
    }

    void TearDown() override
    {
        CBasePanel::SetSharedMemory(nullptr);
        CViewPort::SetScroll(0, 0, 0, 0);
        CDisplaySegment::ReleaseGlyphs();
    }

    int Fit() const { return std::get<0>(GetParam()); }
    int Side() const { return std::get<1>(GetParam()); }
    bool SecondSet() const { return Fit() >= 10; }

    void Start()
    {
        ASSERT_TRUE(panel_.Initialise(bitmaps_.Folder().c_str(), kOriginY, kOriginX, Side())) << panel_.GetErrorText();
    }

    void Idle(int updates = 1)
    {
        for (int i = 0; i < updates; ++i)
            Update(kMouseNone, -20, -10);
    }
    // Left button held on a point for some updates, then let go there.
    void Click(Spot at, int held = 1) { PanelMouse::Click(at, 0, 0, held); }
    Spot ButtonAt(int i) const { return {kButtonAt[Side()][i].x + 10, kButtonAt[Side()][i].y + 10}; }
    // A cell of a knob's 3 x 3 grid.
    Spot KnobCell(Spot knob, int row, int column) const { return {knob.x + column * 18 + 9, knob.y + row * 18 + 9}; }
    Spot RangeCell(int row, int column) const { return KnobCell(kRangeKnobAt[Side()], row, column); }
    Spot ModeCell(int row, int column) const { return KnobCell(kModeKnobAt[Side()], row, column); }
    // A third of a lever: 0 ADF, 1 OFF, 2 VOR.
    Spot LeverThird(int lever, int third) const
    {
        const Spot at = kSwitchAt[Side()][lever];
        return {at.x + third * 20 + 10, at.y + 20};
    }
    Spot BaroUp() const { return {kBaroKnobAt[Side()].x + 30, kBaroKnobAt[Side()].y + 20}; }
    Spot BaroDown() const { return {kBaroKnobAt[Side()].x + 10, kBaroKnobAt[Side()].y + 20}; }

    // The picture keeps its pixels between draws, as the cockpit picture
    // does: window cells redraw only when their character changes.
    void Draw() { panel_.Draw(&dc_); }
    // The file the last draw shows at a point of the panel; "" for none.
    std::string Shown(Spot at) const
    {
        return bitmaps_.NameOf(picture_.GetPixel(kOriginX + at.x + 1, kOriginY + at.y + 1));
    }
    std::string Window() const
    {
        std::string text;
        const Spot at = kWindowAt[Side()];
        for (int i = 0; i < CNavPanel::kWindowCells; ++i)
            text += bitmaps_.CharOf(picture_.GetPixel(kOriginX + at.x + i * kGlyphWidth + 2, kOriginY + at.y + 2));
        return text;
    }
    std::string BaroLight() const { return Shown(kBaroLightAt[Side()]); }

    float Baro() const { return ReadAt<float>(out_, kNavOutBaro); }
    std::string OutText() const
    {
        return std::string(TextAt(out_, kNavOutBaroText), strnlen(TextAt(out_, kNavOutBaroText), 5));
    }
    int OutInt(std::size_t offset) const { return ReadAt<int32_t>(out_, offset); }
    std::string Lever(std::size_t offset) const
    {
        return std::to_string(out_[offset]) + std::to_string(out_[offset + 1]);
    }

    std::unique_ptr<GenericSimBlock> gs_ = GenericSimBuilder::NewBlock();
    unsigned char* out_ = nullptr;
    unsigned char* in_ = nullptr;
    PanelArtSet bitmaps_;
    Image picture_{400, 260};
    CairoDeviceContext dc_{&picture_};
    CNavPanel panel_;
};

INSTANTIATE_TEST_SUITE_P(FitsAndSides, NavPanelTest, AllFitsBothSides(), FitSideName);

TEST_P(NavPanelTest, StartsOnStandardPressure)
{
    Start();
    EXPECT_EQ(panel_.IsSecondSet(), SecondSet());
    Idle();
    EXPECT_EQ(Baro(), 1013.25f);
    EXPECT_EQ(out_[kNavOutInHgMode], 0u);
    Draw();
    EXPECT_EQ(Window(), " Std");
    EXPECT_EQ(OutText(), " Std");
    EXPECT_EQ(BaroLight(), "Lights/Baro/On.bmp");
    Idle();
    Draw();
    EXPECT_EQ(BaroLight(), "Lights/Baro/On.bmp");
    EXPECT_EQ(Shown(kBaroKnobAt[Side()]), "RotaryKnobs/BaroKnob.bmp");
    // Selectors at their first positions, levers at ADF.
    EXPECT_EQ(OutInt(kNavOutRange), 0);
    EXPECT_EQ(OutInt(kNavOutMode), 0);
    EXPECT_EQ(Lever(kNavOutSwitch1), "10");
    EXPECT_EQ(Lever(kNavOutSwitch2), "10");
}

TEST_P(NavPanelTest, HpaKnobStepsOutOfStdAndStopsAtItsLimits)
{
    Start();
    Idle();
    // The step that ends STD still reports it; the next reports 1014.
    Update(kMouseLeftHeld, BaroUp());
    EXPECT_EQ(Baro(), 1013.25f);
    EXPECT_FALSE(panel_.IsStd());
    Update(kMouseNone, BaroUp());
    EXPECT_EQ(Baro(), 1014.0f);
    Draw();
    EXPECT_EQ(Window(), "1014");
    EXPECT_EQ(OutText(), "1014");
    Idle();
    Draw();
    EXPECT_EQ(BaroLight(), "Lights/Baro/On.bmp");

    Click(BaroDown());
    Click(BaroDown());
    EXPECT_EQ(Baro(), 1012.0f);

    // Held, the knob steps on every second update up to 1100 ...
    for (int i = 0; i < 200; ++i)
        Update(kMouseLeftHeld, BaroUp());
    Update(kMouseNone, BaroUp());
    EXPECT_EQ(Baro(), 1100.0f);
    // 1100 hPa is 3248 hundredths of an inch; back, the truncations give 1099.
    Update(kMouseRight, BaroUp());
    Update(kMouseNone, BaroUp());
    EXPECT_EQ(Baro(), 3248.0f);
    Update(kMouseRight, BaroUp());
    Update(kMouseNone, BaroUp());
    EXPECT_EQ(Baro(), 1099.0f);
    // ... and down to 750.
    for (int i = 0; i < 800; ++i)
        Update(kMouseLeftHeld, BaroDown());
    Update(kMouseNone, BaroDown());
    EXPECT_EQ(Baro(), 750.0f);
    Draw();
    EXPECT_EQ(Window(), "0750");
    // 750 hPa is below the inch knob's range: it stops at 2500.
    Update(kMouseRight, BaroUp());
    Update(kMouseNone, BaroUp());
    EXPECT_EQ(Baro(), 2500.0f);
}

TEST_P(NavPanelTest, InHgUnitConvertsFromHpaAndBack)
{
    Start();
    Idle();
    // A right click on the knob: inHg from the next update; 1013 hPa is 2991.
    Update(kMouseRight, BaroUp());
    EXPECT_EQ(out_[kNavOutInHgMode], 1u);
    Update(kMouseNone, BaroUp());
    EXPECT_EQ(Baro(), 1013.25f);  // the update that leaves STD
    Idle();
    EXPECT_EQ(Baro(), 2991.0f);
    EXPECT_EQ(panel_.GetInHg(), 2991);
    Draw();
    EXPECT_EQ(Window(), "2991");
    EXPECT_EQ(OutText(), "2991");
    EXPECT_EQ(Shown(kBaroKnobAt[Side()]), "RotaryKnobs/BaroKnobHg.bmp");
    // The light goes out once the window shows inches.
    Idle();
    Draw();
    EXPECT_EQ(BaroLight(), "Lights/Baro/Off.bmp");

    // 2992 is 1013 hPa.
    Click(BaroUp());
    EXPECT_EQ(Baro(), 2992.0f);
    EXPECT_EQ(out_[kNavOutInHgMode], 1u);
    Draw();
    EXPECT_EQ(Window(), "2992");
    EXPECT_EQ(panel_.GetHpa(), 1013);

    // Back to hPa: the hPa knob took the converted value, not STD.
    Update(kMouseRight, BaroUp());
    Update(kMouseNone, BaroUp());
    EXPECT_EQ(out_[kNavOutInHgMode], 0u);
    EXPECT_EQ(Baro(), 1013.0f);
    Draw();
    EXPECT_EQ(Window(), "1013");
    Idle();
    Draw();
    EXPECT_EQ(BaroLight(), "Lights/Baro/On.bmp");

    // The inHg knob follows every hPa value: 1014 hPa is 2994.
    Click(BaroUp());
    Update(kMouseRight, BaroUp());
    Update(kMouseNone, BaroUp());
    EXPECT_EQ(Baro(), 2994.0f);
}

// Both conversions land a hair below a whole hundredth or hPa for some
// settings; the window shows that whole step, not the one below.
TEST_P(NavPanelTest, InHgConversionsKeepAValueAHairBelowAStep)
{
    Start();
    Idle();
    // 870 hPa comes out as 2568.9969 hundredths.
    panel_.SetHpa(870);
    Idle();
    Update(kMouseRight, BaroUp());
    Update(kMouseNone, BaroUp());
    Idle();
    EXPECT_EQ(Baro(), 2569.0f);

    // 28.82 inches come out as 975.9996 hPa.
    panel_.SetHpa(976);
    Idle();
    Update(kMouseRight, BaroUp());
    Update(kMouseNone, BaroUp());
    Idle();
    EXPECT_EQ(Baro(), 2882.0f);
    Click(BaroDown());
    Click(BaroUp());
    EXPECT_EQ(Baro(), 2882.0f);
    Update(kMouseRight, BaroUp());
    Update(kMouseNone, BaroUp());
    Idle();
    EXPECT_EQ(Baro(), 976.0f);
    Draw();
    EXPECT_EQ(Window(), "0976");
}

// Inch values from 30.00 up start with a 3: the light is dark for them too.
TEST_P(NavPanelTest, BaroLightIsDarkAboveThirtyInches)
{
    Start();
    Idle();
    Update(kMouseRight, BaroUp());
    Update(kMouseNone, BaroUp());
    Idle();
    for (int i = 0; i < 21; ++i)
        Click(BaroUp());
    EXPECT_EQ(Baro(), 3012.0f);
    Draw();
    Idle();
    Draw();
    EXPECT_EQ(Window(), "3012");
    EXPECT_EQ(BaroLight(), "Lights/Baro/Off.bmp");
}

TEST_P(NavPanelTest, RightButtonSwitchesTheUnitOncePerPress)
{
    Start();
    Idle();
    for (int i = 0; i < 6; ++i)
        Update(kMouseRight, BaroUp());
    EXPECT_EQ(out_[kNavOutInHgMode], 1u);
    Update(kMouseNone, BaroUp());
    Update(kMouseRight, BaroDown());
    EXPECT_EQ(out_[kNavOutInHgMode], 0u);
    Update(kMouseNone, BaroDown());
    // Off the knob the right button changes nothing.
    Update(kMouseRight, ButtonAt(CNavPanel::kCstr));
    Update(kMouseNone, ButtonAt(CNavPanel::kCstr));
    EXPECT_EQ(out_[kNavOutInHgMode], 0u);
}

TEST_P(NavPanelTest, PullingTheKnobSelectsStdInEitherUnit)
{
    Start();
    Idle();
    Click(BaroUp());
    Idle();
    EXPECT_EQ(Baro(), 1014.0f);
    // The wheel towards the user pulls the knob; pushing does nothing.
    Update(kMouseWheelAway, BaroUp());
    EXPECT_EQ(Baro(), 1014.0f);
    Idle(5);
    Update(kMouseWheelTowards, BaroUp());
    EXPECT_EQ(Baro(), 1013.25f);
    Idle(3);
    EXPECT_EQ(Baro(), 1013.25f);
    Draw();
    EXPECT_EQ(Window(), " Std");
    EXPECT_EQ(Shown(kBaroKnobAt[Side()]), "RotaryKnobs/BaroKnobPull.bmp");

    // In inches the pull also gives STD, and STD holds.
    Update(kMouseRight, BaroUp());
    Update(kMouseNone, BaroUp());
    Idle(2);
    EXPECT_EQ(Baro(), 2991.0f);
    Update(kMouseWheelTowards, BaroUp());
    EXPECT_EQ(Baro(), 1013.25f);
    EXPECT_EQ(out_[kNavOutInHgMode], 0u);
    Idle(8);
    EXPECT_EQ(Baro(), 1013.25f);
    Draw();
    EXPECT_EQ(Window(), " Std");
}

TEST_P(NavPanelTest, RangeAndModeKnobsTakeTheirEnabledPositions)
{
    Start();
    Idle();
    struct Cell {
        int row;
        int column;
        int range;  // position after the click
        int mode;   // the same on the mode knob, fits 7 to 9
        int a320Mode;
    };
    // Grid cells clockwise from the top; positions 4 and 5 are stops.
    const Cell cells[] = {
        {0, 1, 0, 0, 0}, {0, 2, 1, 1, 1}, {1, 2, 2, 2, 2}, {2, 2, 3, 3, 2},
        {2, 1, 3, 3, 2}, {2, 0, 3, 3, 2}, {1, 0, 6, 6, 6}, {0, 0, 7, 7, 7},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        Click(RangeCell(c.row, c.column));
        EXPECT_EQ(OutInt(kNavOutRange), c.range);
        Click(ModeCell(c.row, c.column));
        EXPECT_EQ(OutInt(kNavOutMode), SecondSet() ? c.a320Mode : c.mode);
    }
    Draw();
    EXPECT_EQ(Shown(kRangeKnobAt[Side()]), "Knobs/RangeKnob/Knob315.bmp");
    EXPECT_EQ(Shown(kModeKnobAt[Side()]),
              SecondSet() ? "Knobs/A320NavDisplayKnob/Knob315.bmp" : "Knobs/NavDisplayKnob/Knob315.bmp");
}

TEST_P(NavPanelTest, AdfVorLeversAndReset)
{
    Start();
    Idle();
    struct Step {
        int lever;
        int third;
        const char* bytes;
        const char* image;
    };
    const Step steps[] = {
        {0, 2, "01", "SwitchVOR"}, {0, 1, "00", "SwitchNoVorAdf"}, {0, 0, "10", "SwitchAdf"},
        {1, 1, "00", "SwitchNoVorAdf"}, {1, 2, "01", "SwitchVOR"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.lever) + "/" + std::to_string(s.third));
        Click(LeverThird(s.lever, s.third));
        EXPECT_EQ(Lever(s.lever == 0 ? kNavOutSwitch1 : kNavOutSwitch2), s.bytes);
        Draw();
        EXPECT_EQ(Shown(kSwitchAt[Side()][s.lever]), std::string("Switches/") + s.image + ".bmp");
    }
    EXPECT_EQ(Lever(kNavOutSwitch1), "10");
    // Reset puts both on VOR.
    panel_.Reset();
    Idle();
    EXPECT_EQ(Lever(kNavOutSwitch1), "01");
    EXPECT_EQ(Lever(kNavOutSwitch2), "01");
}

TEST_P(NavPanelTest, PushButtonsLampsAndLampTest)
{
    Start();
    Idle();
    for (int i = 0; i < CNavPanel::kButtonCount; ++i) {
        SCOPED_TRACE(kButtonNames[i]);
        const std::size_t pressed = kNavOutButtons + i;
        const bool latching = i >= CNavPanel::kFd;
        Update(kMouseLeftHeld, ButtonAt(i));
        EXPECT_EQ(out_[pressed], 1u);
        Update(kMouseNone, ButtonAt(i));
        EXPECT_EQ(out_[pressed], latching ? 1u : 0u);
        if (latching) {
            Click(ButtonAt(i));
            EXPECT_EQ(out_[pressed], 0u);
        }
        // The lamp byte at 2 + 2i.
        in_[kNavInButtonLamps + 2 * i] = 1;
        Idle();
        Draw();
        EXPECT_EQ(Shown(kButtonAt[Side()][i]), std::string("Buttons/") + kButtonNames[i] + "/OnOut.bmp");
        in_[kNavInButtonLamps + 2 * i] = 0;
        Idle();
        Draw();
        EXPECT_EQ(Shown(kButtonAt[Side()][i]), std::string("Buttons/") + kButtonNames[i] + "/OffOut.bmp");
    }

    in_[kNavInLampTest] = 1;
    Idle();
    Draw();
    for (int i = 0; i < CNavPanel::kButtonCount; ++i)
        EXPECT_EQ(Shown(kButtonAt[Side()][i]), std::string("Buttons/") + kButtonNames[i] + "/OnOut.bmp") << i;
    EXPECT_EQ(Window(), "8888");
    EXPECT_EQ(OutText(), "8888");
    EXPECT_EQ(BaroLight(), "Lights/Baro/On.bmp");
}

TEST_P(NavPanelTest, DarkPanelBlanksTheWindowAndKeepsTheOutputs)
{
    Start();
    Idle();
    Draw();
    in_[kNavInDark] = 1;
    Idle();
    Draw();
    EXPECT_EQ(Window(), "    ");
    EXPECT_EQ(OutText(), " Std");
    EXPECT_EQ(Baro(), 1013.25f);
    EXPECT_EQ(BaroLight(), "Lights/Baro/On.bmp");
}

TEST_P(NavPanelTest, HostTakesThePanelOverThroughItsOwnByteZero)
{
    Start();
    Idle();
    Draw();
    out_[kNavOutHostDrives] = 1;
    Click(ButtonAt(CNavPanel::kWpt));
    Click(RangeCell(1, 2));
    Click(BaroUp());
    EXPECT_TRUE(panel_.IsLightsOnly());
    EXPECT_EQ(out_[kNavOutButtons + CNavPanel::kWpt], 0u);
    EXPECT_EQ(OutInt(kNavOutRange), 0);
    EXPECT_EQ(Baro(), 1013.25f);

    // Knobs, levers, lamps and the window follow the blocks.
    WriteAt<int32_t>(out_, kNavOutRange, 6);
    WriteAt<int32_t>(out_, kNavOutMode, 2);
    out_[kNavOutSwitch1] = 0;
    out_[kNavOutSwitch1 + 1] = 1;
    out_[kNavOutSwitch2] = 0;
    out_[kNavOutSwitch2 + 1] = 0;
    std::memcpy(out_ + kNavOutBaroText, "29921", 5);  // no terminator in the field
    in_[kNavInButtonLamps + 2 * CNavPanel::kNdb] = 1;
    Idle();
    Draw();
    EXPECT_EQ(Shown(kRangeKnobAt[Side()]), "Knobs/RangeKnob/Knob270.bmp");
    EXPECT_EQ(Shown(kModeKnobAt[Side()]),
              SecondSet() ? "Knobs/A320NavDisplayKnob/Knob090.bmp" : "Knobs/NavDisplayKnob/Knob090.bmp");
    EXPECT_EQ(Shown(kSwitchAt[Side()][0]), "Switches/SwitchVOR.bmp");
    EXPECT_EQ(Shown(kSwitchAt[Side()][1]), "Switches/SwitchNoVorAdf.bmp");
    EXPECT_EQ(Shown(kButtonAt[Side()][CNavPanel::kNdb]), "Buttons/Ndb/OnOut.bmp");
    EXPECT_EQ(Window(), "2992");
    EXPECT_EQ(std::string(TextAt(out_, kNavOutBaroText), 5), "29921");

    // Byte 0 cleared: the mouse drives the panel again.
    out_[kNavOutHostDrives] = 0;
    Click(ButtonAt(CNavPanel::kLs));
    EXPECT_FALSE(panel_.IsLightsOnly());
    EXPECT_EQ(out_[kNavOutButtons + CNavPanel::kLs], 1u);
    Click(RangeCell(0, 2));
    EXPECT_EQ(OutInt(kNavOutRange), 1);
    // The manager's lights-only switch does not hold against byte 0.
    panel_.SetLightsOnly(true);
    Click(RangeCell(1, 2));
    EXPECT_EQ(OutInt(kNavOutRange), 2);
}

TEST_P(NavPanelTest, WritesOnlyItsOwnOutputBlock)
{
    Start();
    std::vector<unsigned char> before(gs_->raw, gs_->raw + sizeof gs_->raw);
    Idle();
    for (int i = 0; i < CNavPanel::kButtonCount; ++i)
        Click(ButtonAt(i));
    Click(RangeCell(0, 2));
    Click(ModeCell(1, 0));
    Click(LeverThird(0, 2));
    Click(LeverThird(1, 1));
    Click(BaroUp());
    Update(kMouseRight, BaroUp());
    Idle(3);
    Draw();
    const std::size_t own = static_cast<std::size_t>(out_ - gs_->raw);
    for (std::size_t at = 0; at < sizeof gs_->raw; ++at) {
        if (at >= own && at < own + kEfisCtlOutputSize)
            continue;
        ASSERT_EQ(gs_->raw[at], before[at]) << "byte " << at;
    }
    EXPECT_EQ(out_[kNavOutHostDrives], 0u);
}

TEST(NavPanel, InitialiseFailsWithThePanelsTexts)
{
    auto gs = GenericSimBuilder::NewBlock();
    struct Case {
        const char* missing;  // a file or folder removed, or null
        int fit;
        bool shared;
        const char* text;  // null: Initialise succeeds
    };
    const Case cases[] = {
        {nullptr, 9, false, "CNavPanel::Initialise --> SharedMemory ptr not set"},
        {nullptr, 6, true, "CNavPanel::Initialise --> Incorrect aircraft fit"},
        {nullptr, 14, true, "CNavPanel::Initialise --> Incorrect aircraft fit"},
        {"Buttons/Ls", 9, true, "CNavPanel::Initialise --> Could not set up panel buttons"},
        {"Knobs/RangeKnob", 9, true, "CNavPanel::Initialise --> Could not set up panel range knob"},
        {"Knobs/NavDisplayKnob", 8, true, "CNavPanel::Initialise --> Could not set up mode knob"},
        {"Knobs/NavDisplayKnob", 12, true, nullptr},
        {"Knobs/A320NavDisplayKnob", 12, true, "CNavPanel::Initialise --> Could not set up mode knob"},
        {"Switches/SwitchVOR.bmp", 9, true, "CNavPanel::Initialise --> Could not set up switches"},
        {"DigitalDisplay/zero.bmp", 9, true, "CNavPanel::Initialise --> Could not set up Baro display"},
        // A rotary knob fails only without any of its three pictures.
        {"RotaryKnobs", 9, true, "CNavPanel::Initialise --> Could not set up Baro knob"},
        {"Lights/Baro", 9, true, "CNavPanel::Initialise --> Could not set up Baro Text"},
        {"Blanks/NavPanel", 9, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing ? c.missing : "fit " + std::to_string(c.fit));
        CDisplaySegment::ReleaseGlyphs();
        PanelArtSet bitmaps;
        AddNavBitmaps(bitmaps);
        if (c.missing)
            bitmaps.Remove(c.missing);
        CBasePanel::SetSharedMemory(c.shared ? gs.get() : nullptr);
        CNavPanel panel;
        panel.SetAircraftFit(c.fit);
        const bool started = panel.Initialise(bitmaps.Folder().c_str(), kOriginY, kOriginX, 0);
        if (c.text) {
            EXPECT_FALSE(started);
            EXPECT_STREQ(panel.GetErrorText(), c.text);
        } else {
            EXPECT_TRUE(started) << panel.GetErrorText();
        }
    }
    CBasePanel::SetSharedMemory(nullptr);
    CDisplaySegment::ReleaseGlyphs();
}

// Side 1 blocks for any side but 0, so no side reaches another panel's.
TEST(NavPanel, ASideBeyondOneUsesTheRightHandBlocks)
{
    CDisplaySegment::ReleaseGlyphs();
    auto gs = GenericSimBuilder::NewBlock();
    PanelArtSet bitmaps;
    AddNavBitmaps(bitmaps);
    CBasePanel::SetSharedMemory(gs.get());
    for (int side : {2, 5, -1}) {
        CNavPanel panel;
        ASSERT_TRUE(panel.Initialise(bitmaps.Folder().c_str(), kOriginY, kOriginX, side)) << side;
        EXPECT_EQ(panel.GetSide(), 1);
        MouseRecord mouse{kMouseNone, 0, 0};
        panel.Update(&mouse);
        EXPECT_EQ(ReadAt<float>(gs->raw, kEfisCtlOutput + kEfisCtlOutputSize + kNavOutBaro), 1013.25f) << side;
        std::memset(gs->raw, 0, sizeof gs->raw);
    }
    CBasePanel::SetSharedMemory(nullptr);
    CDisplaySegment::ReleaseGlyphs();
}

// The layout follows the scale and the raised flag; the front cockpit's
// four-argument form is scale 1.
TEST(NavPanel, LayoutFollowsTheScale)
{
    CDisplaySegment::ReleaseGlyphs();
    auto gs = GenericSimBuilder::NewBlock();
    PanelArtSet bitmaps;
    AddNavBitmaps(bitmaps);
    CBasePanel::SetSharedMemory(gs.get());
    struct Case {
        double scale;
        bool raised;
        Spot rangeKnob;  // picture pixels
        Spot window;
        Spot baroKnob;
        Spot baroLight;
    };
    const Case cases[] = {
        // Scale 1: the table's positions plus the origin (30, 20).
        {1.0, false, {273, 110}, {46, 60}, {46, 105}, {40, 50}},
        // Raised: window and light 15 down, knob 5 down.
        {1.0, true, {273, 110}, {46, 75}, {46, 110}, {40, 65}},
        // Scale 0.8: knob row at 70, window 10 up and left; the window
        // scales the origin too.
        {0.8, false, {30 + 194, 20 + 56}, {int((6 + 30) * 0.8), int((30 + 20) * 0.8)}, {30 + 12, 20 + 68}, {30 + 8, 20 + 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + (c.raised ? " raised" : ""));
        CNavPanel panel;
        if (c.raised)
            panel.SetRaisedLayout();
        ASSERT_TRUE(c.scale == 1.0 && !c.raised ? panel.Initialise(bitmaps.Folder().c_str(), kOriginY, kOriginX, 0)
                                                : panel.Initialise(bitmaps.Folder().c_str(), kOriginY, kOriginX, 0, c.scale))
            << panel.GetErrorText();
        Image picture(400, 260);
        CairoDeviceContext dc(&picture);
        MouseRecord mouse{kMouseNone, 0, 0};
        panel.Update(&mouse);
        panel.Draw(&dc);
        auto at = [&](Spot s) { return bitmaps.NameOf(picture.GetPixel(s.x + 1, s.y + 1)); };
        EXPECT_EQ(at(c.rangeKnob), "Knobs/RangeKnob/Knob000.bmp");
        EXPECT_EQ(at({c.rangeKnob.x - 2, c.rangeKnob.y - 2}), "");
        EXPECT_EQ(at(c.window), "DigitalDisplay/blank.bmp");
        EXPECT_EQ(at({c.window.x + kGlyphWidth, c.window.y}), "DigitalDisplay/s.bmp");
        EXPECT_EQ(at(c.baroKnob), "RotaryKnobs/BaroKnob.bmp");
        EXPECT_EQ(at({c.baroKnob.x - 2, c.baroKnob.y - 2}), "");
        EXPECT_EQ(at(c.baroLight), "Lights/Baro/On.bmp");
        CDisplaySegment::ReleaseGlyphs();
    }
    CBasePanel::SetSharedMemory(nullptr);
}

}  // namespace
