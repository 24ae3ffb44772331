// Control bitmaps named the way the panels name them: "\" separators, and
// a spelling that may differ in case from the file on disk.
#pragma once

#include "platform/Image.h"

#include <string>

// The path with "\" turned into "/"; when that file is missing, the file
// whose every component matches case-insensitively (first match in each
// folder), else the turned path.
std::string ResolvePanelPath(const char* path);

// Loads a .bmp at its own size; on failure the image is left empty.
bool LoadPanelBitmap(const char* path, Image& image);
