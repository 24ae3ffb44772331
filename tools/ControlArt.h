// The bitmaps the cockpit panels load for their controls, drawn at build
// time into the cockpit-bitmap folder under the names the panels use.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

struct ControlBitmap {
    std::string path; // below the cockpit-bitmap folder, '/'-separated
    int width;
    int height;
    std::function<void(cairo_t*)> draw;
};

// Every control bitmap of the front panels, in folder order.
std::vector<ControlBitmap> ControlBitmaps();

// Draws every bitmap into the folder as a 24-bit .bmp, creating the
// sub-folders. On failure error names the file and the reason.
bool WriteControlArt(const std::string& folder, std::string& error);

// All bitmaps side by side at twice their size, each under its name, as PNG.
bool WriteContactSheet(const std::string& pngPath, std::string& error);
