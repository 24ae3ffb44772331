/*
 * Drives the lateral revision page of the FROM waypoint with keys and scratchpad texts, then
 * checks the shared FMC record, the page id returned and the screen text. Most of it follows a
 * lateral offset: an entry at 2L makes it pending, 6R makes it active, and 6L drops it and brings
 * back the one it replaced. That state lives in the offset fields of the record, so the order of
 * the presses within a test matters. The other tests cover the links to other pages, the title,
 * and the secondary plan, where the offset cannot be entered.
 */
#include "fmgs/mcdu/fpln/FromLatRevPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PlanPageFixture.h"

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

using namespace McduKey;

// Update returns the id of the page to show next, so this id as a result means that the page
// stays.
constexpr int kId = McduPageId::kFromLatRev;

// The three waypoints fill slots 0 to 2, one degree of latitude apart, and the page revises slot 0
// unless a test picks another.
struct FromLatRevTest : PlanPageFixture {
    CFromLatRevPage from;

    void SetUp() override
    {
        PlanPageFixture::SetUp();
        Attach(from);
        Build({{"AAA", 10.0, 20.0}, {"BBB", 11.0, 20.0}, {"CCC", 12.0, 20.0}});
        fmc->lateralRevisionSlot = 0;
        // On the ground the distance to the TO waypoint is not checked, so tests that set no
        // distance can still enter an offset.
        fmc->fmsInputs.onGround = 1;
    }

    // A key press: the key's frame, then a frame without key.
    int Press(int key, const char* text = "")
    {
        // A held key acts once, so without the release frame a second press of the same key, such
        // as 2L twice in a row, would be ignored. The id comes from the key's frame, as the frame
        // after it has no key to act on.
        const int next = from.Update(key, text, kId);
        from.Update(kNoKey, "", kId);
        return next;
    }
    // At most five characters are read, so a text that fills them without a terminating null still
    // ends there.
    std::string OffsetText() const { return std::string(fmc->offsetText, strnlen(fmc->offsetText, 5)); }
};

TEST_F(FromLatRevTest, IsDoAbleNeedsANonZeroOffsetAndTheToWaypointFartherThanTheOffset)
{
    // Offsets and distances are in metres. With 20 NM, which is 37,040 m, 30 NM to go passes,
    // while 19 NM and exactly 20 NM fail.
    struct Case {
        double offset;
        bool ground;
        double distanceToGo;
        bool expected;
    } cases[] = {
        {0.5, true, 1.0e6, false},         // below 1 m, even on the ground
        {-0.5, false, 1.0e6, false},
        {20 * kMetresPerNm, true, 10.0, true},  // on the ground the distance is not checked
        {20 * kMetresPerNm, false, 30 * kMetresPerNm, true},
        {-20 * kMetresPerNm, false, 30 * kMetresPerNm, true},
        {20 * kMetresPerNm, false, 19 * kMetresPerNm, false},
        {20 * kMetresPerNm, false, 20 * kMetresPerNm, false},  // exactly as far: not farther
    };
    for (const Case& c : cases) {
        fmc->fmsInputs.onGround = c.ground ? 1 : 0;
        plan->SetDistanceToGo(c.distanceToGo);
        EXPECT_EQ(from.IsDoAble(c.offset), c.expected) << c.offset << " " << c.ground << " " << c.distanceToGo;
    }
}

