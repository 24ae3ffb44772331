// Drawing styles of the cockpit-control bitmaps: flat push buttons with lamp
// legends, plain lamps, selector and rotary knobs, toggle switches, the gear
// lever and the segment glyphs of the panel windows. Every function paints
// the whole w x h picture, background included, since the bitmaps are copied
// onto the panels as opaque rectangles.
#pragma once

#include "ArtCommon.h"

#include <cairo.h>

#include <cstdint>

// Panel plate of the main picture, and the lamp colours of the displays.
inline constexpr Rgb kPlate = Hex(0x464B50);
inline constexpr Rgb kAmber = Hex(0xFB8D2D);
inline constexpr Rgb kWhite = Hex(0xF4F4F0);
inline constexpr Rgb kGreen = Hex(0x2BE05A);
inline constexpr Rgb kBlue = Hex(0x4FA8FF);
inline constexpr Rgb kCyan = Hex(0x82E6FF);
inline constexpr Rgb kRed = Hex(0xFF3030);

// What a lamp segment shows when lit.
enum class Mark { Text, Dots, ArrowLeft, ArrowRight, ArrowUp, ArrowDown };

struct Legend {
    const char* text; // for Mark::Text; may hold one '\n' for two lines
    Rgb colour;
    Mark mark = Mark::Text;
};

// Square button with an upper and a lower lamp segment.
void DrawTwoLampButton(cairo_t* cr, int w, int h, bool in, const Legend& top, bool topLit, const Legend& bottom,
                       bool bottomLit);

// Square button with a painted white legend and a green lamp bar under it.
void DrawBarButton(cairo_t* cr, int w, int h, bool in, const char* text, bool lit);

// Square button whose legend itself is the lamp.
void DrawLegendButton(cairo_t* cr, int w, int h, bool in, const Legend& legend, bool lit);

// Round push button with a small white lamp bar.
void DrawRoundButton(cairo_t* cr, int w, int h, bool in, bool lit);

// Round knob pushed in or out, ringed by a green lamp.
void DrawPushKnob(cairo_t* cr, int w, int h, bool in, bool lit);

// Lamp or legend: lit in its colour on a dark window or plate, else dim.
void DrawLegendLight(cairo_t* cr, int w, int h, const Legend& legend, bool lit, bool onWindow);
void DrawDotLight(cairo_t* cr, int w, int h, bool lit);

// Eight-position selector: a pointer knob turned to `position` (0 up, then
// clockwise in 45-degree steps), with a tick at every enabled position.
void DrawSelectorKnob(cairo_t* cr, int w, int h, int position, uint8_t enabledPositions);

enum class KnobPull { Normal, Pulled, Pushed };

// Endless knob with a knurled rim; pulled out it stands proud with a light
// face, pushed in it sits low and dark. `cap` is an optional marking.
void DrawRotaryKnob(cairo_t* cr, int w, int h, KnobPull pull, const char* cap, Rgb background = kPlate);

// Toggle lever seen from the front: 0 up (or left), 1 centre, 2 down (or right).
void DrawToggleSwitch(cairo_t* cr, int w, int h, int position, bool horizontal, const char* first, const char* last);

// Three-way lever turned to the left, up or right label.
void DrawLeverSelector(cairo_t* cr, int w, int h, int position, const char* left, const char* middle,
                       const char* right);

void DrawGearLever(cairo_t* cr, int w, int h, bool down);

// Segments of a window glyph: the seven of a digit plus the diagonals and
// centre bars of a fourteen-segment letter, and the decimal point.
enum Segment : uint32_t {
    SegA = 1u << 0, SegB = 1u << 1, SegC = 1u << 2, SegD = 1u << 3, SegE = 1u << 4, SegF = 1u << 5,
    SegG1 = 1u << 6, SegG2 = 1u << 7, SegH = 1u << 8, SegI = 1u << 9, SegJ = 1u << 10, SegK = 1u << 11,
    SegL = 1u << 12, SegM = 1u << 13, SegDp = 1u << 14,
};
void DrawGlyph(cairo_t* cr, int w, int h, uint32_t segments);

// Window blank: plate with the dark window rectangles, or the plate alone.
struct WindowRect {
    int x, y, w, h;
};
void DrawWindowBlank(cairo_t* cr, int w, int h, const WindowRect* windows, int count, bool withWindows);
void DrawPlate(cairo_t* cr, int w, int h);
