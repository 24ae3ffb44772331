// The FCU driven the way the dialog drives it: scripted mouse records,
// a real GenericSim block on the heap, bitmaps written at test time. The
// checks read the output block and the drawn picture.
#include "panels/FcuPanel.h"

#include "PanelDriver.h"
#include "PanelTestSupport.h"
#include "foundation/BlockAccess.h"
#include "foundation/CAtmosphere.h"
#include "shm/GenericSimLayout.h"
#include "shm/PanelBlocks.h"
#include "panels/ViewPort.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Where the front cockpit puts the FCU.
constexpr int kOriginX = 976;
constexpr int kOriginY = 1595;

// Control positions within the panel.
constexpr Spot kButtonAt[CFcuPanel::kButtonCount] = {{240, 110}, {290, 110}, {265, 155}, {165, 165}, {465, 165},
                                                     {355, 165}, {27, 70},   {265, 70},  {425, 70}};
constexpr Spot kSpeedKnob{55, 100};
constexpr Spot kHeadingKnob{145, 100};
constexpr Spot kAltitudeKnob{345, 90};
constexpr Spot kVsFpaKnob{465, 100};

// Sizes of the test bitmaps.
constexpr int kButtonWidth = 24;
constexpr int kButtonHeight = 16;
constexpr int kKnobSize = 40;
constexpr int kLightSize = 8;
constexpr int kGlyphWidth = 10;
constexpr int kGlyphHeight = 14;

struct Glyph {
    const char* file;
    char shows;  // the character read back from the picture
};

constexpr Glyph kGlyphs[] = {
    {"zero", '0'},  {"one", '1'},   {"two", '2'},   {"three", '3'}, {"four", '4'},     {"five", '5'},
    {"six", '6'},   {"seven", '7'}, {"eight", '8'}, {"nine", '9'},  {"s", 'S'},        {"t", 't'},
    {"d", 'd'},     {"dash", '-'},  {"blank", ' '}, {"o", 'o'},     {"plus", '+'},     {"point", '.'},
    {"Q1", '#'},    {"Q2", '%'},    {"Q3", '^'},    {"Q4", '&'},    {"u", 'U'},        {"L", 'L'},
    {"R", 'R'},     {"W", 'W'},     {"N", 'N'},     {"E", 'E'},     {"H", 'H'},        {"BigT", 'T'},
    {"K", 'K'},     {"C", 'C'},     {"G", 'G'},     {"I", 'I'},     {"A", 'A'},        {"P", 'P'},
    {"zeropnt", '@'},
};

// Every file the FCU loads, each of one colour of its own.
class FcuBitmaps {
public:
    explicit FcuBitmaps(const std::string& folder) : folder_(folder)
    {
        for (const char* button : {"AutoP1", "AutoP2", "AutoT", "FcuLoc", "FcuApp", "FcuAlt", "FcuExped", "FcuButton"})
            for (const char* image : {"OnIn", "OffIn", "OnOut", "OffOut"})
                Add(std::string("Buttons/") + button + "/" + image + ".bmp", kButtonWidth, kButtonHeight);
        for (const char* knob : {"SpdKnobPull", "SpdKnobPush", "SpdKnob", "HdgKnobPull", "HdgKnobPush", "HdgKnob",
                                 "AltKnobPull", "AltKnobPush", "AltKnob", "AltPush100", "AltKnob100", "VsKnobPull",
                                 "VsKnobPush", "VsKnob"})
            Add(std::string("RotaryKnobs/") + knob + ".bmp", kKnobSize, kKnobSize);
        for (const char* light : {"FcuSpd", "MachPoint", "HdgTrk", "FcuLat", "FcuAlt", "VsFpa", "FcuDot"})
            for (const char* image : {"On", "Off"})
                Add(std::string("Lights/") + light + "/" + image + ".bmp", kLightSize, kLightSize);
        for (const char* image : {"On", "Off"})
            Add(std::string("Blanks/Fcu/") + image + ".bmp", 30, 20);
        for (const Glyph& glyph : kGlyphs) {
            const std::string name = std::string("DigitalDisplay/") + glyph.file + ".bmp";
            Add(name, kGlyphWidth, kGlyphHeight);
            glyphs_[colours_[name]] = glyph.shows;
        }
    }

    const std::string& Folder() const { return folder_; }
    void Remove(const std::string& name) { std::filesystem::remove(folder_ + "/" + name); }
    // The file whose colour a pixel has; "" for none.
    std::string NameOf(uint32_t rgb) const
    {
        for (const auto& [name, colour] : colours_)
            if (colour == rgb)
                return name;
        return "";
    }
    // The character a glyph's colour shows; '?' for none.
    char CharOf(uint32_t rgb) const
    {
        const auto it = glyphs_.find(rgb);
        return it == glyphs_.end() ? '?' : it->second;
    }

private:
    void Add(const std::string& name, int width, int height)
    {
        const uint32_t rgb = (uint32_t(colours_.size()) + 1) * 0x010203;
        colours_[name] = rgb;
        WriteBmp(folder_ + "/" + name, width, height, rgb);
    }

    std::string folder_;
    std::map<std::string, uint32_t> colours_;
    std::map<uint32_t, char> glyphs_;
};

class FcuPanelTest : public ::testing::TestWithParam<int>, protected PanelMouse {
protected:
    FcuPanelTest() : PanelMouse(kOriginX, kOriginY) {}
    void Deliver(MouseRecord* mouse) override { fcu_.Update(mouse); }

    void SetUp() override
    {
        // Each test loads the glyphs of its own folder.
        CDisplaySegment::ReleaseGlyphs();
        CBasePanel::SetSharedMemory(gs_.get());
        const bool secondSet = GetParam() >= 10;
        out_ = gs_->raw + kFcuOutput + (secondSet ? kPanelOutputShift : 0);
        in_ = gs_->raw + kFcuInput + (secondSet ? kPanelInputShift : 0);
        fcu_.SetAircraftFit(GetParam());
    }

    void TearDown() override { CBasePanel::SetSharedMemory(nullptr); }

    void Start()
    {
        ASSERT_TRUE(fcu_.Initialise(bitmaps_.Folder().c_str(), kOriginY, kOriginX)) << fcu_.GetErrorText();
    }

