// The FMGS state file: both plans saved and restored, its name, and the
// files a restore must refuse before it resets anything.
#include "DualFmcFixture.h"
#include "DualFmcPlan.h"

#include "foundation/SettingsFileClass.h"
#include "shm/FmgcDebugLayout.h"
#include "support/ScratchFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// Test bodies reach the model's inner state only through the accessors here, and reach the file
// through Save, Restore and FileName. GoogleTest builds a new object of this class for each test,
// so plans, entries and the scratch file start afresh every time.
class DualFmcSaveTest : public DualFmcFixture {
protected:
    ScratchFile file{"DualFmcSave", "", ".qnf"};

    RoutePageInterface& Active() { return fmc->fmcData; }
    RoutePageInterface& Secondary() { return fmc->secFmcData; }
    CRouteManager& ActiveRoute() { return fmc->TheRoute; }
    CRouteManager& SecondaryRoute() { return fmc->secRoute; }
    CPerformanceManager& ActivePerf() { return fmc->perfManager; }
    CPerformanceManager& SecondaryPerf() { return fmc->secPerfManager; }
    CMcduManagement& Mcdu(int side) { return fmc->mcdu[side]; }
    void SetFrameCounter(int n) { fmc->frameCounter = n; }

    // Appends a point behind the last slot, so the order of the calls is the order of the plan.
    // The ASSERT inside leaves only this helper when it fails; the calling test goes on with a
    // shorter plan.
    static void Add(CRouteManager& route, const char* ident, double latitude, double longitude)
    {
        waypoint r = DualFmcRecord(ident, STANDARD_WAYPOINT, latitude, longitude);
        r.phase = POF_CRUISE;
        // Gives each point of a route its own reference: the first gets 20001, the second 20002,
        // counted separately in each route.
        r.databaseRef = 20001 + route.GetNumberOfWayPoints();
        ASSERT_GT(route.InsertWayPoint(r, route.GetNumberOfWayPoints()), 0) << ident;
    }

    // Puts a space after every name, the last included, so a two-point plan reads "SSS TTT " and
    // an empty one "". A single comparison thus checks count, order and idents.
    static std::string Names(CRouteManager& route)
    {
        std::string names;
        for (int s = 0; s < route.GetNumberOfWayPoints(); ++s)
            names += std::string(route.GetNameAtSlot(s)) + " ";
        return names;
    }

    // The writer is local and is destroyed before the caller gets the result, so a test can read
    // the file straight after this returns.
    bool Save()
    {
        SettingsFileClass out(file.name, SettingsFileClass::Write);
        return fmc->SaveFlightPlans(&out);
    }

    bool Restore(const std::string& name)
    {
        // The restore reads the file the object names, open or not.
        SettingsFileClass named(name, SettingsFileClass::Read);
        return fmc->RestoreFlightPlans(&named);
    }

    std::string FileName()
    {
        // Much longer than the longest name expected here, 27 characters, so a name is cut only
        // where a test passes its own small buffer.
        char name[80];
        fmc->MakeRestoreFileName(name, sizeof name);
        return name;
    }
};

