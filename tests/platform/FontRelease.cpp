// Once every test of the program has run, the cached faces and what Cairo
// and fontconfig keep are let go, so that the leak checker sees a clean exit.
#include "platform/FontCache.h"

#include <gtest/gtest.h>

namespace {

class FontRelease : public testing::Environment {
public:
    void TearDown() override { ReleaseFontResources(); }
};

[[maybe_unused]] testing::Environment* const kFontRelease = testing::AddGlobalTestEnvironment(new FontRelease);

}  // namespace
