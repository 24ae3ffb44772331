// Names and sizes of every control bitmap, and the picture each one gets.
// Sizes follow the controls' places on their panels (panel pixels, scale 1):
// neighbouring controls must not overlap and every control stays inside its
// panel plate of the main picture.
#include "ControlArt.h"
#include "ControlArtDraw.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

using List = std::vector<ControlBitmap>;

void Add(List& list, std::string path, int w, int h, std::function<void(cairo_t*)> draw)
{
    list.push_back({std::move(path), w, h, std::move(draw)});
}

// ---- Push buttons -------------------------------------------------------

// One-lamp buttons: OnIn, OffIn, OnOut, OffOut.
const char* const kOneLampFiles[4] = {"OnIn.bmp", "OffIn.bmp", "OnOut.bmp", "OffOut.bmp"};
constexpr bool kOneLampIn[4] = {true, true, false, false};
constexpr bool kOneLampLit[4] = {true, false, true, false};

// Eight-image buttons: top, bottom, both and no lamp, pushed in then out.
const char* const kEightFiles[8] = {"TopIn.bmp",  "BotIn.bmp",  "BothIn.bmp",  "NoneIn.bmp",
                                    "TopOut.bmp", "BotOut.bmp", "BothOut.bmp", "NoneOut.bmp"};

enum class OneLampStyle { Bar, Legend, Round, Knob };

struct OneLampButton {
    const char* name;
    int w, h;
    OneLampStyle style;
    Legend legend;
};

const OneLampButton kOneLampButtons[] = {
    // FCU
    {"AutoP1", 40, 30, OneLampStyle::Bar, {"AP1", kWhite}},
    {"AutoP2", 40, 30, OneLampStyle::Bar, {"AP2", kWhite}},
    {"AutoT", 40, 30, OneLampStyle::Bar, {"A/THR", kWhite}},
    {"FcuLoc", 40, 28, OneLampStyle::Bar, {"LOC", kWhite}},
    {"FcuApp", 40, 28, OneLampStyle::Bar, {"APPR", kWhite}},
    {"FcuAlt", 40, 28, OneLampStyle::Bar, {"ALT", kWhite}},
    {"FcuExped", 40, 28, OneLampStyle::Bar, {"EXPED", kWhite}},
    {"FcuButton", 24, 24, OneLampStyle::Round, {"", kWhite}},
    // EFIS display management
    {"ResetButton", 40, 30, OneLampStyle::Legend, {"RESET", kWhite}},
    {"DuKnob", 36, 36, OneLampStyle::Knob, {"", kGreen}},
    // EFIS control panel
    {"Cstr", 40, 26, OneLampStyle::Bar, {"CSTR", kWhite}},
    {"Wpt", 40, 26, OneLampStyle::Bar, {"WPT", kWhite}},
    {"VorD", 40, 26, OneLampStyle::Bar, {"VOR.D", kWhite}},
    {"Ndb", 40, 26, OneLampStyle::Bar, {"NDB", kWhite}},
    {"Aprt", 40, 26, OneLampStyle::Bar, {"ARPT", kWhite}},
    {"Fd", 40, 26, OneLampStyle::Bar, {"FD", kWhite}},
    {"Ls", 40, 26, OneLampStyle::Bar, {"LS", kWhite}},
    // Data screen
    {"McduUp", 40, 28, OneLampStyle::Legend, {nullptr, kWhite, Mark::ArrowUp}},
    {"McduDown", 40, 28, OneLampStyle::Legend, {nullptr, kWhite, Mark::ArrowDown}},
    {"McduLeft", 40, 28, OneLampStyle::Legend, {nullptr, kWhite, Mark::ArrowLeft}},
    {"McduRight", 40, 28, OneLampStyle::Legend, {nullptr, kWhite, Mark::ArrowRight}},
};

struct TwoLampButton {
    const char* name;
    int w, h;
    Legend top, bottom;
};

