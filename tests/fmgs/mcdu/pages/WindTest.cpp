// The wind pages: the DIR/SPD/ALT grammar and its refusals, the sorted
// insertion and CLR, the full set, the phase locks and links of the CLIMB and
// DESCENT WIND pages, the CRUISE WIND page's waypoint, SAT/ALT and the spread
// of a cruise wind, the HISTORY WIND defaults, INSERT and end-of-flight
// capture, and the bare WIND page.
#include "fmgs/mcdu/pages/Wind.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "fmgs/mcdu/base/McduPageFixture.h"
#include "fmgs/route/CWayPoint.h"
#include "fmgs/mcdu/fpln/PlanLinksFixture.h"
#include "fmgs/mcdu/fpln/PlanPoints.h"
#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace McduKey;

// Runs the wind pages over one plan record that holds the climb, cruise and descent winds as sets
// of entries, each set with its own count. A press is a key-0 frame followed by the key. The key
// changes the set, and the next key-0 frame draws it for Row, Data and Title to read. WindPageTest
// has no waypoints to work on, while CruiseWindPlanTest builds a real route so that a cruise wind
// can reach them. Speeds are stored in m/s and altitudes in metres.
constexpr double kKnot = kMetresPerSecondPerKnot;  // m/s
constexpr double kFoot = kMetresPerDisplayFoot;  // m

class WindPageTest : public McduPageFixture {
protected:
    CWindClimbPage climb;
    CWindDescentPage descent;
    CWindCruisePage cruise;
    CWindHistoryPage history;
    CWindClimbPage secClimb;
    CWindDescentPage secDescent;
    CWindPage wind;
    char reasons[1024] = {};

    void SetUp() override
    {
        McduPageFixture::SetUp();
        // The pages write the reason for a refusal through this pointer, so the buffer is a member
        // and lasts as long as the test.
        fmc->debugTextBuffer = reasons;
        // Phase 1 leaves both the climb and the descent winds open and offers the history prompt.
        fmc->fmsInputs.phaseOfFlight = 1;
        fmc->revisionSlot = 3;
        fmc->originTransitionAltitude = 6000 * kFoot;
        for (CMcduBasePage* p : std::vector<CMcduBasePage*>{&climb, &descent, &cruise, &history, &wind})
            ASSERT_TRUE(p->Initialise(shm.get(), Links(0)));
        // The SEC pages get links of their own but share the block and the record with the active
        // ones.
        ASSERT_TRUE(secClimb.Initialise(shm.get(), Links(0, true)));
        ASSERT_TRUE(secDescent.Initialise(shm.get(), Links(0, true)));
    }

    // A fresh press: a key-0 frame, then the key.
    template <class Page>
    int Press(Page& p, int key, const char* text, int id)
    {
        p.Update(kNoKey, text, id);
        return p.Update(key, text, id);
    }
    // The key defaults to 1L because the line pressed does not decide where a wind goes: the set
    // is sorted by altitude.
    int Enter(const char* text, int key = kL1) { return Press(climb, key, text, McduPageId::kClimbWind); }
    template <class Page>
    int Clear(Page& p, int key, int id)
    {
        // The text CLR alone deletes nothing. This flag marks it as coming from the CLR key of
        // side 0, and it is lowered again so that later entries are not taken for deletions.
        fmc->ClearSet[0] = 1;
        const int next = Press(p, key, "CLR", id);
        fmc->ClearSet[0] = 0;
        return next;
    }
    const fmgs::WindEntry& Climb(int i) const { return fmc->windTable[CWindPage::kClimbSet].entries[i]; }
    std::string Reason() const { return std::string(reasons, strnlen(reasons, 500)); }
    bool OutOfRange() const { return fmc->typeOneMessage[0].outOfRange != 0; }
    void ClearMessages()
    {
        // Flags and reason stay until they are cleared, so a loop over refusals has to wipe them
        // before each entry.
        std::memset(&fmc->typeOneMessage[0], 0, sizeof fmc->typeOneMessage[0]);
        std::memset(reasons, 0, sizeof reasons);
    }
    // Fourteen columns hold one whole wind, as in 270^/030/FL350.
    std::string Row(int row) const { return Data(row).substr(0, 14); }
};

// ---- Entry and display ----

