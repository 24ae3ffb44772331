// Draws the main cockpit picture: windshield, glareshield with its panels,
// the main instrument panel with the six display units, the standby
// instruments and the panel plates, in flat colours. Every position is a
// pixel of the picture, as the program places its displays and panels.
//
//   cockpit_art <output.bmp>
#include "ArtCommon.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 2730;
constexpr int kHeight = 2610;

const Rgb kCeiling = Hex(0x2B2D30);
const Rgb kGlass = Hex(0x1C2633);
const Rgb kGlassLight = Hex(0x243142);
const Rgb kPillar = Hex(0x303337);
const Rgb kCoaming = Hex(0x232527);
const Rgb kPanelGrey = Hex(0x3A3E42);
const Rgb kPlate = Hex(0x464B50);
const Rgb kPlateEdge = Hex(0x25272A);
const Rgb kPlateLight = Hex(0x5A6066);
const Rgb kBezel = Hex(0x1B1C1E);
const Rgb kScreen = Hex(0x000000);
const Rgb kScreenText = Hex(0x3C4650);
const Rgb kLabel = Hex(0xD2D4D6);
const Rgb kDialMark = Hex(0xF0F0F0);
const Rgb kScrew = Hex(0x2E3134);

struct Rect {
    int x, y, w, h;
};

// Display positions: captain and first-officer PFD and ND, the two ECAM
// units, the data screen and the standby instruments.
struct Display {
    Rect r;
    const char* screen;
    const char* bezel;
};

const Display kDisplays[] = {
    {{17, 1807, 370, 370}, "CAPT PFD", "PFD 1"},
    {{2160, 1807, 370, 370}, "F/O PFD", "PFD 2"},
    {{420, 1807, 370, 370}, "CAPT ND", "ND 1"},
    {{1760, 1807, 370, 370}, "F/O ND", "ND 2"},
    {{1107, 2197, 370, 370}, "SD", "LOWER ECAM"},
    {{1107, 1807, 370, 370}, "E/WD", "UPPER ECAM"},
};

const Rect kDataScreen = {838, 2240, 210, 250};
// The standby attitude draws its sphere in this square of its unit's area
// (936, 1900, 200 x 200).
const Rect kStandbySphere = {973, 1937, 70, 70};
// The clock panel's cage knob for the standby attitude.
const Rect kCageKnob = {1036, 2002, 40, 40};
const Rect kStandbyAirspeed = {836, 1820, 79, 79};
const Rect kStandbyAltimeter = {965, 1822, 78, 78};

enum class LabelAt { Top, Bottom, Foot };

struct Panel {
    Rect r;
    const char* name;
    LabelAt label;
};

// Panel plates, drawn in this order (the clock panel under the standby
// instruments, the data-screen panel over the clock panel's foot).
const Panel kPanels[] = {
    {{0, 1610, 639, 200}, "GLARESHIELD CAPT", LabelAt::Top},
    {{641, 1594, 330, 203}, "EFIS CTL CAPT", LabelAt::Top},
    {{976, 1595, 560, 200}, "FCU", LabelAt::Top},
    {{1536, 1594, 330, 203}, "EFIS CTL F/O", LabelAt::Top},
    {{1875, 1597, 850, 200}, "GLARESHIELD F/O", LabelAt::Top},
    {{813, 1794, 270, 420}, "CLOCK", LabelAt::Foot},
    {{806, 2190, 290, 380}, "DATA SCREEN", LabelAt::Bottom},
    {{1484, 1889, 272, 520}, "LDG GEAR", LabelAt::Bottom},
    {{0, 2205, 120, 330}, "DMC CAPT", LabelAt::Bottom},
    {{2429, 2200, 120, 330}, "DMC F/O", LabelAt::Bottom},
};

