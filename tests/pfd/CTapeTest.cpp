#include "pfd/CTape.h"

#include <gtest/gtest.h>

TEST(CTapeTest, ScaleRecordStartsEmpty) {
    TapeScale scale;
    EXPECT_EQ(scale.digits, 0);
}
