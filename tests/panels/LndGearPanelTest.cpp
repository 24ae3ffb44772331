// The landing-gear panel driven with scripted mouse records over a real
// GenericSim block and bitmaps written at test time. The checks read the
// gear output block and the drawn picture.
#include "panels/LndGearPanel.h"

#include "PanelDriver.h"
#include "ControlTestSupport.h"
#include "PanelArtSet.h"
#include "foundation/BlockAccess.h"
#include "shm/PanelBlocks.h"
#include "panels/ViewPort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kOriginX = 20;
constexpr int kOriginY = 30;

constexpr Spot kLever{60, 230};
constexpr Spot kAntiSkid{203, 136};
constexpr Spot kBrakePressure{160, 280};
constexpr Spot kBrakePressure2{190, 290};
constexpr Spot kLeverLight{90, 240};
constexpr Spot kButtonAt[CLndGearPanel::kButtonCount] = {{87, 67},   {33, 88},  {138, 88},  {30, 167},
                                                         {80, 167}, {140, 167}, {203, 217}, {203, 50}};
constexpr Spot kNoseGearSecondSet{87, 88};
constexpr const char* kButtonName[CLndGearPanel::kButtonCount] = {
    "LndgGear", "LndgGear", "LndgGear", "DecelOn", "DecelOn", "DecelOn", "DotsOnGreen", "HotOn"};

constexpr int kLeverWidth = 70;
constexpr int kLeverHeight = 150;
constexpr int kSwitchWidth = 40;
constexpr int kSwitchHeight = 70;
constexpr int kButtonWidth = 45;
constexpr int kButtonHeight = 40;

// Points on the halves of the two-position switches.
constexpr Spot kLeverTop{kLever.x + kLeverWidth / 4, kLever.y + 20};
constexpr Spot kLeverBottom{kLever.x + kLeverWidth / 4, kLever.y + kLeverHeight - 20};
constexpr Spot kAntiSkidTop{kAntiSkid.x + kSwitchWidth / 2, kAntiSkid.y + 10};
constexpr Spot kAntiSkidBottom{kAntiSkid.x + kSwitchWidth / 2, kAntiSkid.y + kSwitchHeight - 10};

void AddGearArt(PanelArtSet& art)
{
    for (const char* file : {"GearHandleUp", "GearHandleDown"})
        art.Add(std::string("Switches/") + file + ".bmp", kLeverWidth, kLeverHeight);
    for (const char* file : {"AsUp", "AsCenter", "AsDown"})
        art.Add(std::string("Switches/") + file + ".bmp", kSwitchWidth, kSwitchHeight);
    art.AddLight("BrkPrs", 28, 20);
    art.AddLight("BrkPrs2", 28, 20);
    art.AddLight("UpDown", 20, 20);
    for (const char* button : {"LndgGear", "DecelOn", "DotsOnGreen", "HotOn"})
        art.AddButton(button, kButtonWidth, kButtonHeight);
}

class LndGearPanelTest : public ::testing::TestWithParam<int>, protected PanelMouse {
protected:
    LndGearPanelTest() : PanelMouse(kOriginX, kOriginY) {}
    void Deliver(MouseRecord* mouse) override { gear_.Update(mouse); }

    void SetUp() override
    {
        CBasePanel::SetSharedMemory(gs_.get());
        secondSet_ = GetParam() >= 10;
        out_ = gs_->raw + kLndGearOutput + (secondSet_ ? kPanelOutputShift : 0);
        in_ = gs_->raw + kLndGearInput + (secondSet_ ? kPanelInputShift : 0);
        gear_.SetAircraftFit(GetParam());
        AddGearArt(art_);
    }

    void TearDown() override
    {
        CBasePanel::SetSharedMemory(nullptr);
        CViewPort::SetScroll(0, 0, 0, 0);
    }

    void Start()
    {
        ASSERT_TRUE(gear_.Initialise(art_.Folder().c_str(), kOriginY, kOriginX)) << gear_.GetErrorText();
    }