// The side letter may stand before or after the number: L10 gives +10 NM and 10R gives -10 NM. R60
// is refused even on the ground, so its limit does not come from the distance to go, whereas L30
// fails in the air because only 10 NM remain.
TEST_F(FromLatRevTest, OffsetEntriesAtTwoLeftArePendingOnlyWhenReadAndDoable)
{
    struct Case {
        const char* entry;
        bool ground;
        bool pending;
        double distance;  // NM, positive left
        const char* message;
    } cases[] = {
        {"L10", true, true, 10.0, ""},
        {"10R", true, true, -10.0, ""},
        {"R5", true, true, -5.0, ""},
        {"R60", true, false, 0.0, "ENTRY OUT OF RANGE"},
        {"X12", true, false, 0.0, "FORMAT ERROR"},
        {"L30", false, false, 0.0, "ENTRY OUT OF RANGE"},  // TO waypoint 10 NM away
    };
    for (const Case& c : cases) {
        // A message or pending offset left by the case before would be mistaken for the result of
        // this entry.
        fmc->typeOneMessage[0] = {};
        fmc->offsetPending = 0;
        fmc->fmsInputs.onGround = c.ground ? 1 : 0;
        plan->SetDistanceToGo(10 * kMetresPerNm);
        EXPECT_EQ(Press(kL2, c.entry), kId) << c.entry;
        EXPECT_EQ(fmc->offsetPending != 0, c.pending) << c.entry;
        EXPECT_EQ(fmc->offsetActive, 0) << c.entry;
        EXPECT_EQ(Message(), c.message) << c.entry;
        if (c.pending) {
            EXPECT_NEAR(fmc->offsetDistance, c.distance * kMetresPerNm, 1e-6) << c.entry;
            // The text is kept as typed, so 10R is not turned into R10.
            EXPECT_EQ(OffsetText(), c.entry);
        }
    }
}

TEST_F(FromLatRevTest, PendingOffsetShowsAmberWithEraseInsertAndInsertMakesItActive)
{
    Press(kL2, "L12");
    from.Update(kNoKey, "", kId);
    EXPECT_EQ(Data(1).substr(0, 7), "  L12  ");
    EXPECT_EQ(DataColours(1).substr(1, 6), "YYYYYY");
    EXPECT_EQ(Data(5), "<-ERASE          INSERT* ");

    // INSERT leads to the flight plan, so the page is drawn once more below to see the colour
    // letters turn from Y to G and RETURN take the place of ERASE.
    EXPECT_EQ(Press(kR6), McduPageId::kFlightPlan);
    EXPECT_EQ(fmc->offsetActive, 1);
    EXPECT_EQ(fmc->offsetPending, 0);
    from.Update(kNoKey, "", kId);
    EXPECT_EQ(DataColours(1).substr(1, 6), "GGGGGG");
    EXPECT_EQ(Data(5).substr(0, 8), "<RETURN ");
}

TEST_F(FromLatRevTest, EraseOfANewOffsetPutsTheEarlierOneBackInForceWithItsValue)
{
    Press(kL2, "L12");
    Press(kR6);
    Press(kL2, "R20");
    // Typing R20 takes L12 out of force at once, before any INSERT. The record only remembers that
    // there was an earlier offset, which is what ERASE relies on to restore it.
    EXPECT_EQ(fmc->offsetActive, 0);
    EXPECT_EQ(fmc->hadPreviousOffset, 1);

    EXPECT_EQ(Press(kL6), kId);
    EXPECT_EQ(fmc->offsetActive, 1);
    EXPECT_EQ(fmc->offsetPending, 0);
    EXPECT_EQ(fmc->hadPreviousOffset, 0);
    EXPECT_EQ(OffsetText(), "L12");
    // The route flies the restored offset, not the erased one.
    EXPECT_NEAR(fmc->offsetDistance, 12 * kMetresPerNm, 1e-6);
}

TEST_F(FromLatRevTest, RefusedEntryOverAPendingOneKeepsTheOffsetInForce)
{
    Press(kL2, "L12");
    Press(kR6);
    Press(kL2, "R20");
    // R60 is out of range, and refusing it works like ERASE: the pending R20 is dropped and L12,
    // 12 NM or 22,224 m to the left, is active again.
    Press(kL2, "R60");
    EXPECT_EQ(fmc->offsetPending, 0);
    EXPECT_EQ(fmc->offsetActive, 1);
    EXPECT_EQ(OffsetText(), "L12");
    EXPECT_NEAR(fmc->offsetDistance, 12 * kMetresPerNm, 1e-6);
}

