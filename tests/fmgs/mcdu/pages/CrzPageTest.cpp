// PERF CRZ: the hand-over in descent, the three display modes and their
// keys, DES CABIN RATE, STEP TO, the preselection and the SEC instance.
#include "fmgs/mcdu/pages/CrzPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"

#include "fmgs/mcdu/fpln/StepAltsPage.h"

#include <cstring>

namespace {

using namespace McduKey;

// Drives an active and a SEC cruise page that work on the same page data and flight plan. The
// flight phase and the step entry decide the display mode: not in cruise, cruise without a step,
// or cruise with one. That mode decides what the lines offer and where 6L leads. The tests set the
// phase, press keys with scratchpad text, and check the returned page id, the stored values and
// the drawn rows.
class CrzPageTest : public PerfPageFixture {
protected:
    CCrzPage crz;
    CCrzPage secCrz;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(crz.Initialise(shm.get(), Links()));
        ASSERT_TRUE(secCrz.Initialise(shm.get(), Links(true)));
        crz.SetPlanManagers(route.get(), manager.get());
        secCrz.SetPlanManagers(route.get(), manager.get());
        crz.Reset();
        // The managed speed line shows this as .80 in the tests below.
        page->cruiseMachPage = 0.8;
    }

    // This declaration hides the base's Press, so the call has to name the base class.
    int Press(int key, const char* text) { return PerfPageFixture::Press(crz, key, text, McduPageId::kCruise); }
    int PressSec(int key, const char* text) { return PerfPageFixture::Press(secCrz, key, text, McduPageId::kSecCruise); }
    int Frame() { return PerfPageFixture::Frame(crz, McduPageId::kCruise); }

    // A step to FL370 after the waypoint named.
    void EnterStep(const char* ident)
    {
        fmgs::StepEntry& step = page->stepEntries[0];
        step.pageFlags[1] = 1;  // altitude entered
        // The step refers to its waypoint by unique id and not by slot.
        step.referenceUniqueId = Named(ident)->GetUniqueId();
        // The altitude text follows the ident field in the same buffer. Six bytes copy FL370 with
        // its terminating null.
        std::memcpy(step.stepData + CStepAltsPage::kIdentSize, "FL370", 6);
    }
};

TEST_F(CrzPageTest, DescentPhaseHandsOverToDesWithoutDrawing)
{
    SetPhase(5);
    // Blanked beforehand, so that anything drawn before the hand-over would be found.
    BlankScreen();
    EXPECT_EQ(Enter(crz, McduPageId::kCruise), McduPageId::kDescent);
    EXPECT_EQ(Enter(secCrz, McduPageId::kSecCruise), McduPageId::kSecDescent);
    EXPECT_TRUE(ScreenIsBlank());
}

TEST_F(CrzPageTest, BeforeTheCruiseThePageOffersThePreselection)
{
    // 15:20 as seconds of the day, 55200. The EFOB below is shown in thousands with one decimal,
    // 8200.0 as 8.2.
    route->GetDestinationWaypoint()->SetEta(15 * 3600 + 20 * 60);
    page->destinationEfob = 8200.0;
    Enter(crz, McduPageId::kCruise);
    EXPECT_EQ(crz.GetDisplayMode(), CCrzPage::kNotCruise);
    EXPECT_EQ(Title(), "           CRZ           ");
    EXPECT_EQ(Label(0), "ACT MODE   UTC DEST EFOB ");
    EXPECT_EQ(Data(0), "SELECTED  15:20      8.2 ");
    EXPECT_EQ(Data(1), "@@@                      ");
    EXPECT_EQ(Data(2), ".80                      ");
    EXPECT_EQ(Label(3), " PRESEL   DES CABIN RATE ");
    EXPECT_EQ(Data(3), "*[ ]           -350FT/MN ");
    EXPECT_EQ(Data(4), "              STEP ALTS> ");
    EXPECT_EQ(Label(5), "PREV               NEXT  ");
    EXPECT_EQ(Data(5), "<PHASE            PHASE> ");

    EXPECT_EQ(Press(kL6, ""), McduPageId::kClimb);
    EXPECT_EQ(Press(kR6, ""), McduPageId::kDescent);
    EXPECT_EQ(Press(kR5, ""), McduPageId::kStepAlts);
}

TEST_F(CrzPageTest, PreselectionUpToTheClimbPhase)
{
    // Phases 4 and 6 must refuse both the entry on 4L and the clearing on 3L; the other phases
    // listed take both.
    struct Case {
        int phase;
        bool taken;
    } const cases[] = {{1, true}, {3, true}, {4, false}, {6, false}, {8, true}};
    for (const Case& c : cases) {
        SetPhase(c.phase);
        page->cruisePreselectSet = 0;
        Press(kL4, ".82");
        EXPECT_EQ(page->cruisePreselectSet != 0, c.taken) << c.phase;
        // Set by hand so that 3L has something to clear. In phase 4 the flag must still be 1
        // afterwards, which shows that the key was ignored.
        page->cruisePreselectSet = 1;
        Press(kL3, "");
        EXPECT_EQ(page->cruisePreselectSet == 0, c.taken) << c.phase;
    }
    SetPhase(1);
    Press(kL4, "300");
    Frame();
    EXPECT_EQ(page->cruisePreselectValue, 300);
    EXPECT_EQ(DataAt(3, 0, 3), "300");
    // The managed line carries the star while a preselection waits.
    EXPECT_EQ(DataAt(2, 0, 4), "*.80");
}

