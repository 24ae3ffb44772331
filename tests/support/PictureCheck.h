// Pictures written by tests: sheets for people to look at (in the build
// folder) and golden pictures that drawing is compared with.
#pragma once

#include "platform/Image.h"

#include <string>

// Writes the picture to pictures/<name>.png under the working directory
// (the build's test folder); returns the path written, empty on failure.
std::string WritePictureSheet(const Image& image, const std::string& name);

struct GoldenResult {
    bool ok = false;
    std::string message;
};

// Compares the picture with <data>/golden/<name>.png: pixels may differ by
// up to channelTolerance per channel, and at most maxOffPixels pixels may
// differ by more. A missing golden fails, unless OSTREL_WRITE_GOLDEN is set
// in the environment: then it is written from this picture.
GoldenResult CompareWithGolden(const Image& image, const std::string& goldenFolder, const std::string& name,
                               int channelTolerance, int maxOffPixels);