TEST_F(FromLatRevTest, EraseWithoutEarlierOffsetLeavesNone)
{
    Press(kL2, "L12");
    EXPECT_EQ(Press(kL6), kId);
    EXPECT_EQ(fmc->offsetActive, 0);
    EXPECT_EQ(fmc->offsetPending, 0);
}

TEST_F(FromLatRevTest, ClrOnAnActiveOffsetCancelsItAndClearsTheScratchpad)
{
    Press(kL2, "L12");
    Press(kR6);
    // The page has to reset this flag itself when it takes CLR. The offset goes at once, with no
    // pending step to confirm.
    fmc->ClearSet[0] = 1;
    Press(kL2, "CLR");
    EXPECT_EQ(fmc->offsetActive, 0);
    EXPECT_EQ(fmc->offsetPending, 0);
    EXPECT_EQ(fmc->ClearSet[0], 0);
}

TEST_F(FromLatRevTest, KeysLeadToTheirPagesByPlanAndHoldState)
{
    struct Case {
        bool secondary;
        bool holding;
        bool pending;
        int key;
        int expected;
    } cases[] = {
        {false, false, false, kL3, McduPageId::kHold},   // HOLD
        {false, true, false, kL3, kId},   // no HOLD while a hold is flown
        {false, false, false, kR1, McduPageId::kFixInfo},   // FIX INFO
        {false, false, false, kL6, McduPageId::kFlightPlan},   // RETURN
        {false, false, false, kR6, kId}, // INSERT without a pending offset
        {false, false, false, kL1, kId},
        {true, false, false, kL3, McduPageId::kSecHold},
        {true, false, false, kR1, McduPageId::kSecFromLatRev},
        {true, false, false, kL6, McduPageId::kSecFlightPlan},
        {true, false, true, kR6, McduPageId::kSecFromLatRev},
    };
    for (const Case& c : cases) {
        CFromLatRevPage page;
        Attach(page, c.secondary);
        fmc->hold.holding = c.holding ? 1 : 0;
        // The pending state is written straight into the record, so each case tests one key
        // without an entry at 2L first.
        fmc->offsetPending = c.pending ? 1 : 0;
        const int id = c.secondary ? McduPageId::kSecFromLatRev : kId;
        // A frame without a key comes first, so that the key in the next frame counts as a new
        // press.
        page.Update(kNoKey, "", id);
        EXPECT_EQ(page.Update(c.key, "", id), c.expected) << c.key << " sec " << c.secondary;
        // A held key acts once.
        EXPECT_EQ(page.Update(c.key, "", id), id) << c.key;
    }
}

TEST_F(FromLatRevTest, TitleNamesTheRevisedWaypointBeforeFlightAndPposAfter)
{
    fmc->lateralRevisionSlot = 1;
    from.Update(kNoKey, "", kId);
    EXPECT_EQ(Title().substr(18, 3), "BBB");
    // The position is in degrees and minutes: 11.0 north reads 1100.0N and 20.0 east reads
    // 02000.0E.
    EXPECT_NE(Label(0).find("1100.0N 02000.0E"), std::string::npos);

    fmc->fmsInputs.phaseOfFlight = 5;
    from.Update(kNoKey, "", kId);
    EXPECT_EQ(Title().substr(18, 4), "PPOS");
}

TEST_F(FromLatRevTest, SecondaryPlanHasNoOffsetField)
{
    CFromLatRevPage page;
    Attach(page, true);
    // An offset is already active in the shared record, so the test shows both that the secondary
    // page does not draw it and that an entry at 2L leaves it alone.
    fmc->offsetActive = 1;
    SafeStrCopy(fmc->offsetText, "L12", 5);
    page.Update(kL2, "R10", McduPageId::kSecFromLatRev);
    EXPECT_EQ(Data(1).substr(0, 9), "         ");
    EXPECT_EQ(Label(1).substr(0, 11), "         LL");
    EXPECT_EQ(OffsetText(), "L12");
    EXPECT_EQ(fmc->offsetPending, 0);
}

}  // namespace
