// PERF DES: the lines before and in the descent, the cost index and descent
// speed entries and what CLR restores, PRED TO, the phase links and the
// approach activation, the hand-over in approach and go-around.
#include "fmgs/mcdu/pages/DesPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"
#include "foundation/CAtmosphere.h"
#include "foundation/Units.h"

#include <cstring>

namespace {

using namespace McduKey;

// Drives an active and a SEC descent page over one flight plan and one set of page data. The
// flight phase governs both: phase 4 takes cost index and speed entries, phase 5 shows the FCU
// selection and offers the approach, and phases 6 and 7 hand over to another page. Speeds and
// altitudes are stored in metres per second and metres, so the tests convert knots and feet before
// they compare. Many tests run a table of entries in order, where a row relies on the value left
// by the row before.
constexpr double kKnot = kMetresPerSecondPerKnot;
constexpr double kFoot = kMetresPerDisplayFoot;

class DesPageTest : public PerfPageFixture {
protected:
    CDesPage des;
    CDesPage secDes;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(des.Initialise(shm.get(), Links()));
        ASSERT_TRUE(secDes.Initialise(shm.get(), Links(true)));
        des.SetPlanManagers(route.get(), manager.get());
        secDes.SetPlanManagers(route.get(), manager.get());
        des.Reset();
        secDes.Reset();
        // Both pages are reset first, and then the state before the descent is set, in which the
        // entries are accepted. Tests for the descent change the phase themselves.
        SetPhase(4);
        page->costIndexEntered = 1;
        page->costIndex = 30;
    }
    // The speed is given in metres per second. Both values are narrowed to float, which matters
    // when a test compares them exactly.
    void SetFcu(bool managed, double speed, double mach)
    {
        page->fmsInputs.guidanceBytes[kFmsFcuSpeedManagedByte] = managed ? 1 : 0;
        page->fmsInputs.inputValue248 = static_cast<float>(speed);
        page->fmsInputs.inputValue244 = static_cast<float>(mach);
    }
    // A T/D at the given altitude between CHARL and DELTA.
    void AddTopOfDescent(double altitude)
    {
        // The record starts zeroed, so copying one byte less than the ident's size keeps it
        // terminated.
        waypoint r{};
        r.kind = TOD_WAYPOINT;
        r.constraint = NO_CSTR;
        std::strncpy(r.ident, "T/D", sizeof r.ident - 1);
        r.latitude = 50.5;
        r.longitude = 6.0;
        // Inserting at DELTA's slot puts the T/D directly before DELTA.
        ASSERT_GT(route->InsertWayPoint(r, SlotOf("DELTA")), 0);
        // The altitude is set on the waypoint in the plan, found by name, so the insertion has to
        // come first.
        Named("T/D")->SetTgtAlt(altitude);
    }
};

TEST_F(DesPageTest, BeforeTheDescentItOffersBothPhasesAndTheEntries)
{
    SetFcu(true, 0.0, 0.0);
    // 300 kt and Mach 0.78 appear as 300/.78 in row 2, and 6000 ft as FL060 in the PRED TO field.
    page->descentCasPage = 300 * kKnot;
    page->descentMachPage = 0.78;
    page->finalCruiseAltitude = 11000.0;
    page->descentPredToAltitude = 6000 * kFoot;
    Enter(des, McduPageId::kDescent);
    EXPECT_EQ(Title(), "           DES           ");
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(11, 3), "www");
    EXPECT_EQ(LabelAt(0, 0, 19), "ACT MODE   UTC DEST");
    EXPECT_EQ(DataAt(0, 0, 7), "MANAGED");
    EXPECT_EQ(LabelAt(1, 0, 2), "CI");
    EXPECT_EQ(DataAt(1, 0, 3), " 30");
    EXPECT_EQ(LabelAt(1, 11, 7), "PRED TO");
    EXPECT_EQ(DataAt(1, 19, 5), "FL060");
    EXPECT_EQ(DataAt(2, 0, 7), "300/.78");
    EXPECT_EQ(DataColours(2).substr(0, 7), "ccccccc");  // no descent speed selected
    EXPECT_EQ(Data(5), "<PHASE            PHASE> ");
    EXPECT_EQ(Data(4).substr(0, 9), "         ");
    EXPECT_EQ(DataAt(5, 0, 6), "<PHASE");

    // EXPEDITE is offered in the take-off phase too; SEC has no PRED TO.
    SetPhase(2);
    BlankScreen();
    Frame(des, McduPageId::kDescent);
    EXPECT_EQ(DataAt(4, 0, 9), "EXPEDIATE");
    // Both pages draw on the same screen. Without blanking, the PRED TO text of the active page
    // could remain and fail the SEC checks.
    BlankScreen();
    Enter(secDes, McduPageId::kSecDescent);
    EXPECT_EQ(Title(), "         SEC DES         ");
    EXPECT_EQ(Label(1).substr(11, 7), "       ");
    EXPECT_EQ(Data(1).substr(19, 5), "     ");
}

