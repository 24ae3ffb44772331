// The glareshield panels driven the way the dialog drives them: scripted
// mouse records, a real GenericSim block on the heap, bitmaps written at
// test time. The checks read the output block and the drawn picture.
#include "panels/GlareShield.h"

#include "PanelDriver.h"
#include "PanelArtSet.h"
#include "PanelTestSupport.h"
#include "panels/FrontCockpitManager.h"
#include "shm/PanelBlocks.h"
#include "panels/ViewPort.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kOriginX = 30;
constexpr int kOriginY = 20;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 30;

// Button positions within the panel, by side.
constexpr Spot kButtonAt[2][CGlareShield::kButtonCount] = {
    {{540, 120}, {377, 60}, {377, 120}, {535, 60}, {0, 120}},
    {{50, 120}, {240, 60}, {240, 120}, {50, 60}, {610, 120}},
};
constexpr Spot kAutoLandAt[2] = {{100, 120}, {510, 120}};

const char* const kButtonFolders[2][CGlareShield::kButtonCount] = {
    {"SideStickA", "MasterWarn", "MasterCaut", "FcuButton", "GpwsGs"},
    {"SideStickB", "MasterWarn", "MasterCaut", "FcuButton", "GpwsGs"},
};

const char* const kEightImages[] = {"TopIn", "BotIn", "BothIn", "NoneIn", "TopOut", "BotOut", "BothOut", "NoneOut"};
const char* const kFourImages[] = {"OnIn", "OffIn", "OnOut", "OffOut"};

// Every file the glareshield loads.
void AddGlareShieldBitmaps(PanelArtSet& bitmaps)
{
    for (const char* button : {"SideStickA", "SideStickB", "MasterWarn", "MasterCaut", "GpwsGs"})
        for (const char* image : kEightImages)
            bitmaps.Add(std::string("Buttons/") + button + "/" + image + ".bmp", kButtonWidth, kButtonHeight);
    for (const char* image : kFourImages)
        bitmaps.Add(std::string("Buttons/FcuButton/") + image + ".bmp", kButtonWidth, kButtonHeight);
    for (const char* light : {"AutoLand", "JoyStick"})
        for (const char* image : {"On", "Off"})
            bitmaps.Add(std::string("Lights/") + light + "/" + image + ".bmp", 30, 20);
}

// Parameters: aircraft fit, side.
class GlareShieldTest : public ::testing::TestWithParam<std::tuple<int, int>>, protected PanelMouse {
protected:
    GlareShieldTest() : PanelMouse(kOriginX, kOriginY) {}
    void Deliver(MouseRecord* mouse) override { panel_.Update(mouse); }

    void SetUp() override
    {
        AddGlareShieldBitmaps(bitmaps_);
        CBasePanel::SetSharedMemory(gs_.get());
        const bool secondSet = Fit() >= 10;
        out_ = gs_->raw + kGlareShieldOutput + kGlareShieldOutputSize * Side() + (secondSet ? kPanelOutputShift : 0);
        in_ = gs_->raw + kGlareShieldInput + kGlareShieldInputSize * Side() + (secondSet ? kPanelInputShift : 0);
        panel_.SetAircraftFit(Fit());
    }

    void TearDown() override
    {
        CBasePanel::SetSharedMemory(nullptr);
        CViewPort::SetScroll(0, 0, 0, 0);
    }

    int Fit() const { return std::get<0>(GetParam()); }
    int Side() const { return std::get<1>(GetParam()); }
    bool SecondSet() const { return Fit() >= 10; }

    void Start()
    {
        ASSERT_TRUE(panel_.Initialise(bitmaps_.Folder().c_str(), kOriginY, kOriginX, Side())) << panel_.GetErrorText();
    }

    void Idle() { Update(kMouseNone, -20, -10); }
    Spot ButtonAt(int i) const { return kButtonAt[Side()][i]; }
    void Hold(int i) { Update(kMouseLeftHeld, ButtonAt(i).x + 10, ButtonAt(i).y + 10); }
    void Release(int i) { Update(kMouseNone, ButtonAt(i).x + 10, ButtonAt(i).y + 10); }

    // The file the picture shows at a point of the panel; "" for nothing.
    std::string Shown(Spot at)
    {
        picture_.Fill(0);
        panel_.Draw(&dc_);
        return bitmaps_.NameOf(picture_.GetPixel(kOriginX + at.x + 1, kOriginY + at.y + 1));
    }
    std::string ButtonImage(int i, const char* image) const
    {
        return std::string("Buttons/") + kButtonFolders[Side()][i] + "/" + image + ".bmp";
    }
    std::string ShownOn(int i) { return Shown(ButtonAt(i)); }

    std::unique_ptr<GenericSimBlock> gs_ = GenericSimBuilder::NewBlock();
    unsigned char* out_ = nullptr;
    unsigned char* in_ = nullptr;
    PanelArtSet bitmaps_;
    Image picture_{720, 200};
    CairoDeviceContext dc_{&picture_};
    CGlareShield panel_;
};