    void Idle(int updates = 1)
    {
        for (int i = 0; i < updates; ++i)
            Update(kMouseNone, 0, 0);
    }
    void PressButton(int index) { Click(kButtonAt[index], kButtonWidth / 2, kButtonHeight / 2); }
    void TurnUp(Spot knob, int held = 1) { Click(knob, 3 * kKnobSize / 4, kKnobSize / 2, held); }
    void TurnDown(Spot knob, int held = 1) { Click(knob, kKnobSize / 4, kKnobSize / 2, held); }
    void Wheel(Spot knob, int state) { Update(state, knob.x + kKnobSize / 4, knob.y + kKnobSize / 2); }

    void Draw() { fcu_.Draw(&dc_); }
    // What the picture shows at a point of the panel.
    std::string ImageAt(Spot at) const { return ImageAt(at, picture_); }
    std::string ImageAt(Spot at, const Image& picture) const
    {
        return bitmaps_.NameOf(picture.GetPixel(kOriginX + at.x + 1, kOriginY + at.y + 1));
    }
    std::string Row(int x, int cells) const { return Row(x, cells, picture_); }
    std::string Row(int x, int cells, const Image& picture) const
    {
        std::string text;
        for (int i = 0; i < cells; ++i)
            text += bitmaps_.CharOf(picture.GetPixel(kOriginX + x + i * kGlyphWidth + 1, kOriginY + 30));
        return text;
    }
    std::string SpeedRow() const { return Row(52, 3); }
    std::string HeadingRow() const { return Row(150, 3); }
    std::string AltitudeRow() const { return Row(340, 5); }
    std::string VsFpaRow() const { return Row(440, 5); }

    unsigned Out(std::size_t offset) const { return out_[offset]; }
    int OutU16(std::size_t offset) const { return ReadAt<uint16_t>(out_, offset); }
    int OutI16(std::size_t offset) const { return ReadAt<int16_t>(out_, offset); }
    std::string OutText(std::size_t offset) const { return std::string(TextAt(out_, offset), strnlen(TextAt(out_, offset), 6)); }
    void SetIn(std::size_t offset, unsigned char value) { in_[offset] = value; }
    void SetInInt(std::size_t offset, int value) { WriteAt<int32_t>(in_, offset, value); }
    void SetInFloat(std::size_t offset, float value) { WriteAt<float>(in_, offset, value); }
    void SetTime(int count) { WriteAt<int32_t>(gs_->raw, kGsHostTimeCount, count); }
    void SetAltitude(double metres) { WriteAt<double>(gs_->raw, kGsSpeedConversionAltitude, metres); }
    // Sets the selected speed through the host's speed target.
    void SelectSpeed(int v)
    {
        SetInInt(kFcuInSpeedTarget, v);
        Idle();
        SetInInt(kFcuInSpeedTarget, 0);
        Idle();
    }

    std::unique_ptr<GenericSimBlock> gs_ = GenericSimBuilder::NewBlock();
    unsigned char* out_ = nullptr;
    unsigned char* in_ = nullptr;
    TestFolder folder_;
    FcuBitmaps bitmaps_{folder_.Path().string()};
    Image picture_{1600, 1800};
    CairoDeviceContext dc_{&picture_};
    CFcuPanel fcu_;
};

INSTANTIATE_TEST_SUITE_P(Fits, FcuPanelTest, ::testing::Values(7, 9, 10, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Fit" + std::to_string(info.param); });

// The altitude (m) where the Mach of a calibrated airspeed (kt) is `mach`,
// from the atmosphere model directly.
double AltitudeForMach(double knots, double mach)
{
    CAtmosphere air;
    auto machAt = [&](double h) {
        AirDataRecord r{};
        const double cas = knots * 0.5144456333854638;
        air.GetAirData(h, air.TasFromCas(cas, h), &r);
        return r.mach;
    };
    double low = 0.0, high = 11000.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (machAt(mid) < mach ? low : high) = mid;
    }
    return high;
}

int KnotsForMach(double mach, double altitude)
{
    CAtmosphere air;
    AirDataRecord r{};
    air.GetAirData(altitude, air.TasFromMach(mach, altitude), &r);
    return int(r.calibratedAirspeed * 1.94384);
}

TEST_P(FcuPanelTest, BlocksFollowTheAircraftFit)
{
    Start();
    EXPECT_EQ(fcu_.IsSecondSet(), GetParam() >= 10);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 100);
    // Nothing lands in the other fit range's block.
    const std::size_t other = GetParam() >= 10 ? kFcuOutput : kFcuOutput + kPanelOutputShift;
    EXPECT_EQ(ReadAt<uint16_t>(gs_->raw, other + kFcuOutSpeed), 0);
}

TEST_P(FcuPanelTest, WindowsAfterStartUp)
{
    Start();
    Idle();
    // The knob's construction value goes out once before it is limited.
    EXPECT_EQ(OutU16(kFcuOutSpeed), 0);
    Idle();
    Draw();
    EXPECT_EQ(OutU16(kFcuOutSpeed), 100);
    EXPECT_EQ(OutU16(kFcuOutHeading), 0);
    EXPECT_EQ(OutU16(kFcuOutAltitude), 10);
    EXPECT_EQ(OutI16(kFcuOutVsFpa), 0);
    EXPECT_EQ(OutText(kFcuOutSpeedText), "100");
    EXPECT_EQ(OutText(kFcuOutHeadingText), "000");
    EXPECT_EQ(OutText(kFcuOutAltitudeText), "01000");
    EXPECT_EQ(OutText(kFcuOutVsFpaText), "-00oo");
    EXPECT_EQ(SpeedRow(), "100");
    EXPECT_EQ(HeadingRow(), "000");
    EXPECT_EQ(AltitudeRow(), "01000");
    EXPECT_EQ(VsFpaRow(), "-00oo");
    // Speed and V/S legends lit, HDG-TRK legends dark, LAT always lit.
    EXPECT_EQ(ImageAt({52, 14}), "Lights/FcuSpd/On.bmp");
    EXPECT_EQ(ImageAt({490, 14}), "Lights/VsFpa/On.bmp");
    EXPECT_EQ(ImageAt({150, 14}), "Lights/HdgTrk/Off.bmp");
    EXPECT_EQ(ImageAt({210, 14}), "Lights/FcuLat/On.bmp");
    EXPECT_EQ(ImageAt({340, 14}), "Lights/FcuAlt/Off.bmp");
    EXPECT_EQ(ImageAt({102, 29}), "Lights/FcuDot/Off.bmp");
    EXPECT_EQ(ImageAt(kSpeedKnob), "RotaryKnobs/SpdKnob.bmp");
    EXPECT_EQ(ImageAt(kAltitudeKnob), "RotaryKnobs/AltKnob.bmp");
}

