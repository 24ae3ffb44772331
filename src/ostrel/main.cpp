// Ostrel: instrument panel of an A330 fixed-base flight-training device.
#include "ostrel/COstrelApp.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

int main()
{
    // Without a display SDL would fall back to a window nobody sees.
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
        std::fprintf(stderr,
                     "Ostrel shows its cockpit in a window, and there is no display (DISPLAY is not set).\n"
                     "Run it on a desktop session, or on a virtual screen: xvfb-run -a ostrel\n"
                     "(SDL_VIDEODRIVER=dummy runs it with a window that is not shown.)\n");
        return 1;
    }
    COstrelApp app;
    app.InitInstance();
    return app.ExitCode();
}
