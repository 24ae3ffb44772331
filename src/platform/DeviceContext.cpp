#include "platform/DeviceContext.h"

#include <climits>
#include <cstdlib>
#include <cstring>

bool operator==(const FontDesc& a, const FontDesc& b)
{
    return std::strncmp(a.face, b.face, FontDesc::kFaceSize) == 0 && a.height == b.height &&
           a.escapement == b.escapement && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline;
}

int DcMulDiv(int a, int b, int c)
{
    if (c == 0) {
        return -1;
    }
    const long long product = static_cast<long long>(a) * b;
    long long magnitude = (std::llabs(product) + std::llabs(static_cast<long long>(c)) / 2) /
                          std::llabs(static_cast<long long>(c));
    if ((product < 0) != (c < 0)) {
        magnitude = -magnitude;
    }
    if (magnitude > INT_MAX || magnitude < INT_MIN) {
        return -1;
    }
    return static_cast<int>(magnitude);
}

int PointTenthsToHeight(int tenths)
{
    // As a point font was made: the size scaled by the resolution, then
    // stored as a negative (character) height.
    const int pixels = DcMulDiv(kDcPixelsPerInch, tenths, 720);
    return pixels < 0 ? pixels : -pixels;
}

FontDesc PointFont(std::string_view face, int tenths, int escapement, int weight)
{
    FontDesc font;
    const size_t length = face.size() < FontDesc::kFaceSize - 1 ? face.size() : FontDesc::kFaceSize - 1;
    std::memset(font.face, 0, sizeof font.face);
    std::memcpy(font.face, face.data(), length);
    font.height = PointTenthsToHeight(tenths);
    font.escapement = escapement;
    font.weight = weight;
    return font;
}

void DeviceContext::BitBltEach(std::span<const Block> blocks, const DeviceContext* source, int sourceX, int sourceY,
                               Rop rop)
{
    for (const Block& b : blocks) {
        BitBlt(b.x, b.y, b.width, b.height, source, sourceX, sourceY, rop);
    }
}