struct ButtonCase {
    int index;
    std::size_t pressed;
    int lamp;  // input byte, -1 for none
    const char* folder;
    const char* secondSetFolder;
};

TEST_P(FcuPanelTest, PushButtonsAreMomentaryAndTakeTheirLamps)
{
    Start();
    const ButtonCase cases[] = {
        {0, kFcuOutAp1Button, kFcuInAp1Lamp, "AutoP1", "AutoP1"},
        {1, kFcuOutAp2Button, kFcuInAp2Lamp, "AutoP2", "AutoP2"},
        {2, kFcuOutAthrButton, kFcuInAthrLamp, "AutoT", "AutoT"},
        {3, kFcuOutLocButton, kFcuInLocLamp, "FcuLoc", "FcuLoc"},
        {4, kFcuOutApprButton, kFcuInApprLamp, "FcuApp", "FcuApp"},
        {5, kFcuOutAltExpedButton, kFcuInAltExpedLamp, "FcuAlt", "FcuExped"},
        {6, kFcuOutSpdMachButton, -1, "FcuButton", "FcuButton"},
        {7, kFcuOutHdgTrkButton, -1, "FcuButton", "FcuButton"},
        {8, kFcuOutThirdButton, -1, "FcuButton", "FcuButton"},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.index);
        const std::string folder = std::string("Buttons/") + (GetParam() >= 10 ? c.secondSetFolder : c.folder);
        const Spot at = kButtonAt[c.index];
        Update(kMouseLeftHeld, at.x + 5, at.y + 5);
        EXPECT_EQ(Out(c.pressed), 1u);
        Update(kMouseLeftHeld, at.x + 5, at.y + 5);
        Draw();
        EXPECT_EQ(ImageAt(at), folder + "/OffIn.bmp");
        Update(kMouseNone, at.x + 5, at.y + 5);
        EXPECT_EQ(Out(c.pressed), 0u);
        // The other buttons' bytes never moved.
        for (const ButtonCase& other : cases) {
            if (other.index != c.index) {
                EXPECT_EQ(Out(other.pressed), 0u);
            }
        }
        if (c.lamp >= 0) {
            SetIn(c.lamp, 1);
            Idle();
            Draw();
            EXPECT_EQ(ImageAt(at), folder + "/OnOut.bmp");
            SetIn(c.lamp, 0);
        }
        Idle();
        Draw();
        EXPECT_EQ(ImageAt(at), folder + "/OffOut.bmp");
    }
}

TEST_P(FcuPanelTest, SpeedKnobStepsAcceleratesAndStaysInItsRange)
{
    Start();
    Idle(2);
    TurnUp(kSpeedKnob);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 101);
    // Held: one step, seven quiet updates, then one a time.
    for (int i = 0; i < 10; ++i)
        Update(kMouseLeftHeld, kSpeedKnob.x + 30, kSpeedKnob.y + 20);
    EXPECT_EQ(Out(kFcuOutSpeedEvent), 4u);
    Update(kMouseNone, 0, 0);
    EXPECT_EQ(Out(kFcuOutSpeedEvent), 0u);
    Idle();
    EXPECT_EQ(OutU16(kFcuOutSpeed), 101 + 1 + 2);
    // Knots stop at 399 and 100.
    SelectSpeed(398);
    TurnUp(kSpeedKnob);
    TurnUp(kSpeedKnob);
    TurnUp(kSpeedKnob);
    Idle();
    EXPECT_EQ(OutU16(kFcuOutSpeed), 399);
    EXPECT_EQ(Out(kFcuOutMachMode), 0u);
    SelectSpeed(101);
    TurnDown(kSpeedKnob);
    TurnDown(kSpeedKnob);
    Idle();
    EXPECT_EQ(OutU16(kFcuOutSpeed), 100);
}

TEST_P(FcuPanelTest, HeadingKnobWrapsBothWays)
{
    Start();
    Idle(2);
    TurnDown(kHeadingKnob);
    EXPECT_EQ(OutU16(kFcuOutHeading), 359);
    EXPECT_EQ(Out(kFcuOutHeadingEvent), 0u);  // the release update
    TurnUp(kHeadingKnob);
    EXPECT_EQ(OutU16(kFcuOutHeading), 0);
    Update(kMouseLeftHeld, kHeadingKnob.x + 30, kHeadingKnob.y + 20);
    EXPECT_EQ(Out(kFcuOutHeadingEvent), 4u);
    EXPECT_EQ(OutU16(kFcuOutHeading), 1);
    Idle();
    Draw();
    EXPECT_EQ(OutText(kFcuOutHeadingText), "001");
    EXPECT_EQ(HeadingRow(), "001");
}

TEST_P(FcuPanelTest, AltitudeKnobStepsEverySecondUpdate)
{
    Start();
    Idle(2);
    // The first click counts.
    TurnUp(kAltitudeKnob);
    EXPECT_EQ(OutU16(kFcuOutAltitude), 20);
    // Held: a step on the press, then the pause before it speeds up.
    for (int i = 0; i < 8; ++i)
        Update(kMouseLeftHeld, kAltitudeKnob.x + 30, kAltitudeKnob.y + 20);
    Idle();
    EXPECT_EQ(OutU16(kFcuOutAltitude), 30);
    // Held long: steps on every second update only.
    for (int i = 0; i < 24; ++i)
        Update(kMouseLeftHeld, kAltitudeKnob.x + 30, kAltitudeKnob.y + 20);
    Idle();
    const int held = OutU16(kFcuOutAltitude);
    EXPECT_GT(held, 30);
    EXPECT_LT(held, 30 + 10 * 12);
    TurnDown(kAltitudeKnob, 1);
    EXPECT_EQ(OutU16(kFcuOutAltitude), held - 10);
    // Down to the 1000-ft floor.
    for (int i = 0; i < 60; ++i)
        TurnDown(kAltitudeKnob);
    EXPECT_EQ(OutU16(kFcuOutAltitude), 10);
    Draw();
    EXPECT_EQ(OutText(kFcuOutAltitudeText), "01000");
    EXPECT_EQ(Out(kFcuOutAltitudeEvent), 0u);
}