INSTANTIATE_TEST_SUITE_P(FitsAndSides, GlareShieldTest, AllFitsBothSides(), FitSideName);

TEST_P(GlareShieldTest, ButtonsAreMomentaryAndWriteOnlyTheirOwnBytes)
{
    Start();
    EXPECT_EQ(panel_.IsSecondSet(), SecondSet());
    // A value the GPWS G/S byte keeps where the panel does not write it.
    out_[kGlareOutGpwsGs] = 7;
    std::vector<unsigned char> before(gs_->raw, gs_->raw + sizeof gs_->raw);

    const std::size_t pressed[] = {kGlareOutSideStick, kGlareOutMasterWarn, kGlareOutMasterCaut, kGlareOutFcuButton,
                                   kGlareOutGpwsGs};
    for (int i = 0; i < CGlareShield::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        const bool skipped = i == CGlareShield::kGpwsGs && SecondSet();
        // Released, each byte reads 0; the GPWS G/S byte of fits 10 to 13
        // keeps the 7.
        auto idle = [&](int j) -> unsigned { return j == CGlareShield::kGpwsGs && SecondSet() ? 7 : 0; };
        Hold(i);
        Hold(i);
        for (int j = 0; j < CGlareShield::kButtonCount; ++j)
            EXPECT_EQ(out_[pressed[j]], j == i && !skipped ? 1u : idle(j)) << j;
        if (!skipped) {
            EXPECT_EQ(ShownOn(i), ButtonImage(i, i == CGlareShield::kFcuButton ? "OffIn" : "NoneIn"));
        }
        Release(i);
        EXPECT_EQ(out_[pressed[i]], idle(i));
        // The pointer leaving a held button lets it out at once.
        Hold(i);
        Update(kMouseLeftHeld, -20, -10);
        EXPECT_EQ(out_[pressed[i]], idle(i));
        Idle();
    }
    // Fits 10 to 13 neither draw nor update the GPWS G/S button.
    EXPECT_EQ(ShownOn(CGlareShield::kGpwsGs), SecondSet() ? "" : ButtonImage(CGlareShield::kGpwsGs, "NoneOut"));

    // Only bytes 3 to 7 of this side's output block ever changed.
    for (std::size_t at = 0; at < sizeof gs_->raw; ++at) {
        const std::size_t own = static_cast<std::size_t>(out_ - gs_->raw);
        if (at >= own + 3 && at < own + 8)
            continue;
        ASSERT_EQ(gs_->raw[at], before[at]) << "byte " << at;
    }
}

TEST_P(GlareShieldTest, LampsComeFromTheInputBlock)
{
    Start();
    struct Case {
        int button;
        unsigned char top;
        unsigned char bottom;
        const char* shown;
    };
    const Case cases[] = {
        {CGlareShield::kSideStick, 1, 0, "TopOut"},  {CGlareShield::kSideStick, 0, 1, "BotOut"},
        {CGlareShield::kMasterWarn, 1, 1, "BothOut"}, {CGlareShield::kMasterWarn, 0, 0, "NoneOut"},
        {CGlareShield::kMasterCaut, 0, 1, "BotOut"},  {CGlareShield::kGpwsGs, 1, 0, "TopOut"},
    };
    for (const Case& c : cases) {
        if (c.button == CGlareShield::kGpwsGs && SecondSet())
            continue;
        SCOPED_TRACE(c.button);
        in_[2 * c.button] = c.top;
        in_[2 * c.button + 1] = c.bottom;
        Idle();
        EXPECT_EQ(ShownOn(c.button), ButtonImage(c.button, c.shown));
        in_[2 * c.button] = in_[2 * c.button + 1] = 0;
    }

    // The FCU button's lamp stays dark while the panel has the mouse.
    in_[kGlareInFcuButtonLamp] = 1;
    Idle();
    EXPECT_EQ(ShownOn(CGlareShield::kFcuButton), ButtonImage(CGlareShield::kFcuButton, "OffOut"));

    const Spot autoLand = kAutoLandAt[Side()];
    EXPECT_EQ(Shown(autoLand), "Lights/AutoLand/Off.bmp");
    in_[kGlareInAutoLand] = 1;
    Idle();
    EXPECT_EQ(Shown(autoLand), "Lights/AutoLand/On.bmp");
    in_[kGlareInAutoLand] = 0;

    // Lamp test lights every button and the autoland light.
    in_[kGlareInLampTest] = 1;
    Idle();
    for (int i = 0; i < CGlareShield::kButtonCount; ++i) {
        if (i == CGlareShield::kGpwsGs && SecondSet())
            continue;
        EXPECT_EQ(ShownOn(i), ButtonImage(i, i == CGlareShield::kFcuButton ? "OnOut" : "BothOut")) << i;
    }
    EXPECT_EQ(Shown(autoLand), "Lights/AutoLand/On.bmp");
}

