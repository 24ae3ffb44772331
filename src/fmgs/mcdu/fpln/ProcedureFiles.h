// Helpers of the procedure pages: the procedure-file paths the settings put
// into the shared block, and runway texts without their spaces.
#pragma once

#include <cstddef>

struct GenericSimBlock;

namespace mcdu_fpln {

// The host's text at offset of the settings slots, read bounded by the slot
// size and by size; an empty text without a block.
void ReadSettingsPath(const GenericSimBlock* shm, std::size_t offset, char* out, int size);

// The text without its spaces, reading at most size bytes.
void SqueezeSpaces(char* out, int outSize, const char* text, int size);

}  // namespace mcdu_fpln
