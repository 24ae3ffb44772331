// A display for the window tests: the one named in DISPLAY, or else a
// private Xvfb server started for this test program and stopped at exit.
#pragma once

#include <string>

// False, with the reason, when no display can be had.
bool EnsureTestDisplay(std::string& why);
