/*
 * Copies a settings text out of the shared block and strips spaces from texts, leaving a
 * terminated result within the caller's buffer.
 */
#include "fmgs/mcdu/fpln/ProcedureFiles.h"

#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"

#include <cstring>

namespace mcdu_fpln {

void ReadSettingsPath(const GenericSimBlock* shm, std::size_t offset, char* out, int size)
{
    if (size < 1)
        return;
    out[0] = 0;
    if (shm == nullptr || offset + kGsSettingsSlotSize > sizeof shm->raw)
        return;
    const char* text = reinterpret_cast<const char*>(shm->raw + offset);
    const int length = static_cast<int>(strnlen(text, kGsSettingsSlotSize));
    // One byte is kept for the terminator: with a size of 8, a 20-character path is cut to 7.
    const int n = length < size - 1 ? length : size - 1;
    std::memcpy(out, text, static_cast<std::size_t>(n));
    out[n] = 0;
}

void SqueezeSpaces(char* out, int outSize, const char* text, int size)
{
    if (outSize < 1)
        return;
    int n = 0;
    for (int i = 0; text != nullptr && i < size && text[i] != 0 && n < outSize - 1; ++i) {
        if (text[i] != ' ')
            out[n++] = text[i];
    }
    out[n] = 0;
}

}  // namespace mcdu_fpln