TEST_P(FcuPanelTest, RightClickOnTheAltitudeKnobTogglesHundredFeetSteps)
{
    Start();
    Idle(2);
    TurnUp(kAltitudeKnob);
    TurnUp(kAltitudeKnob);  // 3000 ft
    Update(kMouseRight, kAltitudeKnob.x + 10, kAltitudeKnob.y + 20);
    EXPECT_EQ(Out(kFcuOutAltitude100Mode), 1u);
    EXPECT_TRUE(fcu_.IsAltitude100Mode());
    // Holding the right button does not toggle again.
    Update(kMouseRight, kAltitudeKnob.x + 10, kAltitudeKnob.y + 20);
    EXPECT_EQ(Out(kFcuOutAltitude100Mode), 1u);
    Draw();
    EXPECT_EQ(ImageAt(kAltitudeKnob), "RotaryKnobs/AltKnob100.bmp");
    Idle();
    TurnUp(kAltitudeKnob);
    EXPECT_EQ(OutU16(kFcuOutAltitude), 31);
    Draw();
    EXPECT_EQ(OutText(kFcuOutAltitudeText), "03100");
    // Back to 1000-ft steps from the nearest thousand.
    Update(kMouseRight, kAltitudeKnob.x + 10, kAltitudeKnob.y + 20);
    Idle();
    EXPECT_EQ(Out(kFcuOutAltitude100Mode), 0u);
    EXPECT_EQ(OutU16(kFcuOutAltitude), 30);
    Draw();
    EXPECT_EQ(ImageAt(kAltitudeKnob), "RotaryKnobs/AltKnob.bmp");
    // A right click elsewhere changes nothing.
    Update(kMouseRight, kSpeedKnob.x + 10, kSpeedKnob.y + 20);
    Idle();
    EXPECT_EQ(Out(kFcuOutAltitude100Mode), 0u);
}

TEST_P(FcuPanelTest, VsKnobStepsPlainly)
{
    Start();
    Idle(2);
    TurnUp(kVsFpaKnob);
    EXPECT_EQ(OutI16(kFcuOutVsFpa), 100);
    // Held: steps on every second update, no acceleration.
    for (int i = 0; i < 9; ++i)
        Update(kMouseLeftHeld, kVsFpaKnob.x + 30, kVsFpaKnob.y + 20);
    Idle();
    const int held = OutI16(kFcuOutVsFpa);
    EXPECT_GE(held, 500);
    EXPECT_LE(held, 600);
    Draw();
    char expected[16];
    std::snprintf(expected, sizeof expected, "+%02doo", held / 100);
    EXPECT_EQ(OutText(kFcuOutVsFpaText), expected);
    for (int i = 0; i < 80; ++i)
        TurnDown(kVsFpaKnob);
    EXPECT_EQ(OutI16(kFcuOutVsFpa), -6000);
    Draw();
    EXPECT_EQ(OutText(kFcuOutVsFpaText), "-60oo");
    EXPECT_EQ(VsFpaRow(), "-60oo");
}

struct WheelCase {
    Spot knob;
    std::size_t event;
    const char* pulled;
    const char* pushed;
};

TEST_P(FcuPanelTest, WheelPullsAndPushesEveryKnob)
{
    Start();
    Idle(2);
    const WheelCase cases[] = {
        {kSpeedKnob, kFcuOutSpeedEvent, "SpdKnobPull", "SpdKnobPush"},
        {kHeadingKnob, kFcuOutHeadingEvent, "HdgKnobPull", "HdgKnobPush"},
        {kAltitudeKnob, kFcuOutAltitudeEvent, "AltKnobPull", "AltKnobPush"},
        {kVsFpaKnob, kFcuOutVsFpaEvent, "VsKnobPull", "VsKnobPush"},
    };
    for (const WheelCase& c : cases) {
        for (int state : {kMouseWheelTowards, kMouseWheelAway}) {
            SCOPED_TRACE(std::string(c.pulled) + " state " + std::to_string(state));
            const unsigned code = state == kMouseWheelTowards ? 2 : 1;
            Wheel(c.knob, state);
            Draw();
            EXPECT_EQ(ImageAt(c.knob), std::string("RotaryKnobs/") + (code == 2 ? c.pulled : c.pushed) + ".bmp");
            EXPECT_EQ(Out(c.event), code);
            // Held for 10 updates after the event, the pulled or pushed
            // image for 5.
            for (int i = 2; i <= 10; ++i) {
                Idle();
                EXPECT_EQ(Out(c.event), code) << "update " << i;
            }
            Idle();
            EXPECT_EQ(Out(c.event), 0u);
            Draw();
            EXPECT_EQ(ImageAt(c.knob), "RotaryKnobs/" + std::string(c.knob.x == kSpeedKnob.x ? "SpdKnob"
                                                                     : c.knob.x == kHeadingKnob.x ? "HdgKnob"
                                                                     : c.knob.x == kVsFpaKnob.x ? "VsKnob"
                                                                                                : "AltKnob") +
                                           ".bmp");
            for (const WheelCase& other : cases) {
                if (other.event != c.event) {
                    EXPECT_EQ(Out(other.event), 0u);
                }
            }
        }
    }
}

