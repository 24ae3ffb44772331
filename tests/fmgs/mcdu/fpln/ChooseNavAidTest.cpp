// DUPLICATE NAMES: the list nearest first from the reference, its slewing,
// its picks and return, and the rows a short or holed candidate list leaves.
#include "fmgs/mcdu/fpln/ChooseNavAid.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "FplnFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace McduKey;

// Holds the page together with the candidate list a caller would own. The list carries database
// indexes, not records, and is passed to the page again on every call of Select.
struct ChooseNavAid : FplnFixture {
    CChooseNavAidPage page;
    CChooseNavAidPage::CandidateList list{};

    void SetUp() override
    {
        FplnFixture::SetUp();
        ASSERT_TRUE(page.Initialise(shm.get(), 0, fmc.get(), &NavAids()));
        page.SetReference(45.0, 0.0);
    }

    // Fills the list by hand, for orders and holes that a search by ident would not give. The
    // indexes must not outnumber the entries of the list.
    void Use(const std::vector<int>& indexes)
    {
        // An entry of -1 names no record. Clearing all of them first keeps a longer list from an
        // earlier call from showing through.
        for (auto& c : list)
            c = -1;
        for (std::size_t i = 0; i < indexes.size(); ++i)
            list[i] = indexes[i];
    }
    void UseIdent(const char* ident) { NavAids().FindIdent(ident, list, CChooseNavAidPage::kCandidates); }
    int Select(int key) { return page.Select(key, &NavAids(), list); }
};

TEST_F(ChooseNavAid, ListsTheCandidatesNearestFirstWithPositionFrequencyAndDistance)
{
    UseIdent("ABC");  // seven stations 1..7 degrees east of the reference, listed out of order
    EXPECT_EQ(Select(kNoKey), CChooseNavAidPage::kNoChoice);
    EXPECT_EQ(page.GetCount(), 7);

    EXPECT_EQ(Title(), "     DUPLICATE NAMES     ");
    // The first candidate's distance shares its line with the column headings. One degree of
    // longitude at 45N is about 42.5 NM, so the first station reads 43 and the second, on the next
    // label line, 85.
    EXPECT_EQ(Label(0), "   43NM  LAT/LONG  FREQ  ");
    const char* rows[] = {
        "ABC     45N/001E  111.10 ", "ABC     45N/002E  112.20 ", "ABC     45N/003E  113.30 ",
        "ABC     45N/004E  114.40 ", "ABC     45N/005E  115.50 ",
    };
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Data(r), rows[r]) << r;
    // Row 5 is the return prompt's alone; the sixth is reached by slewing.
    EXPECT_EQ(Data(5), "<RETURN                  ");
    EXPECT_EQ(Label(5), "                         ");
    // The ident, the blanks behind it and the position each have their own colour.
    EXPECT_EQ(DataColours(0).substr(0, 12), "CCCWWWWWGGGG");
    EXPECT_EQ(Label(1).substr(0, 5), "   85");
}

TEST_F(ChooseNavAid, SlewsOnlyWhileMoreThanFiveCandidatesAndStopsWithTheLastOnRowFour)
{
    struct Case {
        const char* ident;
        int count;
        std::vector<int> keys;
        int firstShown;
        int slew;
    };
    // Key 14 moves the list down and 13 up. Seven candidates on five rows allow a first index of
    // at most 7 - 5 = 2, so four presses down end at 2, and down, down, up ends at 1. Three
    // candidates fit on the rows, so the keys move nothing and the slew flag stays 0.
    const Case cases[] = {
        {"ABC", 7, {14, 14, 14, 14}, 2, 1},
        {"ABC", 7, {14, 14, 13}, 1, 1},
        {"ABC", 7, {13}, 0, 1},
        {"TRI", 3, {14, 14}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident + std::to_string(c.keys.size()));
        page.SetReference(45.0, 0.0);
        UseIdent(c.ident);
        for (int key : c.keys)
            Select(key);
        EXPECT_EQ(page.GetCount(), c.count);
        EXPECT_EQ(page.GetFirstShown(), c.firstShown);
        EXPECT_EQ(fmc->slewActive[0], c.slew);
    }
    // With the list at its end, row 4 holds the last (seventh) station.
    page.SetReference(45.0, 0.0);
    UseIdent("ABC");
    for (int i = 0; i < 3; ++i)
        Select(kSlewDown);
    // The third press has no effect; the rows then hold the stations at 3 to 7 degrees east.
    EXPECT_EQ(Data(4).substr(12, 4), "007E");
}