const TwoLampButton kTwoLampButtons[] = {
    // Clock and landing-gear panels
    {"DotsTrue", 48, 42, {nullptr, kWhite, Mark::Dots}, {"TRUE", kBlue}},
    {"DotsOnGreen", 48, 42, {nullptr, kWhite, Mark::Dots}, {"ON", kGreen}},
    // Glareshield and EFIS display management
    {"GpwsGs", 50, 40, {"PULL UP", kRed}, {"G/S", kAmber}},
    {"SideStickA", 50, 45, {nullptr, kRed, Mark::ArrowRight}, {"CAPT", kGreen}},
    {"SideStickB", 50, 45, {nullptr, kRed, Mark::ArrowLeft}, {"F/O", kGreen}},
    {"MasterWarn", 50, 45, {"MASTER", kRed}, {"WARN", kRed}},
    {"MasterCaut", 50, 45, {"MASTER", kAmber}, {"CAUT", kAmber}},
    // Landing-gear panel
    {"LndgGear", 45, 40, {"UNLK", kRed}, {nullptr, kGreen, Mark::ArrowDown}},
    {"DecelOn", 45, 40, {"DECEL", kGreen}, {"ON", kBlue}},
    {"HotOn", 48, 42, {"HOT", kAmber}, {"ON", kBlue}},
};

void AddButtons(List& list)
{
    for (const OneLampButton& b : kOneLampButtons) {
        for (int i = 0; i < 4; ++i) {
            const bool in = kOneLampIn[i], lit = kOneLampLit[i];
            const int w = b.w, h = b.h;
            std::function<void(cairo_t*)> draw;
            switch (b.style) {
            case OneLampStyle::Bar:
                draw = [w, h, in, lit, text = b.legend.text](cairo_t* cr) { DrawBarButton(cr, w, h, in, text, lit); };
                break;
            case OneLampStyle::Legend:
                draw = [w, h, in, lit, legend = b.legend](cairo_t* cr) { DrawLegendButton(cr, w, h, in, legend, lit); };
                break;
            case OneLampStyle::Round:
                draw = [w, h, in, lit](cairo_t* cr) { DrawRoundButton(cr, w, h, in, lit); };
                break;
            case OneLampStyle::Knob:
                draw = [w, h, in, lit](cairo_t* cr) { DrawPushKnob(cr, w, h, in, lit); };
                break;
            }
            Add(list, std::string("Buttons/") + b.name + "/" + kOneLampFiles[i], w, h, std::move(draw));
        }
    }
    for (const TwoLampButton& b : kTwoLampButtons) {
        for (int i = 0; i < 8; ++i) {
            const bool in = i < 4;
            const int lamps = i % 4; // 0 top, 1 bottom, 2 both, 3 none
            const bool top = lamps == 0 || lamps == 2, bottom = lamps == 1 || lamps == 2;
            Add(list, std::string("Buttons/") + b.name + "/" + kEightFiles[i], b.w, b.h,
                [b, in, top, bottom](cairo_t* cr) { DrawTwoLampButton(cr, b.w, b.h, in, b.top, top, b.bottom, bottom); });
        }
    }
}

// ---- Lights and blanks ----------------------------------------------------

enum class LightStyle { Window, Lamp, Dot };

struct Light {
    const char* name;
    int w, h;
    LightStyle style;
    Legend lit;
    // A window legend that names the other mode shows that name when the
    // light is off (SPD or MACH, HDG or TRK, V/S or FPA).
    const char* offText;
};