    void Idle(int updates = 1)
    {
        for (int i = 0; i < updates; ++i)
            Update(kMouseNone, {0, 0});
    }
    void Click(Spot at, int held = 1) { PanelMouse::Click(at, 0, 0, held); }
    Spot ButtonCentre(int i) const { return {kButtonAt[i].x + kButtonWidth / 2, kButtonAt[i].y + kButtonHeight / 2}; }
    Spot ButtonAt(int i) const { return i == 0 && secondSet_ ? kNoseGearSecondSet : kButtonAt[i]; }

    void Draw()
    {
        canvas_.Clear();
        gear_.Draw(canvas_.Dc());
    }
    std::string ImageAt(Spot at) const { return art_.NameOf(canvas_.At(kOriginX + at.x + 1, kOriginY + at.y + 1)); }
    std::string ButtonImage(int i) const
    {
        const std::string shown = ImageAt(ButtonAt(i));
        const std::string folder = std::string("Buttons/") + kButtonName[i] + "/";
        return shown.rfind(folder, 0) == 0 ? shown.substr(folder.size()) : "not the button: " + shown;
    }

    std::vector<unsigned> Outputs() const { return std::vector<unsigned>(out_ + 3, out_ + 16); }
    unsigned Out(std::size_t offset) const { return out_[offset]; }

    bool secondSet_ = false;
    std::unique_ptr<GenericSimBlock> gs_ = GenericSimBuilder::NewBlock();
    unsigned char* out_ = nullptr;
    unsigned char* in_ = nullptr;
    PanelArtSet art_;
    Canvas canvas_{350, 560};
    CLndGearPanel gear_;
};

