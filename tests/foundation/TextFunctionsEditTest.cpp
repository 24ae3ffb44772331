#include "foundation/TextFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs an editor on a writable copy of text and returns what it left.
template <typename Edit>
std::string Edited(const std::string& text, Edit edit)
{
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back(0);
    char* result = edit(buf.data());
    EXPECT_EQ(buf.data(), result);
    return buf.data();
}

} // namespace

TEST(TextFunctionsEdit, CompactingEditors)
{
    auto removeSpaces = [](char* t) { return RemoveSpaces(t); };
    auto removeX = [](char* t) { return RemoveChar(t, 'x'); };
    auto collapseDash = [](char* t) { return CollapseRepeatedChar(t, '-'); };
    auto collapseTabs = [](char* t) { return CollapseRepeatedTabs(t); };

    EXPECT_EQ("abc", Edited(" a b  c ", removeSpaces));
    EXPECT_EQ("", Edited("   ", removeSpaces));
    EXPECT_EQ("abc", Edited("xaxxbcx", removeX));
    EXPECT_EQ("a-b-c-", Edited("a--b-c---", collapseDash));
    EXPECT_EQ("-", Edited("----", collapseDash));
    EXPECT_EQ("a\tb\tc", Edited("a\t\t\tb\tc", collapseTabs));
    EXPECT_EQ("a  b", Edited("a  b", collapseTabs));

    for (auto edit : {+[](char* t) { return RemoveSpaces(t); }, +[](char* t) { return CollapseRepeatedTabs(t); }})
        EXPECT_EQ(nullptr, edit(nullptr));
    EXPECT_EQ(nullptr, RemoveChar(nullptr, 'x'));
    EXPECT_EQ(nullptr, CollapseRepeatedChar(nullptr, 'x'));
}

TEST(TextFunctionsEdit, CompactingEditorsHandleTextsBeyond1023Characters)
{
    std::string spaced, plain, dashes;
    for (int i = 0; i < 3000; ++i) {
        spaced += "ab ";
        plain += "ab";
        dashes += "a--";
    }
    EXPECT_EQ(plain, Edited(spaced, [](char* t) { return RemoveSpaces(t); }));
    EXPECT_EQ(plain, Edited(spaced, [](char* t) { return RemoveChar(t, ' '); }));
    std::string collapsed;
    for (int i = 0; i < 3000; ++i)
        collapsed += "a-";
    EXPECT_EQ(collapsed, Edited(dashes, [](char* t) { return CollapseRepeatedChar(t, '-'); }));
    std::string tabs(5000, '\t');
    EXPECT_EQ("\t", Edited(tabs, [](char* t) { return CollapseRepeatedTabs(t); }));
}

TEST(TextFunctionsEdit, RemoveSpacesOutsideQuotes)
{
    auto upTo = [](int n) { return [n](char* t) { return RemoveSpacesOutsideQuotes(t, n); }; };
    EXPECT_EQ("a=\"b c\"d", Edited(" a = \"b c\" d ", upTo(100)));
    EXPECT_EQ("unchanged", Edited("unchanged", upTo(100)));
    EXPECT_EQ("\"open  quote", Edited("\"open  quote", upTo(100)));
    // Only the first n characters are scanned; the text ends after them.
    EXPECT_EQ("ab", Edited("a b c", upTo(3)));
    EXPECT_EQ("", Edited("abc", upTo(0)));

    // A text of 1024 characters is still handled, and in place.
    std::string limit(1022, 'x');
    limit = " " + limit + " ";
    EXPECT_EQ(std::string(1022, 'x'), Edited(limit, upTo(2000)));

    std::string tooLong(1025, ' ');
    std::vector<char> buf(tooLong.begin(), tooLong.end());
    buf.push_back(0);
    EXPECT_EQ(nullptr, RemoveSpacesOutsideQuotes(buf.data(), 2000));
    EXPECT_EQ(tooLong, std::string(buf.data()));
    EXPECT_EQ(nullptr, RemoveSpacesOutsideQuotes(nullptr, 10));
}

TEST(TextFunctionsEdit, CuttingAndReplacingEditors)
{
    EXPECT_EQ("line", Edited("line\nnext\n", [](char* t) { return RemoveNewline(t); }));
    EXPECT_EQ("a\t", Edited("a\t\t", [](char* t) { return RemoveTrailingTab(t); }));
    EXPECT_EQ("a", Edited("a", [](char* t) { return RemoveTrailingTab(t); }));
    EXPECT_EQ(" a b", Edited(" a b   ", [](char* t) { return TrimTrailingSpaces(t); }));
    EXPECT_EQ("", Edited("   ", [](char* t) { return TrimTrailingSpaces(t); }));
    EXPECT_EQ("key", Edited("key=value=x", [](char* t) { return CutAtChar(t, '='); }));
    EXPECT_EQ("none", Edited("none", [](char* t) { return CutAtChar(t, '='); }));
    EXPECT_EQ("a b  c", Edited("a\tb\t\tc", [](char* t) { return TabsToSpaces(t); }));
    EXPECT_EQ("AOBO", Edited("A/B/", [](char* t) { return ReplaceChar(t, '/', 'O'); }));
    EXPECT_EQ("a_b_c", Edited("a b c", [](char* t) { return ReplaceCharWithUnderscore(t, ' '); }));

    char text[] = "   word ";
    EXPECT_EQ(text + 3, SkipLeadingSpaces(text));
    EXPECT_STREQ("   word ", text);

    EXPECT_EQ(nullptr, RemoveNewline(nullptr));
    EXPECT_EQ(nullptr, RemoveTrailingTab(nullptr));
    EXPECT_EQ(nullptr, TrimTrailingSpaces(nullptr));
    EXPECT_EQ(nullptr, SkipLeadingSpaces(nullptr));
    EXPECT_EQ(nullptr, CutAtChar(nullptr, 'a'));
    EXPECT_EQ(nullptr, TabsToSpaces(nullptr));
    EXPECT_EQ(nullptr, ReplaceChar(nullptr, 'a', 'b'));
    EXPECT_EQ(nullptr, ReplaceCharWithUnderscore(nullptr, 'a'));
}

