// The text and format functions, one call per input: the first byte picks
// the function, the next ones its numbers and sizes, then come up to two
// short texts (each ended by a NUL) and the main text. Every buffer is a
// heap block of exactly the size the function's contract asks for, so one
// byte written past it is a sanitizer report.
#include "FuzzSupport.h"

#include "foundation/TextFunctions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace {

// Numbers run from 0 to 51: cases 0 to 50 are written out and default takes 51. A new case needs
// this count raised with it, or its number is not drawn.
constexpr int kFunctionCount = 52;

using Slots = std::unique_ptr<char*[]>;

// The trailing parentheses set the slots to null, so one that a splitter leaves alone reads as
// null and not as garbage.
Slots ExactSlots(std::size_t count)
{
    return Slots(new char*[count]());
}

// Length of the text once every non-overlapping hit of pattern is replaced.
std::size_t ReplacedLength(const std::string& text, const std::string& pattern, const std::string& replacement)
{
    // An empty pattern is found at each position and at + 0 does not advance, so the loop below
    // would not end.
    if (pattern.empty())
        return text.size();
    std::size_t length = text.size();
    // The search resumes after the hit, so "aaa" with "aa" replaced by "b" has one hit and gives 3
    // - 2 + 1 = 2. Hits do not overlap, so the subtraction cannot go below zero.
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + pattern.size()))
        length = length - pattern.size() + replacement.size();
    return length;
}