TEST_P(FcuPanelTest, SpeedPullTakesThePullSpeed)
{
    Start();
    Idle(2);
    SelectSpeed(250);
    // Selected speed shown: a pull keeps it.
    Draw();
    Wheel(kSpeedKnob, kMouseWheelTowards);
    Idle(10);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 250);
    // Managed and dashed: the pull takes the host's pull speed.
    SetIn(kFcuInSpeedManaged, 1);
    SetInInt(kFcuInManagedSpeed, 280);
    SetInInt(kFcuInPullSpeed, 230);
    Idle();
    Draw();
    EXPECT_EQ(OutText(kFcuOutSpeedText), "---");
    Idle();
    EXPECT_EQ(OutU16(kFcuOutSpeed), 280);
    Wheel(kSpeedKnob, kMouseWheelTowards);
    Idle();
    EXPECT_EQ(OutU16(kFcuOutSpeed), 230);
    EXPECT_EQ(Out(kFcuOutSpeedEvent), 2u);
}

TEST_P(FcuPanelTest, SpeedMachButtonConvertsAtTheHostAltitude)
{
    Start();
    Idle(2);
    const double altitude = AltitudeForMach(300, 0.5002);
    SetAltitude(altitude);
    SelectSpeed(300);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 300);
    Draw();
    EXPECT_EQ(SpeedRow(), "300");
    PressButton(6);
    Idle();
    EXPECT_EQ(Out(kFcuOutMachMode), 1u);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 500);
    Draw();
    EXPECT_EQ(OutText(kFcuOutSpeedText), "@50");
    EXPECT_EQ(SpeedRow(), "@50");
    EXPECT_EQ(ImageAt({52, 14}), "Lights/FcuSpd/Off.bmp");
    // Mach steps by 0.01.
    TurnUp(kSpeedKnob);
    Idle();
    EXPECT_EQ(OutU16(kFcuOutSpeed), 510);
    TurnDown(kSpeedKnob);
    Idle();
    // And back to knots.
    PressButton(6);
    Idle();
    EXPECT_EQ(Out(kFcuOutMachMode), 0u);
    const int knots = KnotsForMach(0.5, altitude);
    EXPECT_NEAR(knots, 300, 1);
    EXPECT_EQ(OutU16(kFcuOutSpeed), knots);
    Draw();
    EXPECT_EQ(ImageAt({52, 14}), "Lights/FcuSpd/On.bmp");
}

TEST_P(FcuPanelTest, SpeedMachButtonDoesNothingBelowMach044)
{
    Start();
    Idle(2);
    SetAltitude(AltitudeForMach(250, 0.40));
    SelectSpeed(250);
    PressButton(6);
    Idle();
    EXPECT_EQ(Out(kFcuOutMachMode), 0u);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 250);
}

// The wire has knots only below 400 and Mach only from 0.400 up, so a
// conversion never lands in the other mode.
TEST_P(FcuPanelTest, ConversionsStayInTheirOwnMode)
{
    Start();
    Idle(2);
    // Mach 0.78 at sea level is above 500 kt: knots stop at 399.
    SetAltitude(0.0);
    SetInInt(kFcuInSpeedTarget, 780);
    Idle();
    SetInInt(kFcuInSpeedTarget, 0);
    Idle();
    EXPECT_EQ(Out(kFcuOutMachMode), 1u);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 780);
    PressButton(6);
    Idle();
    EXPECT_EQ(Out(kFcuOutMachMode), 0u);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 399);
    // The host's enter-Mach command at 250 kt (Mach 0.38): Mach 0.400.
    SelectSpeed(250);
    SetIn(kFcuInEnterMach, 1);
    Idle();
    SetIn(kFcuInEnterMach, 0);
    Idle();
    EXPECT_EQ(Out(kFcuOutMachMode), 1u);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 400);
    // And its leave-Mach command.
    SetAltitude(AltitudeForMach(300, 0.5002));
    SetInInt(kFcuInSpeedTarget, 500);
    Idle();
    SetInInt(kFcuInSpeedTarget, 0);
    SetIn(kFcuInLeaveMach, 1);
    Idle();
    SetIn(kFcuInLeaveMach, 0);
    Idle();
    EXPECT_EQ(Out(kFcuOutMachMode), 0u);
    EXPECT_NEAR(OutU16(kFcuOutSpeed), 300, 1);
}

TEST_P(FcuPanelTest, ManagedSpeedLeavesTheSelectedValueAlone)
{
    Start();
    Idle(2);
    SetAltitude(AltitudeForMach(300, 0.5002));
    SelectSpeed(300);
    SetIn(kFcuInSpeedManaged, 1);
    PressButton(6);
    Idle();
    // Mode changes, the managed target is the host's.
    EXPECT_EQ(Out(kFcuOutMachMode), 1u);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 300);
    EXPECT_EQ(Out(kFcuOutSpeedManaged), 1u);
}

TEST_P(FcuPanelTest, HdgTrkButtonTogglesFpaMode)
{
    Start();
    Idle(2);
    TurnUp(kVsFpaKnob);
    TurnUp(kVsFpaKnob);
    EXPECT_EQ(OutI16(kFcuOutVsFpa), 200);
    PressButton(7);
    Idle();
    EXPECT_EQ(Out(kFcuOutTrkFpaMode), 1u);
    EXPECT_EQ(OutI16(kFcuOutVsFpa), 0);
    Draw();
    EXPECT_EQ(OutText(kFcuOutVsFpaText), "+0.0 ");
    EXPECT_EQ(ImageAt({150, 14}), "Lights/HdgTrk/On.bmp");
    EXPECT_EQ(ImageAt({245, 30}), "Lights/HdgTrk/On.bmp");
    EXPECT_EQ(ImageAt({275, 27}), "Lights/VsFpa/Off.bmp");
    EXPECT_EQ(ImageAt({490, 14}), "Lights/VsFpa/Off.bmp");
    // FPA steps by a tenth of a degree, to 9.0 either way.
    for (int i = 0; i < 12; ++i)
        TurnUp(kVsFpaKnob);
    EXPECT_EQ(OutI16(kFcuOutVsFpa), 12);
    Draw();
    EXPECT_EQ(OutText(kFcuOutVsFpaText), "+1.2 ");
    EXPECT_EQ(VsFpaRow(), "+1.2 ");
    for (int i = 0; i < 120; ++i)
        TurnDown(kVsFpaKnob);
    EXPECT_EQ(OutI16(kFcuOutVsFpa), -90);
    Draw();
    EXPECT_EQ(OutText(kFcuOutVsFpaText), "-9.0 ");
    // And back.
    PressButton(7);
    Idle();
    EXPECT_EQ(Out(kFcuOutTrkFpaMode), 0u);
    EXPECT_EQ(OutI16(kFcuOutVsFpa), 0);
    Draw();
    EXPECT_EQ(OutText(kFcuOutVsFpaText), "-00oo");
    EXPECT_EQ(ImageAt({150, 14}), "Lights/HdgTrk/Off.bmp");
    EXPECT_EQ(ImageAt({490, 14}), "Lights/VsFpa/On.bmp");
}