const Light kLights[] = {
    // FCU window legends and managed-mode dots
    {"FcuSpd", 30, 13, LightStyle::Window, {"SPD", kAmber}, "MACH"},
    {"MachPoint", 4, 4, LightStyle::Dot, {"", kAmber}, nullptr},
    {"HdgTrk", 30, 13, LightStyle::Window, {"TRK", kAmber}, "HDG"},
    {"FcuLat", 30, 13, LightStyle::Window, {"LAT", kAmber}, nullptr},
    {"FcuAlt", 30, 13, LightStyle::Window, {"ALT", kAmber}, nullptr},
    {"VsFpa", 30, 13, LightStyle::Window, {"V/S", kAmber}, "FPA"},
    {"FcuDot", 10, 10, LightStyle::Dot, {"", kAmber}, nullptr},
    // Clock panel
    {"StndbyAtt", 40, 14, LightStyle::Lamp, {"ATT", kAmber}, nullptr},
    // Glareshield
    {"AutoLand", 50, 40, LightStyle::Lamp, {"AUTO\nLAND", kRed}, nullptr},
    {"JoyStick", 30, 20, LightStyle::Lamp, {nullptr, kRed, Mark::ArrowRight}, nullptr},
    // Landing-gear panel
    {"BrkPrs", 28, 20, LightStyle::Lamp, {"BRK", kAmber}, nullptr},
    {"BrkPrs2", 28, 20, LightStyle::Lamp, {"ACCU", kAmber}, nullptr},
    {"UpDown", 20, 20, LightStyle::Lamp, {nullptr, kRed, Mark::ArrowDown}, nullptr},
    // EFIS control panel: baro reference legend over the window
    {"Baro", 30, 10, LightStyle::Window, {"QNH", kAmber}, nullptr},
};

void AddLights(List& list)
{
    for (const Light& l : kLights) {
        for (int state = 0; state < 2; ++state) {
            const bool lit = state == 0;
            std::function<void(cairo_t*)> draw;
            switch (l.style) {
            case LightStyle::Window: {
                Legend legend = l.lit;
                bool shown = lit;
                if (!lit && l.offText) {
                    legend.text = l.offText;
                    shown = true;
                }
                draw = [l, legend, shown](cairo_t* cr) { DrawLegendLight(cr, l.w, l.h, legend, shown, true); };
                break;
            }
            case LightStyle::Lamp:
                draw = [l, lit](cairo_t* cr) { DrawLegendLight(cr, l.w, l.h, l.lit, lit, false); };
                break;
            case LightStyle::Dot:
                draw = [l, lit](cairo_t* cr) { DrawDotLight(cr, l.w, l.h, lit); };
                break;
            }
            Add(list, std::string("Lights/") + l.name + (lit ? "/On.bmp" : "/Off.bmp"), l.w, l.h, std::move(draw));
        }
    }

    // The FCU blank lies over the four windows and their legends (from panel
    // point 40, 16); lit it shows the dark windows of an unpowered panel.
    static const WindowRect kFcuWindows[] = {{12, 13, 48, 24}, {110, 13, 48, 24}, {300, 13, 80, 24}, {400, 13, 80, 24}};
    for (int state = 0; state < 2; ++state) {
        const bool lit = state == 0;
        Add(list, lit ? "Blanks/Fcu/On.bmp" : "Blanks/Fcu/Off.bmp", 484, 40,
            [lit](cairo_t* cr) { DrawWindowBlank(cr, 484, 40, kFcuWindows, 4, lit); });
    }
    static const WindowRect kNavWindow[] = {{4, 4, 32, 12}};
    for (int state = 0; state < 2; ++state) {
        const bool lit = state == 0;
        Add(list, lit ? "Blanks/NavPanel/On.bmp" : "Blanks/NavPanel/Off.bmp", 40, 20,
            [lit](cairo_t* cr) { DrawWindowBlank(cr, 40, 20, kNavWindow, 1, lit); });
    }
}

// ---- Knobs ----------------------------------------------------------------

struct Selector {
    const char* name;
    int size;
    uint8_t enabled; // bit n: position n is used by the panel
};

constexpr uint8_t Positions(std::initializer_list<int> list)
{
    uint8_t bits = 0;
    for (int p : list)
        bits = static_cast<uint8_t>(bits | (1u << p));
    return bits;
}