TEST_F(WindPageTest, AClimbWindIsStoredAsItsReciprocalAndShownAsEntered)
{
    Enter("270/30/FL350");
    const fmgs::WindEntry& w = Climb(0);
    // The entry gives where the wind comes from and the record where it blows to: 270 + 180 - 360
    // = 90. Drawing turns it back to 270.
    EXPECT_DOUBLE_EQ(w.direction, 90.0);
    // 30 knots at about 0.5144 m/s each.
    EXPECT_NEAR(w.speed, 15.43, 0.01);
    EXPECT_NEAR(w.altitude, 35000 * kFoot, 0.01);
    EXPECT_EQ(std::string(w.text, strnlen(w.text, sizeof w.text)), "FL350");
    EXPECT_EQ(w.entered, 1);
    EXPECT_EQ(w.predicted, 1);
    EXPECT_EQ(fmc->climbWindSetting, 1);
    EXPECT_EQ(fmc->windEntryCounter, 1);

    climb.Update(kNoKey, "", McduPageId::kClimbWind);
    EXPECT_EQ(Row(0), "270^/030/FL350");
    EXPECT_EQ(DataColours(0).substr(0, 14), std::string(14, 'C'));
    // A set that is not full ends with a line for the next entry.
    EXPECT_EQ(Data(1).substr(0, 12), "[ ] /[ ]/[ ]");
    EXPECT_EQ(Data(2).substr(0, 12), std::string(12, ' '));
}

TEST_F(WindPageTest, WindsAreKeptInAscendingOrderOfAltitude)
{
    // Equal altitudes: the newer wind goes first.
    for (const char* entry : {"270/30/FL350", "100/10/05000", "200/20/FL200", "210/25/200"})
        Enter(entry, kL2);
    // The key frame only stores the wind, so one more frame is run to draw the finished set.
    climb.Update(kNoKey, "", McduPageId::kClimbWind);
    // All four winds were entered on 2L, yet the lowest stands on the first line.
    EXPECT_EQ(Row(0), "100^/010/ 5000");
    // 200 means hundreds of feet and so equals FL200. Being the newer of the two, this wind stands
    // above 200/20.
    EXPECT_EQ(Row(1), "210^/025/FL200");
    EXPECT_EQ(Row(2), "200^/020/FL200");
    EXPECT_EQ(Row(3), "270^/030/FL350");
    EXPECT_EQ(fmc->climbWindSetting, 4);
    EXPECT_EQ(Data(4).substr(0, 12), "[ ] /[ ]/[ ]");
}

TEST_F(WindPageTest, FeetAndHundredsOfFeetGiveTheSameAltitude)
{
    Enter("270/30/35000");
    Enter("270/30/350");
    // Both entries are in the set, side by side, as an equal altitude does not replace the wind
    // already there.
    EXPECT_DOUBLE_EQ(Climb(0).altitude, Climb(1).altitude);
    EXPECT_NEAR(Climb(0).altitude, 35000 * kFoot, 1e-6);
}

TEST_F(WindPageTest, RefusedEntriesLeaveTheSetAndSayWhy)
{
    struct Case {
        const char* entry;
        const char* reason;
    };
    // An entry whose shape is wrong gets the format text alone. One that can be split but holds a
    // bad value is quoted first, as with direction 370, speed 230, or the altitude above the limit
    // given both as 45000 and as FL450.
    const Case cases[] = {
        {"9/5/100", "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN"},
        {"270/30/FL35X", "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN, that is DIR/SPD/ALT"},
        {"2700/300", "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN, that is DIR/SPD/ALT"},
        {"1/2/3/FL350", "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN, that is DIR/SPD/ALT"},
        {"370/30/FL350", "scratch pad entry was  370/30/FL350 Wind Entry expected to be NNN/NNN/FLNNN or "
                         "NNN/NNN/NNNNN, that is DIR/SPD/ALT"},
        {"270/230/FL350", "scratch pad entry was  270/230/FL350 Wind Entry expected to be NNN/NNN/FLNNN or "
                          "NNN/NNN/NNNNN, (0<Spd<200 knts)"},
        {"270/30/45000", "scratch pad entry was  270/30/45000 Wind Entry expected to be NNN/NNN/FLNNN or "
                         "NNN/NNN/NNNNN, that is DIR/SPD/ALT"},
        {"270/30/FL450", "scratch pad entry was  270/30/FL450 Wind Entry expected to be NNN/NNN/FLNNN or "
                         "NNN/NNN/NNNNN, that is DIR/SPD/ALT"},
        // Letters are no direction or speed, not a zero.
        {"FL/30/FL350", "scratch pad entry was  FL/30/FL350 Wind Entry expected to be NNN/NNN/FLNNN or "
                        "NNN/NNN/NNNNN, that is DIR/SPD/ALT"},
        {"270/L/FL350", "scratch pad entry was  270/L/FL350 Wind Entry expected to be NNN/NNN/FLNNN or "
                        "NNN/NNN/NNNNN, (0<Spd<200 knts)"},
    };
    // One wind is stored beforehand, so a refusal that cleared, moved or overwrote an entry would
    // show.
    Enter("090/10/FL100");
    const fmgs::WindSet before = fmc->windTable[0];
    for (const Case& c : cases) {
        ClearMessages();
        Enter(c.entry, kL2);
        EXPECT_TRUE(OutOfRange()) << c.entry;
        EXPECT_EQ(Reason(), c.reason) << c.entry;
        // Comparing the whole set also catches a half-written entry in a slot the count does not
        // cover.
        EXPECT_EQ(std::memcmp(&fmc->windTable[0], &before, sizeof before), 0) << c.entry;
        EXPECT_EQ(fmc->climbWindSetting, 1) << c.entry;
    }
}