TEST_F(ChooseNavAid, KeysPickTheRowsCandidateReturnOrDoNothing)
{
    UseIdent("ABC");
    Select(kNoKey);
    // The second argument counts occurrences in the database, which is not the order by distance:
    // the nearest station is occurrence 1 and the next one occurrence 3. Select returns the
    // database index, not the row.
    const int nearest = IndexOf("ABC", 1);  // the station one degree east
    const int second = IndexOf("ABC", 3);
    struct Case {
        int key;
        int result;
        int pickedRow;
    };
    // The cases run one after another on the same page, so the -1 after 6L also shows that the
    // picked row is not carried over from an earlier key.
    const Case cases[] = {
        {kL1, nearest, 0}, {kL2, second, 1}, {kL6, CChooseNavAidPage::kReturned, 5},
        {kR1, CChooseNavAidPage::kNoChoice, -1},
        {kSlewUp, CChooseNavAidPage::kNoChoice, -1}, {kNoKey, CChooseNavAidPage::kNoChoice, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Select(c.key), c.result);
        EXPECT_EQ(page.GetPickedRow(), c.pickedRow);
    }
}

TEST_F(ChooseNavAid, EqualDistancesKeepTheCandidateOrder)
{
    const int north = IndexOf("DUP", 0);
    const int south = IndexOf("DUP", 1);
    // Both orders are tried because a sort that swaps equal distances could still pass with one of
    // them.
    for (const auto& order : {std::vector<int>{north, south}, std::vector<int>{south, north}}) {
        page.SetReference(45.0, 0.0);
        Use(order);
        Select(kNoKey);
        EXPECT_EQ(Select(kL1), order[0]);
        EXPECT_EQ(Select(kL2), order[1]);
    }
}

TEST_F(ChooseNavAid, HolesAndUnknownIndexesLeaveOnlyTheFoundCandidatesAndEmptyRows)
{
    // Only one of the four entries names a record: the list is that one,
    // and no row shows an empty record as 00N/000E.
    Use({-1, 14999, IndexOf("ONE"), -1, 14998});
    Select(kSlewDown);
    EXPECT_EQ(page.GetCount(), 1);
    EXPECT_EQ(page.GetFirstShown(), 0);
    EXPECT_EQ(fmc->slewActive[0], 0);
    EXPECT_EQ(Data(0).substr(0, 16), "ONE     45N/000E");
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(Data(r), "                         ") << r;
    EXPECT_EQ(Label(1), "                         ");
    // The key's row is reported even though it is empty, so a caller has to go by the result and
    // not by the picked row.
    EXPECT_EQ(Select(kL2), CChooseNavAidPage::kNoChoice);
    EXPECT_EQ(page.GetPickedRow(), 1);

    // No candidate at all: an empty list that does not slew.
    page.SetReference(45.0, 0.0);
    Use({});
    EXPECT_EQ(Select(kSlewDown), CChooseNavAidPage::kNoChoice);
    EXPECT_EQ(page.GetFirstShown(), 0);
    EXPECT_EQ(Select(kL1), CChooseNavAidPage::kNoChoice);
}

TEST_F(ChooseNavAid, WithoutAReferenceTheDistanceColumnIsAbsent)
{
    // A latitude of -90 stands for no reference, which removes the distances and the NM heading
    // but still lists the candidates.
    page.SetReference(-90.0, 0.0);
    UseIdent("TRI");
    Select(kNoKey);
    EXPECT_EQ(Label(0), "         LAT/LONG  FREQ  ");
    EXPECT_EQ(Label(1), "                         ");
    EXPECT_EQ(Data(0).substr(0, 16), "TRI     45N/001W");
}

TEST_F(ChooseNavAid, AFixShowsItsNameAndNoFrequency)
{
    UseIdent("TWINS");
    Select(kNoKey);
    EXPECT_EQ(page.GetCount(), 2);
    // The five-letter name fits before the position, and the frequency column stays blank.
    EXPECT_EQ(Data(0), "TWINS   45N/000E         ");
    EXPECT_EQ(Data(1), "TWINS   44N/000W         ");
}

}  // namespace
