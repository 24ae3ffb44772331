// The altitude window's digit strips, drawn by the program at start-up with
// its own digit font: green digits on black, values decreasing downwards and
// repeating (..., 1, 0, 9, 8, ... and ..., 20, 00, 80, 60, ...).
#pragma once

#include "platform/DeviceContext.h"

class Image;

constexpr int kAltitudeDigitStripId = 129;
constexpr int kAltitudeTensStripId = 130;

// One digit every 16 pixels, 9 x 272 pixels.
constexpr int kDigitStripWidth = 9;
constexpr int kDigitStripHeight = 272;
constexpr int kDigitStripPitch = 16;
// Two-digit values in steps of 20 ft, one every 10 pixels, 13 x 151 pixels.
constexpr int kTensStripWidth = 13;
constexpr int kTensStripHeight = 151;

bool DrawAltitudeDigitStrip(Image& image);
bool DrawAltitudeTensStrip(Image& image);

// Draws both strips and registers them as bitmap resources 129 and 130.
void RegisterAltitudeStrips();

// Every pixel that is not black takes the colour.
void RecolourStrip(Image& image, COLORREF colour);

// The first pixel that is not black and above 0xFF (as a colour), scanning
// the columns from the left and each column from the top; a column whose
// first such pixel is not above 0xFF is passed over. 0 when there is none.
COLORREF FindStripColour(const Image& image);