// The search stays within size bytes, where strlen would run past an unterminated block. Callers
// skip it for sizes of 0 or less, which leave no room for a terminator.
void CheckTerminated(const char* buffer, std::size_t size)
{
    FUZZ_CHECK(std::memchr(buffer, 0, size) != nullptr, "a bounded writer left its buffer unterminated");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // The order of these reads is the input format: moving or adding one changes what a stored
    // input means.
    FuzzCursor in(data, size);
    const int function = in.Int(0, kFunctionCount - 1);
    const int n = in.Int(-2, 1100);
    const double value = in.Raw<double>();
    const int type = in.Int(-1, 2);
    const std::string first = in.Text(24);
    const std::string second = in.Text(24);
    const std::string_view rest = in.Rest();
    // The rest may hold NULs or have none at its end, so strnlen is bounded by its size and the
    // text stops at the first NUL. That makes length the same as what strlen gives for t, and the
    // buffer sizes below rely on it.
    const std::string text(rest.data(), strnlen(rest.data(), rest.size()));
    // Functions that edit in place work on this copy, while text keeps the original content for
    // the size calculations.
    auto owned = ExactText(text);
    char* t = owned.get();
    const std::size_t length = text.size();
    const char c = first.empty() ? ' ' : first[0];

    switch (function) {
    case 0: {
        // Negative lengths go through as they are, to try the refusal path; the others are folded
        // into 0 to 79, so 80 becomes 0. A length of 0 or less gets a block of no bytes, where any
        // write is out of bounds.
        const int len = n < 0 ? n : n % 80;
        auto dst = ExactBuffer(len > 0 ? static_cast<std::size_t>(len) : 0);
        SafeStrCopy(dst.get(), t, len);
        if (len > 0)
            CheckTerminated(dst.get(), static_cast<std::size_t>(len));
        break;
    }
    case 1: {
        const int bytes = n % 80;
        auto buf = ExactBuffer(bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
        // type runs from -1 to 2, so the precision given to %.*s is 1 to 4 and never negative.
        SafeFormat(buf.get(), bytes, "%s|%d|%.*s", t, n, type + 2, first.c_str());
        if (bytes > 0)
            CheckTerminated(buf.get(), static_cast<std::size_t>(bytes));
        break;
    }
    case 2: {
        const int max = n < 0 ? n : n % 80;
        // max counts characters without the terminator, unlike the size in case 1: a max of 0
        // still needs one byte for the NUL.
        auto buf = ExactBuffer(max >= 0 ? static_cast<std::size_t>(max) + 1 : 0);
        FormatNoClear(buf.get(), max, "%s%s", t, second.c_str());
        if (max >= 0)
            CheckTerminated(buf.get(), static_cast<std::size_t>(max) + 1);
        break;
    }
    case 3: {
        const int len = n < 0 ? 0 : n % 80;
        auto dst = ExactBuffer(static_cast<std::size_t>(len) + 1);
        CopyTerminated(dst.get(), t, len);
        break;
    }
    case 4: {
        const int max = n < 0 ? n : n % 40;
        // One slot more than max leaves room for the null after the last token; a negative max
        // still gets one slot.
        Slots tokens = ExactSlots(max >= 0 ? static_cast<std::size_t>(max) + 1 : 1);
        const int count = Tokenise(t, first.c_str(), tokens.get(), max);
        FUZZ_CHECK(count >= 0 && count <= (max > 0 ? max : 1), "more tokens than asked for");
        break;
    }
    case 5:
    case 6: {
        // At most one token in every two characters, then the null slot.
        const std::size_t most = (length + 1) / 2;
        // For "a,b,c" the length is 5 and most is 3, which gives 5 slots. The check below accepts
        // up to most + 1 tokens, and the last slot is then left for the null.
        Slots tokens = ExactSlots(most + 2);
        const int count = function == 5 ? TokeniseAll(t, first.c_str(), tokens.get())
                                        : TokeniseAllWrapper(t, first.c_str(), tokens.get());
        FUZZ_CHECK(count >= 0 && static_cast<std::size_t>(count) <= most + 1, "more tokens than the text holds");
        break;
    }
    case 7: {
        const int max = n < 0 ? n : n % 40;
        Slots pieces = ExactSlots(max >= 0 ? static_cast<std::size_t>(max) + 1 : 1);
        SplitAtChar(t, first.c_str(), pieces.get(), max);
        break;
    }
    case 8: {
        // With no first text this is NUL and not the space that c falls back to, the same
        // character the callee finds in first.c_str(). The text holds no NUL, so count then stays
        // 1.
        const char separator = first.empty() ? 0 : first[0];
        // There is one piece more than there are separators: "a,b,," has three commas and four
        // pieces. No slot is added for a closing null.
        std::size_t count = 1;
        for (char ch : text)
            count += ch == separator ? 1 : 0;
        Slots pieces = ExactSlots(count);
        SplitAtCharAll(t, first.c_str(), pieces.get());
        break;
    }
    case 9: MatchStrings(t, first.c_str()); break;
    case 10: IsEmptyString(t); break;
    case 11: IsTextEmpty(t); break;
    case 12: IsBlankLine(t); break;
    case 13: ContainsAnyOf(t, first.c_str()); break;
    case 14: DigitValue(c); BoolToChar(n & 1); break;
    case 15: HexToInt(t); break;
    case 16: StringKey(t); break;
    case 17: FUZZ_CHECK(BoundedStrLen(t) <= static_cast<int>(length), "a length past the terminator"); break;
    case 18: RemoveSpaces(t); break;
    case 19: RemoveChar(t, c); break;
    case 20: RemoveSpacesOutsideQuotes(t, n); break;
    case 21: CollapseRepeatedChar(t, c); break;
    case 22: CollapseRepeatedTabs(t); break;
    case 23: RemoveNewline(t); break;
    case 24: RemoveTrailingTab(t); break;
    case 25: TrimTrailingSpaces(t); break;
    case 26: SkipLeadingSpaces(t); break;
    case 27: CutAtChar(t, c); break;
    case 28: TabsToSpaces(t); break;
    case 29: ReplaceChar(t, c, second.empty() ? '_' : second[0]); break;
    case 30: ReplaceCharWithUnderscore(t, c); break;
    case 31: {
        // Odd n converts in place and even n into a separate block, so both ways of calling are
        // tried; the result needs no more room than the text.
        auto dst = ExactBuffer(length + 1);
        UnderscoreToCamelCase(n & 1 ? t : dst.get(), t);
        break;
    }
    case 32: StripFileName(t); break;
    case 33: {
        auto dst = ExactBuffer(20);
        CopyUpTo20(dst.get(), t);
        break;
    }
    case 34: {
        // Sized from the result, which may be longer than the text: "a-b" with "-" replaced by
        // "::" needs 3 - 1 + 2 characters and the NUL, 5 bytes.
        auto dst = ExactBuffer(ReplacedLength(text, first, second) + 1);
        ReplaceAll(t, dst.get(), first.c_str(), second.c_str());
        break;
    }
    case 35: {
        // Room is taken off for the first hit alone: "hello" without "ll" needs 5 + 1 - 2 = 4
        // bytes. With no hit the whole text must fit.
        const std::size_t at = first.empty() ? 0 : text.find(first);
        auto dst = ExactBuffer(length + 1 - (at == std::string::npos ? 0 : first.size()));
        RemoveSubstring(t, dst.get(), first.c_str());
        break;
    }
    case 36:
    case 37:
    case 38: {
        const int len = n < 0 ? n : n % 64;
        auto buf = ExactBuffer(len > 0 ? static_cast<std::size_t>(len) : 0);
        // For ExtractRange the start is a third of the way in and the end is half way plus 0 to 7,
        // capped at the terminator, so the start is never after the end. A length of 12 with n = 3
        // gives 4 to 9.
        if (function == 36)
            ExtractBetween(t, first.c_str(), buf.get(), len);
        else if (function == 37)
            ExtractRange(t + length / 3, t + std::min(length, length / 2 + (n & 7)), buf.get(), len);
        else
            ExtractBetweenMarkers(t, first.c_str(), second.c_str(), buf.get(), len);
        if (len > 0)
            CheckTerminated(buf.get(), static_cast<std::size_t>(len));
        break;
    }
    case 39: FUZZ_CHECK(std::strlen(FormatFixed(value, n)) < 256, "a fixed format past its buffer"); break;
    // The temporary block lives until the end of the full statement, so it outlasts the call that
    // writes to it.
    case 40: FormatHoursMinutesSeconds(ExactBuffer(32).get(), value); break;
    case 41: FormatSignedDegMin(ExactBuffer(32).get(), value); break;
    case 42: FormatSignedDMS(ExactBuffer(32).get(), value); break;
    case 43: FormatLatLonDMS(ExactBuffer(32).get(), value, type); break;
    case 44: FormatLatLonDMSFromSeconds(ExactBuffer(32).get(), value, type); break;
    case 45: FormatDMSByAxis(ExactBuffer(32).get(), value, type); break;
    case 46: FormatLatLonDMSRadians(ExactBuffer(32).get(), value, type); break;
    case 47: FormatLatLonDM(ExactBuffer(10).get(), value, type); break;
    case 48: {
        const int len = n < 0 ? n : n % 40;
        auto buf = ExactBuffer(len > 0 ? static_cast<std::size_t>(len) : 0);
        FormatLatLonDegMin(buf.get(), len, value, type);
        break;
    }
    case 49: FormatLatLonDegrees(ExactBuffer(10).get(), value, type); break;
    case 50: FormatHemisphereFirst(ExactBuffer(10).get(), value, (n & 1) != 0); break;
    default: {
        // The bits are copied because converting a NaN or a double outside the range of time_t is
        // undefined. The copy reads sizeof when bytes out of value, so time_t may not be wider
        // than double.
        std::time_t when{};
        std::memcpy(&when, &value, sizeof when);
        FormatTimeHHMM(ExactBuffer(6).get(), &when);
        break;
    }
    }
    return 0;
}