TEST_P(FcuPanelTest, ManagedWindowsShowDashesUntilTheKnobTurns)
{
    Start();
    Idle(2);
    SetTime(1000);
    SetIn(kFcuInHeadingManaged, 1);
    SetIn(kFcuInAltitudeManaged, 1);
    SetIn(kFcuInSpeedManaged, 1);
    SetInInt(kFcuInManagedSpeed, 270);
    Idle();
    Draw();
    EXPECT_EQ(OutText(kFcuOutHeadingText), "---");
    EXPECT_EQ(OutText(kFcuOutVsFpaText), "-----");
    EXPECT_EQ(OutText(kFcuOutSpeedText), "---");
    EXPECT_EQ(HeadingRow(), "---");
    EXPECT_EQ(Out(kFcuOutHeadingManaged), 1u);
    EXPECT_EQ(Out(kFcuOutAltitudeManaged), 1u);
    // The dashed speed window follows the managed target.
    Idle();
    EXPECT_EQ(OutU16(kFcuOutSpeed), 270);
    Draw();
    EXPECT_EQ(ImageAt({102, 29}), "Lights/FcuDot/On.bmp");
    EXPECT_EQ(ImageAt({212, 33}), "Lights/FcuDot/On.bmp");
    EXPECT_EQ(ImageAt({425, 29}), "Lights/FcuDot/On.bmp");
    // A step shows the selected heading for 45 counts after it.
    Update(kMouseLeftHeld, kHeadingKnob.x + 30, kHeadingKnob.y + 20);
    Draw();
    EXPECT_EQ(OutText(kFcuOutHeadingText), "001");
    Idle();
    SetTime(1044);
    Draw();
    EXPECT_EQ(OutText(kFcuOutHeadingText), "001");
    SetTime(1045);
    Draw();
    EXPECT_EQ(OutText(kFcuOutHeadingText), "---");
}

// The host's time count wraps like any counter: a knob stepped just before
// the wrap shows its value for its hold counts across it, and a window that
// becomes managed at the lowest count shows dashes at once.
TEST_P(FcuPanelTest, ManagedWindowsFollowTheTimeCountAcrossItsWrap)
{
    const auto after = [](int count, int n) {
        return static_cast<int>(static_cast<uint32_t>(count) + static_cast<uint32_t>(n));
    };
    Start();
    Idle(2);
    for (int start : {INT_MIN, INT_MAX - 10, -1}) {
        SCOPED_TRACE(start);
        SetIn(kFcuInHeadingManaged, 0);
        SetIn(kFcuInAltitudeManaged, 0);
        SetIn(kFcuInSpeedManaged, 0);
        Idle();
        Draw();
        SetTime(start);
        SetIn(kFcuInHeadingManaged, 1);
        SetIn(kFcuInAltitudeManaged, 1);
        SetIn(kFcuInSpeedManaged, 1);
        SetInInt(kFcuInManagedSpeed, 270);
        Idle();
        Draw();
        EXPECT_EQ(OutText(kFcuOutHeadingText), "---");
        EXPECT_EQ(OutText(kFcuOutVsFpaText), "-----");
        EXPECT_EQ(OutText(kFcuOutSpeedText), "---");

        // A window takes the step in the draw after the update that stepped.
        for (Spot knob : {kHeadingKnob, kVsFpaKnob, kSpeedKnob}) {
            Update(kMouseLeftHeld, knob.x + 3 * kKnobSize / 4, knob.y + kKnobSize / 2);
            Draw();
            Idle();
        }
        const std::string heading = OutText(kFcuOutHeadingText);
        EXPECT_NE(heading, "---");
        EXPECT_NE(OutText(kFcuOutVsFpaText), "-----");
        EXPECT_NE(OutText(kFcuOutSpeedText), "---");
        // Speed holds for 10 counts, heading and V/S for 45.
        SetTime(after(start, 9));
        Draw();
        EXPECT_NE(OutText(kFcuOutSpeedText), "---");
        SetTime(after(start, 10));
        Draw();
        EXPECT_EQ(OutText(kFcuOutSpeedText), "---");
        SetTime(after(start, 44));
        Draw();
        EXPECT_EQ(OutText(kFcuOutHeadingText), heading);
        EXPECT_NE(OutText(kFcuOutVsFpaText), "-----");
        SetTime(after(start, 45));
        Draw();
        EXPECT_EQ(OutText(kFcuOutHeadingText), "---");
        EXPECT_EQ(OutText(kFcuOutVsFpaText), "-----");
    }
}

TEST_P(FcuPanelTest, LampTestLightsEverythingAndLeavesTheOutputTexts)
{
    Start();
    Idle(2);
    Draw();
    SetIn(kFcuInLampTest, 1);
    Idle();
    Draw();
    EXPECT_EQ(SpeedRow(), "888");
    EXPECT_EQ(HeadingRow(), "888");
    EXPECT_EQ(AltitudeRow(), "88888");
    EXPECT_EQ(VsFpaRow(), "88888");
    EXPECT_EQ(OutText(kFcuOutSpeedText), "100");
    EXPECT_EQ(OutText(kFcuOutAltitudeText), "01000");
    for (int i = 0; i < CFcuPanel::kButtonCount; ++i)
        EXPECT_EQ(ImageAt(kButtonAt[i]).substr(ImageAt(kButtonAt[i]).rfind('/')), "/OnOut.bmp") << i;
    for (Spot light : {Spot{52, 14}, Spot{490, 14}, Spot{150, 14}, Spot{210, 14}, Spot{245, 30}, Spot{275, 27},
                       Spot{102, 29}, Spot{212, 33}, Spot{425, 29}}) {
        const std::string image = ImageAt(light);
        EXPECT_EQ(image.substr(image.rfind('/')), "/On.bmp") << light.x << "," << light.y;
    }
    // The ALT legend is not part of the test.
    EXPECT_EQ(ImageAt({340, 14}), "Lights/FcuAlt/Off.bmp");
    SetIn(kFcuInLampTest, 0);
    Idle();
    Draw();
    EXPECT_EQ(SpeedRow(), "100");
    EXPECT_EQ(ImageAt(kButtonAt[0]), "Buttons/AutoP1/OffOut.bmp");
}

