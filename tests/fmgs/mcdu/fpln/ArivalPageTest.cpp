/*
 * Takes the ARRIVAL page through listing the approaches of LFBO, choosing one, inserting or
 * erasing it and tuning its ILS. Enter opens a page as if coming from another one and Press sends
 * it a key; both give back the page to show next. A choice is first temporary in fmc's
 * arrivalSelection and becomes part of the arrival with INSERT. Tests that need other runways
 * clear the shared runway table and read a small file of their own before they open the page.
 */
#include "fmgs/mcdu/fpln/ArivalPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ArrivalPagesFixture.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kArrival;

using ArivalPageTest = ArrivalPagesFixture;

TEST_F(ArivalPageTest, ListsTheIlsAndRnavApproachesOfTheDestination)
{
    Enter(pages.arrival, kId, 36);
    EXPECT_EQ(Title().substr(7, 10), "ARRIVAL TO");
    EXPECT_EQ(Title().substr(18, 4), "LFBO");
    EXPECT_EQ(pages.arrival.GetApproachCount(), 5);
    EXPECT_EQ(fmc->noApproachFlag, 0);
    // The missing letter in AVAILBLE is part of the text the page draws, so the comparison has to
    // keep it.
    EXPECT_EQ(Label(2).substr(0, 18), " APPR     AVAILBLE");
    EXPECT_EQ(Data(2).substr(0, 4), "{14L");
    EXPECT_EQ(Data(4).substr(0, 7), "{ILS14R");
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");

    // RNAV approaches stand behind the plain ones in the list, so two steps down are needed to
    // bring RNV14R to this row.
    Press(pages.arrival, kSlewDown, kId);
    Press(pages.arrival, kSlewDown, kId);
    EXPECT_EQ(Data(4).substr(0, 7), "{RNV14R");
}

TEST_F(ArivalPageTest, ApproachKindIlsTuningAndPendingFlagFollowTheChoice)
{
    struct Case {
        const char* approach;
        const char* text;
        int kind;
        bool pending;
    };
    // The ILS case runs first and sets the tuning record. The RNAV case then has to clear it,
    // which the check for an empty ident after the loop relies on.
    const Case cases[] = {{"{ILS14R", "ILS14R", 1, true}, {"{RNV14R", "RNV14R", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.approach);
        // New page objects start each case without an earlier choice, while fmc carries over from
        // one case to the next.
        ArrivalPages set;
        Attach(set);
        EXPECT_EQ(ChooseApproach(set, c.approach), McduPageId::kArrivalStar);
        EXPECT_STREQ(fmc->arrivalNames[0].text, c.text);
        EXPECT_EQ(fmc->pendingApproachKind, c.kind);
        EXPECT_EQ(set.arrival.GetPendingFlag(), c.pending);
        EXPECT_EQ(fmc->returnRecord.set, c.pending ? 1 : 0);
        EXPECT_EQ(fmc->approachCourse, 143);
        EXPECT_NEAR(fmc->approachSlope, 3.0, 1e-9);
        EXPECT_EQ(fmc->arrivalSelection.items[0].temporary, 1);
    }
    EXPECT_STREQ(fmc->returnRecord.ident, "");
}

// The ILS the approach tunes carries the runway's magnetic course to the
// nearest degree: LFBO's variation is 0.96 degrees east.
TEST_F(ArivalPageTest, TheTunedIlsCourseIsTheMagneticCourseToTheNearestDegree)
{
    struct Case {
        const char* trueCourse;
        int course;
    };
    // The expected value is the true course less 0.96, rounded: 143.5 gives 142.54 and so 143,
    // where cutting off the fraction would give 142. For 0.5 the result is -0.46, which wraps to
    // 359.54 and rounds to 360; it must not turn into 0.
    const Case cases[] = {
        {"143.0", 142},  // 142.04
        {"143.4", 142},  // 142.44
        {"143.5", 143},  // 142.54
        {"143.9", 143},  // 142.94
        {"144.6", 144},  // 143.64
        {"0.5", 360},    // 359.54: north reads 360
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trueCourse);
        // Clearing first makes the single runway written below the whole table, so the approach
        // cannot come from the fixture's data.
        CRunwayManager::ClearDataBase();
        const std::string text =
            std::string("runways\nLFBO,14R,TBS,3500,110.70,") + c.trueCourse + ",43.64410,1.34593,148.7,3.0\n";
        ASSERT_TRUE(runwayDb.ReadDataBase(Write("runways.txt", text).c_str()));
        ArrivalPages set;
        Attach(set);
        ASSERT_EQ(ChooseApproach(set, "{ILS14R"), McduPageId::kArrivalStar);
        EXPECT_EQ(fmc->returnRecord.set, 1);
        EXPECT_STREQ(fmc->returnRecord.ident, "TBS");
        EXPECT_DOUBLE_EQ(fmc->returnRecord.frequency, 110.70);
        EXPECT_EQ(fmc->returnRecord.course, c.course);
    }
}