INSTANTIATE_TEST_SUITE_P(Fits, LndGearPanelTest, ::testing::Values(7, 9, 11, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Fit" + std::to_string(info.param); });

TEST_P(LndGearPanelTest, StartsWithTheLeverDownInTheFitsBlocks)
{
    Start();
    EXPECT_STREQ(gear_.GetErrorText(), "Initialising Landing Gear Panel Items");
    EXPECT_EQ(gear_.IsSecondSet(), secondSet_);
    Idle();
    //                                    +3 +4 +5 +6 +7 +8 +9 10 11 12 13 14 15
    EXPECT_EQ(Outputs(), (std::vector<unsigned>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1}));
    const std::size_t other = secondSet_ ? kLndGearOutput : kLndGearOutput + kPanelOutputShift;
    for (std::size_t i = 0; i < kLndGearOutputSize; ++i)
        EXPECT_EQ(gs_->raw[other + i], 0u) << i;

    Draw();
    EXPECT_EQ(ImageAt(kLever), "Switches/GearHandleDown.bmp");
    EXPECT_EQ(ImageAt(kAntiSkid), "Switches/AsUp.bmp");
    // The gear indications show pushed in; the nose gear sits level with the
    // others in the A320-family layout.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ButtonImage(i), "NoneIn.bmp") << i;
    EXPECT_EQ(ImageAt(kButtonAt[0]), secondSet_ ? "" : "Buttons/LndgGear/NoneIn.bmp");
    EXPECT_EQ(ImageAt(kLeverLight), "Lights/UpDown/Off.bmp");
}

TEST_P(LndGearPanelTest, LeverGoesUpAndDown)
{
    Start();
    Click(kLeverTop);
    EXPECT_EQ(Out(kLndGearOutLeverUp), 1u);
    EXPECT_EQ(Out(kLndGearOutLever), 1u);
    EXPECT_EQ(Out(kLndGearOutLever + 1), 0u);
    Draw();
    EXPECT_EQ(ImageAt(kLever), "Switches/GearHandleUp.bmp");
    Idle(3);
    EXPECT_EQ(Out(kLndGearOutLever), 1u);
    Click(kLeverBottom);
    EXPECT_EQ(Out(kLndGearOutLeverUp), 0u);
    EXPECT_EQ(Out(kLndGearOutLever), 0u);
    EXPECT_EQ(Out(kLndGearOutLever + 1), 1u);
    Draw();
    EXPECT_EQ(ImageAt(kLever), "Switches/GearHandleDown.bmp");
}

TEST_P(LndGearPanelTest, HostHoldKeepsTheLeverDownFromTheSecondUpdate)
{
    Start();
    in_[kLndGearInLeverHold] = 1;
    // The first update after start-up is not held yet.
    Update(kMouseLeftHeld, kLeverTop);
    EXPECT_EQ(Out(kLndGearOutLever), 1u);
    // From the second on the lever is put down; the down byte keeps what it
    // last said.
    Update(kMouseLeftHeld, kLeverTop);
    EXPECT_EQ(Out(kLndGearOutLeverUp), 0u);
    EXPECT_EQ(Out(kLndGearOutLever), 0u);
    EXPECT_EQ(Out(kLndGearOutLever + 1), 0u);
    Draw();
    EXPECT_EQ(ImageAt(kLever), "Switches/GearHandleDown.bmp");
    Update(kMouseNone, kLeverTop);

    // Let go, the lever reports down; held again, clicks do nothing.
    in_[kLndGearInLeverHold] = 0;
    Idle();
    EXPECT_EQ(Outputs().back(), 1u);
    in_[kLndGearInLeverHold] = 1;
    Click(kLeverTop, 3);
    Idle(2);
    EXPECT_EQ(Out(kLndGearOutLeverUp), 0u);
    EXPECT_EQ(Out(kLndGearOutLever), 0u);
    EXPECT_EQ(Out(kLndGearOutLever + 1), 1u);

    in_[kLndGearInLeverHold] = 0;
    Click(kLeverTop);
    EXPECT_EQ(Out(kLndGearOutLever), 1u);
}

TEST_P(LndGearPanelTest, SettingTheLeverOutlastsTheHoldFor200Updates)
{
    Start();
    Idle();
    in_[kLndGearInLeverHold] = 1;
    gear_.SetLever();
    EXPECT_EQ(Out(kLndGearOutLeverUp), 1u);
    EXPECT_EQ(Out(kLndGearOutLever), 1u);
    Idle(CLndGearPanel::kLeverSetHold + 1);
    EXPECT_EQ(Out(kLndGearOutLever), 1u);
    EXPECT_EQ(gear_.GetLeverPosition(), CLndGearPanel::kLeverUp);
    Idle();
    EXPECT_EQ(Out(kLndGearOutLever), 0u);
    EXPECT_EQ(gear_.GetLeverPosition(), CLndGearPanel::kLeverDown);
    // Reset and the other lever operations only move the lever.
    gear_.SetLeverUp();
    EXPECT_EQ(gear_.GetLeverPosition(), CLndGearPanel::kLeverUp);
    gear_.Reset();
    EXPECT_EQ(gear_.GetLeverPosition(), CLndGearPanel::kLeverDown);
    gear_.SetLeverUp();
    gear_.SetLeverDown();
    EXPECT_EQ(gear_.GetLeverPosition(), CLndGearPanel::kLeverDown);
}

TEST_P(LndGearPanelTest, AntiSkidSwitchReportsItsPosition)
{
    Start();
    Click(kAntiSkidBottom);
    EXPECT_EQ(Out(kLndGearOutAntiSkid), 0u);
    EXPECT_EQ(Out(kLndGearOutAntiSkid + 1), 1u);
    Draw();
    EXPECT_EQ(ImageAt(kAntiSkid), "Switches/AsDown.bmp");
    Click(kAntiSkidTop);
    EXPECT_EQ(Out(kLndGearOutAntiSkid), 1u);
    EXPECT_EQ(Out(kLndGearOutAntiSkid + 1), 0u);
}

TEST_P(LndGearPanelTest, ButtonsWriteTheirPressedBytes)
{
    Start();
    const struct {
        int button;
        std::size_t output;
        bool latching;
    } cases[] = {
        {3, kLndGearOutAutoBrake, false},
        {4, kLndGearOutAutoBrake + 1, false},
        {5, kLndGearOutAutoBrake + 2, false},
        {6, kLndGearOutButton6, true},
        {7, kLndGearOutButton7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Update(kMouseLeftHeld, ButtonCentre(c.button));
        EXPECT_EQ(Out(c.output), 1u);
        Update(kMouseNone, ButtonCentre(c.button));
        Idle();
        EXPECT_EQ(Out(c.output), c.latching ? 1u : 0u);
        // Only its own byte moved.
        std::vector<unsigned> expected{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1};
        if (c.latching)
            expected[c.output - 3] = 1;
        EXPECT_EQ(Outputs(), expected);
        if (c.latching) {
            Click(ButtonCentre(c.button));
            EXPECT_EQ(Out(c.output), 0u);
        }
    }
}

TEST_P(LndGearPanelTest, GearIndicationsStayInAndWriteNothing)
{
    Start();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        out_[kLndGearOutCleared + i] = 0xFF;
        const Spot at{ButtonAt(i).x + 10, ButtonAt(i).y + 10};
        Click(at, 2);
        Idle();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Out(kLndGearOutCleared + k), 0u);
        Draw();
        EXPECT_EQ(ButtonImage(i), "NoneIn.bmp");
    }
}