void SetColour(cairo_t* cr, const Rgb& c)
{
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, const Rgb& c)
{
    SetColour(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

enum class Align { Left, Centre };

void Text(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& c,
          Align align = Align::Centre, bool bold = true)
{
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    const double left = align == Align::Centre ? x - e.width / 2 - e.x_bearing : x;
    SetColour(cr, c);
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, text.c_str());
}

void Screw(cairo_t* cr, double x, double y)
{
    SetColour(cr, kScrew);
    cairo_arc(cr, x, y, 4, 0, 2 * kPi);
    cairo_fill(cr);
    SetColour(cr, kPlateLight);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x - 3, y);
    cairo_line_to(cr, x + 3, y);
    cairo_stroke(cr);
}

void Windshield(cairo_t* cr)
{
    const double centre = 1280;
    FillRect(cr, 0, 0, kWidth, 1600, kCeiling);

    // Two front panes meeting at the centre post, a side window beyond each.
    struct Pane {
        double x0, x1, x2, x3; // top-left, top-right, bottom-right, bottom-left
        double top, bottom;
    };
    const Pane panes[] = {
        {centre - 980, centre - 30, centre - 30, centre - 1150, 260, 1500},
        {centre + 30, centre + 980, centre + 1150, centre + 30, 260, 1500},
        {40, centre - 1040, centre - 1210, 20, 360, 1460},
        {centre + 1040, kWidth - 40, kWidth - 20, centre + 1210, 360, 1460},
    };
    for (const Pane& p : panes) {
        SetColour(cr, kPillar);
        cairo_move_to(cr, p.x0 - 24, p.top - 24);
        cairo_line_to(cr, p.x1 + 24, p.top - 24);
        cairo_line_to(cr, p.x2 + 24, p.bottom + 24);
        cairo_line_to(cr, p.x3 - 24, p.bottom + 24);
        cairo_close_path(cr);
        cairo_fill(cr);
        SetColour(cr, kGlass);
        cairo_move_to(cr, p.x0, p.top);
        cairo_line_to(cr, p.x1, p.top);
        cairo_line_to(cr, p.x2, p.bottom);
        cairo_line_to(cr, p.x3, p.bottom);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // A lighter band low in the front panes: the sky at the horizon.
    for (int side = 0; side < 2; ++side) {
        const Pane& p = panes[side];
        const double y0 = 1180, y1 = 1500;
        auto xAt = [&](double xa, double xb, double y) { return xa + (xb - xa) * (y - p.top) / (p.bottom - p.top); };
        SetColour(cr, kGlassLight);
        cairo_move_to(cr, xAt(p.x0, p.x3, y0), y0);
        cairo_line_to(cr, xAt(p.x1, p.x2, y0), y0);
        cairo_line_to(cr, xAt(p.x1, p.x2, y1), y1);
        cairo_line_to(cr, xAt(p.x0, p.x3, y1), y1);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Overhead panel edge and the centre post.
    FillRect(cr, centre - 420, 0, 840, 150, kPanelGrey);
    FillRect(cr, centre - 420, 146, 840, 4, kPlateEdge);
    Text(cr, "OVERHEAD PANEL", centre, 90, 26, kLabel);
    FillRect(cr, centre - 30, 150, 60, 1400, kPillar);
}

void Glareshield(cairo_t* cr)
{
    // Coaming: a dark anti-glare hood that rounds off over the panels.
    SetColour(cr, kCoaming);
    cairo_move_to(cr, 0, 1585);
    cairo_curve_to(cr, 600, 1530, 2100, 1530, kWidth, 1580);
    cairo_line_to(cr, kWidth, 1810);
    cairo_line_to(cr, 0, 1810);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Plate(cairo_t* cr, const Panel& p)
{
    const Rect& r = p.r;
    FillRect(cr, r.x, r.y, r.w, r.h, kPlateEdge);
    FillRect(cr, r.x + 2, r.y + 2, r.w - 4, r.h - 4, kPlate);
    FillRect(cr, r.x + 2, r.y + 2, r.w - 4, 1, kPlateLight);
    FillRect(cr, r.x + 2, r.y + 2, 1, r.h - 4, kPlateLight);
    const double inset = 9;
    Screw(cr, r.x + inset, r.y + inset);
    Screw(cr, r.x + r.w - inset, r.y + inset);
    Screw(cr, r.x + inset, r.y + r.h - inset);
    Screw(cr, r.x + r.w - inset, r.y + r.h - inset);
    // The name goes where the controls and the displays leave room: the top
    // strip of the glareshield panels (their feet lie behind the display
    // bezels), above the data-screen panel for the clock, else the bottom.
    const double y = p.label == LabelAt::Top ? r.y + 20 : p.label == LabelAt::Foot ? 2184 : r.y + r.h - 8;
    Text(cr, p.name, r.x + r.w / 2.0, y, 13, kLabel);
}

void Screen(cairo_t* cr, const Rect& r, const char* screenName, const char* bezelName, double bezel)
{
    SetColour(cr, kBezel);
    RoundedRect(cr, r.x - bezel, r.y - bezel, r.w + 2 * bezel, r.h + 2 * bezel, bezel);
    cairo_fill(cr);
    FillRect(cr, r.x, r.y, r.w, r.h, kScreen);
    if (screenName)
        Text(cr, screenName, r.x + r.w / 2.0, r.y + r.h / 2.0 + 10, r.w > 300 ? 30 : 18, kScreenText);
    if (bezelName)
        Text(cr, bezelName, r.x + r.w / 2.0, r.y + r.h + bezel - 2, 10, kLabel, Align::Centre, false);
}

// Dial face of a needle instrument: the program draws the needle (and the
// altimeter's drum and baro boxes) over the black face. The centre is the
// pixel the program turns its needle about; marks go clockwise from the top,
// one turn per `turn` units. Numerals stand outside `clearRadius`, the reach
// of the needle as it is painted out, so that no position of it eats them.
struct DialStyle {
    double clearRadius;  // numerals lie wholly outside this radius
    double numeralSize;  // font size, pixels
    double majorMark;    // mark lengths in from the rim
    double minorMark;
};

void DialFace(cairo_t* cr, const Rect& r, double turn, double minorStep, double majorStep,
              const std::vector<std::pair<double, std::string>>& numbers, const DialStyle& style)
{
    const double cx = r.x + r.w / 2 + 0.5, cy = r.y + r.h / 2 + 0.5;
    const double radius = r.w / 2.0;
    SetColour(cr, kBezel);
    cairo_arc(cr, cx, cy, radius + 4, 0, 2 * kPi);
    cairo_fill(cr);
    SetColour(cr, kScreen);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_fill(cr);
    SetColour(cr, kDialMark);
    for (double v = 0; v < turn - 1e-9; v += minorStep) {
        const bool major = std::fmod(v + 1e-9, majorStep) < 1e-6;
        const double a = v / turn * 2 * kPi;
        const double outer = radius - 1, inner = radius - 1 - (major ? style.majorMark : style.minorMark);
        cairo_set_line_width(cr, major ? 1.6 : 1.0);
        cairo_move_to(cr, cx + outer * std::sin(a), cy - outer * std::cos(a));
        cairo_line_to(cr, cx + inner * std::sin(a), cy - inner * std::cos(a));
        cairo_stroke(cr);
    }
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.numeralSize);
    for (const auto& [v, label] : numbers) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, label.c_str(), &e);
        // Out along the radial until the numeral's box clears the needle.
        const double a = v / turn * 2 * kPi;
        const double dx = std::sin(a), dy = -std::cos(a);
        double rr = style.clearRadius;
        for (;; rr += 0.25) {
            const double bx = cx + rr * dx, by = cy + rr * dy;
            const double nearX = std::clamp(cx, bx - e.width / 2, bx + e.width / 2);
            const double nearY = std::clamp(cy, by - e.height / 2, by + e.height / 2);
            if (std::hypot(nearX - cx, nearY - cy) >= style.clearRadius)
                break;
        }
        SetColour(cr, kDialMark);
        cairo_move_to(cr, cx + rr * dx - e.width / 2 - e.x_bearing, cy + rr * dy - e.height / 2 - e.y_bearing);
        cairo_show_text(cr, label.c_str());
    }
}

