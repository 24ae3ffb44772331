#include <gtest/gtest.h>

TEST(NavDb, LibraryBuilds) { SUCCEED(); }