TEST_P(LndGearPanelTest, LampsComeFromTheInputBlock)
{
    Start();
    for (int i = 0; i < CLndGearPanel::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        const std::string state = i < 3 ? "In" : "Out";
        const struct {
            unsigned char top;
            unsigned char bottom;
            const char* lamp;
        } lamps[] = {{1, 0, "Top"}, {0, 1, "Bot"}, {1, 1, "Both"}, {0, 0, "None"}};
        for (const auto& lamp : lamps) {
            in_[kLndGearInButtonLamps + 2 * i] = lamp.top;
            in_[kLndGearInButtonLamps + 2 * i + 1] = lamp.bottom;
            Idle(2);
            Draw();
            EXPECT_EQ(ButtonImage(i), lamp.lamp + state + ".bmp");
        }
    }

    // The lamp test lights every button and the lever light, not the
    // brake-pressure lights.
    in_[kLndGearInLampTest] = 1;
    Idle(2);
    Draw();
    for (int i = 0; i < CLndGearPanel::kButtonCount; ++i)
        EXPECT_EQ(ButtonImage(i), std::string("Both") + (i < 3 ? "In" : "Out") + ".bmp") << i;
    EXPECT_EQ(ImageAt(kLeverLight), "Lights/UpDown/On.bmp");
    EXPECT_EQ(ImageAt(kBrakePressure), "Lights/BrkPrs/Off.bmp");
    EXPECT_EQ(ImageAt(kBrakePressure2), "Lights/BrkPrs2/Off.bmp");
    in_[kLndGearInLampTest] = 0;

    const struct {
        std::size_t input;
        Spot at;
        const char* lit;
    } lights[] = {
        {kLndGearInBrakePressure, kBrakePressure, "Lights/BrkPrs/On.bmp"},
        {kLndGearInBrakePressure2, kBrakePressure2, "Lights/BrkPrs2/On.bmp"},
        {kLndGearInLeverLight, kLeverLight, "Lights/UpDown/On.bmp"},
    };
    for (const auto& light : lights) {
        SCOPED_TRACE(light.lit);
        in_[light.input] = 1;
        Idle();
        Draw();
        EXPECT_EQ(ImageAt(light.at), light.lit);
        in_[light.input] = 0;
        Idle();
        Draw();
        EXPECT_NE(ImageAt(light.at), light.lit);
    }
}

