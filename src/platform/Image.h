// A drawable picture in memory: a Cairo image surface with 32-bit pixels
// 0x00RRGGBB (native byte order), rows Stride() bytes apart.
#pragma once

#include <cairo.h>

#include <cstdint>

class Image {
public:
    Image() = default;
    // Black picture of the given size; empty when the size is not positive
    // or the surface cannot be made.
    Image(int width, int height);
    ~Image();

    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool Create(int width, int height);
    // A second picture over the pixels of source, which must outlive it (or
    // be reset first): drawing through one shows in the other. Contexts on
    // separate views may draw on separate threads, into separate parts.
    bool CreateView(Image& source);
    // A view of the source's top-left width x height pixels (cut to the
    // source): drawing through it cannot reach past its right and bottom.
    bool CreateView(Image& source, int width, int height);
    void Reset();

    bool Empty() const { return surface_ == nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return stride_; }

    // Direct pixel access. Data() finishes any pending Cairo drawing first;
    // call MarkDirty() after writing through it before Cairo draws again.
    uint8_t* Data();
    const uint8_t* Data() const;
    void MarkDirty();

    // Out-of-range reads give 0, out-of-range writes are ignored.
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t rgb);
    void Fill(uint32_t rgb);

    // For drawing with Cairo; null when empty.
    cairo_surface_t* Surface() const { return surface_; }

private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
};