const Selector kSelectors[] = {
    {"DmcSw", 60, Positions({0, 1, 3, 7})},
    {"EcamSw", 60, Positions({0, 1, 7})},
    {"EfisDmcL", 80, Positions({0, 1, 3})},
    {"EfisDmcR", 80, Positions({0, 1, 3})},
    {"RangeKnob", 58, Positions({0, 1, 2, 3, 6, 7})},
    {"NavDisplayKnob", 58, Positions({0, 1, 2, 3, 6, 7})},
    {"A320NavDisplayKnob", 58, Positions({0, 1, 2, 6, 7})},
};

void AddKnobs(List& list)
{
    // Every position gets its picture; the panels load the ones they use.
    for (const Selector& s : kSelectors) {
        for (int p = 0; p < 8; ++p) {
            char file[32];
            std::snprintf(file, sizeof file, "/Knob%03d.bmp", p * 45);
            Add(list, std::string("Knobs/") + s.name + file, s.size, s.size,
                [s, p](cairo_t* cr) { DrawSelectorKnob(cr, s.size, s.size, p, s.enabled); });
        }
    }
}

struct Rotary {
    const char* file;
    int size;
    KnobPull pull;
    const char* cap;
    Rgb background = kPlate;
};

const Rotary kRotaries[] = {
    // FCU selectors
    {"SpdKnobPull.bmp", 48, KnobPull::Pulled, nullptr},
    {"SpdKnobPush.bmp", 48, KnobPull::Pushed, nullptr},
    {"SpdKnob.bmp", 48, KnobPull::Normal, nullptr},
    {"HdgKnobPull.bmp", 48, KnobPull::Pulled, nullptr},
    {"HdgKnobPush.bmp", 48, KnobPull::Pushed, nullptr},
    {"HdgKnob.bmp", 48, KnobPull::Normal, nullptr},
    {"AltKnobPull.bmp", 48, KnobPull::Pulled, nullptr},
    {"AltKnobPush.bmp", 48, KnobPull::Pushed, "1000"},
    {"AltKnob.bmp", 48, KnobPull::Normal, "1000"},
    {"AltPush100.bmp", 48, KnobPull::Pushed, "100"},
    {"AltKnob100.bmp", 48, KnobPull::Normal, "100"},
    {"VsKnobPull.bmp", 48, KnobPull::Pulled, nullptr},
    {"VsKnobPush.bmp", 48, KnobPull::Pushed, nullptr},
    {"VsKnob.bmp", 48, KnobPull::Normal, nullptr},
    // Clock panel: standby baro knob and attitude cage knob, the latter on
    // the attitude instrument's case
    {"RmpKnob.bmp", 40, KnobPull::Normal, nullptr},
    {"CageOut.bmp", 40, KnobPull::Pulled, "CAGE", kInstrumentCase},
    {"CageIn.bmp", 40, KnobPull::Pushed, nullptr, kInstrumentCase},
    // EFIS control panel baro knob: pulled for STD
    {"BaroKnobPull.bmp", 50, KnobPull::Pulled, "STD"},
    {"BaroKnob.bmp", 50, KnobPull::Normal, "hPa"},
    {"BaroKnobHg.bmp", 50, KnobPull::Normal, "inHg"},
};

void AddRotaryKnobs(List& list)
{
    for (const Rotary& r : kRotaries)
        Add(list, std::string("RotaryKnobs/") + r.file, r.size, r.size,
            [r](cairo_t* cr) { DrawRotaryKnob(cr, r.size, r.size, r.pull, r.cap, r.background); });
}

// ---- Switches -------------------------------------------------------------

