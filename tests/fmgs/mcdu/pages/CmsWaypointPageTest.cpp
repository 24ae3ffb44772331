// CMS WAYPOINT: one waypoint's record, stepped through the plan and its lines.
#include "fmgs/mcdu/pages/CmsWaypointPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "CmsPageFixture.h"
#include "fmgs/route/CWayPoint.h"

#include <cstdio>

namespace {

using namespace McduKey;

// Steps a page through the waypoints of the plan and through the lines of one waypoint's record.
// Next and previous page change the slot shown, slew down moves the lines, and entering the page
// from another one starts again at the origin. Most checks read the drawn rows, while the shown
// slot and the plan centre are read from the page and the route. The last test calls the two text
// lookups directly.
class CmsWaypointPageTest : public CmsPageFixture {
protected:
    CCmsWaypointPage wypt;
    void SetUp() override
    {
        CmsPageFixture::SetUp();
        Attach(wypt);
    }
    int Id() const { return McduPageId::kCmsWaypoint; }
};

TEST_F(CmsWaypointPageTest, ShowsTheWaypointRecord)
{
    // 3048 m is 10000 ft, the figure expected in row 0. The two flags make the constraint read
    // ABOVE ALT in row 2.
    route->SetTgtAltConstraint(SlotOf("BRAVO"), 3048.0, true, false);
    Enter(wypt, Id());
    // Entry shows slot 0, so two presses lead to BRAVO in slot 2.
    Key(wypt, kNextPage, Id());
    Key(wypt, kNextPage, Id());
    ASSERT_EQ(wypt.GetShownSlot(), 2);
    EXPECT_EQ(Title(), "        WYPT :BRAVO    } ");
    EXPECT_EQ(Data(0), "TGT ALT:    10000        ");
    // Eight columns of label, two blanks, then a number field seven wide: 10000 stands
    // right-aligned in it.
    EXPECT_EQ(DataColours(0).substr(0, 17), "ccccccccWWGGGGGGG");
    EXPECT_EQ(Data(2), "CSTR :    ABOVE ALT      ");
    EXPECT_EQ(Data(3), "PHASE :   CRZ            ");
    EXPECT_EQ(Data(4).substr(0, 10), "FOB :     ");
    // The waypoint shown is centred on side 0's plan display.
    EXPECT_EQ(route->GetPlanCentreUniqueId(0), Named("BRAVO")->GetUniqueId());
}

TEST_F(CmsWaypointPageTest, SlewKeysShowTheTurnLines)
{
    Enter(wypt, Id());
    for (int i = 0; i < 5; ++i)
        Key(wypt, kSlewDown, Id());
    const char* labels[] = {"ST:", "CTR:", "NXT:", "RAD:", "CRS:"};
    // The label's own length limits the comparison, since the labels have three or four
    // characters.
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Data(row).substr(0, 4).substr(0, std::string(labels[row]).size()), labels[row]) << row;
    waypoint origin{};
    ASSERT_TRUE(route->GetWayPointData(0, origin));
    char course[16];
    std::snprintf(course, sizeof course, "%8.2f", origin.course);
    EXPECT_EQ(Data(4).substr(5, 8), course);
    for (int i = 0; i < 5; ++i)
        Key(wypt, kSlewDown, Id());
    // After ten slews in total the window lies past the last line and the rows are blank.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(Data(row), std::string(24, ' ') + " ") << row;
    EXPECT_EQ(page->slewActive[0], 1);
}

TEST_F(CmsWaypointPageTest, PastTheLastWaypointOnlyTheTitleShows)
{
    Enter(wypt, Id());
    // Eight presses exceed the six waypoints. The slot must stop at the waypoint count, one past
    // EDDF, or the single previous-page press below would not bring EDDF back.
    for (int i = 0; i < 8; ++i)
        Key(wypt, kNextPage, Id());
    EXPECT_EQ(wypt.GetShownSlot(), route->GetWayPointCount());
    EXPECT_EQ(Title(), "        WYPT ::        } ");
    EXPECT_EQ(Data(0), std::string(24, ' ') + " ");
    Key(wypt, kPrevPage, Id());
    EXPECT_EQ(Title(), "        WYPT :EDDF     } ");
    // Entered again from the menu it starts at the origin.
    Enter(wypt, Id(), 10);
    EXPECT_EQ(Title(), "        WYPT :LFPG     } ");
    EXPECT_EQ(Key(wypt, kL6, Id()), McduPageId::kCmsMenu);
}

TEST_F(CmsWaypointPageTest, ConstraintAndPhaseTexts)
{
    // One number feeds two unrelated lookups, so a row does not pair a constraint with a phase.
    // Row 11 gives the unknown text in both.
    struct Case {
        int value;
        const char* constraint;
        const char* phase;
    } const cases[] = {
        {0, "CSTR UNKNOWN", "T/O"},     {1, "CSTR UNKNOWN", "RNWY"},   {2, "ABOVE ALT", "CLIMB"},
        {3, "AT ALT", "CRZ"},           {4, "BELOW ALT", "DESCENT"},   {5, "NO CSTR", "APPRCH"},
        {6, "CSTR UNABLE", "UNKNOWN"},  {7, "CSTR IGNORE", "C LEVEL"}, {8, "SPD + ALT", "D LEVEL"},
        {9, "SPD AT ALT", "UNKNOWN"},   {10, "SPD - ALT", "UNKNOWN"},  {11, "CSTR UNKNOWN", "UNKNOWN"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(CCmsWaypointPage::ConstraintText(c.value), c.constraint) << c.value;
        EXPECT_STREQ(CCmsWaypointPage::PhaseText(c.value), c.phase) << c.value;
    }
}

}  // namespace