TEST_F(CrzPageTest, CabinRateEntry)
{
    // The rows build on one another: 50 is refused and leaves the 600 of the row before, and CLR
    // brings back 350, the rate that Reset also sets.
    struct Case {
        const char* entry;
        int rate;
        const char* message;
    } const cases[] = {{"600", 600, ""}, {"50", 600, "OUT OF RANGE"}, {"CLR", 350, ""}, {"450", 450, ""}};
    for (const Case& c : cases) {
        ClearPosted();
        manager->recalcRequested = 0;
        Press(kR4, c.entry);
        EXPECT_EQ(page->desCabinRate, c.rate) << c.entry;
        EXPECT_EQ(Posted(), c.message) << c.entry;
        // Asked for every entry, the refused one too.
        EXPECT_EQ(manager->recalcRequested, 1) << c.entry;
    }
    Frame();
    // The rate is stored as a positive number and drawn with a minus sign, 450 as -450.
    EXPECT_EQ(DataAt(3, 15, 4), "-450");

    // The SEC page takes it without showing it.
    PressSec(kR4, "700");
    EXPECT_EQ(page->desCabinRate, 700);
    EXPECT_EQ(Label(3), " PRESEL                  ");
    EXPECT_EQ(Data(3).substr(10), std::string(15, ' '));
}

TEST_F(CrzPageTest, CruiseWithoutAStepOffersTheApproachPhase)
{
    SetPhase(4);
    Enter(crz, McduPageId::kCruise);
    EXPECT_EQ(crz.GetDisplayMode(), CCrzPage::kCruiseNoStep);
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(11, 3), "ggg");
    EXPECT_EQ(Data(5), "{APPR PHASE       PHASE> ");
    EXPECT_EQ(DataAt(3, 0, 4), "    ");  // no preselection in cruise
    // The first 6L asks for confirmation and stays on the page. While the question stands, 6R
    // leads nowhere and does not cancel it; the second 6L activates the approach and raises the
    // update request. After that 6R leads to DES again.
    EXPECT_EQ(Press(kL6, ""), McduPageId::kCruise);
    Frame();
    EXPECT_EQ(Data(5), "*CONFIRM APPR PHASE      ");
    EXPECT_EQ(Press(kR6, ""), McduPageId::kCruise);
    EXPECT_EQ(Press(kL6, ""), McduPageId::kApproach);
    EXPECT_EQ(page->fmcUpdateRequest, 1);
    EXPECT_EQ(Press(kR6, ""), McduPageId::kDescent);
}

TEST_F(CrzPageTest, CruiseWithAStepShowsItAndGoesBackToClb)
{
    SetPhase(4);
    EnterStep("CHARL");
    CWayPoint* charlie = Named("CHARL");
    charlie->SetEta(12 * 3600 + 34 * 60);
    Enter(crz, McduPageId::kCruise);
    EXPECT_EQ(crz.GetDisplayMode(), CCrzPage::kCruiseWithStep);
    EXPECT_EQ(Label(1), "CI             AT CHARL  ");
    EXPECT_EQ(Data(1).substr(11, 13), "STEP TO FL370");
    EXPECT_EQ(Label(2).substr(12, 11), "UTC    DIST");
    // The distance is turned from metres into nautical miles and truncated. Adding 0.01 first
    // lifts a value just under a whole mile: 61.995 gives 62, not 61.
    char expected[32];
    std::snprintf(expected, sizeof expected, "12:34  %d",
                  static_cast<int>(charlie->GetPlanDistance() * 0.0005400722438832728 + 0.01));
    EXPECT_EQ(Data(2).substr(12, std::strlen(expected)), expected);
    EXPECT_EQ(Data(5), "<PHASE            PHASE> ");
    // With a step in the plan, 6L is the plain link to CLB and asks for no confirmation.
    EXPECT_EQ(Press(kL6, ""), McduPageId::kClimb);
    EXPECT_EQ(Press(kR6, ""), McduPageId::kDescent);
}

TEST_F(CrzPageTest, SecInstanceReturnsSecPages)
{
    SetPhase(4);
    Enter(secCrz, McduPageId::kSecCruise);
    EXPECT_EQ(Title(), "         SEC CRZ         ");
    EXPECT_EQ(Data(5), "                  PHASE> ");
    EXPECT_EQ(PressSec(kR5, ""), McduPageId::kSecStepAlts);
    EXPECT_EQ(PressSec(kR6, ""), McduPageId::kSecDescent);
    // In phase 4 the row above has no prompt at 6L, so the link to SEC CLB is tried before the
    // cruise.
    SetPhase(1);
    EXPECT_EQ(PressSec(kL6, ""), McduPageId::kSecClimb);
}

TEST_F(CrzPageTest, ResetAndClearPreselection)
{
    page->desCabinRate = 800;
    page->cruisePreselectSet = 1;
    crz.Reset();
    EXPECT_EQ(page->desCabinRate, 350);
    EXPECT_EQ(page->cruisePreselectSet, 0);
    // Reset has already cleared the flag. Without setting it again the next check would pass even
    // if ClearPreselectedSpeed did nothing.
    page->cruisePreselectSet = 1;
    crz.ClearPreselectedSpeed();
    EXPECT_EQ(page->cruisePreselectSet, 0);

    Press(kL2, "120");
    EXPECT_EQ(page->costIndex, 120);
}

}  // namespace
