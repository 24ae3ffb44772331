// The 16-byte limit words the engine displays pass to the N1 and EPR dials
// unchanged: the dials read the shown byte at +1 and the mark value at +12.
#pragma once

#include <cstddef>
#include <cstdint>

struct EngineLimitBlock {
    uint8_t word0 = 0;
    uint8_t shown = 0;
    uint8_t unread[10] = {};
    float value = 0.0f;
};
static_assert(sizeof(EngineLimitBlock) == 16);
static_assert(offsetof(EngineLimitBlock, shown) == 1);
static_assert(offsetof(EngineLimitBlock, value) == 12);
