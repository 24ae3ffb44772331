// The rules both shared-block classes follow: the version text in the first
// 64 bytes, the use counter, attaching or creating, and the release.
#pragma once

#include "foundation/BaseSharedMemory.h"

#include <cstddef>
#include <cstdint>

struct SharedBlockRules {
    std::uint32_t size;
    const char* versionText;
    std::size_t useCounter;  // offset of the int use counter, 4-aligned
    const char* location;    // error location of the block class
    // What the process that sets the block up writes besides the header; may be null.
    void (*initialise)(void* block);
};

// The first 64 bytes, read as a text, equal versionText exactly.
bool BlockVersionMatches(const void* block, const char* versionText);
// Adds this process as a user; returns the new count.
int AddBlockUser(void* block, std::size_t useCounter);
// Removes this process as a user: a count below 2 becomes 0 and the result is
// true (the last user), otherwise the count goes down by one.
bool DropBlockUser(void* block, std::size_t useCounter);

// Construction of a block class whose name and size are set: sets the block
// up when this object made it or nobody else uses it (left behind by
// processes that died); otherwise attaches after the version check, first
// waiting a moment for a block whose creator is still writing its version
// text. Fills the three fields.
void AttachSharedBlock(BaseSharedMemory& shm, const SharedBlockRules& rules, bool& connected,
                       bool& versionOk, void*& data);
// Release at destruction: the use counter of an attached, matching block
// goes down, and the last user by the counter removes the block's name
// unless another process still maps or holds the block; an object whose
// version check failed leaves counter and name alone. Data is null after.
void ReleaseSharedBlock(BaseSharedMemory& shm, std::size_t useCounter, bool& connected,
                        bool versionOk, void*& data);