namespace {

TEST_F(DualFmcSaveTest, BothPlansComeBackWithTheirOwnFuelAndZfw)
{
    Add(ActiveRoute(), "AAA", 43.6, 1.4);
    Add(ActiveRoute(), "BBB", 44.0, 2.0);
    Add(ActiveRoute(), "CCC", 44.6, 3.2);
    Add(SecondaryRoute(), "SSS", 43.7, 7.2);
    Add(SecondaryRoute(), "TTT", 44.2, 6.0);
    // Five bytes are the four letters and their terminator.
    std::memcpy(Active().fromIdent, "LFBO", 5);
    std::memcpy(Active().toIdent, "LFMN", 5);
    // The entry is a thousandth of what the performance side returns: 170.0 here is checked as
    // 170000.0 after the restore.
    Active().zfwEntry.value = 170.0;
    // Fuel on board and block fuel differ on purpose. After the restore the block fuel must be
    // 12000, which shows that the value on board was used and not the 15000 entered.
    Active().fuelOnBoard = 12000.0;
    Active().blockFuel = 15000.0;
    Secondary().zfwEntry.value = 150.0;
    Secondary().fuelOnBoard = 8000.0;

    ASSERT_TRUE(Save());
    const std::string text = file.Read();
    // A search from the end limited to position 0 can match only at the very start, so this checks
    // that the text begins with the active section.
    EXPECT_EQ(text.rfind(" \n[FMGS_ACT]\n", 0), 0u) << text.substr(0, 40);
    const std::size_t secondary = text.find("\n \n[FMGS_SEC]\n");
    ASSERT_NE(secondary, std::string::npos);
    // Starting the search at the secondary header keeps the active section's own ZFW line, which
    // comes earlier, from satisfying the check.
    EXPECT_NE(text.find("ZFW  \t = 150.000000", secondary), std::string::npos) << "the secondary section";

    // Whatever the model holds now is replaced.
    Add(ActiveRoute(), "ZZZ", 45.0, 4.0);
    // A value and a page that the restore has to replace; without them the later checks could pass
    // on state left from before the save.
    Active().zfwEntry.value = 1.0;
    Mcdu(0).SetCurrentPage(McduPageId::kDirTo);

    ASSERT_TRUE(Restore(file.name));
    EXPECT_EQ(Names(ActiveRoute()), "AAA BBB CCC ");
    EXPECT_EQ(Names(SecondaryRoute()), "SSS TTT ");
    // The restored secondary points must again take ids from the secondary range, which begins at
    // this constant.
    EXPECT_GE(SecondaryRoute().GetWayPoint(0)->GetUniqueId(), CRouteManager::kSecondaryFirstId);
    EXPECT_STREQ(Active().fromIdent, "LFBO");
    EXPECT_STREQ(fmc->GetDestinationIdent(), "LFMN");

    // The block fuel is the fuel that was on board; each plan keeps its ZFW.
    EXPECT_DOUBLE_EQ(Active().blockFuel, 12000.0);
    EXPECT_DOUBLE_EQ(Secondary().blockFuel, 8000.0);
    EXPECT_DOUBLE_EQ(ActivePerf().GetZfw(), 170000.0);
    EXPECT_DOUBLE_EQ(SecondaryPerf().GetZfw(), 150000.0);
    EXPECT_DOUBLE_EQ(ActivePerf().GetFuelOnBoard(), 12000.0);
    EXPECT_DOUBLE_EQ(SecondaryPerf().GetFuelOnBoard(), 8000.0);
    for (int side = 0; side < 2; ++side)
        EXPECT_EQ(Mcdu(side).GetCurrentPage(), McduPageId::kFlightPlan) << "F-PLN on side " << side;
}

TEST_F(DualFmcSaveTest, AFileWithoutAPlanIsRefusedAndTheModelKeepsItsPlans)
{
    // When exists is false the text is not used and no file is there at all.
    struct Case {
        const char* what;
        bool exists;
        const char* text;
    };
    // In the cases with two sections just one count is bad, and the whole file is still refused: a
    // good secondary plan does not save a bad active one, nor the other way round.
    const Case cases[] = {
        {"missing file", false, ""},
        {"empty file", true, ""},
        {"other sections only", true, "[FMGS_OTHER]\nWPTS = 2\nWAYPOINT0 = 1||AAA|1|1|6|5|3|0|0|20001\n"},
        {"section header without a plan", true, " \n[FMGS_ACT]\n"},
        // Restoring the secondary plan alone would lose the plan flown.
        {"secondary plan only", true, " \n[FMGS_SEC]\nWPTS = 1\nWAYPOINT0 = 1||SSS|1|1|6|5|3|0|0|20001\n"},
        {"active count no number", true,
         " \n[FMGS_ACT]\nWPTS = many\nWAYPOINT0 = 1||AAA|1|1|6|5|3|0|0|20001\n"
         " \n[FMGS_SEC]\nWPTS = 1\nWAYPOINT0 = 1||SSS|1|1|6|5|3|0|0|20001\n"},
        {"active count beyond the table", true,
         " \n[FMGS_ACT]\nWPTS = 900\n \n[FMGS_SEC]\nWPTS = 1\nWAYPOINT0 = 1||SSS|1|1|6|5|3|0|0|20001\n"},
        {"secondary count no number", true,
         " \n[FMGS_ACT]\nWPTS = 1\nWAYPOINT0 = 1||AAA|1|1|6|5|3|0|0|20001\n \n[FMGS_SEC]\nWPTS = -1\n"},
    };
    // One point in each route, a ZFW and a page other than the flight plan page: a refused restore
    // that had already begun to reset or load would change at least one of them.
    Add(ActiveRoute(), "AAA", 43.6, 1.4);
    Add(SecondaryRoute(), "SSS", 43.7, 7.2);
    Active().zfwEntry.value = 170.0;
    Mcdu(0).SetCurrentPage(McduPageId::kDirTo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the case before wrote; otherwise the missing-file case could find an old
        // file.
        std::remove(file.name.c_str());
        if (c.exists)
            file.Write(c.text);
        EXPECT_FALSE(Restore(file.name));
        EXPECT_EQ(Names(ActiveRoute()), "AAA ");
        EXPECT_EQ(Names(SecondaryRoute()), "SSS ");
        EXPECT_DOUBLE_EQ(Active().zfwEntry.value, 170.0);
        EXPECT_EQ(Mcdu(0).GetCurrentPage(), McduPageId::kDirTo);
    }
    EXPECT_FALSE(fmc->RestoreFlightPlans(nullptr));
    EXPECT_EQ(Names(ActiveRoute()), "AAA ");
}

TEST_F(DualFmcSaveTest, ASaveReportsTheWritersFailure)
{
    EXPECT_FALSE(fmc->SaveFlightPlans(nullptr));
    // This object was never given a file, so the save has to report that nothing could be written.
    SettingsFileClass closed;
    EXPECT_FALSE(fmc->SaveFlightPlans(&closed));
    // On Linux this device opens normally and fails every write for lack of space. The open check
    // before the save makes sure that the failure comes from writing and not from opening.
    SettingsFileClass full("/dev/full", SettingsFileClass::Write);
    ASSERT_TRUE(full.IsOpen());
    EXPECT_FALSE(fmc->SaveFlightPlans(&full)) << "no room on the device";
    // The same model can still save to a good file after three failures, even with both plans
    // empty.
    EXPECT_TRUE(Save());
}

TEST_F(DualFmcSaveTest, TheSampleStateFileRestoresItsActivePlan)
{
    // The macro is a string literal, joined at compile time to the path behind it.
    ASSERT_TRUE(Restore(OSTREL_NAVDATA "/../fmgs/e2e_plan.qnf"));
    EXPECT_EQ(Names(ActiveRoute()), "LFBO GAI MEN LFMN ");
    // The sample restores with an empty secondary plan, so that plan may be missing, while a file
    // without an active plan is refused.
    EXPECT_EQ(Names(SecondaryRoute()), "");
    EXPECT_STREQ(Active().fromIdent, "LFBO");
    EXPECT_STREQ(fmc->GetDestinationName(), "LFMN");
    EXPECT_DOUBLE_EQ(ActivePerf().GetZfw(), 170000.0);
    EXPECT_DOUBLE_EQ(Active().blockFuel, 12000.0);
    GeoPosition destination{};
    ASSERT_TRUE(fmc->GetDestinationPosition(destination));
    EXPECT_NEAR(destination.latitude, 43.6653, 1e-6);
    EXPECT_NEAR(destination.longitude, 7.215, 1e-6);
}

// The end-to-end check restores the sample into a powered model and runs it.
TEST_F(DualFmcSaveTest, TheSamplePlanStaysWhileThePoweredModelRuns)
{
    // Power comes before the restore, because an unpowered model resets its records on its first
    // frame.
    PowerUp();
    ASSERT_TRUE(Restore(OSTREL_NAVDATA "/../fmgs/e2e_plan.qnf"));
    // At 20 frames a second this is ten seconds of running.
    Frames(200);
    EXPECT_EQ(Names(ActiveRoute()), "LFBO GAI MEN LFMN ");
    EXPECT_EQ(fmc->GetMcdu1PageId(), 26);
}

TEST_F(DualFmcSaveTest, FlightPhaseNames)
{
    // The index is the phase number, so the order of the names matters.
    const char* const names[] = {"UNKNOWN", "PREFLT", "TO", "CLB", "CRZ", "DES", "APP", "GA", "DONE"};
    char text[10];
    for (int phase = 0; phase <= 8; ++phase) {
        WriteAt<std::int32_t>(block->raw, kGsFmgsPhase, phase);
        fmc->GetFlightPhaseName(text, sizeof text);
        EXPECT_STREQ(text, names[phase]) << phase;
    }
    for (int phase : {-1, 9, 1 << 30}) {
        WriteAt<std::int32_t>(block->raw, kGsFmgsPhase, phase);
        // The old text shows that an unknown phase writes an empty string and does not just leave
        // the buffer alone.
        std::strcpy(text, "OLD");
        fmc->GetFlightPhaseName(text, sizeof text);
        EXPECT_STREQ(text, "") << phase;
    }
}

TEST_F(DualFmcSaveTest, FileNamePartsAreReducedToLettersAndDigits)
{
    struct Case {
        const char* from;  // up to 5 bytes, not always terminated
        const char* to;
        int phase;
        const char* toWaypoint;  // nullptr: slot 1 empty
        int counter;
        const char* name;
    };
    // Characters outside capitals and digits become underscores, lower-case letters too, but a
    // slash in the waypoint becomes the letter O. So "/ETC" as destination gives "_ETC", while
    // "AB/CD" as waypoint gives "ABOCD". An empty part keeps its separators, a phase without a
    // name (9) leaves its part empty, and a missing waypoint gives X.
    const Case cases[] = {
        {"AAAA", "BBBB", 4, "ABC", 12345, "AAAA_BBBB_CRZ_ABC_12345.qnf"},
        {"AAAA", "BBBB", 4, "AB/CD", 7, "AAAA_BBBB_CRZ_ABOCD_7.qnf"},
        {"", "", 1, nullptr, 0, "__PREFLT_X_0.qnf"},
        {"..", "/ETC", 3, "../..", 1, "____ETC_CLB___O___1.qnf"},
        {"a\\b.c", "LF PG", 9, "N45\\E1", 2, "______LF_PG__N45_E1_2.qnf"},
        {"LFBOX", "LFMNY", 2, "WPT", 3, "LFBOX_LFMNY_TO_WPT_3.qnf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one model. The route and both idents are emptied first, since a short or
        // empty ident would otherwise keep the letters of the case before.
        ActiveRoute().ClearFlightPlan();
        std::memset(Active().fromIdent, 0, sizeof Active().fromIdent);
        std::memset(Active().toIdent, 0, sizeof Active().toIdent);
        // The copy takes no terminator and stops at the field size, so "LFBOX" fills all five
        // bytes and the name builder must stop at the field's end.
        std::memcpy(Active().fromIdent, c.from, std::min(std::strlen(c.from), sizeof Active().fromIdent));
        std::memcpy(Active().toIdent, c.to, std::min(std::strlen(c.to), sizeof Active().toIdent));
        WriteAt<std::int32_t>(block->raw, kGsFmgsPhase, c.phase);
        // Takes slot 0, so that the case's own waypoint lands in slot 1, where the name is taken
        // from.
        Add(ActiveRoute(), "FROM", 43.6, 1.4);
        if (c.toWaypoint != nullptr)
            Add(ActiveRoute(), c.toWaypoint, 44.0, 2.0);
        SetFrameCounter(c.counter);
        EXPECT_EQ(FileName(), c.name);
    }
}

TEST_F(DualFmcSaveTest, FileNameOfAPlanThatIsDoneHasNoToWaypointAndIsCutAtTheBuffer)
{
    std::memcpy(Active().fromIdent, "AAAA", 5);
    std::memcpy(Active().toIdent, "BBBB", 5);
    WriteAt<std::int32_t>(block->raw, kGsFmgsPhase, 8);
    Add(ActiveRoute(), "FROM", 43.6, 1.4);
    Add(ActiveRoute(), "NEXT", 44.0, 2.0);
    SetFrameCounter(5);
    EXPECT_EQ(FileName(), "AAAA_BBBB_DONE_NEXT_5.qnf");
    // The phase word still comes from the host's phase in the block, but the model's own phase
    // input decides the waypoint part: at 8 it becomes X although slot 1 is filled.
    Active().fmsInputs.phaseOfFlight = 8;
    EXPECT_EQ(FileName(), "AAAA_BBBB_DONE_X_5.qnf");

    // Eight bytes hold seven characters and the terminator.
    char shortName[8];
    fmc->MakeRestoreFileName(shortName, sizeof shortName);
    EXPECT_STREQ(shortName, "AAAA_BB");
    // Two frames apart, the same state gives two names.
    SetFrameCounter(6);
    EXPECT_EQ(FileName(), "AAAA_BBBB_DONE_X_6.qnf");
}

}  // namespace