TEST_F(DesPageTest, InTheDescentItShowsTheFcuSelectionAndTheApproachPrompt)
{
    SetPhase(5);
    SetFcu(false, 280 * kKnot, 0.765);
    Enter(des, McduPageId::kDescent);
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(11, 3), "ggg");
    EXPECT_EQ(DataAt(0, 0, 8), "SELECTED");
    EXPECT_EQ(LabelAt(3, 0, 8), "SELECTED");
    // Mach 0.765 is shown with two digits as .76, not .77.
    EXPECT_EQ(DataAt(3, 0, 8), "280 /.76");
    EXPECT_EQ(DataColours(3).substr(0, 3), "ccc");
    // Column 3 is the blank between speed and Mach, so its colour is left out of the comparison.
    EXPECT_EQ(DataColours(3).substr(4, 4), "cccc");
    EXPECT_EQ(DataAt(4, 0, 9), "EXPEDIATE");
    EXPECT_EQ(Label(5), "ACTIVATE           NEXT  ");
    EXPECT_EQ(Data(5), "{APPR PHASE       PHASE> ");
    // The expected value goes through float as the FCU input did; the unrounded double would
    // differ by more than this comparison allows.
    EXPECT_DOUBLE_EQ(page->descentPredictions[1].speed, static_cast<float>(280 * kKnot));

    // Managed speed: no SELECTED line.
    SetFcu(true, 280 * kKnot, 0.765);
    // The SELECTED line of the frame before would otherwise stay on the screen and hide that it is
    // no longer drawn.
    BlankScreen();
    Frame(des, McduPageId::kDescent);
    EXPECT_EQ(Label(3).substr(0, 8), "        ");
}

TEST_F(DesPageTest, ApproachAndGoAroundHandOverWithoutDrawing)
{
    // The active and the SEC page must each hand over to the page of their own set, in approach as
    // in go-around.
    struct Case {
        int phase;
        CDesPage* p;
        int id;
        int next;
    } const cases[] = {{6, &des, McduPageId::kDescent, McduPageId::kApproach},
                       {7, &des, McduPageId::kDescent, McduPageId::kGoAround},
                       {6, &secDes, McduPageId::kSecDescent, McduPageId::kSecApproach},
                       {7, &secDes, McduPageId::kSecDescent, McduPageId::kSecGoAround}};
    for (const Case& c : cases) {
        SetPhase(c.phase);
        BlankScreen();
        EXPECT_EQ(Enter(*c.p, c.id), c.next) << c.phase;
        EXPECT_TRUE(ScreenIsBlank()) << c.phase;
    }
}

