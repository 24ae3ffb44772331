/*
 * Follows an arrival from the STAR page through VIA to TRANS, with the approach ILS14R already
 * chosen by the set-up. The pages hand their choices on through fmc: arrivalNames and
 * arrivalSelection use index 0 for the approach, 1 for the via, 2 for the STAR and 3 for the
 * transition. STAR points enter the plan as temporary ones when a transition is settled; INSERT
 * makes them permanent and ERASE removes them. The chosen STAR is also kept by the page object, so
 * two sides can work separately.
 */
#include "fmgs/mcdu/fpln/ArivalStarPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ArrivalPagesFixture.h"

namespace {

using namespace McduKey;

constexpr int kStar = McduPageId::kArrivalStar;
constexpr int kVia = McduPageId::kArrivalVia;
constexpr int kTrans = McduPageId::kArrivalTrans;

struct ArivalStarPageTest : ArrivalPagesFixture {
    void SetUp() override
    {
        ArrivalPagesFixture::SetUp();
        // The STAR list depends on the runway of the approach, so a failed choice here would make
        // the tests below meaningless.
        ASSERT_EQ(ChooseApproach(pages, "{ILS14R"), kStar);
    }
    // From the STAR page through VIA to TRANS; the page TRANS shows.
    int OnToTrans(ArrivalPages& set)
    {
        // Opening VIA already answers with TRANS, so this step needs no key. It cannot be left
        // out, as it stores NONE as the via.
        EXPECT_EQ(Enter(set.via, kVia, kStar), kTrans);
        return Enter(set.trans, kTrans, kVia);
    }
};

TEST_F(ArivalStarPageTest, StarsOfTheApproachRunwayAreListed)
{
    Enter(pages.star, kStar, 54);
    // The count is one higher than the two names shown, because MEN3N counts once for each of its
    // transitions, GAI and TOU.
    EXPECT_EQ(fmc->starProcedureCount, 3);
    // The approach ILS14R is reduced to its runway for the search in the STAR file.
    EXPECT_STREQ(fmc->starRequest.runway, "14R");
    EXPECT_EQ(Label(2), "STARS  AVAILBLE    TRANS ");
    EXPECT_EQ(Data(2).substr(0, 6), "{GAI7N");
    EXPECT_EQ(Data(3).substr(0, 6), "{MEN3N");
    EXPECT_EQ(Data(1).substr(0, 5), "<VIAS");
    EXPECT_EQ(Data(0).substr(0, 6), "ILS14R");
    EXPECT_EQ(Data(1).substr(20, 4), "----");
}

TEST_F(ArivalStarPageTest, WithoutAStarFileNoStarIsOffered)
{
    Path(kGsStarFile, (folder / "none.txt").string());
    Enter(pages.star, kStar, 54);
    // Zero and a negative count both pass as no STAR.
    EXPECT_LT(fmc->starProcedureCount, 1);
    EXPECT_EQ(Label(3).substr(4, 20), "  NO STARS AVAILABLE");
    EXPECT_EQ(Press(pages.star, kL3, kStar), kStar);
    EXPECT_EQ(fmc->arrivalSelection.items[2].temporary, 0);
}

TEST_F(ArivalStarPageTest, ChoosingAStarEmptiesTheViaListAndTheViaPagePassesOnToTrans)
{
    // A count left from an earlier choice; a new STAR must reset it, or VIA would have old entries
    // to offer.
    fmc->viaCount = 2;
    EXPECT_EQ(ChooseStar(pages, "{MEN3N"), kVia);
    EXPECT_EQ(fmc->viaCount, 0);
    // Groups count the STAR names from zero, so MEN3N, the second name, is 1.
    EXPECT_EQ(fmc->selectedStarGroup, 1);
    EXPECT_STREQ(fmc->arrivalNames[2].text, "MEN3N");
    EXPECT_EQ(fmc->arrivalSelection.items[2].temporary, 1);
    EXPECT_EQ(Enter(pages.via, kVia, kStar), kTrans);
    EXPECT_STREQ(fmc->arrivalNames[1].text, "NONE");
    EXPECT_EQ(fmc->arrivalSelection.items[1].temporary, 1);
}

TEST_F(ArivalStarPageTest, TransitionsAreListedAndTheChosenOneLoadsItsStar)
{
    ChooseStar(pages, "{MEN3N");
    EXPECT_EQ(OnToTrans(pages), kTrans);
    EXPECT_EQ(Data(2).substr(19, 4), "GAI}");
    EXPECT_EQ(Data(3).substr(19, 4), "TOU}");
    EXPECT_EQ(Data(4).substr(15, 9), "NO TRANS}");
    // With transitions to choose from, the STAR is not loaded yet, since its points depend on the
    // choice.
    EXPECT_EQ(CountOfKind(TEMP_STAR_WAYPOINT) + CountOfKind(STAR_WAYPOINT), 0);

    EXPECT_EQ(Press(pages.trans, kR5, kTrans), kTrans);  // NO TRANS}: nothing
    // The key-less frame after a key lets the page finish and redraw before the results are read.
    Press(pages.trans, kNoKey, kTrans);
    EXPECT_EQ(fmc->arrivalSelection.items[3].temporary, 0);

    EXPECT_EQ(Press(pages.trans, kR4, kTrans), kTrans);  // TOU
    Press(pages.trans, kNoKey, kTrans);
    EXPECT_STREQ(fmc->arrivalNames[3].text, "TOU");
    EXPECT_EQ(Data(1).substr(21, 3), "TOU");
    // The chosen transition loses its bracket, the sign that it can be selected.
    EXPECT_EQ(Data(3).substr(19, 4), "TOU ");
    EXPECT_GE(RowOfName("TOU"), 1) << ::testing::PrintToString(Names());
    // Only the path of the chosen transition is loaded; RowOfName gives -1 for a name the plan
    // does not have.
    EXPECT_EQ(RowOfName("GAI"), -1);

    // INSERT: the STAR becomes part of the plan and F-PLN shows.
    EXPECT_EQ(Press(pages.trans, kR6, kTrans), McduPageId::kFlightPlan);
    // INSERT turns the temporary STAR points into STAR_WAYPOINT ones, so the first count falls to
    // zero while the second rises.
    EXPECT_EQ(CountOfKind(TEMP_STAR_WAYPOINT), 0);
    EXPECT_GT(CountOfKind(STAR_WAYPOINT), 0);
    EXPECT_STREQ(fmc->arrivalStar, "MEN3N");
    EXPECT_STREQ(fmc->arrivalTransition, "TOU");
    EXPECT_STREQ(fmc->arrivalVia, "NONE");
    EXPECT_EQ(plan->FindFirstSlotOfType(ILS_INCPT_WAYPOINT) > 0, true);
}

TEST_F(ArivalStarPageTest, AStarWithoutTransitionsIsLoadedOnceOnEnteringTrans)
{
    ChooseStar(pages, "{GAI7N");
    OnToTrans(pages);
    EXPECT_STREQ(fmc->arrivalNames[3].text, "NONE");
    EXPECT_EQ(fmc->arrivalSelection.items[3].temporary, 1);
    const int loaded = CountOfKind(TEMP_STAR_WAYPOINT);
    EXPECT_GT(loaded, 0);
    const int count = plan->GetNumberOfWayPoints();

    Enter(pages.trans, kTrans, kVia);
    // NONE is already stored as the transition from the first entry. Loading again would put the
    // same STAR points into the plan twice.
    EXPECT_EQ(plan->GetNumberOfWayPoints(), count);
    EXPECT_EQ(CountOfKind(TEMP_STAR_WAYPOINT), loaded);
}

TEST_F(ArivalStarPageTest, EraseAlsoDropsATemporaryTransitionSoThePromptGoes)
{
    ChooseStar(pages, "{MEN3N");
    OnToTrans(pages);
    Press(pages.trans, kR3, kTrans);
    Press(pages.trans, kNoKey, kTrans);
    EXPECT_EQ(Data(5), "<-ERASE          INSERT* ");
    EXPECT_EQ(Press(pages.trans, kL6, kTrans), McduPageId::kDestinationLatRev);
    EXPECT_EQ(CountOfKind(TEMP_STAR_WAYPOINT), 0);
    // All four choices have to be dropped. One flag left set, such as the transition's, would keep
    // the ERASE and INSERT prompts on the ARRIVAL page.
    for (int item = 0; item < 4; ++item)
        EXPECT_EQ(fmc->arrivalSelection.items[item].temporary, 0) << item;
    Enter(pages.arrival, McduPageId::kArrival, 36);
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
}

TEST_F(ArivalStarPageTest, EachSideKeepsItsOwnStar)
{
    ArrivalPages other;
    Attach(other, 1);
    ChooseStar(pages, "{MEN3N");
    // The other side works its own arrival meanwhile.
    ChooseStar(other, "{GAI7N", 1);
    // GAI7N is index 0 and MEN3N index 1. Each page object must still hold its own after both
    // sides have chosen.
    EXPECT_EQ(other.star.GetSelectedStar(), 0);
    EXPECT_EQ(pages.star.GetSelectedStar(), 1);

    fmc->selectedStarGroup = 1;  // this plan's record as side 0 left it
    OnToTrans(pages);
    // GAI7N has no transitions, so seeing GAI here shows that TRANS works with this side's MEN3N
    // and not with the other side's choice.
    EXPECT_EQ(Data(2).substr(19, 4), "GAI}");
    Press(pages.trans, kR4, kTrans);
    Press(pages.trans, kNoKey, kTrans);
    EXPECT_GE(RowOfName("TOU"), 1) << ::testing::PrintToString(Names());
}

TEST_F(ArivalStarPageTest, InsertOnTheStarPageShowsFpln)
{
    ChooseStar(pages, "{MEN3N");
    EXPECT_EQ(Enter(pages.star, kStar, kVia), kStar);
    // INSERT is accepted before a transition is chosen; the STAR name is stored all the same.
    EXPECT_EQ(Press(pages.star, kR6, kStar), McduPageId::kFlightPlan);
    EXPECT_EQ(fmc->arrivalExists, 1);
    EXPECT_STREQ(fmc->arrivalStar, "MEN3N");
}

}  // namespace