TEST_F(WindPageTest, OnlyTheWindLinesTakeAnEntry)
{
    // 6L, the right keys and 5L of the cruise set take no wind.
    for (int key : {6, 7, 11, 12}) {
        Enter("270/30/FL350", key);
        EXPECT_EQ(fmc->climbWindSetting, 0) << key;
    }
    // The climb set has a fifth wind line. On the cruise page 5L belongs to SAT/ALT, so the same
    // entry adds no wind there.
    Enter("270/30/FL350", kL5);
    EXPECT_EQ(fmc->climbWindSetting, 1);
    Press(cruise, kL5, "270/30/FL350", McduPageId::kCruiseWind);
    EXPECT_EQ(fmc->cruiseWindSetting, 0);
}

// ---- CLR and the full set ----

TEST_F(WindPageTest, ClrOnALineRemovesItsWindAndKeepsTheFifth)
{
    for (const char* entry : {"010/10/FL100", "020/20/FL200", "030/30/FL300", "040/40/FL350", "050/50/FL390"})
        Enter(entry);
    ASSERT_EQ(fmc->climbWindSetting, 5);
    // Removing the second of five moves the other three up one line. The fifth wind is the one
    // most easily lost in that move.
    Clear(climb, kL2, McduPageId::kClimbWind);
    EXPECT_EQ(fmc->climbWindSetting, 4);
    climb.Update(kNoKey, "", McduPageId::kClimbWind);
    EXPECT_EQ(Row(0), "010^/010/FL100");
    EXPECT_EQ(Row(1), "030^/030/FL300");
    EXPECT_EQ(Row(2), "040^/040/FL350");
    EXPECT_EQ(Row(3), "050^/050/FL390");
    // The line that has become free offers the next entry again.
    EXPECT_EQ(Data(4).substr(0, 12), "[ ] /[ ]/[ ]");
}

TEST_F(WindPageTest, ClrNeedsTheClearEntryOfThisSide)
{
    Enter("010/10/FL100");
    Press(climb, kL1, "CLR", McduPageId::kClimbWind);  // typed, not the CLR key
    EXPECT_EQ(fmc->climbWindSetting, 1);
    fmc->ClearSet[1] = 1;  // the other side's CLR
    Press(climb, kL1, "CLR", McduPageId::kClimbWind);
    EXPECT_EQ(fmc->climbWindSetting, 1);
    Clear(climb, kL1, McduPageId::kClimbWind);
    EXPECT_EQ(fmc->climbWindSetting, 0);
    // The entry itself is emptied as well as the count lowered.
    EXPECT_EQ(Climb(0).entered, 0);
}

TEST_F(WindPageTest, ASixthWindIsRefusedAndAFullSetShowsNoEmptyLine)
{
    for (const char* entry : {"010/10/FL100", "020/20/FL200", "030/30/FL300", "040/40/FL350", "050/50/FL390"})
        Enter(entry);
    // Copies of the full set and of the counter, since a refused wind must change neither.
    const fmgs::WindSet before = fmc->windTable[0];
    const int counter = fmc->windEntryCounter;
    // Below, between and above the five: none has a place.
    for (const char* entry : {"060/60/FL050", "060/60/FL250", "060/60/FL400"}) {
        ClearMessages();
        // Each of these would sort to a different place, and taking any of them would push a
        // stored wind out.
        Enter(entry, kL4);
        EXPECT_TRUE(OutOfRange()) << entry;
        EXPECT_EQ(std::memcmp(&fmc->windTable[0], &before, sizeof before), 0) << entry;
    }
    EXPECT_EQ(fmc->windEntryCounter, counter);
    EXPECT_EQ(fmc->climbWindSetting, 5);

    fmc->descentWindSetting = 0;  // a neighbouring set is left alone
    // With the block wiped, row 5 stays blank only if the page draws nothing below its fifth wind.
    std::memset(shm->raw, 0, sizeof shm->raw);
    climb.Update(kNoKey, "", McduPageId::kClimbWind);
    EXPECT_EQ(Row(4), "050^/050/FL390");
    EXPECT_EQ(Data(5), std::string(25, ' '));
    EXPECT_EQ(fmc->descentWindSetting, 0);
}

