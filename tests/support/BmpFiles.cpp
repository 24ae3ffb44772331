#include "support/BmpFiles.h"

#include <cstdio>
#include <filesystem>

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

std::vector<uint8_t> MakeBmp(const BmpLayout& layout, const std::function<uint32_t(int, int)>& value)
{
    const bool core = layout.headerSize == 12;
    const size_t entrySize = core ? 3 : 4;
    const bool masks = !core && layout.compression == 3;
    const uint32_t pixelOffset = static_cast<uint32_t>(14 + layout.headerSize + (masks ? 12 : 0) +
                                                       layout.palette.size() * entrySize);
    const size_t stride = (static_cast<size_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
    const size_t rowBytes = (static_cast<size_t>(layout.width) * layout.bitCount + 7) / 8;

    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 0); // file size, patched below
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, layout.headerSize);
    if (core) {
        Put16(out, static_cast<uint32_t>(layout.width));
        Put16(out, static_cast<uint32_t>(layout.height));
        Put16(out, 1);
        Put16(out, static_cast<uint32_t>(layout.bitCount));
    } else {
        Put32(out, static_cast<uint32_t>(layout.width));
        Put32(out, static_cast<uint32_t>(layout.topDown ? -layout.height : layout.height));
        Put16(out, 1);
        Put16(out, static_cast<uint32_t>(layout.bitCount));
        Put32(out, layout.compression);
        Put32(out, static_cast<uint32_t>(stride * layout.height));
        Put32(out, 2835);
        Put32(out, 2835);
        Put32(out, layout.coloursUsed);
        Put32(out, 0);
        out.resize(14 + layout.headerSize, 0);
        if (masks)
            for (uint32_t m : layout.masks)
                Put32(out, m);
    }
    for (uint32_t c : layout.palette) {
        out.push_back(static_cast<uint8_t>(c));
        out.push_back(static_cast<uint8_t>(c >> 8));
        out.push_back(static_cast<uint8_t>(c >> 16));
        if (!core)
            out.push_back(0);
    }

    for (int row = 0; row < layout.height; ++row) {
        const int y = layout.topDown ? row : layout.height - 1 - row;
        std::vector<uint8_t> line(stride, 0);
        for (int x = 0; x < layout.width; ++x) {
            const uint32_t v = value(x, y);
            switch (layout.bitCount) {
            case 1:
            case 4:
            case 8: {
                const int perByte = 8 / layout.bitCount;
                const int shift = 8 - layout.bitCount * (x % perByte + 1);
                line[x / perByte] |= static_cast<uint8_t>(v << shift);
                break;
            }
            case 16:
                line[2 * x] = static_cast<uint8_t>(v);
                line[2 * x + 1] = static_cast<uint8_t>(v >> 8);
                break;
            case 24:
                line[3 * x] = static_cast<uint8_t>(v);
                line[3 * x + 1] = static_cast<uint8_t>(v >> 8);
                line[3 * x + 2] = static_cast<uint8_t>(v >> 16);
                break;
            case 32:
                for (int i = 0; i < 4; ++i)
                    line[4 * x + i] = static_cast<uint8_t>(v >> (8 * i));
                break;
            }
        }
        if (layout.dropLastRowPadding && row == layout.height - 1)
            line.resize(rowBytes);
        out.insert(out.end(), line.begin(), line.end());
    }
    const uint32_t size = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 4; ++i)
        out[2 + i] = static_cast<uint8_t>(size >> (8 * i));
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool WriteBmp(const std::string& path, int width, int height, const std::function<uint32_t(int, int)>& value)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    return WriteFile(path, MakeBmp(layout, value));
}

bool WriteBmp(const std::string& path, int width, int height, uint32_t rgb)
{
    return WriteBmp(path, width, height, [rgb](int, int) { return rgb; });
}
