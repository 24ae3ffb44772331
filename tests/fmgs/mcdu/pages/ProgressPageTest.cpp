// PROG: the lines of each flight phase, BRG/DIST and UPDATE AT through a
// single find and through DUPLICATE NAMES, their CLR, the required accuracy,
// the vertical deviation and the cruise level from the FCU.
#include "fmgs/mcdu/pages/ProgressPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"

#include "fmgs/mcdu/fpln/NavDatabases.h"
#include "navdb/WayPointManager.h"
#include "foundation/Units.h"

#include <cstdio>

namespace {

using namespace McduKey;

// Scales feet into the unit in which the page block holds heights: the last test expects level 410
// back as 41000 * kFoot.
constexpr double kFoot = kMetresPerDisplayFoot;
// Small databases with idents held once and twice.
const char* const kTestNavData = OSTREL_NAVDATA "/../../tests/fmgs/mcdu/fpln/data";

// Tests share one page object and the page block of the fixture: they write inputs into the block,
// send keys or run a frame, then read back the screen text and the block.
class ProgressPageTest : public PerfPageFixture {
protected:
    CProgressPage prog;

    // The small databases are loaded before the base fixture and the page are set up. The aircraft
    // starts at 45N 0E, the position from which the bearing and distance test works.
    void SetUp() override
    {
        LoadNavDatabases(kTestNavData);
        PerfPageFixture::SetUp();
        navAids = &route->GetWayPointManager();
        ASSERT_TRUE(prog.Initialise(shm.get(), Links()));
        prog.SetRouteManager(route.get());
        page->fmsInputs.presentLatitude = 45.0;
        page->fmsInputs.presentLongitude = 0.0;
    }
    // The databases are loaded through a free function and not held by this fixture, so the
    // standard data is put back for whatever test runs next.
    void TearDown() override { LoadNavDatabases(OSTREL_NAVDATA); }