TEST_P(FcuPanelTest, BlankPanelShowsOnlyTheOverlay)
{
    Start();
    Idle(2);
    Draw();
    SetIn(kFcuInBlank, 1);
    Image fresh(1600, 1800);
    CairoDeviceContext dc(&fresh);
    fcu_.Draw(&dc);
    EXPECT_EQ(ImageAt({40, 16}, fresh), "Blanks/Fcu/On.bmp");
    EXPECT_EQ(ImageAt({490, 14}, fresh), "");
    EXPECT_EQ(ImageAt({210, 14}, fresh), "");
    EXPECT_EQ(ImageAt(kButtonAt[0], fresh), "Buttons/AutoP1/OffOut.bmp");
    EXPECT_EQ(Row(340, 5, fresh), "     ");
    EXPECT_EQ(OutText(kFcuOutAltitudeText), "01000");
}

TEST_P(FcuPanelTest, WithoutTheOverlayABlankPanelStillShowsItsLights)
{
    bitmaps_.Remove("Blanks/Fcu/On.bmp");
    bitmaps_.Remove("Blanks/Fcu/Off.bmp");
    Start();
    Idle(2);
    SetIn(kFcuInBlank, 1);
    Draw();
    EXPECT_EQ(ImageAt({210, 14}), "Lights/FcuLat/On.bmp");
    EXPECT_EQ(AltitudeRow(), "     ");
}

TEST_P(FcuPanelTest, HostSpeedAndAltitudeTargets)
{
    Start();
    Idle(2);
    // A non-zero speed target holds the knob.
    SetInInt(kFcuInSpeedTarget, 320);
    Idle(2);
    TurnUp(kSpeedKnob);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 320);
    SetInInt(kFcuInSpeedTarget, 0);
    // An altitude preset moves both knobs; 0 means the bottom of the range.
    SetIn(kFcuInAltitudePresetSet, 1);
    SetInFloat(kFcuInAltitudePreset, 12345.0f);
    Idle();
    EXPECT_EQ(OutU16(kFcuOutAltitude), 123);
    SetInFloat(kFcuInAltitudePreset, 0.0f);
    Idle();
    EXPECT_EQ(OutU16(kFcuOutAltitude), 10);
    SetInFloat(kFcuInAltitudePreset, std::nanf(""));
    Idle();
    EXPECT_EQ(OutU16(kFcuOutAltitude), 10);
    SetIn(kFcuInAltitudePresetSet, 0);
}

// The FCU follows the lights-only switch of its manager, not byte 0 of its
// output block (which only the EFIS control and glareshield panels read).
TEST_P(FcuPanelTest, OwnByteZeroDoesNotTakeThePanelOver)
{
    Start();
    Idle(2);
    out_[0] = 1;
    Update(kMouseLeftHeld, kButtonAt[0].x + 5, kButtonAt[0].y + 5);
    EXPECT_EQ(Out(kFcuOutAp1Button), 1u);
    Idle();
    TurnUp(kHeadingKnob);
    EXPECT_EQ(OutU16(kFcuOutHeading), 1);
    EXPECT_FALSE(fcu_.IsLightsOnly());
}

TEST_P(FcuPanelTest, LightsOnlyShowsWhatTheHostWrites)
{
    Start();
    Idle(2);
    Draw();
    fcu_.SetLightsOnly(true);
    // The mouse no longer reaches the panel.
    Update(kMouseLeftHeld, kButtonAt[0].x + 5, kButtonAt[0].y + 5);
    EXPECT_EQ(Out(kFcuOutAp1Button), 0u);
    TurnUp(kHeadingKnob);
    EXPECT_EQ(OutU16(kFcuOutHeading), 0);
    // Lamps from the inputs, the rest from what the host put in the
    // output block; texts cut to five characters.
    SetIn(kFcuInAp1Lamp, 1);
    SetIn(kFcuInHeadingManaged, 1);
    Idle();
    std::memcpy(out_ + kFcuOutSpeedText, "@78\0\0\0", 6);
    std::memcpy(out_ + kFcuOutHeadingText, "123\0\0\0", 6);
    std::memcpy(out_ + kFcuOutAltitudeText, "350000", 6);  // no terminator
    std::memcpy(out_ + kFcuOutVsFpaText, "+1.2 \0", 6);
    out_[kFcuOutTrkFpaMode] = 1;
    out_[kFcuOutMachMode] = 1;
    out_[kFcuOutAltitude100Mode] = 1;
    Draw();
    EXPECT_EQ(SpeedRow(), "@78");
    EXPECT_EQ(HeadingRow(), "123");
    EXPECT_EQ(AltitudeRow(), "35000");
    EXPECT_EQ(VsFpaRow(), "+1.2 ");
    EXPECT_EQ(ImageAt(kButtonAt[0]), "Buttons/AutoP1/OnOut.bmp");
    EXPECT_EQ(ImageAt({212, 33}), "Lights/FcuDot/On.bmp");
    EXPECT_EQ(ImageAt({150, 14}), "Lights/HdgTrk/On.bmp");
    EXPECT_EQ(ImageAt({52, 14}), "Lights/FcuSpd/Off.bmp");
    EXPECT_EQ(ImageAt({490, 14}), "Lights/VsFpa/Off.bmp");
    EXPECT_EQ(ImageAt(kAltitudeKnob), "RotaryKnobs/AltKnob100.bmp");
    // Nothing the panel writes changed the host's bytes.
    EXPECT_EQ(std::string(TextAt(out_, kFcuOutSpeedText), 3), "@78");
    // Handed back: the panel takes the mouse again.
    fcu_.SetLightsOnly(false);
    Update(kMouseLeftHeld, kButtonAt[0].x + 5, kButtonAt[0].y + 5);
    EXPECT_EQ(Out(kFcuOutAp1Button), 1u);
}