TEST_F(WindPageTest, ClearWindSetEmptiesOneSet)
{
    Enter("010/10/FL100");
    Press(descent, kL1, "020/20/FL200", McduPageId::kDescentWind);
    // Only the named set is emptied, so the descent wind entered above has to survive.
    wind.ClearWindSet(CWindPage::kClimbSet);
    EXPECT_EQ(fmc->climbWindSetting, 0);
    EXPECT_EQ(Climb(0).entered, 0);
    EXPECT_EQ(fmc->descentWindSetting, 1);
    wind.ClearWindSet(7);  // no such set
}

// ---- Phase locks and links ----

TEST_F(WindPageTest, ClimbAndDescentWindsLockFromTheirPhase)
{
    struct Case {
        int phase;
        bool climbOpen;
        bool descentOpen;
    };
    // Climb winds close from phase 3 and descent winds from phase 5. Phase 8 opens both again.
    const Case cases[] = {{0, true, true},   {1, true, true},   {2, true, true},
                          {3, false, true},  {4, false, true},  {5, false, false},
                          {6, false, false}, {7, false, false}, {8, true, true}};
    for (const Case& c : cases) {
        // The phases share one record, so the sets are emptied before each of them.
        std::memset(fmc->windTable, 0, sizeof fmc->windTable);
        fmc->climbWindSetting = 0;
        fmc->descentWindSetting = 0;
        fmc->fmsInputs.phaseOfFlight = c.phase;
        Enter("270/30/FL350");
        Press(descent, kL1, "270/30/FL350", McduPageId::kDescentWind);
        EXPECT_EQ(fmc->climbWindSetting, c.climbOpen ? 1 : 0) << c.phase;
        EXPECT_EQ(fmc->descentWindSetting, c.descentOpen ? 1 : 0) << c.phase;

        // Locked winds are shown in green; deletions are refused too.
        fmc->climbWindSetting = 1;
        // Written straight into the record, because a locked phase would refuse the entry. 3000 m
        // is about 9843 ft, hence FL098.
        fmc->windTable[0].entries[0] = {90.0, 10.0, 3000.0, {'F', 'L', '0', '9', '8'}, 1, 1};
        climb.Update(kNoKey, "", McduPageId::kClimbWind);
        climb.Update(kNoKey, "", McduPageId::kClimbWind);
        EXPECT_EQ(DataColours(0).substr(0, 3), c.climbOpen ? "CCC" : "GGG") << c.phase;
        Clear(climb, kL1, McduPageId::kClimbWind);
        // A locked set keeps its count of 1 even though the CLR is a real one.
        EXPECT_EQ(fmc->climbWindSetting, c.climbOpen ? 0 : 1) << c.phase;
    }
}

TEST_F(WindPageTest, HistoryWindPromptOnlyOnTheActiveClimbPageBeforeFlight)
{
    struct Case {
        CWindClimbPage* page;
        int phase;
        int id;
        bool prompt;
    };
    // The three refusals differ from the first row in one respect each: phase 0, phase 2, and the
    // SEC page in phase 1.
    const Case cases[] = {{&climb, 1, McduPageId::kClimbWind, true}, {&climb, 0, McduPageId::kClimbWind, false},
                          {&climb, 2, McduPageId::kClimbWind, false},
                          {&secClimb, 1, McduPageId::kSecClimbWind, false}};
    for (const Case& c : cases) {
        fmc->fmsInputs.phaseOfFlight = c.phase;
        // Clears the prompt of the row before, which would otherwise be read again.
        std::memset(shm->raw, 0, sizeof shm->raw);
        c.page->Update(kNoKey, "", c.id);
        EXPECT_EQ(Label(0).substr(17, 7) == "HSITORY", c.prompt) << c.phase << " " << c.id;
        EXPECT_EQ(Data(0).substr(19, 5) == "WIND>", c.prompt) << c.phase << " " << c.id;
        // 1R follows the prompt: without it, the page answers with its own id.
        EXPECT_EQ(Press(*c.page, kR1, "", c.id), c.prompt ? McduPageId::kWindHistory : c.id) << c.phase << " " << c.id;
    }
    EXPECT_EQ(Press(climb, kR5, "", McduPageId::kClimbWind), McduPageId::kCruiseWind);
    EXPECT_EQ(Press(secClimb, kR5, "", McduPageId::kSecClimbWind), McduPageId::kSecCruiseWind);
    // The SEC page drew last, so this is its title.
    EXPECT_EQ(Title().find("SEC CLIMB WIND") != std::string::npos, true);
}

