#include "platform/Image.h"

#include <algorithm>

#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <utility>

Image::Image(int width, int height)
{
    Create(width, height);
}

Image::~Image()
{
    Reset();
}

Image::Image(Image&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      stride_(std::exchange(other.stride_, 0))
{
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this != &other) {
        Reset();
        surface_ = std::exchange(other.surface_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        stride_ = std::exchange(other.stride_, 0);
    }
    return *this;
}

bool Image::Create(int width, int height)
{
    Reset();
    if (width <= 0 || height <= 0)
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    surface_ = surface;
    width_ = width;
    height_ = height;
    stride_ = cairo_image_surface_get_stride(surface);
    uint8_t* pixels = cairo_image_surface_get_data(surface);
    const size_t bytes = static_cast<size_t>(stride_) * height_;
    // A large picture's rows lie pages apart: every row a copy touches costs
    // a page lookup of its own unless the pages are large. Asked for before
    // the pixels are first written, so that they come large from the start.
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(pixels) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(pixels) + bytes) & ~(kLargePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    // Cairo clears new image surfaces, but say so rather than rely on it.
    std::memset(pixels, 0, bytes);
    cairo_surface_mark_dirty(surface);
    return true;
}

bool Image::CreateView(Image& source)
{
    return CreateView(source, source.width_, source.height_);
}

bool Image::CreateView(Image& source, int width, int height)
{
    Reset();
    uint8_t* pixels = source.Data();
    width = std::clamp(width, 0, source.width_);
    height = std::clamp(height, 0, source.height_);
    if (!pixels || width == 0 || height == 0)
        return false;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, source.stride_);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    surface_ = surface;
    width_ = width;
    height_ = height;
    stride_ = source.stride_;
    return true;
}

void Image::Reset()
{
    if (surface_)
        cairo_surface_destroy(surface_);
    surface_ = nullptr;
    width_ = height_ = stride_ = 0;
}

uint8_t* Image::Data()
{
    if (!surface_)
        return nullptr;
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

const uint8_t* Image::Data() const
{
    if (!surface_)
        return nullptr;
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

void Image::MarkDirty()
{
    if (surface_)
        cairo_surface_mark_dirty(surface_);
}

uint32_t Image::GetPixel(int x, int y) const
{
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    uint32_t pixel;
    std::memcpy(&pixel, Data() + static_cast<size_t>(y) * stride_ + static_cast<size_t>(x) * 4, 4);
    return pixel & 0xFFFFFF;
}

void Image::SetPixel(int x, int y, uint32_t rgb)
{
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    rgb &= 0xFFFFFF;
    std::memcpy(Data() + static_cast<size_t>(y) * stride_ + static_cast<size_t>(x) * 4, &rgb, 4);
    MarkDirty();
}

void Image::Fill(uint32_t rgb)
{
    if (!surface_)
        return;
    rgb &= 0xFFFFFF;
    uint8_t* data = Data();
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = data + static_cast<size_t>(y) * stride_;
        for (int x = 0; x < width_; ++x)
            std::memcpy(row + static_cast<size_t>(x) * 4, &rgb, 4);
    }
    MarkDirty();
}
