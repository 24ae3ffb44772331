#include "ControlArtDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

const Rgb kBezel = Hex(0x1E2023);
const Rgb kFaceOut = Hex(0x33363B);
const Rgb kFaceIn = Hex(0x25272B);
const Rgb kHighlight = Hex(0x6A7076);
const Rgb kShadow = Hex(0x141518);
const Rgb kWindow = Hex(0x050505);
const Rgb kLens = Hex(0x18191B);
const Rgb kKnob = Hex(0x2C2F33);
const Rgb kKnobRim = Hex(0x17181B);
const Rgb kKnobBar = Hex(0x3B3F44);
const Rgb kMetal = Hex(0xC9CDD1);
const Rgb kMetalDark = Hex(0x7D8287);
const Rgb kPaint = Hex(0xDCDEDF); // painted panel legends
const Rgb kGhost = Hex(0x1F1812); // unlit window segment

Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Source(cairo_t* cr, const Rgb& c)
{
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void Fill(cairo_t* cr, int w, int h, const Rgb& c)
{
    Source(cr, c);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

void Circle(cairo_t* cr, double x, double y, double r, const Rgb& c)
{
    Source(cr, c);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgb& c)
{
    Source(cr, c);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// Point at angle a (0 up, clockwise) and distance r from (cx, cy).
double Px(double cx, double r, double a) { return cx + r * std::sin(a); }
double Py(double cy, double r, double a) { return cy - r * std::cos(a); }

struct Box {
    double x, y, w, h;
};

// Text centred in the box at the largest size (up to `maxSize`) that fits.
void Label(cairo_t* cr, const char* text, const Box& box, const Rgb& c, double maxSize)
{
    if (!text || !*text)
        return;
    cairo_select_font_face(cr, "Liberation Sans Narrow", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    std::string lines[2];
    const char* nl = std::strchr(text, '\n');
    const int count = nl ? 2 : 1;
    lines[0] = nl ? std::string(text, nl) : std::string(text);
    if (nl)
        lines[1] = nl + 1;

    double size = std::min(maxSize, box.h / count);
    cairo_font_extents_t fe;
    for (;; size -= 0.5) {
        cairo_set_font_size(cr, size);
        double widest = 0;
        for (int i = 0; i < count; ++i) {
            cairo_text_extents_t te;
            cairo_text_extents(cr, lines[i].c_str(), &te);
            widest = std::max(widest, te.x_advance);
        }
        cairo_font_extents(cr, &fe);
        if ((widest <= box.w && fe.ascent * 0.95 * count <= box.h) || size <= 5)
            break;
    }
    const double lineHeight = fe.ascent * 0.95;
    const double top = box.y + (box.h - lineHeight * count) / 2;
    Source(cr, c);
    for (int i = 0; i < count; ++i) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, lines[i].c_str(), &te);
        cairo_move_to(cr, std::round(box.x + (box.w - te.x_advance) / 2), std::round(top + lineHeight * (i + 1) - 0.5));
        cairo_show_text(cr, lines[i].c_str());
    }
}

void Triangle(cairo_t* cr, const Box& b, Mark mark, const Rgb& c)
{
    const double s = std::min(b.w, b.h) * 0.8;
    const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    double angle = 0; // apex direction, 0 up
    switch (mark) {
    case Mark::ArrowRight: angle = kPi / 2; break;
    case Mark::ArrowDown: angle = kPi; break;
    case Mark::ArrowLeft: angle = 3 * kPi / 2; break;
    default: break;
    }
    Source(cr, c);
    cairo_move_to(cr, Px(cx, s / 2, angle), Py(cy, s / 2, angle));
    cairo_line_to(cr, Px(cx, s / 2, angle + 2.3), Py(cy, s / 2, angle + 2.3));
    cairo_line_to(cr, Px(cx, s / 2, angle - 2.3), Py(cy, s / 2, angle - 2.3));
    cairo_close_path(cr);
    cairo_fill(cr);
}

void DrawMark(cairo_t* cr, const Legend& legend, const Box& b, const Rgb& c)
{
    switch (legend.mark) {
    case Mark::Text:
        Label(cr, legend.text, b, c, 11);
        break;
    case Mark::Dots: {
        const double r = std::max(1.2, std::min(b.w, b.h) * 0.12);
        for (int i = -1; i <= 1; ++i)
            Circle(cr, b.x + b.w / 2 + i * b.w * 0.22, b.y + b.h / 2, r, c);
        break;
    }
    default:
        Triangle(cr, b, legend.mark, c);
        break;
    }
}

// Plate, dark bezel and the face; returns the face box.
Box ButtonBody(cairo_t* cr, int w, int h, bool in)
{
    Fill(cr, w, h, kPlate);
    Source(cr, kBezel);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
    cairo_fill(cr);
    const double inset = in ? 3 : 2;
    const Box f{inset, inset, w - 2 * inset, h - 2 * inset};
    Source(cr, in ? kFaceIn : kFaceOut);
    RoundedRect(cr, f.x, f.y, f.w, f.h, 2);
    cairo_fill(cr);
    // Raised: light upper-left edge; pushed: shadowed upper-left edge.
    const Rgb& upper = in ? kShadow : kHighlight;
    const Rgb& lower = in ? kHighlight : kShadow;
    Line(cr, f.x + 1, f.y + 0.5, f.x + f.w - 1, f.y + 0.5, 1, upper);
    Line(cr, f.x + 0.5, f.y + 1, f.x + 0.5, f.y + f.h - 1, 1, upper);
    Line(cr, f.x + 1, f.y + f.h - 0.5, f.x + f.w - 1, f.y + f.h - 0.5, 1, Mix(lower, in ? kFaceIn : kFaceOut, 0.5));
    Line(cr, f.x + f.w - 0.5, f.y + 1, f.x + f.w - 0.5, f.y + f.h - 1, 1, Mix(lower, in ? kFaceIn : kFaceOut, 0.5));
    return {f.x + 1.5, f.y + 1.5, f.w - 3, f.h - 3};
}

// One lamp segment of a button: a glow and the bright legend when lit, a
// faint legend when not.
void LampSegment(cairo_t* cr, const Box& b, const Legend& legend, bool lit, const Rgb& face)
{
    if (lit) {
        Source(cr, Mix(face, legend.colour, 0.16));
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        cairo_fill(cr);
    }
    const Box inner{b.x + 1, b.y + 0.5, b.w - 2, b.h - 1};
    DrawMark(cr, legend, inner, lit ? legend.colour : Mix(face, legend.colour, 0.22));
}

} // namespace

void DrawPlate(cairo_t* cr, int w, int h)
{
    Fill(cr, w, h, kPlate);
}

void DrawTwoLampButton(cairo_t* cr, int w, int h, bool in, const Legend& top, bool topLit, const Legend& bottom,
                       bool bottomLit)
{
    const Box f = ButtonBody(cr, w, h, in);
    const Rgb face = in ? kFaceIn : kFaceOut;
    const double half = std::floor(f.h / 2);
    LampSegment(cr, {f.x, f.y, f.w, half - 0.5}, top, topLit, face);
    LampSegment(cr, {f.x, f.y + half + 0.5, f.w, f.h - half - 0.5}, bottom, bottomLit, face);
    Line(cr, f.x + 1, f.y + half, f.x + f.w - 1, f.y + half, 1, kShadow);
}

void DrawBarButton(cairo_t* cr, int w, int h, bool in, const char* text, bool lit)
{
    const Box f = ButtonBody(cr, w, h, in);
    const double barH = std::max(2.0, std::round(f.h * 0.13));
    Label(cr, text, {f.x + 1, f.y + 1, f.w - 2, f.h - barH - 4}, in ? Mix(kPaint, kFaceIn, 0.15) : kPaint, 11);
    const double barW = std::round(f.w * 0.6);
    Source(cr, lit ? kGreen : Mix(kFaceOut, kGreen, 0.15));
    cairo_rectangle(cr, std::round(f.x + (f.w - barW) / 2), f.y + f.h - barH - 1, barW, barH);
    cairo_fill(cr);
}

void DrawLegendButton(cairo_t* cr, int w, int h, bool in, const Legend& legend, bool lit)
{
    const Box f = ButtonBody(cr, w, h, in);
    LampSegment(cr, {f.x + 1, f.y + 1, f.w - 2, f.h - 2}, legend, lit, in ? kFaceIn : kFaceOut);
}

void DrawRoundButton(cairo_t* cr, int w, int h, bool in, bool lit)
{
    Fill(cr, w, h, kPlate);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 0.5;
    Circle(cr, cx, cy, r, kBezel);
    const double face = in ? r - 3 : r - 2;
    if (!in)
        Circle(cr, cx - 0.5, cy - 0.5, face, kHighlight);
    Circle(cr, cx, cy, face - (in ? 0 : 0.5), in ? kFaceIn : kFaceOut);
    const double bar = std::round(face * 0.9);
    Source(cr, lit ? kWhite : Mix(kFaceOut, kWhite, 0.18));
    cairo_rectangle(cr, std::round(cx - bar / 2), std::round(cy - 1), bar, 2);
    cairo_fill(cr);
}

void DrawPushKnob(cairo_t* cr, int w, int h, bool in, bool lit)
{
    Fill(cr, w, h, kPlate);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 0.5;
    Circle(cr, cx, cy, r, lit ? kGreen : Mix(kPlate, kGreen, 0.12));
    Circle(cr, cx, cy, r - 2, kBezel);
    const double knob = in ? r - 6 : r - 3;
    if (!in)
        Circle(cr, cx + 1.5, cy + 1.5, knob, kShadow);
    Circle(cr, cx, cy, knob, in ? kKnobRim : kKnob);
    Circle(cr, cx - (in ? 0 : 0.8), cy - (in ? 0 : 0.8), knob * 0.72, in ? kFaceIn : kKnobBar);
    Line(cr, cx, cy - knob * 0.2, cx, cy - knob + 1.5, 2, in ? Mix(kPaint, kFaceIn, 0.3) : kPaint);
}

void DrawLegendLight(cairo_t* cr, int w, int h, const Legend& legend, bool lit, bool onWindow)
{
    if (onWindow) {
        Fill(cr, w, h, kWindow);
        // A row of margin above the legend keeps it clear of overlays that
        // start just under the light's top edge.
        const Box b{0, 2, static_cast<double>(w), h - 2.0};
        DrawMark(cr, legend, b, lit ? legend.colour : Mix(kWindow, legend.colour, 0.2));
        return;
    }
    Fill(cr, w, h, kPlate);
    Source(cr, kBezel);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 2);
    cairo_fill(cr);
    const Box lens{2, 2, w - 4.0, h - 4.0};
    Source(cr, lit ? Mix(kLens, legend.colour, 0.18) : kLens);
    cairo_rectangle(cr, lens.x, lens.y, lens.w, lens.h);
    cairo_fill(cr);
    DrawMark(cr, legend, {lens.x + 1, lens.y + 0.5, lens.w - 2, lens.h - 1},
             lit ? legend.colour : Mix(kLens, legend.colour, 0.22));
}