struct FailureCase {
    const char* removed;
    const char* message;
};

// A button needs all four pictures; a knob, a light or a window fails only
// when none of its pictures loads.
TEST_P(FcuPanelTest, MissingBitmapFailsWithTheItemsText)
{
    const std::string alt = GetParam() >= 10 ? "Buttons/FcuExped/" : "Buttons/FcuAlt/";
    const std::vector<std::vector<std::string>> cases = {
        {alt + "OnIn.bmp"},
        {"Buttons/FcuButton/OffOut.bmp"},
        {"RotaryKnobs/HdgKnobPull.bmp", "RotaryKnobs/HdgKnobPush.bmp", "RotaryKnobs/HdgKnob.bmp"},
        {"DigitalDisplay/seven.bmp"},
        {"Lights/FcuLat/On.bmp", "Lights/FcuLat/Off.bmp"},
    };
    int n = 0;
    for (const std::vector<std::string>& removed : cases) {
        SCOPED_TRACE(removed.front());
        FcuBitmaps bitmaps(folder_.File("case" + std::to_string(n++)));
        for (const std::string& name : removed)
            bitmaps.Remove(name);
        CDisplaySegment::ReleaseGlyphs();
        CFcuPanel fcu;
        fcu.SetAircraftFit(GetParam());
        EXPECT_FALSE(fcu.Initialise(bitmaps.Folder().c_str(), kOriginY, kOriginX));
        const std::string file = removed.back().substr(removed.back().rfind('/') + 1);
        EXPECT_NE(std::string(fcu.GetErrorText()).find(file), std::string::npos) << fcu.GetErrorText();
    }
    // One knob picture of three missing: the knob still works.
    FcuBitmaps bitmaps(folder_.File("partial"));
    bitmaps.Remove("RotaryKnobs/HdgKnobPull.bmp");
    CFcuPanel fcu;
    fcu.SetAircraftFit(GetParam());
    EXPECT_TRUE(fcu.Initialise(bitmaps.Folder().c_str(), kOriginY, kOriginX)) << fcu.GetErrorText();
}

TEST(FcuPanel, FitOutsideSevenToThirteenFails)
{
    auto gs = GenericSimBuilder::NewBlock();
    CBasePanel::SetSharedMemory(gs.get());
    for (int fit : {0, 6, 14, -1}) {
        CFcuPanel fcu;
        fcu.SetAircraftFit(fit);
        EXPECT_FALSE(fcu.Initialise("unused", kOriginY, kOriginX));
        EXPECT_STREQ(fcu.GetErrorText(), "CFcuPanel::Initialise --> Incorrect aircraft fit");
        // Neither update nor draw touches any block.
        MouseRecord mouse{1, 0, 0};
        fcu.Update(&mouse);
    }
    for (std::size_t i = 0; i < sizeof gs->raw; ++i)
        ASSERT_EQ(gs->raw[i], 0) << i;
    CBasePanel::SetSharedMemory(nullptr);
}

TEST(FcuPanel, NoSharedMemoryFails)
{
    CBasePanel::SetSharedMemory(nullptr);
    CFcuPanel fcu;
    EXPECT_FALSE(fcu.Initialise("unused", kOriginY, kOriginX));
    EXPECT_STREQ(fcu.GetErrorText(), "CFcuPanel::Initialise --> SharedMemory ptr not set");
}

TEST_P(FcuPanelTest, SuccessfulInitialiseLeavesTheProgressText)
{
    Start();
    EXPECT_STREQ(fcu_.GetErrorText(), "Initialising FCU panel items");
}

TEST_P(FcuPanelTest, SaveRestoreAndResetKnobs)
{
    Start();
    Idle(2);
    SelectSpeed(280);
    TurnUp(kHeadingKnob);
    TurnUp(kAltitudeKnob);
    TurnUp(kVsFpaKnob);
    const FcuKnobState saved = fcu_.SaveState();
    EXPECT_EQ(saved.speed, 280);
    EXPECT_EQ(saved.heading, 1);
    EXPECT_EQ(saved.vsFpa, 100);
    fcu_.ResetKnobs();
    Idle(2);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 100);
    EXPECT_EQ(OutU16(kFcuOutHeading), 0);
    EXPECT_EQ(OutU16(kFcuOutAltitude), 10);
    EXPECT_EQ(OutI16(kFcuOutVsFpa), 0);
    fcu_.RestoreState(saved);
    Idle(2);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 280);
    EXPECT_EQ(OutU16(kFcuOutHeading), 1);
    EXPECT_EQ(OutU16(kFcuOutAltitude), saved.altitude1000 / 100);
    EXPECT_EQ(OutI16(kFcuOutVsFpa), 100);
}

TEST_P(FcuPanelTest, PresetsFromTheHost)
{
    Start();
    Idle(2);
    SetIn(kFcuInSpeedPresetSet, 1);
    SetInFloat(kFcuInSpeedPreset, 0.78f);
    SetIn(kFcuInHeadingPresetSet, 1);
    SetInFloat(kFcuInHeadingPreset, 275.0f);
    SetIn(kFcuInVsPresetSet, 1);
    SetInFloat(kFcuInVsPreset, -1500.0f);
    fcu_.ApplyPresets();
    SetIn(kFcuInSpeedPresetSet, 0);
    SetIn(kFcuInHeadingPresetSet, 0);
    SetIn(kFcuInVsPresetSet, 0);
    Idle();
    EXPECT_EQ(Out(kFcuOutMachMode), 1u);
    EXPECT_EQ(OutU16(kFcuOutSpeed), 780);
    EXPECT_EQ(OutU16(kFcuOutHeading), 275);
    EXPECT_EQ(OutI16(kFcuOutVsFpa), -1500);
}

}  // namespace
