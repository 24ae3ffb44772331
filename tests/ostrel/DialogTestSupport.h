// Headless window, simulated loop clock and a private working folder for
// driving the main dialog in tests.
#pragma once

#include "DialogDoubles.h"

#include <functional>
#include <string>

// A dialog folder named after the running test.
class DialogSandbox : public DialogFolder {
public:
    DialogSandbox();

    // Writes a 24-bit bitmap of the given size.
    void WritePicture(const std::string& name, int width, int height) const;
};

// Runs fn with standard error captured; messages boxes land there without a
// display.
std::string CaptureMessages(const std::function<void()>& fn);
