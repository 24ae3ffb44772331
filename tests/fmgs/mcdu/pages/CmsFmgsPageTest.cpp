// ROUTE INFO: the plan five slots at a time, coloured by plan segment.
#include "fmgs/mcdu/pages/CmsFmgsPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "CmsPageFixture.h"

namespace {

using namespace McduKey;

// Checks the scrolling plan list and the colour given to each slot. Slew keys move the first slot,
// and the five rows show the slots from there on, up to the end of the plan. Colours come from
// SegmentColour, which compares a slot with the first and last slot of each plan segment, so the
// tests set those fields directly. Entering the page starts the list at slot 0 again.
class CmsFmgsPageTest : public CmsPageFixture {
protected:
    CCmsFmgsPage info;
    void SetUp() override
    {
        CmsPageFixture::SetUp();
        Attach(info);
        // Every segment empty unless a case fills it.
        page->noSidSegment = page->noEnrouteSegment = page->noStarSegment = 1;
        page->noApproachSegment = page->noMissedApproachSegment = page->noAlternateSegment = 1;
    }
    std::string Slots() const
    {
        // Joins the two-digit slot numbers of the five rows, so one string shows the whole scroll
        // position. A row past the plan adds two blanks.
        std::string text;
        for (int row = 0; row < 5; ++row)
            text += Data(row).substr(0, 2) + (row < 4 ? "," : "");
        return text;
    }
};

TEST_F(CmsFmgsPageTest, ListsFiveSlotsAndStepsWithinThePlan)
{
    Enter(info, McduPageId::kCmsFmgs);
    EXPECT_EQ(Title(), "       ROUTE INFO        ");
    EXPECT_EQ(Data(0).substr(0, 8), "00 LFPG ");
    EXPECT_EQ(Slots(), "00,01,02,03,04");
    // Six waypoints: the first slot stops at 2, the rows past the plan stay empty.
    struct Case {
        int key;
        const char* slots;
    } const cases[] = {{kSlewDown, "01,02,03,04,05"}, {kSlewDown, "02,03,04,05,  "}, {kSlewDown, "02,03,04,05,  "},
                       {kSlewUp, "01,02,03,04,05"}, {kSlewUp, "00,01,02,03,04"}, {kSlewUp, "00,01,02,03,04"}};
    for (const Case& c : cases) {
        Key(info, c.key, McduPageId::kCmsFmgs);
        EXPECT_EQ(Slots(), c.slots) << c.key;
    }
    EXPECT_EQ(Data(2).substr(0, 11), "02 BRAVO   ");
    EXPECT_EQ(page->slewActive[0], 1);
}

TEST_F(CmsFmgsPageTest, EnteringAgainStartsAtTheOrigin)
{
    Enter(info, McduPageId::kCmsFmgs);
    Key(info, kSlewDown, McduPageId::kCmsFmgs);
    // The list must really have moved, or the reset to 0 below would prove nothing.
    ASSERT_EQ(info.GetFirstSlot(), 1);
    Enter(info, McduPageId::kCmsFmgs, 10);
    EXPECT_EQ(info.GetFirstSlot(), 0);
    EXPECT_EQ(Slots(), "00,01,02,03,04");
}

TEST_F(CmsFmgsPageTest, SegmentColourFirstMatchWins)
{
    // The table is in order of precedence, SID first and alternate last. It holds pointers so that
    // the loop can fill the page fields by index.
    struct Segment {
        std::uint8_t* empty;
        std::int32_t* first;
        std::int32_t* last;
        std::uint8_t colour;
    } const segments[] = {
        {&page->noSidSegment, &page->sidFirstSlot, &page->sidLastSlot, 16},
        {&page->noEnrouteSegment, &page->enrouteFirstSlot, &page->enrouteLastSlot, 4},
        {&page->noStarSegment, &page->starFirstSlot, &page->starLastSlot, 28},
        {&page->noApproachSegment, &page->approachFirstSlot, &page->approachLastSlot, 24},
        {&page->noMissedApproachSegment, &page->missedApproachFirstSlot, &page->missedApproachLastSlot, 20},
        {&page->noAlternateSegment, &page->alternateFirstSlot, &page->alternateLastSlot, 8},
    };
    // With all segments empty a slot gets the default colour, 12.
    EXPECT_EQ(info.SegmentColour(3), 12);
    // Filled from the last to the first, each segment covering slots 2..3 takes them over.
    for (int i = 5; i >= 0; --i) {
        *segments[i].empty = 0;
        *segments[i].first = 2;
        *segments[i].last = 3;
        // All segments filled so far cover the same slots, so the newest one, highest in the
        // table, has to win. Slot 4 lies just outside and keeps 12.
        EXPECT_EQ(info.SegmentColour(2), segments[i].colour) << i;
        EXPECT_EQ(info.SegmentColour(3), segments[i].colour) << i;
        EXPECT_EQ(info.SegmentColour(4), 12) << i;
    }
    // An empty segment counts for nothing whatever its slots say.
    *segments[0].empty = 1;
    // The SID fields still say 2 to 3, but its flag is set, so the next in order, enroute with
    // colour 4, takes the slot.
    EXPECT_EQ(info.SegmentColour(2), 4);
    Enter(info, McduPageId::kCmsFmgs);
    // On the screen colour 4 reads as G and the default 12 as A: row 2 shows slot 2 inside the
    // enroute segment, row 1 shows slot 1 outside it.
    EXPECT_EQ(DataColours(2).substr(0, 2), "GG");
    EXPECT_EQ(DataColours(1).substr(0, 2), "AA");
}

}  // namespace
