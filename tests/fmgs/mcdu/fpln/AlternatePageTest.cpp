/*
 * Runs the ALTERNATE page against a three-point plan from LFBO to LFML and checks the drawn text,
 * the plan's waypoints and the alternate fields of fmc. SetInitAlternate writes the alternate
 * fields by hand, and a frame whose previous page is kInitA makes the page pick them up, so it
 * comes before checks on the inserted alternate. Later frames name the page itself as the previous
 * one. Some tests send keys and scratchpad text through Update, while others call a row's handler
 * and then its Show method. The airport table is emptied after each test through a static call.
 */
#include "fmgs/mcdu/fpln/AlternatePage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PlanPageFixture.h"

#include "shm/GenericSimLayout.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kAlternate;

struct AlternatePageTest : PlanPageFixture {
    CAlternatePage altn;

    void SetUp() override
    {
        PlanPageFixture::SetUp();
        // A missing airport file ends the set-up here, before the page is attached; the idents in
        // these tests have to resolve against this table.
        ASSERT_TRUE(airports.ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
        Attach(altn);
        Build({{"LFBO", 43.635, 1.3678, FIRST_WAYPOINT},
               {"ALPHA", 43.5, 3.0},
               {"LFML", 43.4367, 5.2150, END_WAYPOINT}});
        // The route record holds its own destination beside the plan's last waypoint, so LFML is
        // entered in both with the same position. OTHER ALTN is measured from it.
        route.hasDestination = true;
        std::strcpy(route.destination.ident, "LFML");
        route.destination.latitude = 43.4367;
        route.destination.longitude = 5.2150;
    }
    void TearDown() override { CAirportManager::ClearDataBase(); }

    void SetInitAlternate(const char* ident)
    {
        // Clearing first removes the tail of a longer earlier ident. The copy is bounded by the
        // field size, so an ident that fills the field is stored without a terminating null.
        std::memset(fmc->altnIdent, 0, sizeof fmc->altnIdent);
        std::memcpy(fmc->altnIdent, ident, strnlen(ident, sizeof fmc->altnIdent));
        fmc->altnAirportIndex = static_cast<std::int16_t>(airports.FindContaining(ident));
    }
    // The defaults describe a frame that stays on the page with no key. Passing another previous
    // page makes it an entry frame. The scratchpad is empty here, so tests that type something
    // call Update themselves.
    int Frame(int key = kNoKey, int previous = kId) { return altn.Update(key, "", kId, previous); }
    int CountOfKind(int kind)
    {
        int n = 0;
        for (int s = 0; s < plan->GetNumberOfWayPoints(); ++s)
            n += KindAt(s) == kind ? 1 : 0;
        return n;
    }
    // One letter a column: the letter gives the colour, upper case the large font and lower case
    // the small one.
    std::string TitleColours() const { return mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine); }
    const fmgs::AltnRecord& Other() const { return fmc->alternateRecords[CAlternatePage::kOtherAltn]; }
};

TEST_F(AlternatePageTest, InitAAlternateIsInsertedOnTheNextFrame)
{
    SetInitAlternate("LFMN");
    Frame(kNoKey, McduPageId::kInitA);
    EXPECT_EQ(Title(), "        LFML/LFMN        ");
    EXPECT_EQ(Data(0).substr(0, 4), "NONE");
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
    EXPECT_EQ(CountOfKind(ALTERNATE_WAYPOINT), 1);
    EXPECT_EQ(NameAt(plan->FindFirstSlotOfType(ALTERNATE_WAYPOINT)), "LFMN");
    // Across these tests the state reads 2 with an inserted alternate, 3 while another choice is
    // temporary and 1 after NO ALTN.
    EXPECT_EQ(fmc->alternateState, 2);
    EXPECT_EQ(fmc->alternateAvailable, 1);
    EXPECT_STREQ(fmc->alternateRecords[0].ident, "LFMN");
    // Once per change of the INIT A alternate.
    Frame();
    EXPECT_EQ(CountOfKind(ALTERNATE_WAYPOINT), 1);
    EXPECT_TRUE(altn.IsAutoInsertDone());
}

