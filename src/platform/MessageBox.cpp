#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool HaveDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

void ShowMessageBox(const char* text, const char* caption, MessageBoxIcon icon)
{
    text = text ? text : "";
    caption = caption ? caption : "";
    Uint32 flags = icon == MessageBoxIcon::Stop          ? SDL_MESSAGEBOX_ERROR
                   : icon == MessageBoxIcon::Exclamation ? SDL_MESSAGEBOX_WARNING
                                                         : SDL_MESSAGEBOX_INFORMATION;
    if (HaveDisplay() && SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) == 0)
        return;
    std::fprintf(stderr, "[%s] %s\n", caption, text);
    std::fflush(stderr);
}