TEST_F(DesPageTest, CostIndexEntryAndWhatClrRestores)
{
    // After 45 is taken, the value must survive the three entries that follow. 1200 and 4A are
    // refused with a message, while 60 in the descent is ignored without one.
    struct Step {
        int phase;
        const char* entry;
        int costIndex;
        const char* message;
    } const steps[] = {
        {4, "45", 45, ""},
        {4, "1200", 45, "OUT OF RANGE"},
        {4, "4A", 45, "FORMAT ERROR"},
        {5, "60", 45, ""},  // not in the descent
    };
    for (const Step& s : steps) {
        ClearPosted();
        SetPhase(s.phase);
        Press(des, kL2, s.entry, McduPageId::kDescent);
        EXPECT_EQ(page->costIndex, s.costIndex) << s.entry;
        EXPECT_EQ(Posted(), s.message) << s.entry;
    }
    // Before the descent the saved index is the plan's own, taken each
    // frame: CLR keeps the value and makes the field valid.
    SetPhase(4);
    page->costIndex = 85;
    // Cleared so that the check below can show that CLR sets the flag again.
    page->costIndexEntered = 0;
    Press(des, kL2, "CLR", McduPageId::kDescent);
    EXPECT_EQ(page->costIndex, 85);
    EXPECT_EQ(page->costIndexEntered, 1);
}

TEST_F(DesPageTest, DescentSpeedEntryBecomesTheDescentMach)
{
    CAtmosphere isa(0);
    // A speed entry is turned from CAS into TAS and then into Mach. This test adds no T/D, and the
    // expected conversion altitude is then 10000 m.
    const double at10000 = isa.MachFromTas(isa.TasFromCas(280 * kKnot, 10000.0), 10000.0);
    struct Step {
        const char* entry;
        bool selected;
        double mach;
    } const steps[] = {
        {".78", true, 0.78},
        {"280", true, at10000},
        {"CLR", false, CDesPage::kDefaultDescentMach},
    };
    for (const Step& s : steps) {
        Press(des, kL3, s.entry, McduPageId::kDescent);
        EXPECT_EQ(manager->IsDescentSpeedSelected(), s.selected) << s.entry;
        EXPECT_NEAR(page->descentMachPage, s.mach, 1e-9) << s.entry;
    }
    // A refused entry changes nothing; nor does any entry in the descent.
    Press(des, kL3, ".70", McduPageId::kDescent);
    Press(des, kL3, "400", McduPageId::kDescent);
    EXPECT_NEAR(page->descentMachPage, 0.70, 1e-9);
    EXPECT_EQ(Posted(), "OUT OF RANGE");
    SetPhase(5);
    Press(des, kL3, ".75", McduPageId::kDescent);
    EXPECT_NEAR(page->descentMachPage, 0.70, 1e-9);
}

TEST_F(DesPageTest, AnEnteredSpeedIsConvertedAtTheTopOfDescent)
{
    AddTopOfDescent(11000.0);
    CAtmosphere isa(0);
    Press(des, kL3, "280", McduPageId::kDescent);
    EXPECT_NEAR(page->descentMachPage, isa.MachFromTas(isa.TasFromCas(280 * kKnot, 11000.0), 11000.0), 1e-9);
    // At 10000 m, 280 kt is about Mach 0.79, at 11000 m about 0.84. The bound of 0.8 therefore
    // shows that the T/D's altitude was used.
    EXPECT_GT(page->descentMachPage, 0.8);
}

TEST_F(DesPageTest, ClrRestoresTheMachOfTheFirstFrameWithoutPredictions)
{
    page->descentMachPage = 0.74;
    page->predictionsUnavailable = 1;
    Frame(des, McduPageId::kDescent);
    EXPECT_DOUBLE_EQ(des.GetSavedDescentMach(), 0.74);
    // A different Mach on the second frame would reveal a page that saves the value again. CLR
    // must later bring back 0.74 and not this 0.70.
    page->descentMachPage = 0.70;
    Frame(des, McduPageId::kDescent);
    EXPECT_DOUBLE_EQ(des.GetSavedDescentMach(), 0.74);  // once only
    page->predictionsUnavailable = 0;
    Press(des, kL3, "CLR", McduPageId::kDescent);
    EXPECT_NEAR(page->descentMachPage, 0.74, 1e-9);
    // Reset drops the saved Mach for 0.6 and the saved cost index for 0.
    des.Reset();
    EXPECT_DOUBLE_EQ(des.GetSavedDescentMach(), 0.6);
    EXPECT_EQ(des.GetSavedCostIndex(), 0);
}