TEST_F(AlternatePageTest, AlternateThatIsNoAirportInsertsAndPostsNothing)
{
    // LFMNX starts with a real ident, so a comparison of the first four letters alone would accept
    // it. The page object is kept through the loop, and a refused ident must not leave anything
    // behind for the next one.
    for (const char* ident : {"ZZZZ", "ABC", "LFMNX"}) {
        SCOPED_TRACE(ident);
        SetInitAlternate(ident);
        Frame(kNoKey, McduPageId::kInitA);
        EXPECT_EQ(CountOfKind(ALTERNATE_WAYPOINT), 0);
        EXPECT_EQ(Message(), "");
        EXPECT_EQ(fmc->alternateAvailable, 0);
    }
}

TEST_F(AlternatePageTest, OtherAltnIsMeasuredFromTheDestination)
{
    Frame(kNoKey, McduPageId::kInitA);
    // Keys follow from the zero-based row: row + 1 is its left key and row + 7 its right key, so
    // row 0 would give 1 and 7.
    const int key = altn.OtherAltnRow() + 1;
    altn.OtherAltnEntry(key, "LFMN");
    EXPECT_EQ(Other().airportIndex, airports.FindContaining("LFMN"));
    // Ranges leave room for small changes in the airport data; another test reads 080 and 088NM
    // for this pair.
    EXPECT_GE(Other().track, 75);
    EXPECT_LE(Other().track, 85);
    EXPECT_GE(Other().distance, 85);
    EXPECT_LE(Other().distance, 92);
    // Extra fuel is 35 kilograms a nautical mile, so 88 NM gives 3080. It is checked against the
    // stored distance and not a fixed number.
    EXPECT_DOUBLE_EQ(Other().extraFuel, Other().distance * 35.0);

    altn.OtherAltnEntry(key, "QQQQ");
    EXPECT_EQ(Message(), "QQQQ NOT IN DATA BASE");
    // A refused ident posts its message and leaves the earlier airport in the record.
    EXPECT_EQ(Other().airportIndex, airports.FindContaining("LFMN"));
}

