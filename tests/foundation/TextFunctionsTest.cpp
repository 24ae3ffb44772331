#include "foundation/TextFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A buffer pre-filled with a marker so that bytes written beyond a limit show up.
struct Marked {
    char bytes[64];
    Marked() { memset(bytes, '#', sizeof bytes); }
};

} // namespace

TEST(TextFunctions, SafeStrCopyBoundsAndPads)
{
    Marked m;
    EXPECT_EQ(m.bytes, SafeStrCopy(m.bytes, "ABCDEF", 4));
    EXPECT_STREQ("ABC", m.bytes);
    EXPECT_EQ('#', m.bytes[4]);

    Marked n;
    SafeStrCopy(n.bytes, "ABCDEF", 10);
    EXPECT_STREQ("ABCDEF", n.bytes);
    for (int i = 6; i < 10; ++i)
        EXPECT_EQ(0, n.bytes[i]) << i;
    EXPECT_EQ('#', n.bytes[10]);

    Marked z;
    EXPECT_EQ(z.bytes, SafeStrCopy(z.bytes, "ABC", 0));
    EXPECT_EQ('#', z.bytes[0]);
    EXPECT_EQ(nullptr, SafeStrCopy(z.bytes, "ABC", -1));
    EXPECT_EQ(nullptr, SafeStrCopy(z.bytes, nullptr, 5));
    EXPECT_EQ(nullptr, SafeStrCopy(nullptr, "ABC", 5));
    EXPECT_EQ('#', z.bytes[0]);
}

TEST(TextFunctions, SafeFormatClearsAndTerminates)
{
    Marked m;
    EXPECT_EQ(12, SafeFormat(m.bytes, 8, "%s", "abcdefghijkl"));
    EXPECT_STREQ("abcdefg", m.bytes);
    EXPECT_EQ('#', m.bytes[8]);

    Marked n;
    EXPECT_EQ(3, SafeFormat(n.bytes, 8, "%s", "abc"));
    EXPECT_EQ(0, memcmp(n.bytes, "abc\0\0\0\0\0#", 9));

    EXPECT_EQ(0, SafeFormat(nullptr, 8, "%d", 5));
}

TEST(TextFunctions, SafeFormatWithNoRoomWritesNothing)
{
    for (int size : {0, -1, INT_MIN}) {
        Marked m;
        EXPECT_EQ(0, SafeFormat(m.bytes, size, "%s", "abc")) << size;
        EXPECT_EQ('#', m.bytes[0]) << size;
    }
}

TEST(TextFunctions, FormatNoClearTerminatesAtMax)
{
    Marked m;
    EXPECT_EQ(10, FormatNoClear(m.bytes, 7, "%s", "abcdefghij"));
    EXPECT_STREQ("abcdefg", m.bytes);
    EXPECT_EQ('#', m.bytes[8]);

    // Bytes after a short text are left as they were; only buf[max] is forced to 0.
    Marked n;
    EXPECT_EQ(2, FormatNoClear(n.bytes, 7, "%s", "ab"));
    EXPECT_EQ(0, memcmp(n.bytes, "ab\0####\0#", 9));

    Marked z;
    EXPECT_EQ(2, FormatNoClear(z.bytes, 0, "%s", "ab"));
    EXPECT_EQ(0, z.bytes[0]);
    EXPECT_EQ('#', z.bytes[1]);
    EXPECT_EQ(0, FormatNoClear(z.bytes + 2, -1, "%s", "ab"));
    EXPECT_EQ('#', z.bytes[2]);
    EXPECT_EQ(0, FormatNoClear(nullptr, 7, "%s", "ab"));
}

TEST(TextFunctions, CopyTerminatedHoldsLenPlusOne)
{
    Marked m;
    CopyTerminated(m.bytes, "ABCDEF", 3);
    EXPECT_STREQ("ABC", m.bytes);
    EXPECT_EQ('#', m.bytes[4]);

    Marked n;
    CopyTerminated(n.bytes, "AB", 5);
    EXPECT_EQ(0, memcmp(n.bytes, "AB\0\0\0#", 6));
}

