// Colours, shapes and the .bmp writer shared by the cockpit-picture and the
// control-bitmap generators.
#pragma once

#include <cairo.h>

#include <string>

inline constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

constexpr Rgb Hex(int rgb)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Case of the standby attitude instrument in the main picture; the attitude's
// cage knob, which sits on it, is drawn on the same colour.
inline constexpr Rgb kInstrumentCase = Hex(0x1B1C1E);

// Path of a rectangle with rounded corners; the radius is cut to fit.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// 24-bit uncompressed .bmp, bottom-up rows padded to four bytes. On failure
// error names the file and the reason.
bool WriteBmp24(const std::string& path, cairo_surface_t* surface, std::string& error);
