// The end of the process when its connection to the X server is lost (the
// server stopped or crashed). Xlib's own handling calls exit(), and the
// destructors that exit() runs call back into the dead connection and wait
// there for ever. Kept apart from Window: Xlib's names clash with ours.
#pragma once

constexpr int kDisplayLostStatus = 1;

// From now on, for the whole process: a lost X connection runs release once
// (it must not use the window system), writes a message that names the
// display to standard error and ends the process at once with
// kDisplayLostStatus, without exit handlers or destructors. release may be
// null.
void EndProcessOnX11ConnectionLoss(void (*release)());