    // The returned number is the page id after the key, which OnlyReportChangesThePage compares
    // with kProgress and kReport.
    int Press(int key, const char* text = "") { return PerfPageFixture::Press(prog, key, text, McduPageId::kProgress); }
    int Frame() { return PerfPageFixture::Frame(prog, McduPageId::kProgress); }
    void SetClear(bool on) { page->ClearSet[0] = on ? 1 : 0; }
};

TEST_F(ProgressPageTest, LinesFollowTheFlightPhase)
{
    page->cruiseAltitudeEntered = 1;
    // Six bytes copy the five characters and the terminating zero; the flight number below is
    // copied the same way.
    std::memcpy(page->cruiseAltitudeText, "FL350", 6);
    std::memcpy(page->flightNumberEntry.text, "AB123", 6);
    struct Case {
        int phase;
        const char* title;
        const char* row0;  // data row 0, columns 0..23
        bool updateAt;
        bool accuracy;
        bool vdev;
    };
    // UPDATE AT is expected in phases 1, 3 and 7, the accuracy field in 1 and 3 to 7, and VDEV in
    // phase 5 alone. Phases 0 and 9 leave data row 0 blank.
    const Case cases[] = {
        {0, "", "                        ", false, false, false},
        {9, "", "                        ", false, false, false},
        {1, "TO ", "FL350   ----      ----  ", true, true, false},
        {3, "CLB", "FL350   ----      ----  ", true, true, false},
        {4, "CRZ", "FL350   ----      ----  ", false, true, false},
        {5, "DES", "  ----    -----   ----  ", false, true, true},
        {6, "APP", "  ----    -----   ----  ", false, true, false},
        {7, "GA", "FL350   ----      ----  ", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        SetPhase(c.phase);
        // Text left by the previous phase could otherwise stand in columns that this phase does
        // not write.
        BlankScreen();
        Frame();
        const std::string title = Title();
        const std::string phaseText(c.title);
        // The phase text is centred on column 12: "CLB" has 3 characters, 3 / 2 = 1, so it starts
        // at column 11 and ends just before the flight number at column 14.
        EXPECT_EQ(title.substr(12 - static_cast<int>(phaseText.size()) / 2, phaseText.size()), phaseText);
        EXPECT_EQ(title.substr(14, 6), " AB123");
        EXPECT_EQ(Data(0).substr(0, 24), c.row0);
        // Comparing two booleans also proves that the label is absent in the phases that must not
        // show it.
        EXPECT_EQ(Label(2).substr(0, 12) == "   UPDATE AT", c.updateAt);
        EXPECT_EQ(DataAt(5, 4, 2) == "NM", c.accuracy);
        EXPECT_EQ(DataAt(1, 10, 4) == "VDEV", c.vdev);
        EXPECT_EQ(DataAt(3, 0, 11), " --- / ----");
        EXPECT_EQ(DataAt(1, 0, 7), "<REPORT");
    }
}

TEST_F(ProgressPageTest, OptimumAndMaximumLevelsWaitForTheBlockFuel)
{
    SetPhase(4);
    page->optimumFlightLevel = 370;
    page->recMaxFlightLevel = 390;
    Frame();
    EXPECT_EQ(DataAt(0, 8, 5), "---- ");
    EXPECT_EQ(DataAt(0, 18, 5), "---- ");
    // The levels were already set above; the valid flag of the block fuel is the one thing changed
    // before they replace the dashes.
    page->blockFuelEntry.valid = 1;
    Frame();
    EXPECT_EQ(DataAt(0, 8, 5), "FL370");
    EXPECT_EQ(DataAt(0, 18, 5), "FL390");
}

TEST_F(ProgressPageTest, BearingAndDistanceToASinglePointFollowTheAircraft)
{
    SetPhase(4);
    // ONE is held once in the test data, so the press sets the point directly, without a choice
    // list.
    Press(kR4, "ONE");
    ASSERT_TRUE(prog.IsBearingValid());
    Frame();
    int bearing = 0;
    double distance = 0.0;
    ASSERT_EQ(std::sscanf(DataAt(3, 3, 14).c_str(), "%d/%lf", &bearing, &distance), 2) << Data(3);
    // 45N 0E to 45.5N 0.5E: about 35 degrees and 36 NM.
    EXPECT_NEAR(bearing, 35, 1);
    // Half a degree of latitude is 30 NM; half a degree of longitude near 45N is about 30 * 0.70 =
    // 21 NM. The root of 30² + 21² is about 36.6.
    EXPECT_NEAR(distance, 36.4, 0.5);
    EXPECT_EQ(DataAt(3, 17, 3), "ONE");

    page->fmsInputs.presentLatitude = 45.5;
    page->fmsInputs.presentLongitude = 0.0;
    Frame();
    Frame();
    // The assertion matters here: after a failed read both variables would still hold the figures
    // of the first position.
    ASSERT_EQ(std::sscanf(DataAt(3, 3, 14).c_str(), "%d/%lf", &bearing, &distance), 2) << Data(3);
    // The aircraft is now on the latitude of ONE, so the point lies due east and just the 21 NM of
    // longitude remain.
    EXPECT_NEAR(bearing, 90, 1);
    EXPECT_NEAR(distance, 21.0, 0.5);

    // CLR on 4R clears it, even without text.
    SetClear(true);
    Press(kR4, "");
    EXPECT_FALSE(prog.IsBearingValid());
    // The page resets the flag itself once the clear is done, so a later press is not taken as CLR
    // again.
    EXPECT_EQ(page->ClearSet[0], 0);
    Frame();
    EXPECT_EQ(DataAt(3, 0, 11), " --- / ----");
    EXPECT_EQ(DataAt(3, 16, 7), "[     ]");
}

TEST_F(ProgressPageTest, DuplicateNamesChoiceFillsThePointOfItsEntry)
{
    SetPhase(4);
    // DUP is held twice, so the entry opens the list and no point is set until a line key picks
    // one.
    Press(kR4, "DUP");
    EXPECT_TRUE(prog.IsChoiceOpen());
    Frame();
    EXPECT_EQ(Title(), "     DUPLICATE NAMES     ");

    // RETURN leaves everything as it was.
    Press(kL6);
    EXPECT_FALSE(prog.IsChoiceOpen());
    EXPECT_FALSE(prog.IsBearingValid());
    Frame();
    EXPECT_NE(Title(), "     DUPLICATE NAMES     ");

    Press(kR4, "DUP");
    Frame();
    Press(kL1);
    Frame();
    EXPECT_FALSE(prog.IsChoiceOpen());
    ASSERT_TRUE(prog.IsBearingValid());
    EXPECT_STREQ(prog.GetBearingPoint().ident, "DUP");
    // The choice remembers which key opened it: an entry on 4R must not touch the update point.
    EXPECT_FALSE(prog.IsUpdatePending());

    // The same through UPDATE AT fills the update point instead.
    SetPhase(1);
    Press(kL3, "DUP");
    Frame();
    Press(kL2);
    Frame();
    EXPECT_TRUE(prog.IsUpdatePending());
    EXPECT_STREQ(prog.GetUpdatePoint().ident, "DUP");
}

TEST_F(ProgressPageTest, UpdateAtIsConfirmedOrCleared)
{
    SetPhase(1);
    Frame();
    EXPECT_EQ(DataAt(2, 0, 8), "*[     ]");
    Press(kL3, "ONE");
    ASSERT_TRUE(prog.IsUpdatePending());
    Frame();
    EXPECT_EQ(Label(2).substr(0, 20), "   CONFIRM UPDATE AT");
    // Position is shown as degrees and minutes: 45.5 becomes 45 and 30.0, and 0.5 becomes 000 and
    // 30.0, with three digits for the degrees of longitude.
    EXPECT_EQ(Data(2).substr(0, 21), "4530.0N/00030.0E ONE*");

    // Pending: a new entry is ignored.
    Press(kL3, "DUP");
    EXPECT_FALSE(prog.IsChoiceOpen());

    // Confirming hands the position over as an alignment request with the initial latitude and
    // longitude, and ends the pending state. The valid flag of the latitude stays 0.
    Press(kR3);
    EXPECT_FALSE(prog.IsUpdatePending());
    EXPECT_EQ(page->alignIrsRequest, 1);
    EXPECT_DOUBLE_EQ(page->initLatitude.value, 45.5);
    EXPECT_DOUBLE_EQ(page->initLongitude.value, 0.5);
    EXPECT_EQ(page->initLatitude.valid, 0);

    // CLR needs text in the scratchpad.
    Press(kL3, "ONE");
    SetClear(true);
    Press(kL3, "");
    EXPECT_TRUE(prog.IsUpdatePending());
    // 3R confirms a pending point in normal use, as above; with CLR it drops the point instead.
    Press(kR3, "CLR");
    EXPECT_FALSE(prog.IsUpdatePending());
}

TEST_F(ProgressPageTest, UnknownIdentsAreReported)
{
    SetPhase(1);
    Press(kR4, "ZZZZZ");
    EXPECT_EQ(Posted(), "ZZZZZ NOT IN DATA BASE");
    EXPECT_FALSE(prog.IsBearingValid());
    ClearPosted();
    Press(kL3, "QQQ");
    EXPECT_EQ(Posted(), "QQQ NOT IN DATA BASE");
    EXPECT_FALSE(prog.IsUpdatePending());
}

TEST_F(ProgressPageTest, RequiredAccuracyLimits)
{
    SetPhase(4);
    page->accuracyBlock.reqAccuracy = 2.0;
    struct Case {
        const char* entry;
        double stored;
        const char* posted;
        const char* reason;
    };
    // The cases build on each other: the two refused entries must leave the 99.0 stored by the
    // case before them. Both limits, 0.1 and 99.0, are themselves accepted.
    const Case cases[] = {
        {"0.1", 0.1, "", ""},
        {"99.0", 99.0, "", ""},
        {"0.09", 99.0, "OUT OF RANGE", "Distance entry to between 0.1 and 99.0"},
        {"99.01", 99.0, "OUT OF RANGE", "Distance entry to between 0.1 and 99.0"},
        {"1.5", 1.5, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The last entry is accepted after two refused ones, so their message has to be gone
        // before it is checked.
        ClearPosted();
        reasons[0] = 0;
        Press(kL6, c.entry);
        EXPECT_DOUBLE_EQ(page->accuracyBlock.reqAccuracy, c.stored);
        EXPECT_EQ(Posted(), c.posted);
        EXPECT_EQ(Reason().find(c.reason) != std::string::npos, true) << Reason();
    }
    EXPECT_EQ(page->accuracyBlock.reqAccuracyEntered, 1);
    Frame();
    EXPECT_EQ(DataAt(5, 0, 3), "1.5");
}

TEST_F(ProgressPageTest, VerticalDeviationIsRoundedAndLimited)
{
    SetPhase(5);
    page->verticalDeviationValid = 1;
    struct Case {
        double feet;
        const char* shown;
    };
    // Figures fall towards zero to a multiple of 50: 180 shows +150, not +200, and -320 shows
    // -300. Larger ones stop at 9999 with their sign.
    const Case cases[] = {{180.0, "+150"}, {220.0, "+200"}, {-320.0, "-300"}, {20000.0, "+9999"}, {-20000.0, "-9999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        page->verticalDeviation = c.feet * kFoot;
        BlankScreen();
        Frame();
        EXPECT_EQ(DataAt(1, 16, std::strlen(c.shown)), c.shown);
    }
    // The deviation itself still holds the last case; withdrawing the valid flag is enough to
    // bring the dashes back.
    page->verticalDeviationValid = 0;
    Frame();
    EXPECT_EQ(DataAt(1, 16, 4), "----");
}

TEST_F(ProgressPageTest, CruiseLevelFromTheFcuWithinItsRange)
{
    struct Case {
        int level;
        bool taken;
    };
    // 0x10000 + 100 is 65636, far above 410, yet it is taken: its low 16 bits are 100, which is in
    // range.
    const Case cases[] = {{99, false}, {411, false}, {0x10000 + 100, true}, {410, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        page->cruiseAltitudeEntered = 0;
        prog.SetCruiseFlightLevel(c.level);
        EXPECT_EQ(page->cruiseAltitudeEntered != 0, c.taken);
    }
    // This reads the result of the last case, so an accepted level has to stay at the end of the
    // list.
    EXPECT_NEAR(page->cruiseAltitude, 41000.0 * kFoot, 1.0);
}

TEST_F(ProgressPageTest, OnlyReportChangesThePage)
{
    SetPhase(4);
    EXPECT_EQ(Press(kL2), McduPageId::kReport);
    EXPECT_EQ(Press(kL4), McduPageId::kProgress);
    EXPECT_EQ(Press(kR2), McduPageId::kProgress);
}

}  // namespace
