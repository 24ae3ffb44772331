// The two blocks shared with the simulator host, as raw bytes: every record
// in them is defined by its byte offset (see each record's reader or writer).
#pragma once

#include <cstddef>

constexpr std::size_t kGenericSimBlockSize = 129328;
constexpr std::size_t kTrnShmBlockSize = 692672;

struct GenericSimBlock {
    unsigned char raw[kGenericSimBlockSize];
};

struct TrnShmBlock {
    unsigned char raw[kTrnShmBlockSize];
};

static_assert(sizeof(GenericSimBlock) == kGenericSimBlockSize);
static_assert(sizeof(TrnShmBlock) == kTrnShmBlockSize);
