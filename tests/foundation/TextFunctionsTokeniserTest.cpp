#include "foundation/TextFunctions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

char* const kUnwritten = reinterpret_cast<char*>(0x1);

struct Slots {
    char* slot[12];
    Slots()
    {
        for (char*& s : slot)
            s = kUnwritten;
    }
};

} // namespace

TEST(TextFunctionsTokeniser, TokeniseStopsAfterSlotMax)
{
    char text[] = "one two  three four five";
    Slots t;
    EXPECT_EQ(3, Tokenise(text, " ", t.slot, 3));
    EXPECT_STREQ("one", t.slot[0]);
    EXPECT_STREQ("two", t.slot[1]);
    EXPECT_STREQ("three", t.slot[2]);
    EXPECT_STREQ("four", t.slot[3]); // slot max takes the token after the first max
    EXPECT_EQ(kUnwritten, t.slot[4]);
    EXPECT_EQ(text, t.slot[0]); // tokens point into the text
}

TEST(TextFunctionsTokeniser, TokeniseStopsAfterNullSlot)
{
    char text[] = "a,b";
    Slots t;
    EXPECT_EQ(2, Tokenise(text, ",", t.slot, 3));
    EXPECT_STREQ("a", t.slot[0]);
    EXPECT_STREQ("b", t.slot[1]);
    EXPECT_EQ(nullptr, t.slot[2]);
    EXPECT_EQ(kUnwritten, t.slot[3]);

    char one[] = "a b c";
    Slots u;
    EXPECT_EQ(1, Tokenise(one, " ", u.slot, 1));
    EXPECT_STREQ("a", u.slot[0]);
    EXPECT_STREQ("b", u.slot[1]);
    EXPECT_EQ(kUnwritten, u.slot[2]);
}

TEST(TextFunctionsTokeniser, TokeniseWithoutTokens)
{
    for (const char* source : {",,,", ""}) {
        char text[8];
        strcpy(text, source);
        Slots t;
        EXPECT_EQ(1, Tokenise(text, ",", t.slot, 3)) << source;
        EXPECT_EQ(nullptr, t.slot[0]);
    }
    Slots t;
    EXPECT_EQ(0, Tokenise(nullptr, ",", t.slot, 3));
    EXPECT_EQ(kUnwritten, t.slot[0]);
}

TEST(TextFunctionsTokeniser, TokeniseWithNoRoomBeyondSlotZero)
{
    char text[] = "a b c";
    Slots t;
    EXPECT_EQ(1, Tokenise(text, " ", t.slot, 0));
    EXPECT_STREQ("a", t.slot[0]);
    EXPECT_EQ(kUnwritten, t.slot[1]); // a one-slot array is not overrun

    char other[] = "a b";
    Slots u;
    EXPECT_EQ(0, Tokenise(other, " ", u.slot, -1));
    EXPECT_EQ(kUnwritten, u.slot[0]);
}

TEST(TextFunctionsTokeniser, TokeniseAllTakesEveryToken)
{
    char text[] = "\tN51 30.0\tW000 15.0\t\tEGLL\n";
    Slots t;
    EXPECT_EQ(5, TokeniseAll(text, " \t\n", t.slot));
    const char* expected[] = {"N51", "30.0", "W000", "15.0", "EGLL"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(expected[i], t.slot[i]);
    EXPECT_EQ(nullptr, t.slot[5]);
    EXPECT_EQ(kUnwritten, t.slot[6]);

    char again[] = "x;y";
    Slots u;
    EXPECT_EQ(2, TokeniseAllWrapper(again, ";", u.slot));
    EXPECT_STREQ("y", u.slot[1]);

    char none[] = "   ";
    Slots v;
    EXPECT_EQ(1, TokeniseAll(none, " ", v.slot));
    EXPECT_EQ(nullptr, v.slot[0]);
}

TEST(TextFunctionsTokeniser, TokeniseLeavesOtherPassesAlone)
{
    // An outer pass keeps its place while lines are tokenised inside it.
    char outer[] = "a b;c d";
    char* save = nullptr;
    char* first = strtok_r(outer, ";", &save);
    char inner[] = "x y";
    Slots t;
    EXPECT_EQ(2, TokeniseAll(inner, " ", t.slot));
    EXPECT_STREQ("a b", first);
    EXPECT_STREQ("c d", strtok_r(nullptr, ";", &save));

    char plain[] = "1,2;3";
    char* p = strtok(plain, ";");
    char line[] = "u v";
    Tokenise(line, " ", t.slot, 4);
    EXPECT_STREQ("1,2", p);
    EXPECT_STREQ("3", strtok(nullptr, ";"));
}

TEST(TextFunctionsTokeniser, SplitAtCharKeepsRestInLastPiece)
{
    char text[] = "a,b,c,d";
    Slots p;
    EXPECT_EQ(3, SplitAtChar(text, ",", p.slot, 2));
    EXPECT_STREQ("a", p.slot[0]);
    EXPECT_STREQ("b", p.slot[1]);
    EXPECT_STREQ("c,d", p.slot[2]);
    EXPECT_EQ(kUnwritten, p.slot[3]);

    char fewer[] = "a,,b,";
    Slots q;
    EXPECT_EQ(4, SplitAtChar(fewer, ",;", q.slot, 8)); // only the first character separates
    EXPECT_STREQ("a", q.slot[0]);
    EXPECT_STREQ("", q.slot[1]);
    EXPECT_STREQ("b", q.slot[2]);
    EXPECT_STREQ("", q.slot[3]);
    EXPECT_EQ(kUnwritten, q.slot[4]);

    char whole[] = "a,b";
    Slots r;
    EXPECT_EQ(1, SplitAtChar(whole, ",", r.slot, 0));
    EXPECT_STREQ("a,b", r.slot[0]);
    EXPECT_EQ(kUnwritten, r.slot[1]);
    EXPECT_EQ(0, SplitAtChar(nullptr, ",", r.slot, 2));
}

TEST(TextFunctionsTokeniser, SplitAtCharAllCountsEmptyPieces)
{
    char text[] = ",x,,y";
    Slots p;
    EXPECT_EQ(4, SplitAtCharAll(text, ",", p.slot));
    const char* expected[] = {"", "x", "", "y"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(expected[i], p.slot[i]);
    EXPECT_EQ(kUnwritten, p.slot[4]);

    char plain[] = "nothing";
    Slots q;
    EXPECT_EQ(1, SplitAtCharAll(plain, ",", q.slot));
    EXPECT_STREQ("nothing", q.slot[0]);
}
