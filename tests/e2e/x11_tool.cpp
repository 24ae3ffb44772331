// x11_tool: what the end-to-end check needs of X beyond xdotool.
//   x11_tool close WINDOW        asks the window to close as a window manager
//                                does (WM_DELETE_WINDOW)
//   x11_tool shot WINDOW FILE    writes the window's content as a PNG
//   x11_tool count FILE X Y W H RRGGBB [TOLERANCE]
//                                prints how many pixels of the PNG's
//                                rectangle have the colour, each channel
//                                within the tolerance (default 0)
// WINDOW is a decimal or 0x-hex window id, or root. Exit status 0 on success.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

int Count(char** argv, int argc)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(argv[2]);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return 1;
    }
    const int x0 = std::atoi(argv[3]);
    const int y0 = std::atoi(argv[4]);
    const int w = std::atoi(argv[5]);
    const int h = std::atoi(argv[6]);
    const unsigned long rgb = std::strtoul(argv[7], nullptr, 16);
    const int tolerance = argc > 8 ? std::atoi(argv[8]) : 0;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const auto near = [tolerance](uint32_t a, uint32_t b) {
        return std::abs(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF)) <= tolerance;
    };
    long count = 0;
    for (int y = y0 < 0 ? 0 : y0; y < y0 + h && y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = x0 < 0 ? 0 : x0; x < x0 + w && x < width; ++x) {
            const uint32_t p = row[x];
            if (near(p >> 16, rgb >> 16) && near(p >> 8, rgb >> 8) && near(p, rgb))
                ++count;
        }
    }
    cairo_surface_destroy(surface);
    std::printf("%ld\n", count);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 8 && std::strcmp(argv[1], "count") == 0)
        return Count(argv, argc);
    if (argc < 3) {
        std::fprintf(stderr, "usage: x11_tool close WINDOW | shot WINDOW FILE | count FILE X Y W H RRGGBB [TOLERANCE]\n");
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
    XCloseDisplay(display);
    return result;
}