void AddSwitches(List& list)
{
    Add(list, "Switches/GearHandleUp.bmp", 70, 150, [](cairo_t* cr) { DrawGearLever(cr, 70, 150, false); });
    Add(list, "Switches/GearHandleDown.bmp", 70, 150, [](cairo_t* cr) { DrawGearLever(cr, 70, 150, true); });
    const char* const antiSkid[3] = {"Switches/AsUp.bmp", "Switches/AsCenter.bmp", "Switches/AsDown.bmp"};
    for (int p = 0; p < 3; ++p)
        Add(list, antiSkid[p], 40, 70, [p](cairo_t* cr) { DrawToggleSwitch(cr, 40, 70, p, false, "ON", "OFF"); });
    const char* const adfVor[3] = {"Switches/SwitchAdf.bmp", "Switches/SwitchNoVorAdf.bmp", "Switches/SwitchVOR.bmp"};
    for (int p = 0; p < 3; ++p)
        Add(list, adfVor[p], 76, 46, [p](cairo_t* cr) { DrawLeverSelector(cr, 76, 46, p, "ADF", "OFF", "VOR"); });
}

// ---- Window glyphs --------------------------------------------------------

constexpr uint32_t kZero = SegA | SegB | SegC | SegD | SegE | SegF;
constexpr uint32_t kG = SegG1 | SegG2;

struct Glyph {
    const char* file;
    uint32_t segments;
};

const Glyph kGlyphs[] = {
    {"zero.bmp", kZero},
    {"one.bmp", SegB | SegC},
    {"two.bmp", SegA | SegB | kG | SegE | SegD},
    {"three.bmp", SegA | SegB | SegC | SegD | kG},
    {"four.bmp", SegF | kG | SegB | SegC},
    {"five.bmp", SegA | SegF | kG | SegC | SegD},
    {"six.bmp", SegA | SegF | SegE | SegD | SegC | kG},
    {"seven.bmp", SegA | SegB | SegC},
    {"eight.bmp", kZero | kG},
    {"nine.bmp", SegA | SegB | SegC | SegD | SegF | kG},
    {"s.bmp", SegA | SegF | kG | SegC | SegD},
    {"t.bmp", SegF | SegE | SegD | kG},
    {"d.bmp", SegB | SegC | SegD | SegE | kG},
    {"dash.bmp", kG},
    {"blank.bmp", 0},
    {"o.bmp", SegC | SegD | SegE | kG},
    {"plus.bmp", kG | SegI | SegL},
    {"point.bmp", SegDp},
    // Quarter turns of a ring
    {"Q1.bmp", SegA | SegB},
    {"Q2.bmp", SegC | SegD},
    {"Q3.bmp", SegD | SegE},
    {"Q4.bmp", SegF | SegA},
    {"u.bmp", SegC | SegD | SegE},
    {"L.bmp", SegD | SegE | SegF},
    {"R.bmp", SegA | SegB | SegE | SegF | kG | SegM},
    {"W.bmp", SegB | SegC | SegE | SegF | SegK | SegM},
    {"N.bmp", SegB | SegC | SegE | SegF | SegH | SegM},
    {"E.bmp", SegA | SegD | SegE | SegF | SegG1},
    {"H.bmp", SegB | SegC | SegE | SegF | kG},
    {"BigT.bmp", SegA | SegI | SegL},
    {"K.bmp", SegE | SegF | SegG1 | SegJ | SegM},
    {"C.bmp", SegA | SegD | SegE | SegF},
    {"G.bmp", SegA | SegC | SegD | SegE | SegF | SegG2},
    {"I.bmp", SegA | SegD | SegI | SegL},
    {"A.bmp", SegA | SegB | SegC | SegE | SegF | kG},
    {"P.bmp", SegA | SegB | SegE | SegF | kG},
    {"zeropnt.bmp", kZero | SegDp},
};

// One cell of a panel window; cells sit side by side at this width.
constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 24;

void AddGlyphs(List& list)
{
    for (const Glyph& g : kGlyphs)
        Add(list, std::string("DigitalDisplay/") + g.file, kGlyphWidth, kGlyphHeight,
            [g](cairo_t* cr) { DrawGlyph(cr, kGlyphWidth, kGlyphHeight, g.segments); });
}

} // namespace

std::vector<ControlBitmap> ControlBitmaps()
{
    List list;
    AddButtons(list);
    AddLights(list);
    AddKnobs(list);
    AddRotaryKnobs(list);
    AddSwitches(list);
    AddGlyphs(list);
    return list;
}
