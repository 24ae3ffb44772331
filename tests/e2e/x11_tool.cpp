// x11_tool: what the end-to-end check needs of X beyond xdotool.
//   x11_tool close WINDOW        asks the window to close as a window manager
//                                does (WM_DELETE_WINDOW)
//   x11_tool shot WINDOW FILE    writes the window's content as a PNG
//   x11_tool count WINDOW X0 Y0 X1 Y1 RRGGBB TOLERANCE
//                                prints how many pixels of the rectangle
//                                [X0, X1) x [Y0, Y1) are within TOLERANCE
//                                of the colour in every channel
// WINDOW is a decimal or 0x-hex window id, or root. Exit status 0 on success.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Close(Display* display, Window window)
{
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(display, window, False, NoEventMask, &event))
        return 1;
    XSync(display, False);
    return 0;
}

int Shot(Display* display, Window window, const char* file)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return 1;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, attributes.width, attributes.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < attributes.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const uint32_t r = static_cast<uint32_t>((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
            const uint32_t g = static_cast<uint32_t>((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
            const uint32_t b = static_cast<uint32_t>((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
            row[x] = (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file);
    cairo_surface_destroy(surface);
    XDestroyImage(image);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

// The window's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
std::vector<uint32_t> Pixels(Display* display, Window window, int& width, int& height)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    width = attributes.width;
    height = attributes.height;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const uint32_t r = static_cast<uint32_t>((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
            const uint32_t g = static_cast<uint32_t>((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
            const uint32_t b = static_cast<uint32_t>((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                (r << 16) | (g << 8) | b;
        }
    }
    XDestroyImage(image);
    return pixels;
}

int Count(Display* display, Window window, char** args)
{
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = Pixels(display, window, width, height);
    if (pixels.empty())
        return 1;
    const int x0 = std::max(0, std::atoi(args[0]));
    const int y0 = std::max(0, std::atoi(args[1]));
    const int x1 = std::min(width, std::atoi(args[2]));
    const int y1 = std::min(height, std::atoi(args[3]));
    const uint32_t colour = static_cast<uint32_t>(std::strtoul(args[4], nullptr, 16));
    const int tolerance = std::atoi(args[5]);
    long count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            bool near = true;
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>((p >> shift) & 0xFF);
                const int b = static_cast<int>((colour >> shift) & 0xFF);
                near = near && std::abs(a - b) <= tolerance;
            }
            count += near ? 1 : 0;
        }
    }
    std::printf("%ld\n", count);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: x11_tool close WINDOW | shot WINDOW FILE | count WINDOW X0 Y0 X1 Y1 RRGGBB TOLERANCE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_tool: cannot open the display\n");
        return 1;
    }
    const Window window = std::strcmp(argv[2], "root") == 0 ? DefaultRootWindow(display)
                                                             : static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    const std::string command = argv[1];
    int result = 2;
    if (command == "close")
        result = Close(display, window);
    else if (command == "shot" && argc > 3)
        result = Shot(display, window, argv[3]);
    else if (command == "count" && argc > 8)
        result = Count(display, window, argv + 3);
    XCloseDisplay(display);
    return result;
}
