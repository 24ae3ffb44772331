#include "platform/X11ConnectionLoss.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <sys/types.h>
#include <unistd.h>

namespace {

void (*releaseOnLoss)() = nullptr;
pid_t owner = 0;

int OnConnectionLost(Display* display)
{
    // SDL shows message boxes on X from a forked child, which inherits this
    // handler; what there is to release belongs to the parent, which finds
    // the loss on its own connection.
    if (getpid() != owner)
        _exit(kDisplayLostStatus);
    // A release that ends up in Xlib itself comes back here: end at once.
    static bool ending = false;
    if (!ending) {
        ending = true;
        if (releaseOnLoss)
            releaseOnLoss();
    }
    // DisplayString reads the name kept in the structure; no request.
    const char* name = display ? DisplayString(display) : nullptr;
    dprintf(STDERR_FILENO,
            "Lost the connection to the display %s (the X server stopped or crashed); the program ends.\n",
            name && *name ? name : "(unknown)");
    _exit(kDisplayLostStatus);
}

} // namespace

void EndProcessOnX11ConnectionLoss(void (*release)())
{
    releaseOnLoss = release;
    owner = getpid();
    XSetIOErrorHandler(&OnConnectionLost);
}
