// x11_tool: what the end-to-end check needs of X beyond xdotool.
//   x11_tool close WINDOW        asks the window to close as a window manager
//                                does (WM_DELETE_WINDOW)
//   x11_tool shot WINDOW FILE    writes the window's content as a PNG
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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: x11_tool close WINDOW | shot WINDOW FILE\n");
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