TEST_F(AlternatePageTest, EnteredDistanceGivesExtraFuelAndItsColumn)
{
    shm->raw[kGsUnitsOption] = 1;  // kilograms: the extra fuel in tonnes
    Frame(kNoKey, McduPageId::kInitA);
    const int row = altn.OtherAltnRow();
    altn.OtherAltnEntry(row + 1, "LFMN");
    struct Case {
        const char* entry;
        int distance;
        const char* shown;  // from column 12
    };
    // The cases build on each other. 300 NM times 35 is 10500 kg, shown as 10.5, and 1200 NM gives
    // 42000 kg, shown as 42.0. The three refused entries after it must still show 1200, so they
    // have to follow that case.
    const Case cases[] = {{"300", 300, "10.5   300NM "},
                          {"1200", 1200, "42.0  1200NM "},
                          {"7", 1200, "42.0  1200NM "},       // too short: kept
                          {"99999", 1200, "42.0  1200NM "},   // not a distance: kept
                          {"ABC", 1200, "42.0  1200NM "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The check only updates the record; the row on the display changes with the ShowOtherAltn
        // call that follows.
        altn.CheckOtherAltnDist(row + 7, c.entry);
        EXPECT_EQ(Other().distance, c.distance);
        altn.ShowOtherAltn();
        EXPECT_EQ(Data(row).substr(12), c.shown);
        EXPECT_EQ(Data(row).substr(0, 6), "<-LFMN");
        EXPECT_EQ(Label(row).substr(8, 10), "OTHER ALTN");
    }
}

// The distance and its unit end at the right edge whatever its length.
TEST_F(AlternatePageTest, DistanceAndItsUnitEndAtTheRightEdge)
{
    shm->raw[kGsUnitsOption] = 1;
    Frame(0, 2);
    const int row = altn.OtherAltnRow();
    altn.OtherAltnEntry(row + 1, "LFMN");
    struct Case {
        const char* entry;
        const char* shown;    // from column 17
        const char* colours;  // digits in the large font, the unit in the small
    };
    // The field is the last seven of 24 columns: 10000NM fills it, while 300NM leaves two blanks
    // in front. The values sit on both sides of a change in length, such as 999 and 1000, and end
    // at 32767, the largest signed 16-bit number.
    const Case cases[] = {{"300", "  300NM", "GGGgg"},   {"999", "  999NM", "GGGgg"},
                          {"1000", " 1000NM", "GGGGgg"}, {"1001", " 1001NM", "GGGGgg"},
                          {"9999", " 9999NM", "GGGGgg"}, {"10000", "10000NM", "GGGGGgg"},
                          {"32767", "32767NM", "GGGGGgg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        altn.CheckOtherAltnDist(row + 7, c.entry);
        ASSERT_EQ(Other().distance, std::atoi(c.entry));
        altn.ShowOtherAltn();
        EXPECT_EQ(Data(row).substr(17, 7), c.shown);
        // This length includes the two unit letters. GGGgg gives 5, so the comparison starts at
        // column 19 and ends with column 23.
        const std::size_t digits = std::strlen(c.colours);
        EXPECT_EQ(DataColours(row).substr(24 - digits, digits), c.colours);
    }
}

// Titles are in the large font; only "FOR" of the ALTERNATES title is small.
TEST_F(AlternatePageTest, TitlesAreInTheLargeFont)
{
    SetInitAlternate("LFMN");
    Frame(0, 2);
    EXPECT_EQ(Title(), "        LFML/LFMN        ");
    // The title text has 25 characters, but the colours are compared over the first 24.
    EXPECT_EQ(TitleColours().substr(0, 24), std::string(24, 'C'));

    // A valid from/to entry switches the title from the destination/alternate pair to the
    // ALTERNATES form. ShowTitle redraws that line alone, without another frame.
    fmc->fromToEntry.valid = 1;
    altn.ShowTitle();
    EXPECT_EQ(Title(), "  ALTERNATES FOR LFML    ");
    EXPECT_EQ(TitleColours().substr(0, 24), "WWWWWWWWWWWWWwwwWGGGGWWW");
}

// The extra fuel is shown in thousands of the display's weight unit.
TEST_F(AlternatePageTest, ExtraFuelFollowsTheWeightUnit)
{
    const int row = altn.OtherAltnRow();
    altn.OtherAltnEntry(row + 1, "LFMN");
    altn.CheckOtherAltnDist(row + 7, "300");
    struct Case {
        std::uint8_t unitsOption;
        const char* shown;  // from column 12
    };
    // Option 1 shows kilograms and option 0 pounds: 10500 kg is about 23148 lb, hence 23.1. Only
    // the display converts; the record must stay at 10500 in both cases.
    const Case cases[] = {{1, "10.5   300NM "}, {0, "23.1   300NM "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unitsOption));
        shm->raw[kGsUnitsOption] = c.unitsOption;
        altn.ShowOtherAltn();
        EXPECT_EQ(Data(row).substr(12), c.shown);
        EXPECT_DOUBLE_EQ(Other().extraFuel, 10500.0);
    }
}

// Every key-less frame shows the OTHER ALTN row; its left key takes an
// airport and its right key a distance from the scratchpad.
TEST_F(AlternatePageTest, OtherAltnRowIsShownAndTakesItsEntries)
{
    shm->raw[kGsUnitsOption] = 1;
    SetInitAlternate("LFMN");
    Frame(kNoKey, McduPageId::kInitA);
    const int row = altn.OtherAltnRow();
    EXPECT_EQ(Label(row).substr(8, 10), "OTHER ALTN");
    // The INIT A alternate, measured from LFML.
    EXPECT_EQ(Data(row).substr(0, 6), "<-LFMN");
    EXPECT_EQ(Data(row).substr(8, 4), "080^");
    // 88 NM times 35 is 3080 kg, rounded to 3.1. A measured distance below 100 is padded with a
    // zero to three digits.
    EXPECT_EQ(Data(row).substr(12), " 3.1   088NM ");

    struct Case {
        int key;
        const char* entry;
        const char* ident;    // shown from column 2
        const char* shown;    // from column 12
    };
    // Each case starts from the row the one before it left. Entering LFBO replaces the typed 300
    // with the measured 168 NM, and 168 times 35 is 5880 kg, shown as 5.9. The refused entries
    // repeat the values of the case above them.
    const Case cases[] = {
        {row + 7, "300", "LFMN", "10.5   300NM "},
        {row + 7, "X", "LFMN", "10.5   300NM "},   // too short a distance
        {row + 1, "LFBO", "LFBO", " 5.9   168NM "},
        {row + 1, "QQQQ", "LFBO", " 5.9   168NM "},  // not in the database
        {row + 7, "1200", "LFBO", "42.0  1200NM "},
        {row + 2, "500", "LFBO", "42.0  1200NM "},   // the row below takes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_EQ(altn.Update(c.key, c.entry, kId, kId), kId);
        // The key's own frame is checked only for staying on the page. The new values are read
        // after this key-less frame has drawn the row.
        Frame();
        EXPECT_EQ(Data(row).substr(2, 4), c.ident);
        EXPECT_EQ(Data(row).substr(12), c.shown);
    }
}

TEST_F(AlternatePageTest, ReturnKeyGoesBackToThePageThatLedHere)
{
    struct Case {
        int previous;
        int back;
    };
    // Order matters for the last case. A frame that names the page itself as the previous one does
    // not replace the remembered page, so RETURN still leads to kSecInitA from the case before.
    // Coming from F-PLN is the exception: it goes back to the lateral revision page of the
    // destination.
    const Case cases[] = {{McduPageId::kInitA, McduPageId::kInitA},
                          {McduPageId::kDestinationLatRev, McduPageId::kDestinationLatRev},
                          {McduPageId::kFlightPlan, McduPageId::kDestinationLatRev},
                          {McduPageId::kSecDestinationLatRev, McduPageId::kSecDestinationLatRev},
                          {McduPageId::kSecInitA, McduPageId::kSecInitA}, {kId, McduPageId::kSecInitA}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous);
        EXPECT_EQ(Frame(kNoKey, c.previous), kId);
        EXPECT_EQ(Frame(kL6, kId), c.back);
    }
}