TEST_F(ArivalPageTest, ACrewTunedIlsThatDiffersGivesRnwyMismatch)
{
    struct Case {
        const char* ident;
        double frequency;
        bool mismatch;
    };
    // With no ident, or a blank one, the frequency decides; with an ident and no frequency, the
    // ident does. 110.90 and TBS agree with the approach. 50.0 lies far below the localizer band
    // of 108 to 112 MHz and is not treated as a mismatch.
    const Case cases[] = {
        {"", 110.90, false}, {"", 111.30, true}, {"TBS", 0.0, false}, {"XYZ", 0.0, true}, {"", 50.0, false},
        // RADIO NAV keeps five blanks as the ident of a raw frequency.
        {"     ", 110.90, false}, {"     ", 111.30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ident) + " " + std::to_string(c.frequency));
        // The record and both message slots are emptied for each case, as a RNWY MISMATCH left
        // from the case before would otherwise be read as this one's result.
        std::memset(&fmc->ilsRecord, 0, sizeof fmc->ilsRecord);
        std::memset(&fmc->typeOneMessage[0], 0, sizeof fmc->typeOneMessage[0]);
        std::memset(&fmc->mcduMessage[0], 0, sizeof fmc->mcduMessage[0]);
        fmc->ilsRecord.manual = 1;
        std::strncpy(fmc->ilsRecord.ident, c.ident, sizeof fmc->ilsRecord.ident - 1);
        fmc->ilsRecord.frequency = c.frequency;
        ArrivalPages set;
        Attach(set);
        ChooseApproach(set, "{ILS14R");
        EXPECT_EQ(Message() == "RNWY MISMATCH", c.mismatch) << Message();
        // On a mismatch the page leaves its own tuning unset, so the ILS tuned by the crew is not
        // replaced.
        EXPECT_EQ(fmc->returnRecord.set, c.mismatch ? 0 : 1);
        EXPECT_EQ(fmc->arrivalSelection.items[0].temporary, 1);  // the approach is taken all the same
    }
}

TEST_F(ArivalPageTest, AFullApproachListKeepsItsRunwaysAndTakesNoMoreCopies)
{
    struct Case {
        int runways;  // of the airport, all with an ILS
        int listed;
    };
    // A runway with an ILS is listed a second time as RNAV while there is room, up to 20 entries.
    // 9 runways give 18, 10 give 20, and 11 give 11 plain entries with 9 copies. With 20 or more
    // runways no copy fits, and of 23 the last three are left out.
    const Case cases[] = {{9, 18}, {10, 20}, {11, 20}, {20, 20}, {23, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runways);
        std::string text = "runways\n";
        for (int i = 0; i < c.runways; ++i)
            text += "LFBO," + std::to_string(10 + i) + "L,IXX,3000,109.50,100.0,43.6,1.3,150.0,3.0\n";
        CRunwayManager::ClearDataBase();
        ASSERT_TRUE(runwayDb.ReadDataBase(Write("runways.txt", text).c_str()));
        ArrivalPages set;
        Attach(set);
        Enter(set.arrival, kId, 36);
        EXPECT_EQ(set.arrival.GetApproachCount(), c.listed);
        // Entries below this index keep the ILS ident IXX and those from it on read RNV. With 11
        // runways, 0 to 10 are plain and 11 to 19 are copies.
        const int plain = std::min(c.runways, 20);
        for (int n = 0; n < c.listed; ++n)
            EXPECT_EQ(std::string(fmc->approachList[n].runway.ilsIdent) == "RNV", n >= plain) << n;
    }
}