void DrawDotLight(cairo_t* cr, int w, int h, bool lit)
{
    Fill(cr, w, h, kWindow);
    const double r = std::min(w, h) / 2.0 - 0.5;
    Circle(cr, w / 2.0, h / 2.0, r, lit ? kAmber : kGhost);
}

void DrawSelectorKnob(cairo_t* cr, int w, int h, int position, uint8_t enabledPositions)
{
    Fill(cr, w, h, kPlate);
    const double cx = w / 2.0, cy = h / 2.0;
    const double outer = std::min(w, h) / 2.0 - 1;
    const double knob = outer - std::max(5.0, outer * 0.22);
    for (int i = 0; i < 8; ++i) {
        if (!(enabledPositions & (1u << i)))
            continue;
        const double a = i * kPi / 4;
        Line(cr, Px(cx, knob + 1.5, a), Py(cy, knob + 1.5, a), Px(cx, outer, a), Py(cy, outer, a), 1.6, kPaint);
    }
    Circle(cr, cx + 1, cy + 1.5, knob, kShadow);
    Circle(cr, cx, cy, knob, kKnobRim);
    Circle(cr, cx, cy, knob - 1.5, kKnob);

    // Pointer bar across the knob along the selected angle, index line on it.
    const double a = position * kPi / 4;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    const double barW = knob * 0.62, barL = knob * 1.9;
    Source(cr, kShadow);
    RoundedRect(cr, -barW / 2 + 1, -barL / 2 + 1.5, barW, barL, barW / 2);
    cairo_fill(cr);
    Source(cr, kKnobBar);
    RoundedRect(cr, -barW / 2, -barL / 2, barW, barL, barW / 2);
    cairo_fill(cr);
    Source(cr, Mix(kKnobBar, kHighlight, 0.6));
    cairo_set_line_width(cr, 1);
    RoundedRect(cr, -barW / 2 + 0.5, -barL / 2 + 0.5, barW - 1, barL - 1, barW / 2 - 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    Line(cr, cx, cy, Px(cx, knob * 0.92, a), Py(cy, knob * 0.92, a), std::max(1.6, knob * 0.1), kWhite);
}

void DrawRotaryKnob(cairo_t* cr, int w, int h, KnobPull pull, const char* cap, Rgb background)
{
    Fill(cr, w, h, background);
    const double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h);
    const double r = pull == KnobPull::Pulled ? s * 0.46 : pull == KnobPull::Pushed ? s * 0.36 : s * 0.41;
    const Rgb face = pull == KnobPull::Pulled ? Hex(0x474C52) : pull == KnobPull::Pushed ? Hex(0x222427) : kKnob;
    if (pull == KnobPull::Pushed) {
        // Sunk into its collar.
        Circle(cr, cx, cy, s * 0.44, kBezel);
        Circle(cr, cx, cy, s * 0.40, kShadow);
    } else {
        Circle(cr, cx + s * 0.03, cy + s * 0.05, r, kShadow);
    }
    Circle(cr, cx, cy, r, kKnobRim);
    Circle(cr, cx, cy, r - 1, face);
    // Knurled rim.
    const int ridges = 28;
    for (int i = 0; i < ridges; ++i) {
        const double a = i * 2 * kPi / ridges;
        Line(cr, Px(cx, r - 1, a), Py(cy, r - 1, a), Px(cx, r * 0.8, a), Py(cy, r * 0.8, a), 1,
             Mix(face, kShadow, 0.7));
    }
    // Cap with a light upper edge.
    const double capR = r * 0.72;
    Circle(cr, cx, cy, capR, Mix(face, kKnobRim, 0.4));
    Source(cr, Mix(face, kHighlight, pull == KnobPull::Pushed ? 0.25 : 0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_arc(cr, cx, cy, capR - 0.6, kPi * 1.1, kPi * 1.9);
    cairo_stroke(cr);
    if (cap && *cap)
        Label(cr, cap, {cx - capR * 0.85, cy - capR * 0.45, capR * 1.7, capR * 0.9},
              pull == KnobPull::Pushed ? Mix(kPaint, face, 0.35) : kPaint, 10);
}

void DrawToggleSwitch(cairo_t* cr, int w, int h, int position, bool horizontal, const char* first, const char* last)
{
    Fill(cr, w, h, kPlate);
    const double cx = w / 2.0, cy = h / 2.0;
    const double along = (horizontal ? w : h) / 2.0;
    const double across = horizontal ? h : w;
    const double labelSize = std::min(9.0, across * 0.3);
    if (horizontal) {
        Label(cr, first, {0, cy + across * 0.15, w * 0.3, labelSize + 1}, kPaint, labelSize);
        Label(cr, last, {w * 0.7, cy + across * 0.15, w * 0.3, labelSize + 1}, kPaint, labelSize);
    } else {
        Label(cr, first, {0, 1, static_cast<double>(w), labelSize + 1}, kPaint, labelSize);
        Label(cr, last, {0, h - labelSize - 2, static_cast<double>(w), labelSize + 1}, kPaint, labelSize);
    }
    // Hexagonal nut and its bushing.
    const double nut = across * 0.24;
    Source(cr, kMetalDark);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + kPi / 6;
        if (i == 0)
            cairo_move_to(cr, Px(cx, nut, a), Py(cy, nut, a));
        else
            cairo_line_to(cr, Px(cx, nut, a), Py(cy, nut, a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    Circle(cr, cx, cy, nut * 0.62, kBezel);

    if (position == 1) {
        // Lever pointing at the viewer: only its ball end shows.
        Circle(cr, cx + 0.8, cy + 1, nut * 0.55, kShadow);
        Circle(cr, cx, cy, nut * 0.55, kMetal);
        Circle(cr, cx - nut * 0.15, cy - nut * 0.15, nut * 0.2, kWhite);
        return;
    }
    const double sign = position == 0 ? -1 : 1;
    const double reach = along - labelSize - 9;
    const double ex = horizontal ? cx + sign * reach : cx;
    const double ey = horizontal ? cy : cy + sign * reach;
    const double ball = across * 0.13;
    Source(cr, kShadow);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Line(cr, cx + 1, cy + 1.5, ex + 1, ey + 1.5, ball * 1.4, kShadow);
    Line(cr, cx, cy, ex, ey, ball * 1.3, kMetalDark);
    Line(cr, cx, cy, ex, ey, ball * 0.7, kMetal);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    Circle(cr, ex, ey, ball, kMetal);
    Circle(cr, ex - ball * 0.3, ey - ball * 0.3, ball * 0.35, kWhite);
}

void DrawLeverSelector(cairo_t* cr, int w, int h, int position, const char* left, const char* middle,
                       const char* right)
{
    Fill(cr, w, h, kPlate);
    const double cx = w / 2.0, cy = h * 0.64;
    const double size = std::min(8.5, h * 0.2);
    const double knob = h * 0.17;
    const double len = h * 0.3;
    // Labels beyond the lever's reach: the middle one above, the others
    // out at the sides.
    Label(cr, middle, {cx - w * 0.2, 1, w * 0.4, size + 1}, kPaint, size);
    Label(cr, left, {1, cy - len * 0.5 - size, cx - len - 4, size + 1}, kPaint, size);
    Label(cr, right, {cx + len + 3, cy - len * 0.5 - size, cx - len - 4, size + 1}, kPaint, size);
    const double a = (position - 1) * kPi * 0.36;
    Circle(cr, cx + 1, cy + 1.5, knob, kShadow);
    Circle(cr, cx, cy, knob, kKnobRim);
    Circle(cr, cx, cy, knob - 1.2, kKnob);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    const double barW = knob * 0.85;
    Source(cr, kShadow);
    RoundedRect(cr, -barW / 2 + 1, -len + 1.5, barW, len + knob * 0.6, barW / 2);
    cairo_fill(cr);
    Source(cr, kKnobBar);
    RoundedRect(cr, -barW / 2, -len, barW, len + knob * 0.6, barW / 2);
    cairo_fill(cr);
    cairo_restore(cr);
    Line(cr, cx, cy, Px(cx, len - 1.5, a), Py(cy, len - 1.5, a), 1.6, kWhite);
}

void DrawGearLever(cairo_t* cr, int w, int h, bool down)
{
    Fill(cr, w, h, kPlate);
    const double slotX = 16;
    Source(cr, kBezel);
    RoundedRect(cr, slotX - 7, 6, 14, h - 12, 7);
    cairo_fill(cr);
    Source(cr, Hex(0x0C0C0D));
    RoundedRect(cr, slotX - 4, 9, 8, h - 18, 4);
    cairo_fill(cr);
    Label(cr, "UP", {w - 20.0, 14, 18, 10}, kPaint, 9);
    Label(cr, "DOWN", {w - 30.0, h - 20.0, 28, 10}, kPaint, 9);
    // Detent marks beside the slot at both ends.
    Line(cr, slotX + 9, 24, slotX + 13, 24, 1.5, kPaint);
    Line(cr, slotX + 9, h - 24, slotX + 13, h - 24, 1.5, kPaint);

    // The handle: a wheel on a short arm, at the top or the bottom.
    const double wy = down ? h - 26.0 : 26.0;
    const double armTo = down ? wy - 16 : wy + 16;
    Line(cr, slotX + 1, wy + 1, slotX + 1, armTo + 1, 6, kShadow);
    Line(cr, slotX, wy, slotX, armTo, 5, kMetalDark);
    Circle(cr, slotX + 1.5, wy + 2, 13, kShadow);
    Circle(cr, slotX, wy, 13, Hex(0xE4E6E8));
    Source(cr, Hex(0x9A9FA4));
    cairo_set_line_width(cr, 1);
    cairo_arc(cr, slotX, wy, 11.5, 0, 2 * kPi);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        Line(cr, Px(slotX, 9, a), Py(wy, 9, a), Px(slotX, 12.5, a), Py(wy, 12.5, a), 1, Hex(0xAEB2B6));
    }
    Circle(cr, slotX, wy, 5, Hex(0x5A5F64));
    Circle(cr, slotX, wy, 2, Hex(0x2A2C2F));
}

void DrawGlyph(cairo_t* cr, int w, int h, uint32_t segments)
{
    Fill(cr, w, h, kWindow);
    // Segment centre lines on whole pixels, so the 2-pixel strokes stay sharp
    // at a cell's small size.
    const double l = std::round(w * 0.25), r = std::round(w * 0.75), t = std::round(h * 0.125),
                 b = std::round(h * 0.875);
    const double m = std::round((t + b) / 2), c = std::round((l + r) / 2), g = 1.0;
    struct Seg {
        uint32_t bit;
        double x0, y0, x1, y1;
    };
    const Seg segs[] = {
        {SegA, l + g, t, r - g, t},
        {SegB, r, t + g, r, m - g},
        {SegC, r, m + g, r, b - g},
        {SegD, l + g, b, r - g, b},
        {SegE, l, m + g, l, b - g},
        {SegF, l, t + g, l, m - g},
        {SegG1, l + g, m, c - g / 2, m},
        {SegG2, c + g / 2, m, r - g, m},
        {SegH, l + 1.5 * g, t + 1.5 * g, c - g, m - 1.5 * g},
        {SegI, c, t + 1.5 * g, c, m - g},
        {SegJ, r - 1.5 * g, t + 1.5 * g, c + g, m - 1.5 * g},
        {SegK, c - g, m + 1.5 * g, l + 1.5 * g, b - 1.5 * g},
        {SegL, c, m + g, c, b - 1.5 * g},
        {SegM, c + g, m + 1.5 * g, r - 1.5 * g, b - 1.5 * g},
    };
    const uint32_t ghost = SegA | SegB | SegC | SegD | SegE | SegF | SegG1 | SegG2;
    const double thick = 2;
    const uint32_t diagonals = SegH | SegJ | SegK | SegM;

    for (int pass = 0; pass < 2; ++pass) {
        const bool lit = pass == 1;
        for (const Seg& s : segs) {
            const bool on = (segments & s.bit) != 0;
            if (lit ? !on : (on || !(ghost & s.bit)))
                continue;
            cairo_set_antialias(cr, s.bit & diagonals ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
            Line(cr, s.x0, s.y0, s.x1, s.y1, s.bit & diagonals ? 2.2 : thick, lit ? kAmber : kGhost);
        }
        if (((segments & SegDp) != 0) == lit) {
            Source(cr, lit ? kAmber : kGhost);
            cairo_rectangle(cr, r + 2, b - 1, 2, 2);
            cairo_fill(cr);
        }
    }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

void DrawWindowBlank(cairo_t* cr, int w, int h, const WindowRect* windows, int count, bool withWindows)
{
    Fill(cr, w, h, kPlate);
    if (!withWindows)
        return;
    for (int i = 0; i < count; ++i) {
        const WindowRect& r = windows[i];
        Source(cr, kBezel);
        cairo_rectangle(cr, r.x - 1, r.y - 1, r.w + 2, r.h + 2);
        cairo_fill(cr);
        Source(cr, kWindow);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_fill(cr);
    }
}
