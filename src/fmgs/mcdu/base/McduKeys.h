// The key numbers a page's Update takes: 0 for no key (released), the
// line-select keys 1L..6L and 1R..6R, then the slew and page keys.
#pragma once

namespace McduKey {

inline constexpr int kNoKey = 0;
inline constexpr int kL1 = 1;
inline constexpr int kL2 = 2;
inline constexpr int kL3 = 3;
inline constexpr int kL4 = 4;
inline constexpr int kL5 = 5;
inline constexpr int kL6 = 6;
inline constexpr int kR1 = 7;
inline constexpr int kR2 = 8;
inline constexpr int kR3 = 9;
inline constexpr int kR4 = 10;
inline constexpr int kR5 = 11;
inline constexpr int kR6 = 12;
inline constexpr int kSlewUp = 13;
inline constexpr int kSlewDown = 14;
inline constexpr int kPrevPage = 15;
inline constexpr int kNextPage = 16;

}  // namespace McduKey