TEST_F(AlternatePageTest, TemporaryChoiceIsErasedBackToTheInsertedAlternate)
{
    SetInitAlternate("LFMN");
    Frame(kNoKey, McduPageId::kInitA);
    altn.OtherAltnEntry(altn.OtherAltnRow() + 1, "LFMT");
    // LFMN stays the inserted alternate while LFMT is only a temporary choice, which gives
    // PerformErrase something to go back to.
    altn.SetTmpSelected(CAlternatePage::kOtherAltn);
    EXPECT_EQ(fmc->alternateState, 3);
    EXPECT_STREQ(fmc->alternateRestoredIdent, "LFMT");
    altn.ShowActiveAltn();
    const std::string temporary = DataColours(0).substr(0, 4);
    altn.PerformErrase();
    altn.ShowActiveAltn();
    // Only a difference in colour is required, so the test does not depend on which colours mark a
    // temporary and an inserted alternate.
    EXPECT_NE(DataColours(0).substr(0, 4), temporary);
    EXPECT_EQ(fmc->alternateState, 2);
    EXPECT_STREQ(fmc->alternateRestoredIdent, "LFMN");
    EXPECT_STREQ(fmc->alternateWaypointIdent, "LFMN");
}

TEST_F(AlternatePageTest, NoAltnDeletesTheAlternateRoute)
{
    SetInitAlternate("LFMN");
    Frame(kNoKey, McduPageId::kInitA);
    ASSERT_EQ(CountOfKind(ALTERNATE_WAYPOINT), 1);
    altn.ShowNoAltn();
    EXPECT_EQ(Data(altn.NoAltnRow()).substr(0, 9), "<-NO ALTN");
    altn.SelectNoAltn(altn.NoAltnRow() + 1);
    EXPECT_EQ(CountOfKind(ALTERNATE_WAYPOINT), 0);
    EXPECT_EQ(fmc->alternateState, 1);
    altn.ShowNoAltn();
    // The arrow in front of the text is the prompt. It goes once NO ALTN is selected, as there is
    // nothing left to choose on that row.
    EXPECT_EQ(Data(altn.NoAltnRow()).substr(0, 8), " NO ALTN");
    EXPECT_STREQ(fmc->alternateRestoredIdent, "NONE");
}