TEST_F(WindPageTest, DescentWindPrevPhaseLeadsToCruiseWindUpToTheCruise)
{
    for (int phase = 0; phase <= 8; ++phase) {
        fmc->fmsInputs.phaseOfFlight = phase;
        const bool open = phase <= 4;
        // Phase 4 is the last in which the key answers 63, or 88 on the SEC page. From phase 5 it
        // answers 62 and 87.
        EXPECT_EQ(Press(descent, kR4, "", McduPageId::kDescentWind), open ? 63 : 62) << phase;
        EXPECT_EQ(Press(secDescent, kR4, "", McduPageId::kSecDescentWind), open ? 88 : 87) << phase;
        // 1R (WIND REQUEST) leads nowhere.
        EXPECT_EQ(Press(descent, kR1, "", McduPageId::kDescentWind), McduPageId::kDescentWind) << phase;
    }
    // Drawn last in phase 8, so the prompt stays on the screen after the link has closed.
    EXPECT_EQ(Label(3).substr(20, 4), "PREV");
    EXPECT_EQ(Data(3).substr(18, 6), "PHASE>");
}

// ---- CRUISE WIND ----

TEST_F(WindPageTest, CruiseWindWithoutAWaypointKeepsTheWindInItsSet)
{
    // The fixture's route link is not a route manager: no waypoint anywhere.
    EXPECT_EQ(Press(cruise, kL1, "270/30/FL350", McduPageId::kCruiseWind), McduPageId::kCruiseWind);
    // -1 stands for no waypoint. The wind is still stored in the cruise set.
    EXPECT_EQ(cruise.GetWaypointUniqueId(), -1);
    EXPECT_EQ(fmc->cruiseWindSetting, 1);
    // With no waypoint there is no ident to put after AT.
    EXPECT_EQ(Title(), " CRUISE WIND AT          ");
    cruise.Update(kNoKey, "", McduPageId::kCruiseWind);
    EXPECT_EQ(Row(0), "270^/030/FL350");
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
    // 6L hands back kBack and not a fixed page, whereas 4R and 5R name theirs.
    EXPECT_EQ(Press(cruise, kL6, "", McduPageId::kCruiseWind), McduPageId::kBack);
    EXPECT_EQ(Press(cruise, kR4, "", McduPageId::kCruiseWind), McduPageId::kClimbWind);
    EXPECT_EQ(Press(cruise, kR5, "", McduPageId::kCruiseWind), McduPageId::kDescentWind);
}

TEST_F(WindPageTest, SatAltIsEnteredWholeFirstThenPartByPart)
{
    struct Step {
        const char* entry;
        const char* shown;     // row 4 from column 1, "" when nothing
        const char* message;   // "" none
        const char* reason;    // "" when not checked
    };
    // The steps run on one page. The first accepted entry must carry both parts, and after it
    // "/FL370" changes the altitude alone and "-50" the SAT alone. A refused step leaves the last
    // accepted pair on the screen.
    const Step steps[] = {
        {"/FL350", "", "FORMAT ERROR", "First entry must be nn/FLnnn eg -45/FL350"},
        {"5/FL350", "", "OUT OF RANGE", "SAT above limit of 0"},
        {"-45/FL350", "-45/FL350", "", ""},
        {"/FL370", "-45/FL370", "", ""},
        {"-50", "-50/FL370", "", ""},
        {"-100", "-50/FL370", "OUT OF RANGE", "SAT below limit of -99"},
        {"/ABC", "-50/FL370", "FORMAT ERROR",
         "First entry must be nn/FLnnn eg -45/FL350, thereafter /FL340 etc"},
        {"CLR", "-50/FL370", "FORMAT ERROR", ""},
    };
    for (const Step& s : steps) {
        ClearMessages();
        // Wiped before each step, so the row shows what the page draws now.
        std::memset(shm->raw, 0, sizeof shm->raw);
        Press(cruise, kL5, s.entry, McduPageId::kCruiseWind);
        cruise.Update(kNoKey, "", McduPageId::kCruiseWind);
        // When nothing should be shown this compares two empty strings and proves nothing, so the
        // blank row is checked separately below.
        EXPECT_EQ(Data(4).substr(1, std::strlen(s.shown)), s.shown) << s.entry;
        if (s.shown[0] == '\0') {
            EXPECT_EQ(Data(4).substr(0, 10), std::string(10, ' ')) << s.entry;
        }
        const auto& m = fmc->typeOneMessage[0];
        const std::string message = m.formatError ? "FORMAT ERROR" : m.outOfRange ? "OUT OF RANGE" : "";
        EXPECT_EQ(message, s.message) << s.entry;
        if (s.reason[0] != '\0') {
            EXPECT_EQ(Reason(), s.reason) << s.entry;
        }
    }
    // The last three steps were refused, so -50 is still the value held.
    EXPECT_EQ(cruise.GetSat(), -50);
    EXPECT_EQ(fmc->cruiseWindSetting, 0);  // SAT/ALT is no wind
}

