// NAVAID data: the shown match and its paging, the values of a match, and
// the shown index falling back when a new ident has fewer matches.
#include "fmgs/mcdu/pages/NavAidData.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "NavDataFixture.h"

#include <string>

namespace {

using namespace McduKey;

// Types idents into 1L over the small test databases and checks how many matches are found, which
// one is shown and how the page keys move through them. The tests call Enter1L and then Show
// before they read a line, because the result of a lookup is drawn a frame after it is made. The
// shown match outlives a new entry, so the order of the entries within a test matters.
constexpr int kId = McduPageId::kNavAidData;

struct NavAidDataTest : NavDataFixture {
    CNavAidDataPage data;

    void SetUp() override
    {
        NavDataFixture::SetUp();
        ASSERT_TRUE(data.Initialise(shm.get(), DataLinks()));
    }
    // Reads three columns of the title, enough for a one-digit count such as 1/2. It gives three
    // blanks when nothing matches.
    std::string Counter() const { return Title().substr(20, 3); }
};

TEST_F(NavAidDataTest, TwoMatchesPageRoundBothWays)
{
    Enter1L(data, kId, "TOU");
    Show(data, kId);
    EXPECT_EQ(Counter(), "1/2");
    // The class is remembered instead of being named, so the test does not depend on whether the
    // VOR or the NDB comes first.
    const std::string first = Data(1).substr(0, 3);
    const struct {
        int key;
        const char* counter;
    } steps[] = {{kNextPage, "2/2"}, {kNextPage, "1/2"}, {kPrevPage, "2/2"}, {kPrevPage, "1/2"}};
    for (const auto& s : steps) {
        Frame(data, kId, s.key);
        // The key-free frame draws the new match and releases the key, so that a second kNextPage
        // in a row counts as a new press.
        Frame(data, kId);
        EXPECT_EQ(Counter(), s.counter) << s.key;
    }
    EXPECT_EQ(Data(1).substr(0, 3), first);
    Frame(data, kId, kNextPage);
    Frame(data, kId);
    EXPECT_NE(Data(1).substr(0, 3), first);  // the other class
}

TEST_F(NavAidDataTest, ValuesOfTheShownMatch)
{
    Enter1L(data, kId, "TOU");
    Show(data, kId);
    // Either class may come first, so the class on the screen picks the values to expect, and the
    // page step at the end of each turn moves to the other match.
    for (int i = 0; i < 2; ++i) {
        if (Data(1).substr(0, 3) == "VOR") {
            EXPECT_EQ(Data(2).substr(0, 17), "4340.8N /00118.5E");
            EXPECT_EQ(Data(3).substr(0, 6), "117.70");
        } else {
            EXPECT_EQ(Data(1).substr(0, 3), "NDB");
            EXPECT_EQ(Data(3).substr(0, 6), "415.00");
        }
        EXPECT_EQ(Label(2).substr(5, 8), "LAT/LONG");
        EXPECT_EQ(Data(5).substr(4, 3), " nm");
        Frame(data, kId, kNextPage);
        Frame(data, kId);
    }
}

TEST_F(NavAidDataTest, FewerMatchesShowTheFirstAndNoneClearsTheEntry)
{
    Enter1L(data, kId, "ABC");
    Show(data, kId);
    EXPECT_EQ(Counter(), "1/3");
    Frame(data, kId, kPrevPage);
    Frame(data, kId);
    EXPECT_EQ(Counter(), "3/3");
    // The page still stands on the third match of ABC. TOU has two, so the page falls back to 1/2
    // and not to the last match, 2/2.
    Enter1L(data, kId, "TOU");
    Show(data, kId);
    EXPECT_EQ(Counter(), "1/2");

    // The message slot is emptied so that the text checked below must come from the failed lookup
    // of ZZZ.
    fmc->typeOneMessage[0] = {};
    Enter1L(data, kId, "ZZZ");
    Show(data, kId);
    EXPECT_EQ(TypeOneText(), "NOT IN DATA BASE");
    EXPECT_EQ(Data(0).substr(0, 4), "@@@@");
    EXPECT_EQ(Counter(), "   ");
    EXPECT_EQ(data.GetShownMatch(), 0);
}

}  // namespace