// Route names repeat from one city pair to the next: the alternate company
// route is the one of the destination and OTHER ALTN, not the first file of
// that name, and a name the pair has not is not found.
TEST_F(AlternatePageTest, AlternateRouteIsThePairsRouteOfThatName)
{
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder, and
    // remove_all clears what an earlier run with the same id left.
    const fs::path folder = fs::temp_directory_path() / ("altnroute" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string text = folder.string();
    // The extra byte copies the terminating null, which ends the path in the raw memory.
    std::memcpy(shm->raw + kGsCompanyRoutesPath, text.c_str(), text.size() + 1);
    struct File {
        const char* title;
        const char* point;
        const char* latitude;
        const char* longitude;
    } const files[] = {
        {"LFBO_LFMN_ALT1", "WRONG", "N44 00 00", "E002 00 00"},
        {"LFML_LFMN_ALT1", "N4330E", "N43 30 00", "E006 00 00"},
        {"LFML_LFMN_ALT2", "N4340E", "N43 40 00", "E006 10 00"},
    };
    // The pair is cut from the title: the first four letters are the origin, and the text from
    // index 5, after the underscore, is the destination. LFML_LFMN_ALT1 gives LFML and LFMN.
    for (const File& file : files)
        std::ofstream(folder / (std::string(file.title) + ".Flp"))
            << "<Start Of Flight Plan>\nFlightPlanFormat=1\nOrigin=" << std::string(file.title, 4)
            << "\nDestination=" << std::string(file.title + 5, 4) << "\nName=" << file.point
            << "|Index=130000|Lat=" << file.latitude << "|Long=" << file.longitude << "|Airway= \n"
            << "<End Of Flight Plan>\n";

    SetInitAlternate("LFMN");
    Frame(kNoKey, McduPageId::kInitA);
    ASSERT_EQ(CountOfKind(ALTERNATE_WAYPOINT), 1);
    auto plan_names = [this] {
        std::string names;
        for (int s = 0; s < plan->GetNumberOfWayPoints(); ++s)
            names += NameAt(s) + " ";
        return names;
    };
    // Inserting the alternate alone does not read a company route, so points found after the load
    // must come from the file.
    EXPECT_EQ(plan_names().find("N43"), std::string::npos);

    // Both the text and the valid flag are set before the load. The pair comes from the
    // destination LFML and from LFMN, which the INIT A alternate put in the OTHER ALTN record.
    std::strcpy(fmc->altnRouteEntry.text, "ALT1");
    fmc->altnRouteEntry.valid = 1;
    EXPECT_TRUE(altn.LoadAlternateRoute());
    EXPECT_EQ(Message(), "");
    const std::string loaded = plan_names();
    EXPECT_NE(loaded.find("N4330E"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("WRONG"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("N4340E"), std::string::npos) << loaded;

    // Another pair's name only: nothing more is read into the plan.
    fs::remove(folder / "LFML_LFMN_ALT1.Flp");
    // LFBO_LFMN_ALT1 is still in the folder, so a search by route name alone would succeed here.
    // The points of the earlier load stay in the plan.
    EXPECT_FALSE(altn.LoadAlternateRoute());
    EXPECT_EQ(Message(), "ALT1 NOT FOUND");
    EXPECT_EQ(plan_names(), loaded);
    fs::remove_all(folder);
}

}  // namespace