// A real plan: a cruise wind spreads along the cruise up to the T/D.
class CruiseWindPlanTest : public PlanLinksFixture {
protected:
    CWindCruisePage cruise;

    void SetUp() override
    {
        ClearRecords();
        ASSERT_TRUE(StartRoute());
        struct Point {
            const char* ident;
            double latitude, longitude;
            waypoint_type kind;
            waypoint_pof phase;
        };
        // DELTA lies behind the T/D but is given the cruise phase all the same. A wind that stops
        // short of it was therefore stopped by the T/D and not by the phase.
        const Point points[] = {{"LFPG", 49.0, 2.5, FIRST_WAYPOINT, POF_RUNWAY},
                                {"ALPHA", 49.5, 3.5, STANDARD_WAYPOINT, POF_CLIMB},
                                {"BRAVO", 50.0, 4.5, STANDARD_WAYPOINT, POF_CRUISE},
                                {"CHARL", 50.5, 5.5, STANDARD_WAYPOINT, POF_CRUISE},
                                {"ECHO", 50.5, 6.0, STANDARD_WAYPOINT, POF_CRUISE},
                                {"T/D", 50.5, 6.2, TOD_WAYPOINT, POF_CRUISE},
                                {"DELTA", 50.5, 6.5, STANDARD_WAYPOINT, POF_CRUISE},
                                {"EDDF", 50.0, 8.5, END_WAYPOINT, POF_RUNWAY}};
        ASSERT_NO_FATAL_FAILURE(InsertPlanPoints(*route, points));
        route->UpdateAllWayPoints();
        for (const Point& p : points) {
            CWayPoint* w = route->GetWayPoint(route->FindSlotByName(p.ident));
            ASSERT_NE(w, nullptr) << p.ident;
            // Set by hand once the plan has been updated, so the phases are those of the table.
            w->SetPhase(p.phase);
            // 10668 m is 35000 ft, the FL350 used in the entries.
            w->SetTgtAlt(p.phase == POF_CRUISE ? 10668.0 : 0.0);
        }
        ASSERT_TRUE(StartPerformance());
        LinkManagers();
        ASSERT_TRUE(cruise.Initialise(shm.get(), Links()));
        cruise.SetPlanManagers(route.get(), manager.get());
    }

    // SetUp has asserted that every ident in its table finds a waypoint, so the tests use the
    // result without a check. An ident outside the table has no such guarantee.
    CWayPoint* Named(const char* ident) { return route->GetWayPoint(route->FindSlotByName(ident)); }
};

TEST_F(CruiseWindPlanTest, ACruiseWindReachesTheCruiseWaypointsUpToTheTopOfDescent)
{
    // Starts from calm, so any wind found later was put there by the page.
    for (const char* ident : {"ALPHA", "BRAVO", "CHARL", "ECHO", "DELTA"})
        Named(ident)->SetWind(0.0, 0.0);
    // The page takes its waypoint from the revision slot, so this is set before its first frame.
    page->revisionSlot = route->FindSlotByName("CHARL");
    cruise.Update(kNoKey, "", McduPageId::kCruiseWind);
    cruise.Update(kL1, "270/30/FL350", McduPageId::kCruiseWind);
    EXPECT_EQ(cruise.GetWaypointUniqueId(), Named("CHARL")->GetUniqueId());
    // " CRUISE WIND AT " fills columns 0 to 15, so the ident begins at 16.
    EXPECT_EQ(mcdu_dump::TitleLine(shm.get(), 0).substr(16, 5), "CHARL");
    ASSERT_EQ(page->cruiseWindSetting, 1);

    const double speed = Named("CHARL")->GetWindSpeed();
    const double direction = Named("CHARL")->GetWindDir();
    EXPECT_NEAR(speed, 30 * kKnot, 0.01);
    // ECHO was never revised itself. It must get the same speed and direction as CHARL.
    EXPECT_DOUBLE_EQ(Named("ECHO")->GetWindSpeed(), speed);
    EXPECT_DOUBLE_EQ(Named("ECHO")->GetWindDir(), direction);
    // Before the revised waypoint, and from the T/D on, nothing changes.
    EXPECT_EQ(Named("BRAVO")->GetWindSpeed(), 0.0);
    EXPECT_EQ(Named("DELTA")->GetWindSpeed(), 0.0);
    EXPECT_EQ(Named("ALPHA")->GetWindSpeed(), 0.0);
}

