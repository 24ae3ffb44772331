// Reads Windows bitmap files (.bmp) into an Image: uncompressed 1-, 4- and
// 8-bit palette pictures and 16-, 24- and 32-bit direct colour (plain or
// with bit-field masks), stored bottom-up or top-down.
#pragma once

#include "platform/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>

// On failure the image is left empty and error holds the reason: the
// system's text when the file cannot be read, else what is wrong with it.
bool LoadBmpFile(const std::string& path, Image& image, std::string& error);
bool DecodeBmp(const uint8_t* data, size_t size, Image& image, std::string& error);
