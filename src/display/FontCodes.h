// The display font codes, one a font the drawing context creates. A code is
// its font's nominal size in tenths of a point, the size it has at full
// scale; settings and recorded drawings hold these numbers, so they never
// change. Any other code draws in the large font.
#pragma once

inline constexpr int kFontLarge = 213;       // the standard text font
inline constexpr int kFontSmall = 160;
inline constexpr int kFontEcam = 200;        // E/WD message lines; Courier New unless Arial is asked for
inline constexpr int kFontTitle = 266;
inline constexpr int kFontFmcLarge = 193;
inline constexpr int kFontFmcSmall = 140;
inline constexpr int kFontLargeDigits = 240; // the tape labels