TEST_P(GlareShieldTest, HostTakesThePanelOverThroughItsOwnByteZero)
{
    Start();
    out_[kGlareOutHostDrives] = 1;
    Hold(CGlareShield::kMasterWarn);
    EXPECT_TRUE(panel_.IsLightsOnly());
    EXPECT_EQ(out_[kGlareOutMasterWarn], 0u);
    Release(CGlareShield::kMasterWarn);

    // The buttons follow the host's bytes; the lamps show one update later.
    out_[kGlareOutMasterWarn] = 1;
    out_[kGlareOutFcuButton] = 1;
    in_[kGlareInMasterWarnTop] = 1;
    in_[kGlareInFcuButtonLamp] = 1;
    in_[kGlareInAutoLand] = 1;
    Idle();
    Idle();
    EXPECT_EQ(ShownOn(CGlareShield::kMasterWarn), ButtonImage(CGlareShield::kMasterWarn, "TopIn"));
    EXPECT_EQ(ShownOn(CGlareShield::kFcuButton), ButtonImage(CGlareShield::kFcuButton, "OnIn"));
    EXPECT_EQ(ShownOn(CGlareShield::kMasterCaut), ButtonImage(CGlareShield::kMasterCaut, "NoneOut"));
    EXPECT_EQ(Shown(kAutoLandAt[Side()]), "Lights/AutoLand/On.bmp");
    // A click changes none of the host's bytes.
    Hold(CGlareShield::kMasterCaut);
    Release(CGlareShield::kMasterCaut);
    EXPECT_EQ(out_[kGlareOutMasterWarn], 1u);
    EXPECT_EQ(out_[kGlareOutMasterCaut], 0u);

    // Byte 0 cleared: the mouse drives the panel again.
    out_[kGlareOutHostDrives] = 0;
    Idle();
    EXPECT_FALSE(panel_.IsLightsOnly());
    EXPECT_EQ(out_[kGlareOutMasterWarn], 0u);
    Hold(CGlareShield::kMasterCaut);
    EXPECT_EQ(out_[kGlareOutMasterCaut], 1u);
    Release(CGlareShield::kMasterCaut);

    // The manager's lights-only switch does not hold against byte 0.
    panel_.SetLightsOnly(true);
    Hold(CGlareShield::kSideStick);
    EXPECT_FALSE(panel_.IsLightsOnly());
    EXPECT_EQ(out_[kGlareOutSideStick], 1u);
}

TEST_P(GlareShieldTest, WarningsOnlyDrawsMasterWarnAndCautionAlone)
{
    Start();
    panel_.ShowWarningsOnly();
    Idle();
    EXPECT_EQ(ShownOn(CGlareShield::kMasterWarn), ButtonImage(CGlareShield::kMasterWarn, "NoneOut"));
    EXPECT_EQ(ShownOn(CGlareShield::kMasterCaut), ButtonImage(CGlareShield::kMasterCaut, "NoneOut"));
    for (int i : {CGlareShield::kSideStick, CGlareShield::kFcuButton, CGlareShield::kGpwsGs})
        EXPECT_EQ(ShownOn(i), "") << i;
    EXPECT_EQ(Shown(kAutoLandAt[Side()]), "");
}

TEST(GlareShield, InitialiseFailsWithThePanelsTexts)
{
    auto gs = GenericSimBuilder::NewBlock();
    struct Case {
        const char* name;
        int fit;
        int side;
        bool shared;
        const char* missing;  // a folder removed, or null
        const char* text;
    };
    const Case cases[] = {
        {"side 2", 9, 2, true, nullptr, "CGlareShield::Initialise --> Invalid Side given "},
        {"side -1", 9, -1, true, nullptr, "CGlareShield::Initialise --> Invalid Side given "},
        {"no block", 9, 0, false, nullptr, "CGlareSheildLeft::Initialise --> SharedMemory ptr not set"},
        {"fit 6", 6, 1, true, nullptr, "CGlareShield::Initialise --> Incorrect aircraft fit"},
        {"fit 14", 14, 0, true, nullptr, "CGlareShield::Initialise --> Incorrect aircraft fit"},
        {"button", 9, 0, true, "Buttons/MasterCaut", "CGlareSheildLeft::Initialise --> Failed to set up Buttons"},
        {"one-lamp button", 11, 1, true, "Buttons/FcuButton/OnOut.bmp",
         "CGlareSheildLeft::Initialise --> Failed to set up Buttons"},
        {"light", 9, 1, true, "Lights/JoyStick", "CGlareSheildLeft::Initialise --> Failed to set up Lights"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelArtSet bitmaps;
        AddGlareShieldBitmaps(bitmaps);
        if (c.missing)
            bitmaps.Remove(c.missing);
        CBasePanel::SetSharedMemory(c.shared ? gs.get() : nullptr);
        CGlareShield panel;
        panel.SetAircraftFit(c.fit);
        EXPECT_FALSE(panel.Initialise(bitmaps.Folder().c_str(), kOriginY, kOriginX, c.side));
        EXPECT_STREQ(panel.GetErrorText(), c.text);
    }
    CBasePanel::SetSharedMemory(nullptr);
}

}  // namespace