void StandbyInstruments(cairo_t* cr)
{
    // Airspeed: 0 kt at the top, 230 kt at the bottom, 460 kt one turn. The
    // needle is 21 pixels long and painted out 5 pixels wide.
    DialFace(cr, kStandbyAirspeed, 460, 10, 50, {{50, "50"}, {100, "100"}, {200, "200"}, {300, "300"}, {400, "400"}},
             {25.0, 7.0, 3.5, 2.0});

    // Altimeter: one turn per 1000 ft, numerals every 100 ft; the needle is
    // 24 pixels long. The drum and the baro setting are the program's boxes
    // on the black face: the drum from 16 to 62 across and 20 to 40 down the
    // unit, the baro box from 25 to 54 across and 51 to 67 down, at the
    // bundled font sizes; the numerals keep clear of both.
    std::vector<std::pair<double, std::string>> hundreds;
    for (int i = 0; i < 10; ++i)
        hundreds.push_back({i * 100.0, std::to_string(i)});
    DialFace(cr, kStandbyAltimeter, 1000, 20, 100, hundreds, {28.0, 7.0, 3.5, 2.0});

    // Attitude: a case with a round window about the sphere, which the
    // program places at 10 % of the unit's 800-unit square and 19 % wide (at
    // the displays' scale 370 / 800: 70 pixels from x 973, y 1937). The
    // window takes the black ring round the sphere and the failure flag; the
    // case reaches down to the right round the clock panel's cage knob.
    const double cx = kStandbySphere.x + kStandbySphere.w / 2 + 0.5;
    const double cy = kStandbySphere.y + kStandbySphere.h / 2 + 0.5;
    const double margin = kStandbySphere.w / 2.0 + 17;
    const double window = kStandbySphere.w / 2.0 + 5;
    const double left = cx - margin, top = cy - margin;
    const double right = kCageKnob.x + kCageKnob.w + 4, bottom = kCageKnob.y + kCageKnob.h + 4;
    SetColour(cr, kInstrumentCase);
    RoundedRect(cr, left, top, right - left, bottom - top, 8);
    cairo_fill(cr);
    SetColour(cr, kScreen);
    cairo_arc(cr, cx, cy, window, 0, 2 * kPi);
    cairo_fill(cr);
    Screw(cr, left + 7, top + 7);
    Screw(cr, right - 7, top + 7);
    Screw(cr, left + 7, bottom - 7);
}

void Draw(cairo_t* cr)
{
    Windshield(cr);
    FillRect(cr, 0, 1800, kWidth, kHeight - 1800, kPanelGrey);
    Glareshield(cr);
    // The lower edge of the glareshield casts a line over the main panel.
    FillRect(cr, 0, 1800, kWidth, 4, kCoaming);

    for (const Panel& p : kPanels)
        Plate(cr, p);
    for (const Display& d : kDisplays)
        Screen(cr, d.r, d.screen, d.bezel, 12);
    Screen(cr, kDataScreen, "DATA", nullptr, 8);
    StandbyInstruments(cr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.bmp>\n", argv[0]);
        return 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    Draw(cr);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    bool ok = status == CAIRO_STATUS_SUCCESS;
    std::string error;
    if (!ok)
        std::fprintf(stderr, "cockpit_art: drawing failed: %s\n", cairo_status_to_string(status));
    else if (!(ok = WriteBmp24(argv[1], surface, error)))
        std::fprintf(stderr, "cockpit_art: cannot write %s\n", argv[1]);
    cairo_surface_destroy(surface);
    return ok ? 0 : 1;
}