TEST_F(CruiseWindPlanTest, AWaypointThatLeftThePlanTakesNoWind)
{
    for (const char* ident : {"LFPG", "BRAVO", "CHARL", "ECHO"})
        Named(ident)->SetWind(0.0, 0.0);
    // With LFPG in the cruise phase as well, a lookup that fell back to the start of the plan
    // would put the wind on it and be noticed.
    Named("LFPG")->SetPhase(POF_CRUISE);
    page->revisionSlot = 99;  // no waypoint there
    cruise.Update(kNoKey, "", McduPageId::kCruiseWind);
    cruise.Update(kL1, "270/30/FL350", McduPageId::kCruiseWind);
    EXPECT_EQ(cruise.GetWaypointUniqueId(), -1);
    // The wind is kept in the set although no waypoint can take it.
    EXPECT_EQ(page->cruiseWindSetting, 1);
    for (const char* ident : {"LFPG", "BRAVO", "CHARL", "ECHO"})
        EXPECT_EQ(Named(ident)->GetWindSpeed(), 0.0) << ident;
}

TEST_F(CruiseWindPlanTest, AWaypointsOwnWindBecomesTheFirstCruiseWindOnlyWhenItBlows)
{
    // SetWind takes the speed first. 2 m/s is too weak to be taken over and 12 m/s is enough; the
    // limit between them is not pinned here.
    Named("CHARL")->SetWind(2.0, 120.0);
    cruise.FillCruiseWindFromWaypoint(route->FindSlotByName("CHARL"));
    EXPECT_EQ(page->cruiseWindSetting, 0);
    Named("CHARL")->SetWind(12.0, 120.0);
    cruise.FillCruiseWindFromWaypoint(route->FindSlotByName("CHARL"));
    const fmgs::WindEntry& w = page->windTable[CWindPage::kCruiseSet].entries[0];
    EXPECT_EQ(page->cruiseWindSetting, 1);
    EXPECT_DOUBLE_EQ(w.speed, 12.0);
    // Copied as the waypoint holds it, without the half turn that a typed entry gets.
    EXPECT_DOUBLE_EQ(w.direction, 120.0);
    // The altitude comes from the waypoint's target altitude.
    EXPECT_DOUBLE_EQ(w.altitude, 10668.0);
    // Not a cruise waypoint.
    page->windTable[CWindPage::kCruiseSet].entries[0] = {};
    Named("ALPHA")->SetWind(12.0, 120.0);
    cruise.FillCruiseWindFromWaypoint(route->FindSlotByName("ALPHA"));
    // The slot was emptied just before, so it stays empty only if the climb waypoint is passed
    // over.
    EXPECT_EQ(page->windTable[CWindPage::kCruiseSet].entries[0].entered, 0);
}

TEST(WindReadersTest, DirectionAndSpeedReadersKeepToTheirRanges)
{
    struct Case {
        const char* text;
        double direction;
        double speed;
    };
    // -1 means refused. Directions run from 0 to 360 and speeds from 0 to 700, both ends included,
    // and an empty text is refused instead of read as 0. The speed limit for a wind entry is
    // tighter, as 270/230/FL350 shows.
    const Case cases[] = {{"", -1.0, -1.0},     {"0", 0.0, 0.0},         {"360", 360.0, 360.0},
                          {"361", -1.0, 361.0}, {"700", -1.0, 700.0},    {"701", -1.0, -1.0},
                          {"-5", -1.0, -1.0},   {"270.5", 270.5, 270.5}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CWindPage::ReadDirection(c.text), c.direction) << c.text;
        EXPECT_DOUBLE_EQ(CWindPage::ReadSpeed(c.text), c.speed) << c.text;
    }
}

