// Bitmap files built in memory: every layout the reader meets for its own
// tests, and plain 24-bit pictures for the tests that load art.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct BmpLayout {
    int width = 4;
    int height = 3;
    int bitCount = 24;
    bool topDown = false;
    uint32_t compression = 0;
    uint32_t headerSize = 40;         // 12 for the old core header
    uint32_t coloursUsed = 0;         // written into the header as is
    std::vector<uint32_t> palette;    // 0xRRGGBB entries written to the file
    uint32_t masks[3] = {0, 0, 0};    // written after a 40-byte header when compression is 3
    bool dropLastRowPadding = false;
};

// value(x, y) is the palette index, the packed pixel (16/32 bits) or the
// 0xRRGGBB colour (24 bits) of picture row y counted from the top.
std::vector<uint8_t> MakeBmp(const BmpLayout& layout, const std::function<uint32_t(int, int)>& value);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A bottom-up 24-bit file whose pixel (x, y), y from the top, is the
// 0xRRGGBB colour value(x, y); the folder is made when missing.
bool WriteBmp(const std::string& path, int width, int height, const std::function<uint32_t(int, int)>& value);
// The same in one colour.
bool WriteBmp(const std::string& path, int width, int height, uint32_t rgb);