TEST(TextFunctions, MatchStringsIgnoresSpacesOnly)
{
    struct Case { const char* a; const char* b; bool match; };
    const Case cases[] = {
        {" ABC", "ABC", true}, {"A B C  ", "ABC", true}, {"", "   ", true},
        {"abc", "ABC", false}, {"AB", "ABC", false}, {"ABC", "ABD", false},
        {nullptr, "ABC", false}, {"ABC", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.match, MatchStrings(c.a, c.b)) << (c.a ? c.a : "null") << "|" << (c.b ? c.b : "null");
}

TEST(TextFunctions, MatchStringsComparesFirst999CharactersOfLongTexts)
{
    std::string a(5000, 'a');
    std::string b = a;
    b[999] = 'b'; // beyond the part that is compared
    EXPECT_TRUE(MatchStrings(a.c_str(), b.c_str()));
    b[998] = 'b';
    EXPECT_FALSE(MatchStrings(a.c_str(), b.c_str()));
}

TEST(TextFunctions, EmptinessTests)
{
    EXPECT_TRUE(IsEmptyString(""));
    EXPECT_FALSE(IsEmptyString(" "));
    EXPECT_FALSE(IsEmptyString(nullptr));
    EXPECT_TRUE(IsTextEmpty(""));
    EXPECT_FALSE(IsTextEmpty("a"));
    EXPECT_EQ(0, BoundedStrLen(nullptr));
    EXPECT_EQ(3, BoundedStrLen("abc"));
    std::string longText(20000, 'x');
    EXPECT_EQ(10000, BoundedStrLen(longText.c_str()));
}

TEST(TextFunctions, IsBlankLineRemovesSpacesAndCutsAtLineFeed)
{
    char spaces[] = "    ";
    EXPECT_TRUE(IsBlankLine(spaces));
    EXPECT_STREQ("", spaces);

    char line[] = " a b\nrest";
    EXPECT_FALSE(IsBlankLine(line));
    EXPECT_STREQ("ab", line);

    char empty[] = "";
    EXPECT_FALSE(IsBlankLine(empty));
    EXPECT_FALSE(IsBlankLine(nullptr));
}

TEST(TextFunctions, ContainsAnyOf)
{
    EXPECT_TRUE(ContainsAnyOf("hello", "zl"));
    EXPECT_FALSE(ContainsAnyOf("hello", "xyz"));
    EXPECT_FALSE(ContainsAnyOf("hello", ""));
    EXPECT_FALSE(ContainsAnyOf(nullptr, "h"));
    EXPECT_FALSE(ContainsAnyOf("hello", nullptr));
    // Only the first 1023 characters of the set count.
    std::string set(1023, 'x');
    set += 'h';
    EXPECT_FALSE(ContainsAnyOf("hello", set.c_str()));
    set[1022] = 'o';
    EXPECT_TRUE(ContainsAnyOf("hello", set.c_str()));
}

TEST(TextFunctions, DigitAndBoolCharacters)
{
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_EQ(c - '0', DigitValue(c));
    for (char c : {'/', ':', 'a', ' ', '\0'})
        EXPECT_EQ(-1, DigitValue(c)) << int(c);
    EXPECT_EQ('T', BoolToChar(true));
    EXPECT_EQ('F', BoolToChar(false));
}

TEST(TextFunctions, HexToInt)
{
    struct Case { const char* text; int value; };
    const Case cases[] = {
        {"0x1F", 31}, {"1f", 31}, {"1G", -1}, {"", 0}, {"0x", 0}, {"ab0x10", 16},
        {"7fffffff", INT_MAX}, {"FFFFFFFF", -1}, {"-1", -1}, {"0x 1", -1},
        // Digits beyond the eighth wrap away (the value is kept modulo 2^32).
        {"100000000", 0}, {"0x123456789abcdef0", static_cast<int>(0x9abcdef0u)},
        {"123456789abcdef012", static_cast<int>(0xbcdef012u)},
        {"123456789abcdef0123", -1}, // 19 characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, HexToInt(c.text)) << c.text;
    EXPECT_EQ(0, HexToInt(nullptr));
}

TEST(TextFunctions, StringKeyWeightsFirstFourCharacters)
{
    EXPECT_EQ(-1, StringKey(nullptr));
    EXPECT_EQ(0, StringKey(""));
    EXPECT_EQ(65 << 24, StringKey("A"));
    EXPECT_EQ((65 << 24) + (66 << 16) + (67 << 8) + 68 + 69, StringKey("ABCDE"));
    EXPECT_EQ(INT_MIN, StringKey("\x80"));
    EXPECT_EQ((97 << 24) - (1 << 16), StringKey("a\xff")); // high characters count as negative

    // A long text whose sum goes past the int range wraps.
    std::string text(4, '\x7f');
    text += std::string(70000, '\x7f');
    int64_t sum = 127LL * ((1 << 24) + (1 << 16) + (1 << 8) + 1) + 127LL * 70000;
    EXPECT_EQ(static_cast<int>(static_cast<uint32_t>(sum)), StringKey(text.c_str()));
}