TEST_F(ArivalPageTest, KeysBesideEmptyRowsDoNothing)
{
    // A frequency of 0.00 gives this runway no RNAV copy, so the list has one entry and the rows
    // below it are empty.
    std::string text = "runways\nLFBO,14R,TBS,3500,0.00,143.0,43.64410,1.34593,148.7,3.0\n";
    CRunwayManager::ClearDataBase();
    ASSERT_TRUE(runwayDb.ReadDataBase(Write("runways.txt", text).c_str()));
    Enter(pages.arrival, kId, 36);
    EXPECT_EQ(pages.arrival.GetApproachCount(), 1);
    EXPECT_EQ(Press(pages.arrival, kL4, kId), kId);
    EXPECT_EQ(Press(pages.arrival, kNoKey, kId), kId);
    EXPECT_EQ(Press(pages.arrival, kL5, kId), kId);
    EXPECT_EQ(fmc->arrivalSelection.items[0].temporary, 0);
}

TEST_F(ArivalPageTest, ANewDestinationClearsTheInsertedArrival)
{
    ChooseApproach(pages, "{ILS14R");
    Enter(pages.arrival, kId, 55);
    EXPECT_EQ(Press(pages.arrival, kR6, kId), McduPageId::kFlightPlan);
    ASSERT_EQ(fmc->arrivalExists, 1);
    // The request is raised by hand after the insert. The next entry to the page acts on it once:
    // it lowers the flag and drops both the selection and the inserted arrival.
    fmc->arrivalResetRequest[0] = 1;
    Enter(pages.arrival, kId, 36);
    EXPECT_EQ(fmc->arrivalResetRequest[0], 0);
    EXPECT_EQ(fmc->arrivalExists, 0);
    EXPECT_EQ(fmc->arrivalSelection.items[0].selected, 0);
    EXPECT_EQ(Data(0).substr(0, 4), "----");
}

TEST_F(ArivalPageTest, EraseTakesTheTemporaryChoiceBack)
{
    ChooseApproach(pages, "{ILS14R");
    Enter(pages.arrival, kId, 55);
    EXPECT_EQ(Data(5), "<-ERASE          INSERT* ");
    EXPECT_EQ(Press(pages.arrival, kL6, kId), McduPageId::kDestinationLatRev);
    // L6 leads to the same page for ERASE and for RETURN, so the returned page cannot tell them
    // apart. The cleared temporary flag shows that the choice was really taken back.
    EXPECT_EQ(fmc->arrivalSelection.items[0].temporary, 0);
    Enter(pages.arrival, kId, 36);
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
    EXPECT_EQ(Press(pages.arrival, kL6, kId), McduPageId::kDestinationLatRev);
}

TEST_F(ArivalPageTest, TheShortStarListOffersUpToSixStarsAndLoadsTheChosenOne)
{
    ChooseApproach(pages, "{ILS14R");
    pages.arrival.ShowStarList6(2);
    // One line a procedure: GAI7N, then MEN3N with its transitions GAI and TOU.
    EXPECT_EQ(pages.arrival.GetShortStarCount(), 3);
    EXPECT_EQ(Label(2).substr(0, 18), " STARS    AVAILBLE");
    EXPECT_EQ(Data(2).substr(0, 7), "{GAI7N ");
    EXPECT_EQ(Data(4).substr(0, 7), "{MEN3N ");

    pages.arrival.SelectStarByKey(kR3);  // beside no STAR
    // -1 means that no STAR is chosen, and the plan must not have received STAR points either.
    EXPECT_EQ(pages.arrival.GetShortStarChoice(), -1);
    EXPECT_EQ(CountOfKind(TEMP_STAR_WAYPOINT) + CountOfKind(STAR_WAYPOINT), 0);
    pages.arrival.SelectStarByKey(kL5);
    // The choice is a zero-based index over the three lines: 0 is GAI7N, 1 is MEN3N by GAI and 2
    // is MEN3N by TOU. That is why TOU must appear in the plan.
    EXPECT_EQ(pages.arrival.GetShortStarChoice(), 2);
    EXPECT_GE(RowOfName("TOU"), 1) << ::testing::PrintToString(Names());
}

}  // namespace