// ---- HISTORY WIND and the bare WIND page ----

TEST_F(WindPageTest, HistoryWindShowsItsDefaultsAndInsertsThemAsClimbWinds)
{
    // The first frame is enough to store the default winds; no key is needed.
    EXPECT_EQ(history.Update(kNoKey, "", McduPageId::kWindHistory), McduPageId::kWindHistory);
    EXPECT_TRUE(history.IsStored());
    EXPECT_EQ(Title(), "      HISTORY WIND       ");
    EXPECT_EQ(Row(0), "230^/020/FL050");
    EXPECT_EQ(Row(1), "235^/028/FL150");
    EXPECT_EQ(Row(2), "235^/033/FL250");
    // No bracket line follows the last wind, unlike in a climb set with room left.
    EXPECT_EQ(Data(3).substr(0, 12), std::string(12, ' '));
    EXPECT_EQ(DataColours(0).substr(0, 3), "ccc");  // not entered: small font
    EXPECT_EQ(Data(5), "<CLIMB WIND      INSERT* ");
    EXPECT_EQ(fmc->historyWindCount, 2);

    EXPECT_EQ(Press(history, kR6, "", McduPageId::kWindHistory), McduPageId::kClimbWind);
    // INSERT copies the whole set byte for byte, so the text and flags of each entry go along.
    EXPECT_EQ(std::memcmp(&fmc->windTable[0], &fmc->historyWinds, sizeof fmc->historyWinds), 0);
    EXPECT_EQ(fmc->climbWindSetting, 2);
    EXPECT_EQ(Press(history, kL6, "", McduPageId::kWindHistory), McduPageId::kClimbWind);
}

TEST_F(WindPageTest, TheDescentWindsOfAFlightBecomeTheNextHistoryWinds)
{
    Press(descent, kL1, "300/40/FL300", McduPageId::kDescentWind);
    Press(descent, kL1, "310/20/05000", McduPageId::kDescentWind);
    // The second wind is lower than the first, so the set being captured is already sorted with
    // 310/20 ahead of 300/40.
    history.CaptureWinds();
    EXPECT_EQ(fmc->historyWindCount, 2);
    EXPECT_EQ(std::memcmp(&fmc->historyWinds, &fmc->windTable[2], sizeof fmc->historyWinds), 0);
    // The winds outlast the record: a fresh flight gets them back.
    std::memset(&fmc->historyWinds, 0, sizeof fmc->historyWinds);
    // Set and count are both wiped, so whatever is shown below was brought back from outside the
    // record.
    fmc->historyWindCount = 0;
    history.StoreHistoryWinds();
    history.Update(kNoKey, "", McduPageId::kWindHistory);
    EXPECT_EQ(Row(0), "310^/020/ 5000");
    EXPECT_EQ(Row(1), "300^/040/FL300");
}

TEST_F(WindPageTest, TheWindPageShowsItsTitleAndGoesBackOn6R)
{
    // Filled with 0xFF, so blanks found later were written by the page and not left over.
    std::memset(shm->raw, 0xFF, sizeof shm->raw);
    EXPECT_EQ(Press(wind, kL1, "", McduPageId::kWind), McduPageId::kWind);
    EXPECT_EQ(Title(), "      HISTORY WIND       ");
    EXPECT_EQ(Data(2).substr(0, 24), std::string(24, ' '));
    EXPECT_EQ(Press(wind, kR6, "", McduPageId::kWind), McduPageId::kBack);
}

TEST_F(WindPageTest, SplitEntryCutsTheLastScratchpadAtItsFirstSlash)
{
    struct Case {
        const char* text;
        bool split;
        const char* first;
        const char* second;
    } const cases[] = {{"270/30/FL350", true, "270", "30/FL350"}, {"/30", true, "", "30"},
                       {"27030", false, "", ""},                  {"", false, "", ""}};
    for (const Case& c : cases) {
        // SplitEntry takes no text of its own. It works on the scratchpad text of the last Update.
        wind.Update(kNoKey, c.text, McduPageId::kWind);
        // The x shows that a failed split empties both buffers instead of leaving them as they
        // were.
        char first[kMcduTextSize] = "x";
        char second[kMcduTextSize] = "x";
        // A slash at the very start still counts as a split, with an empty first part. Later
        // slashes stay in the second part, as in 30/FL350.
        EXPECT_EQ(wind.SplitEntry(first, second), c.split) << c.text;
        EXPECT_STREQ(first, c.first) << c.text;
        EXPECT_STREQ(second, c.second) << c.text;
    }
}

}  // namespace