TEST_P(LndGearPanelTest, OnlyTheManagersSwitchTakesThePanelOver)
{
    Start();
    // Byte 0 of the block does not.
    out_[0] = 1;
    Click(kLeverTop);
    EXPECT_EQ(Out(kLndGearOutLever), 1u);
    EXPECT_FALSE(gear_.IsLightsOnly());

    gear_.SetLightsOnly(true);
    // Clicks do nothing ...
    Click(kLeverBottom);
    Click(ButtonCentre(6));
    Click(kAntiSkidBottom);
    EXPECT_EQ(Outputs(), (std::vector<unsigned>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}));
    // ... and the controls and lights follow the blocks.
    out_[kLndGearOutLever] = 0;
    out_[kLndGearOutLever + 1] = 1;
    out_[kLndGearOutButton6] = 1;
    out_[kLndGearOutAntiSkid] = 0;
    out_[kLndGearOutAntiSkid + 1] = 1;
    in_[kLndGearInBrakePressure] = 1;
    in_[kLndGearInBrakePressure2] = 1;
    in_[kLndGearInLeverLight] = 1;
    Idle(2);
    Draw();
    EXPECT_EQ(ImageAt(kLever), "Switches/GearHandleDown.bmp");
    EXPECT_EQ(ImageAt(kAntiSkid), "Switches/AsDown.bmp");
    EXPECT_EQ(ButtonImage(6), "NoneIn.bmp");
    EXPECT_EQ(ButtonImage(7), "NoneOut.bmp");
    // The gear indications follow their (cleared) bytes here.
    EXPECT_EQ(ButtonImage(0), "NoneOut.bmp");
    EXPECT_EQ(ImageAt(kBrakePressure), "Lights/BrkPrs/On.bmp");
    EXPECT_EQ(ImageAt(kBrakePressure2), "Lights/BrkPrs2/On.bmp");
    EXPECT_EQ(ImageAt(kLeverLight), "Lights/UpDown/On.bmp");

    // Switched back, the mouse works again from the positions the host set.
    gear_.SetLightsOnly(false);
    Idle();
    EXPECT_EQ(Out(kLndGearOutLever + 1), 1u);
    EXPECT_EQ(Out(kLndGearOutAntiSkid + 1), 1u);
    Click(kLeverTop);
    EXPECT_EQ(Out(kLndGearOutLever), 1u);
}

TEST(LndGearPanel, InitialiseFailures)
{
    PanelArtSet art;
    AddGearArt(art);
    auto gs = GenericSimBuilder::NewBlock();
    CBasePanel::SetSharedMemory(nullptr);
    {
        CLndGearPanel gear;
        EXPECT_FALSE(gear.Initialise(art.Folder().c_str(), kOriginY, kOriginX));
        EXPECT_STREQ(gear.GetErrorText(), "CLndGearPanel::Initialise --> SharedMemory ptr not set");
    }
    CBasePanel::SetSharedMemory(gs.get());
    for (int fit : {0, 6, 14, -1}) {
        CLndGearPanel gear;
        gear.SetAircraftFit(fit);
        EXPECT_FALSE(gear.Initialise(art.Folder().c_str(), kOriginY, kOriginX)) << fit;
        EXPECT_STREQ(gear.GetErrorText(), "CLndGearPanel::Initialise --> Incorrect aircraft fit") << fit;
    }
    const struct {
        std::vector<const char*> removed;
        const char* text;
    } cases[] = {
        {{"Switches/AsCenter.bmp"}, "AsCenter.bmp"},
        {{"Lights/BrkPrs2/On.bmp", "Lights/BrkPrs2/Off.bmp"}, "This image was not loaded"},
        {{"Buttons/HotOn/BothIn.bmp"}, "No image was loaded from file :"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed.front());
        PanelArtSet partial;
        AddGearArt(partial);
        for (const char* file : c.removed)
            partial.Remove(file);
        CLndGearPanel gear;
        EXPECT_FALSE(gear.Initialise(partial.Folder().c_str(), kOriginY, kOriginX));
        const std::string text = gear.GetErrorText();
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
    }
    // Nothing was written anywhere.
    for (unsigned char byte : gs->raw)
        ASSERT_EQ(byte, 0u);
    CBasePanel::SetSharedMemory(nullptr);
}

}  // namespace