TEST(TextFunctionsEdit, UnderscoreToCamelCase)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"abc_def_gh", "abcDefGh"}, {"abc_", "abc"}, {"abc", "abc"}, {"_abc", "Abc"},
        {"a__b", "aB"}, {"a_b_c", "aBC"},
        // Only lower-case letters are raised.
        {"track_1_x", "track1X"}, {"a_B", "aB"},
    };
    for (const Case& c : cases) {
        char dst[32];
        EXPECT_EQ(dst, UnderscoreToCamelCase(dst, c.in));
        EXPECT_STREQ(c.out, dst) << c.in;
        char same[32];
        strcpy(same, c.in);
        UnderscoreToCamelCase(same, same);
        EXPECT_STREQ(c.out, same) << c.in;
    }
}

TEST(TextFunctionsEdit, StripFileNameCutsAtLastSeparator)
{
    auto strip = [](char* t) { return StripFileName(t); };
    EXPECT_EQ("C:\\Ostrel\\bin", Edited("C:\\Ostrel\\bin\\Ostrel.exe", strip));
    EXPECT_EQ("/opt/ostrel", Edited("/opt/ostrel/ostrel", strip));
    EXPECT_EQ("Ostrel.exe", Edited("Ostrel.exe", strip));
    EXPECT_EQ(nullptr, StripFileName(nullptr));
}

TEST(TextFunctionsEdit, CopyUpTo20WritesNoTerminator)
{
    char dst[32];
    memset(dst, '#', sizeof dst);
    CopyUpTo20(dst, "abc");
    EXPECT_EQ(0, memcmp(dst, "abc#", 4));
    CopyUpTo20(dst, "0123456789abcdefghijKLMNO");
    EXPECT_EQ(0, memcmp(dst, "0123456789abcdefghij#", 21));
}

TEST(TextFunctionsEdit, ReplaceAllAndRemoveSubstring)
{
    struct Case { const char* src; const char* pattern; const char* replacement; const char* out; };
    const Case cases[] = {
        {"a-b-c", "-", "--", "a--b--c"}, {"aaaa", "aa", "b", "bb"}, {"aaa", "aa", "b", "ba"},
        {"none", "x", "y", "none"}, {"xx", "x", "", ""}, {"text", "", "y", "text"},
    };
    for (const Case& c : cases) {
        char src[32];
        char dst[64] = "";
        strcpy(src, c.src);
        ReplaceAll(src, dst, c.pattern, c.replacement);
        EXPECT_STREQ(c.out, dst) << c.src << " " << c.pattern;
    }
    char src[] = "abc";
    char dst[8] = "keep";
    ReplaceAll(src, dst, nullptr, "x");
    EXPECT_STREQ("keep", dst);

    char out[32] = "";
    RemoveSubstring("hello world", out, "o");
    EXPECT_STREQ("hell world", out);
    RemoveSubstring("hello", out, "xyz");
    EXPECT_STREQ("hello", out);
    RemoveSubstring("hello", out, "hello");
    EXPECT_STREQ("", out);
    strcpy(out, "keep");
    RemoveSubstring(nullptr, out, "x");
    EXPECT_STREQ("keep", out);
}

TEST(TextFunctionsEdit, ExtractOperations)
{
    const char* line = "<Fix name=\"ABC\" type=\"VOR\">Alpha Bravo</Fix>";
    char buf[8];

    memset(buf, '#', sizeof buf);
    ExtractBetween(line, "type=", buf, sizeof buf);
    EXPECT_EQ(0, memcmp(buf, "VOR\0\0\0\0\0", 8));
    ExtractBetween(line, "name", buf, 4); // three characters fit in four bytes
    EXPECT_STREQ("ABC", buf);
    ExtractBetween(line, "name", buf, 3); // three do not fit in three
    EXPECT_STREQ("", buf);
    ExtractBetween(line, "missing", buf, sizeof buf);
    EXPECT_STREQ("", buf);
    ExtractBetween("key=\"open", "key", buf, sizeof buf);
    EXPECT_STREQ("", buf);

    char value[32];
    ExtractBetweenMarkers(line, "<Fix", "</Fix>", value, sizeof value);
    EXPECT_STREQ("Alpha Bravo", value);
    ExtractBetweenMarkers(line, "<Fix", "</Fix>", value, 11);
    EXPECT_STREQ("", value);
    ExtractBetweenMarkers(line, "<Fix", "</Nav>", value, sizeof value);
    EXPECT_STREQ("", value);
    // The closing marker before the opening one's '>' gives nothing, not a negative count.
    ExtractBetweenMarkers("</B><A>x", "<A", "</B>", value, sizeof value);
    EXPECT_STREQ("", value);

    const char* text = "0123456789";
    ExtractRange(text + 2, text + 5, value, sizeof value);
    EXPECT_STREQ("234", value);
    ExtractRange(text + 2, text + 5, value, 3);
    EXPECT_STREQ("", value);
    ExtractRange(text + 5, text + 2, value, sizeof value);
    EXPECT_STREQ("", value);
}
