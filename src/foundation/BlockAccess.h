// Typed access to fields of a shared-memory block by byte offset. The host
// lays records out by offset, not by alignment, so every access copies.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

template <typename T>
inline T ReadAt(const void* block, std::size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(block) + offset, sizeof value);
    return value;
}

template <typename T>
inline void WriteAt(void* block, std::size_t offset, T value)
{
    std::memcpy(static_cast<unsigned char*>(block) + offset, &value, sizeof value);
}

inline char* TextAt(void* block, std::size_t offset)
{
    return reinterpret_cast<char*>(static_cast<unsigned char*>(block) + offset);
}

inline const char* TextAt(const void* block, std::size_t offset)
{
    return reinterpret_cast<const char*>(static_cast<const unsigned char*>(block) + offset);
}

// Counters in a block may hold whatever another process wrote there; adding
// to one runs on modulo 2^32 instead of overflowing.
inline int WrappingAdd(int count, int n)
{
    return static_cast<int>(static_cast<unsigned>(count) + static_cast<unsigned>(n));
}

// A text field of Size bytes, terminated whether or not the field holds a
// terminator: the host may fill a field to its last byte.
template <std::size_t Size>
inline std::array<char, Size + 1> ReadTextAt(const void* block, std::size_t offset)
{
    std::array<char, Size + 1> text{};
    const char* field = TextAt(block, offset);
    for (std::size_t i = 0; i < Size && field[i] != 0; ++i)
        text[i] = field[i];
    return text;
}
