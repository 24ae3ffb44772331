#include "platform/BmpFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int64_t kMaxDimension = 32767; // Cairo's limit for image surfaces

constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionBitFields = 3;
constexpr uint32_t kCompressionAlphaBitFields = 6;

uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int32_t I32(const uint8_t* p)
{
    return static_cast<int32_t>(U32(p));
}

// One channel of a bit-field pixel, widened to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t m) : mask(m)
    {
        if (mask == 0)
            return;
        while (((mask >> shift) & 1u) == 0)
            ++shift;
        max = mask >> shift;
    }

    uint32_t Get(uint32_t pixel) const
    {
        if (max == 0)
            return 0;
        return static_cast<uint32_t>((static_cast<uint64_t>((pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

bool Fail(Image& image, std::string& error, const std::string& text)
{
    image.Reset();
    error = text;
    return false;
}

} // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Image& image, std::string& error)
{
    image.Reset();
    if (size < 2 || data[0] != 'B' || data[1] != 'M')
        return Fail(image, error, "The file is not a bitmap");
    if (size < kFileHeaderSize + 4)
        return Fail(image, error, "The bitmap file is truncated");

    const uint32_t pixelOffset = U32(data + 10);
    const uint32_t headerSize = U32(data + 14);
    if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize)
        return Fail(image, error, "The bitmap header is not recognised");
    if (kFileHeaderSize + headerSize > size)
        return Fail(image, error, "The bitmap file is truncated");

    const uint8_t* h = data + kFileHeaderSize;
    int64_t width;
    int64_t height;
    unsigned bitCount;
    uint32_t compression = kCompressionRgb;
    uint32_t coloursUsed = 0;
    size_t paletteEntrySize = 4;
    if (headerSize == kCoreHeaderSize) {
        width = U16(h + 4);
        height = U16(h + 6);
        bitCount = U16(h + 10);
        paletteEntrySize = 3;
    } else {
        width = I32(h + 4);
        height = I32(h + 8);
        bitCount = U16(h + 14);
        compression = U32(h + 16);
        coloursUsed = U32(h + 32);
    }

    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width <= 0 || height <= 0)
        return Fail(image, error, "The bitmap has no pixels");
    if (width > kMaxDimension || height > kMaxDimension)
        return Fail(image, error, "The bitmap is too large");

    const bool paletted = bitCount == 1 || bitCount == 4 || bitCount == 8;
    const bool bitFields = compression == kCompressionBitFields || compression == kCompressionAlphaBitFields;
    const bool supported =
        (compression == kCompressionRgb && (paletted || bitCount == 16 || bitCount == 24 || bitCount == 32)) ||
        (bitFields && (bitCount == 16 || bitCount == 32));
    if (!supported) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "The bitmap format is not supported (%u bits per pixel, compression %u)", bitCount,
                      compression);
        return Fail(image, error, text);
    }

    // Colour masks: the default layouts, or the three masks that follow the
    // 40-byte header (or lie inside a longer one).
    uint32_t redMask = 0x00FF0000, greenMask = 0x0000FF00, blueMask = 0x000000FF;
    if (bitCount == 16) {
        redMask = 0x7C00;
        greenMask = 0x03E0;
        blueMask = 0x001F;
    }
    if (bitFields) {
        if (kFileHeaderSize + kInfoHeaderSize + 12 > size)
            return Fail(image, error, "The bitmap file is truncated");
        const uint8_t* masks = h + kInfoHeaderSize;
        redMask = U32(masks);
        greenMask = U32(masks + 4);
        blueMask = U32(masks + 8);
    }
    const Channel red(redMask), green(greenMask), blue(blueMask);

    // Palette: as many entries as the header asks for and the file holds
    // before the pixels; indices beyond it read black.
    std::vector<uint32_t> palette;
    if (paletted) {
        size_t wanted = coloursUsed != 0 ? coloursUsed : (size_t{1} << bitCount);
        if (wanted > (size_t{1} << bitCount))
            wanted = size_t{1} << bitCount;
        const size_t start = kFileHeaderSize + headerSize;
        size_t end = pixelOffset >= start ? pixelOffset : size;
        if (end > size)
            end = size;
        size_t available = end > start ? (end - start) / paletteEntrySize : 0;
        size_t count = wanted < available ? wanted : available;
        palette.assign(size_t{1} << bitCount, 0);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* e = data + start + i * paletteEntrySize;
            palette[i] = (static_cast<uint32_t>(e[2]) << 16) | (static_cast<uint32_t>(e[1]) << 8) | e[0];
        }
    }

    const uint64_t rowBytes = (static_cast<uint64_t>(width) * bitCount + 7) / 8;
    const uint64_t stride = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
    // The last row's padding may be missing; its pixels may not.
    const uint64_t needed = pixelOffset + stride * static_cast<uint64_t>(height - 1) + rowBytes;
    if (pixelOffset < kFileHeaderSize + headerSize || needed > size)
        return Fail(image, error, "The bitmap file is truncated");

    if (!image.Create(static_cast<int>(width), static_cast<int>(height)))
        return Fail(image, error, "Not enough memory for the bitmap");

    uint8_t* out = image.Data();
    const int w = static_cast<int>(width);
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* src = data + pixelOffset + stride * static_cast<uint64_t>(row);
        const int64_t y = topDown ? row : height - 1 - row;
        uint32_t* dst = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * image.Stride());
        switch (bitCount) {
        case 1:
        case 4:
        case 8: {
            const unsigned perByte = 8 / bitCount;
            const unsigned mask = (1u << bitCount) - 1;
            for (int x = 0; x < w; ++x) {
                const unsigned shift = 8 - bitCount * (x % perByte + 1);
                dst[x] = palette[(src[x / perByte] >> shift) & mask];
            }
            break;
        }
        case 16:
            for (int x = 0; x < w; ++x) {
                const uint32_t p = U16(src + 2 * x);
                dst[x] = (red.Get(p) << 16) | (green.Get(p) << 8) | blue.Get(p);
            }
            break;
        case 24:
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = src + 3 * x;
                dst[x] = (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
            }
            break;
        case 32:
            for (int x = 0; x < w; ++x) {
                const uint32_t p = U32(src + 4 * x);
                dst[x] = (red.Get(p) << 16) | (green.Get(p) << 8) | blue.Get(p);
            }
            break;
        }
    }
    image.MarkDirty();
    return true;
}

bool LoadBmpFile(const std::string& path, Image& image, std::string& error)
{
    image.Reset();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return Fail(image, error, std::strerror(errno));
    struct stat info;
    const bool known = fstat(fileno(file), &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        const int reason = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        std::fclose(file);
        return Fail(image, error, std::strerror(reason));
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    const bool readError = std::ferror(file) != 0;
    const int savedErrno = errno;
    std::fclose(file);
    if (readError)
        return Fail(image, error, std::strerror(savedErrno));
    return DecodeBmp(bytes.data(), bytes.size(), image, error);
}
