// Builds small bitmap files in memory for the reader's tests.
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

// A file name unique to the running test, in the working directory.
std::string TestFileName(const char* suffix);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