TEST_F(DesPageTest, PredToStartsAtTheFcuAltitudeAndStaysBelowTheCruise)
{
    // The FCU altitude is in hundreds of feet: 120 stands for 12000 ft, or 3657.6 m.
    page->fmsInputs.fcuAltitude = 120;
    page->finalCruiseAltitude = 9000.0;
    Enter(des, McduPageId::kDescent);
    EXPECT_NEAR(page->descentPredToAltitude, 12000 * 0.3048, 1e-9);
    struct Step {
        const char* entry;
        // FL200 is about 6096 m, below the cruise, and is taken. FL350 would be about 10668 m and
        // ends at the cruise altitude of 9000 m. FL020 leaves that value as it is.
        double altitude;
    } const steps[] = {{"FL200", 20000 * kFoot}, {"FL350", 9000.0}, {"FL020", 9000.0}};
    for (const Step& s : steps) {
        Press(des, kR2, s.entry, McduPageId::kDescent);
        EXPECT_NEAR(page->descentPredToAltitude, s.altitude, 1e-6) << s.entry;
    }
    // Not on the SEC page; an altitude already set stays on entry.
    Press(secDes, kR2, "FL100", McduPageId::kSecDescent);
    EXPECT_NEAR(page->descentPredToAltitude, 9000.0, 1e-6);
    Enter(des, McduPageId::kDescent);
    EXPECT_NEAR(page->descentPredToAltitude, 9000.0, 1e-6);
}

TEST_F(DesPageTest, PhaseKeysAndTheTwoPressApproachActivation)
{
    EXPECT_EQ(Press(des, kL6, "", McduPageId::kDescent), McduPageId::kCruise);
    EXPECT_EQ(Press(des, kR6, "", McduPageId::kDescent), McduPageId::kApproach);
    EXPECT_EQ(Press(secDes, kL6, "", McduPageId::kSecDescent), McduPageId::kSecCruise);
    EXPECT_EQ(Press(secDes, kR6, "", McduPageId::kSecDescent), McduPageId::kSecApproach);

    SetPhase(5);
    // In the descent 6L of the SEC page remains a plain link; on the active page the same key arms
    // the approach.
    EXPECT_EQ(Press(secDes, kL6, "", McduPageId::kSecDescent), McduPageId::kSecCruise);
    EXPECT_EQ(Press(des, kL6, "", McduPageId::kDescent), McduPageId::kDescent);
    EXPECT_TRUE(des.IsApproachArmed());
    Frame(des, McduPageId::kDescent);
    EXPECT_EQ(Data(5).substr(0, 19), "*CONFIRM APPR PHASE");
    // The first press must not raise the update request yet. The second press raises it, leads to
    // APPR and disarms.
    EXPECT_EQ(page->fmcUpdateRequest, 0);
    EXPECT_EQ(Press(des, kL6, "", McduPageId::kDescent), McduPageId::kApproach);
    EXPECT_EQ(page->fmcUpdateRequest, 1);
    EXPECT_FALSE(des.IsApproachArmed());

    // Leaving the page disarms it.
    Press(des, kL6, "", McduPageId::kDescent);
    // Entering the page again counts as having left it, so the first press is forgotten and two
    // new ones are needed.
    Enter(des, McduPageId::kDescent);
    EXPECT_FALSE(des.IsApproachArmed());
}

TEST_F(DesPageTest, TheSelectedPredictionSpeedFollowsThePreselection)
{
    page->descentPreselectSet = 1;
    // The preselected value is passed on unconverted, 250 as 250.0.
    page->descentPreselectValue = 250;
    Frame(des, McduPageId::kDescent);
    EXPECT_DOUBLE_EQ(page->descentPredictions[1].speed, 250.0);
    // The value 250 stays stored. The flag alone decides, and with it cleared the speed goes to 0.
    page->descentPreselectSet = 0;
    Frame(des, McduPageId::kDescent);
    EXPECT_DOUBLE_EQ(page->descentPredictions[1].speed, 0.0);
}

}  // namespace
