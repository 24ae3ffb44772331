// RADIO NAV over the test navaids of data/radnav (a single VOR ONE, two
// VORs DUP, two NDBs NB) and its runway file: AAAA 09 (ILS IAA 110.70)
// 39 km from the aircraft at 45N 0E, the destination BBBB 27 (IBB 109.90)
// 222 km north, a far IAA at CCCC, and IDD 100.00 / IDE 114.00 nearby.
#include "fmgs/mcdu/pages/RadNav.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "fmgs/mcdu/base/McduPageFixture.h"
#include "foundation/BlockAccess.h"
#include "navdb/CFixManager.h"
#include "navdb/CNavAidManager.h"
#include "navdb/CRunwayManager.h"
#include "navdb/WayPointManager.h"
#include "shm/FmgcLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace McduKey;

#define RADNAV_DATA OSTREL_TEST_DATA "/radnav"

constexpr int kId = McduPageId::kRadNav;

struct RadNavTest : McduPageFixture {
    WayPointManager navAidDb;
    CRunwayManager runwayDb;
    CRadNavPage radNav;

    static void LoadNavAids(const char* folder)
    {
        CNavAidManager().ClearDataBase();
        CFixManager::ClearDataBase();
        CNavAidManager navAidsOfFolder;
        ASSERT_TRUE(navAidsOfFolder.ReadDataBase(folder));
        CFixManager fixes;
        ASSERT_TRUE(fixes.ReadFixDataBase((std::string(folder) + "/fixes.dat").c_str()));
    }

    void SetUp() override
    {
        McduPageFixture::SetUp();
        LoadNavAids(RADNAV_DATA);
        CRunwayManager::ClearDataBase();
        ASSERT_TRUE(runwayDb.ReadDataBase(RADNAV_DATA "/runways.dat"));
        fmc->fmsInputs.presentLatitude = 45.0;
        fmc->fmsInputs.presentLongitude = 0.0;
        fmc->fmsInputs.phaseOfFlight = 1;
        std::memcpy(fmc->fromIdent, "AAAA", 5);
        std::memcpy(fmc->toIdent, "BBBB", 5);
        fmc->departureRunwayIndex = -1;
        fmc->arrivalRunwayIndex = -1;
        fmc->ilsRecord.navaidIndex = -1;
        fmc->ilsRecord.course = 400;
        for (auto& vor : fmc->vorEntries)
            vor.course = 400;
        McduPageLinks links = Links(0);
        links.navAidManager = &navAidDb;
        links.runwayManager = &runwayDb;
        ASSERT_TRUE(radNav.Initialise(shm.get(), links));
        Frame(kNoKey, "");
    }

    void TearDown() override
    {
        CRunwayManager::ClearDataBase();
        LoadNavAids(OSTREL_NAVDATA);
    }

    // One frame with a key, then one without it (the key is let go).
    void Press(int key, const char* text)
    {
        Frame(key, text);
        Frame(kNoKey, text);
    }
    void Frame(int key, const char* text) { radNav.Update(key, text, kId); }

    int RunwayIndex(const char* ils, int n = 0)
    {
        std::int32_t list[20];
        const int count = runwayDb.FindByIlsIdent(ils, list, 20);
        return n < count ? list[n] : -1;
    }
    double ManualFrequency() const { return ReadAt<double>(shm->raw, kGsFmsManualIlsFrequency); }
    int ManualValid() const { return ReadAt<std::uint8_t>(shm->raw, kGsFmsManualIlsFrequencyValid); }
    std::string IlsIdent() const { return std::string(fmc->ilsRecord.ident); }
    void ClearPosted()
    {
        std::memset(&fmc->mcduMessage[0], 0, sizeof fmc->mcduMessage[0]);
        std::memset(&fmc->typeOneMessage[0], 0, sizeof fmc->typeOneMessage[0]);
    }
    // The scratchpad message of side 0, whichever way it went.
    std::string Message() const
    {
        if (fmc->typeOneMessage[0].formatError != 0)
            return "FORMAT ERROR";
        const std::string text = TypeOneText();
        return text.empty() ? Posted() : text;
    }
    // A screen line without its trailing blanks; Right gives it from column 13.
    static std::string Trim(std::string line)
    {
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    }
    std::string D(int row) const { return Trim(Data(row)); }
    std::string Right(int row) const { return Trim(Data(row).substr(13)); }
};

TEST_F(RadNavTest, FrameShowsUntunedRecordsAsDashesAndBrackets)
{
    EXPECT_EQ(Trim(Title()), "        RADIO NAV");
    EXPECT_EQ(Trim(Label(0)), "VOR1/FREQ      FREQ/VOR2");
    EXPECT_EQ(D(0), "--- /---.--  ---.--/---");
    EXPECT_EQ(D(1), "[ ]" + std::string(17, ' ') + "[ ]");
    EXPECT_EQ(D(2), "--- /---.--");
    EXPECT_EQ(D(3), "[ ]");
    EXPECT_EQ(D(4), "--- /---.--  ---.--/---");
}

TEST_F(RadNavTest, SingleVorTunesAtOnceAndHeldKeyActsOnce)
{
    Frame(kL1, "ONE");
    Frame(kL1, "ONE");  // still held
    EXPECT_EQ(fmc->vorEntries[0].tuned, 1);
    EXPECT_EQ(fmc->vorEntries[0].manual, 1);
    EXPECT_NEAR(fmc->vorEntries[0].frequency, 114.00, 1e-9);
    Frame(kNoKey, "");
    EXPECT_EQ(Data(0).substr(0, 11), "ONE /114.00");
    // The right side stays as it was.
    EXPECT_EQ(Right(0), "---.--/---");

    // A second press with an empty scratchpad changes nothing.
    fmc->vorEntries[0].tuned = 0;
    Press(kL1, "");
    EXPECT_EQ(fmc->vorEntries[0].tuned, 0);
}

TEST_F(RadNavTest, ClrKeepsIdentAndFrequencyButShowsDashes)
{
    Press(kL1, "ONE");
    Press(kL2, "123");
    ASSERT_EQ(fmc->vorEntries[0].course, 123);
    Press(kL1, "CLR");
    EXPECT_EQ(fmc->vorEntries[0].tuned, 0);
    EXPECT_EQ(fmc->vorEntries[0].manual, 0);
    EXPECT_EQ(fmc->vorEntries[0].course, 400);
    EXPECT_STREQ(fmc->vorEntries[0].ident, "ONE");
    EXPECT_NEAR(fmc->vorEntries[0].frequency, 114.0, 1e-9);
    EXPECT_EQ(Data(0).substr(0, 11), "--- /---.--");
    EXPECT_EQ(Data(1).substr(0, 3), "[ ]");
}

TEST_F(RadNavTest, DuplicateVorOpensListAndReturnKeepsTuning)
{
    Press(kL1, "ONE");
    Press(kL1, "DUP");
    EXPECT_EQ(Trim(Title()), "     DUPLICATE NAMES");
    // 6L leaves the list: VOR 1 stays on ONE.
    Press(kL6, "DUP");
    EXPECT_STREQ(fmc->vorEntries[0].ident, "ONE");
    EXPECT_EQ(Trim(Title()), "        RADIO NAV");

    // Pick the first listed (the nearer, DUP NORTH at 110.20... or SOUTH, both 1 degree away).
    Press(kR1, "DUP");
    Press(kL1, "");
    Frame(kNoKey, "");
    EXPECT_STREQ(fmc->vorEntries[1].ident, "DUP");
    EXPECT_EQ(fmc->vorEntries[1].tuned, 1);
    EXPECT_TRUE(std::fabs(fmc->vorEntries[1].frequency - 110.2) < 1e-9 ||
                std::fabs(fmc->vorEntries[1].frequency - 110.4) < 1e-9);
}

TEST_F(RadNavTest, NdbIdentOnVorKeyDoesNothingButTunesAdf)
{
    Press(kL1, "NB");
    EXPECT_EQ(fmc->vorEntries[0].tuned, 0);
    // Two NDBs NB: the list, then the pick tunes ADF 2.
    Press(kR5, "NB");
    Press(kL2, "");
    Frame(kNoKey, "");
    EXPECT_EQ(fmc->adfEntries[1].tuned, 1);
    EXPECT_STREQ(fmc->adfEntries[1].ident, "NB");
    EXPECT_EQ(Right(4), fmc->adfEntries[1].frequency > 400 ? "412.00/NB" : "335.00/NB");
}

TEST_F(RadNavTest, UnknownIdentPostsNotInDataBase)
{
    Press(kL5, "XYZ");
    EXPECT_EQ(Message(), "XYZ NOT IN DATA BASE");
    EXPECT_EQ(fmc->adfEntries[0].tuned, 0);
}

TEST_F(RadNavTest, CourseEntriesOutsideOneTo359AreIgnored)
{
    struct Case {
        const char* entry;
        int course;
    } cases[] = {{"90", 90}, {"359", 359}, {"360", 400}, {"0", 400}, {"9A", 400}};
    for (const Case& c : cases) {
        fmc->vorEntries[1].course = 400;
        fmc->ilsRecord.course = 400;
        Press(kR2, c.entry);
        Press(kL4, c.entry);
        EXPECT_EQ(fmc->vorEntries[1].course, c.course) << c.entry;
        EXPECT_EQ(fmc->ilsRecord.course, c.course) << c.entry;
    }
    // A stored course of 360 (from a runway) is shown.
    fmc->ilsRecord.set = 1;
    fmc->ilsRecord.course = 360;
    Frame(kNoKey, "");
    EXPECT_EQ(Data(3).substr(0, 3), "360");
}

TEST_F(RadNavTest, IlsByIdentNeedsTheReferenceAirportOrRange)
{
    // Cruise: the destination's IBB is taken though 222 km away.
    fmc->fmsInputs.phaseOfFlight = 4;
    Press(kL3, "IBB");
    EXPECT_EQ(fmc->ilsRecord.set, 1);
    EXPECT_EQ(fmc->ilsRecord.navaidIndex, RunwayIndex("IBB"));
    EXPECT_NEAR(fmc->ilsRecord.frequency, 109.90, 1e-9);
    EXPECT_EQ(fmc->ilsRecord.course, static_cast<int>(radNav.GetLastMagneticCourse() + 0.5));
    EXPECT_EQ(IlsIdent(), "IBB");
    EXPECT_EQ(Data(2).substr(0, 11), "IBB /109.90");

    // Preflight: BBBB is not the origin and lies beyond 70 km.
    std::memset(&fmc->ilsRecord, 0, sizeof fmc->ilsRecord);
    fmc->fmsInputs.phaseOfFlight = 1;
    Press(kL3, "IBB");
    EXPECT_EQ(fmc->ilsRecord.set, 0);
    EXPECT_EQ(Message(), "ILS OUT OF RANGE IBB AA");

    // IAA: the far CCCC runway is listed after AAAA, which is the origin.
    Press(kL3, "IAA");
    EXPECT_EQ(fmc->ilsRecord.navaidIndex, RunwayIndex("IAA", 0));
}

TEST_F(RadNavTest, IlsEntriesRejectedOrNotFound)
{
    struct Case {
        const char* entry;
        const char* message;
    } cases[] = {
        {"IABCD", "FORMAT ERROR"},      {"/", "FORMAT ERROR"},           {"/99.90", "FORMAT ERROR"},
        {"/114.10", "FORMAT ERROR"},    {"IAA/1A", "FORMAT ERROR"},      {"IZZ", "IZZ NOT IN DBASE"},
        {"IZZ/110.10", "IZZ 110.10 NOT IN DBASE"}, {"IAA/109.10", "DBASE ERROR IAA 109.10"},
    };
    for (const Case& c : cases) {
        ClearPosted();
        std::memset(&fmc->ilsRecord, 0, sizeof fmc->ilsRecord);
        Press(kL3, c.entry);
        EXPECT_EQ(Message(), c.message) << c.entry;
        EXPECT_EQ(fmc->ilsRecord.set, 0) << c.entry;
    }
}

TEST_F(RadNavTest, IlsByIdentAndFrequencyTakesTheMatchingRunway)
{
    Press(kL3, "IAA/111.30");
    EXPECT_EQ(fmc->ilsRecord.navaidIndex, RunwayIndex("IAA", 1));
    EXPECT_NEAR(fmc->ilsRecord.frequency, 111.30, 1e-9);
    EXPECT_EQ(IlsIdent(), "IAA");
}

TEST_F(RadNavTest, IlsByFrequencyFindsTheNearRunwayAtBothBandEdges)
{
    struct Case {
        const char* entry;
        const char* ident;
        const char* shown;
    } cases[] = {{"/110.70", "IAA", "IAA /110.70"}, {"/100.00", "IDD", "IDD /100.00"}, {"/114.00", "IDE", "IDE /114.00"}};
    for (const Case& c : cases) {
        std::memset(&fmc->ilsRecord, 0, sizeof fmc->ilsRecord);
        Press(kL3, c.entry);
        EXPECT_EQ(IlsIdent(), c.ident) << c.entry;
        EXPECT_EQ(Data(2).substr(0, 11), c.shown) << c.entry;
        EXPECT_EQ(fmc->ilsRecord.navaidIndex, RunwayIndex(c.ident)) << c.entry;
        EXPECT_EQ(ManualValid(), 0) << c.entry;
    }
}

// The host's raw frequency stays while the page shows it tuned: a refused
// entry keeps both, a database ILS or CLR withdraws it.
TEST_F(RadNavTest, RawFrequencyGoesToTheHostUntilTheIlsChanges)
{
    struct Case {
        const char* entry;
        const char* shown;
        double hostFrequency;
        int hostValid;
    } cases[] = {
        // IBB in preflight lies beyond 70 km; then a frequency out of the band.
        {"IBB", "    /109.50", 109.50, 1},
        {"/99.90", "    /109.50", 109.50, 1},
        {"IZZ", "    /109.50", 109.50, 1},
        {"IAA", "IAA /110.70", 0.0, 0},
        {"/110.70", "IAA /110.70", 0.0, 0},
        {"IAA/111.30", "IAA /111.30", 0.0, 0},
        {"CLR", "--- /---.--", 0.0, 0},
    };
    for (const Case& c : cases) {
        std::memset(&fmc->ilsRecord, 0, sizeof fmc->ilsRecord);
        Press(kL3, "/109.50");
        EXPECT_EQ(ManualValid(), 1);
        EXPECT_DOUBLE_EQ(ManualFrequency(), 109.50);
        EXPECT_EQ(fmc->ilsRecord.set, 1);
        EXPECT_EQ(fmc->ilsRecord.manual, 1);
        EXPECT_EQ(IlsIdent(), "     ");
        EXPECT_EQ(Data(2).substr(0, 11), "    /109.50");
        Press(kL3, c.entry);
        EXPECT_EQ(Data(2).substr(0, 11), c.shown) << c.entry;
        EXPECT_EQ(ManualValid(), c.hostValid) << c.entry;
        EXPECT_DOUBLE_EQ(ManualFrequency(), c.hostFrequency) << c.entry;
    }
}

TEST_F(RadNavTest, ClrClearsATunedIlsOnly)
{
    Press(kL3, "IAA");
    ASSERT_EQ(fmc->ilsRecord.set, 1);
    Press(kL3, "CLR");
    EXPECT_EQ(fmc->ilsRecord.set, 0);
    EXPECT_EQ(fmc->ilsRecord.navaidIndex, -1);
    EXPECT_EQ(fmc->ilsRecord.course, 400);
    // With nothing tuned CLR is an ident like any other.
    ClearPosted();
    Press(kL3, "CLR");
    EXPECT_EQ(Message(), "CLR NOT IN DBASE");
}

TEST_F(RadNavTest, AdvisoriesAfterAnIlsEntry)
{
    // Cruise, arrival runway BBBB 27: tuning AAAA's IAA is a mismatch.
    fmc->fmsInputs.phaseOfFlight = 4;
    fmc->arrivalRunwayIndex = RunwayIndex("IBB");
    ASSERT_GE(fmc->arrivalRunwayIndex, 1);
    Press(kL3, "IAA/110.70");
    EXPECT_EQ(Message(), "RWY-ILS MISMATCH");
    ClearPosted();
    Press(kL3, "IBB");
    EXPECT_EQ(Message(), "");
    // An RNAV approach tuned by ident asks to check the guidance.
    fmc->approachKind = 3;
    Press(kL3, "IBB");
    EXPECT_EQ(Message(), "CHECK APPR GUIDANCE");
    // A raw frequency other than the runway's.
    ClearPosted();
    fmc->approachKind = 1;
    fmc->ilsRecord.navaidIndex = -1;
    Press(kL3, "/108.30");
    EXPECT_EQ(Message(), "RWY-ILS MISMATCH");
}

// A raw frequency after a database ILS names no runway: the arrival
// runway's check then compares frequencies, not the runway left behind.
TEST_F(RadNavTest, RawFrequencyAfterADatabaseIlsNamesNoRunway)
{
    fmc->fmsInputs.phaseOfFlight = 4;
    fmc->arrivalRunwayIndex = RunwayIndex("IBB");
    ASSERT_GE(fmc->arrivalRunwayIndex, 1);
    struct Case {
        const char* entry;
        const char* message;
    } cases[] = {{"/108.30", "RWY-ILS MISMATCH"}, {"/109.90", ""}};
    for (const Case& c : cases) {
        Press(kL3, "IBB");
        ASSERT_EQ(fmc->ilsRecord.navaidIndex, fmc->arrivalRunwayIndex);
        ClearPosted();
        Press(kL3, c.entry);
        EXPECT_EQ(ManualValid(), 1) << c.entry;
        EXPECT_EQ(fmc->ilsRecord.navaidIndex, -1) << c.entry;
        EXPECT_EQ(Message(), c.message) << c.entry;
    }
}

TEST_F(RadNavTest, InhibitHidesThatSidesItems)
{
    Press(kL1, "ONE");
    fmc->fmsInputs.inputByte271 = 1;
    std::memset(shm->raw + McduScreenOffset(0), 0, kMcduScreenBlockSize);
    Frame(kNoKey, "");
    EXPECT_EQ(D(0).substr(0, 10), "          ");
    EXPECT_EQ(Right(0), "---.--/---");
    // The ILS needs both sides clear; own side inhibited hides both ADFs.
    EXPECT_EQ(D(2), "");
    EXPECT_EQ(D(4), "");
}

TEST_F(RadNavTest, ClearTuningKeepsACrewIls)
{
    struct Case {
        int which;
        std::uint8_t manual;
        int departure, arrival;
        std::uint8_t ilsSet;
    } cases[] = {{0, 1, -1, 7, 1}, {1, 1, 5, -1, 1}, {2, 1, -1, -1, 1}, {2, 0, -1, -1, 0}, {3, 0, 5, 7, 1}};
    for (const Case& c : cases) {
        fmc->departureRunwayIndex = 5;
        fmc->arrivalRunwayIndex = 7;
        fmc->ilsRecord.set = 1;
        fmc->ilsRecord.manual = c.manual;
        radNav.ClearTuning(c.which);
        EXPECT_EQ(fmc->departureRunwayIndex, c.departure) << c.which;
        EXPECT_EQ(fmc->arrivalRunwayIndex, c.arrival) << c.which;
        EXPECT_EQ(fmc->ilsRecord.set, c.ilsSet) << c.which << " " << int(c.manual);
    }
}

TEST_F(RadNavTest, AutoTunedStationFillsVorOrAdf)
{
    std::int32_t list[50];
    navAidDb.FindIdent("ONE", list, 50);
    fmc->fmsInputs.autoTuneIndex[0] = list[0];
    navAidDb.FindIdent("NB", list, 50);
    fmc->fmsInputs.autoTuneIndex[1] = list[0];
    radNav.TakeAutoTunedStation(0);
    radNav.TakeAutoTunedStation(1);
    EXPECT_EQ(fmc->vorEntries[0].tuned, 1);
    EXPECT_EQ(fmc->vorEntries[0].manual, 0);
    EXPECT_STREQ(fmc->vorEntries[0].ident, "ONE");
    EXPECT_EQ(fmc->vorEntries[1].tuned, 0);
    EXPECT_EQ(fmc->adfEntries[1].tuned, 1);
    EXPECT_STREQ(fmc->adfEntries[1].ident, "NB");
    // A host index outside the database changes nothing but the index.
    fmc->fmsInputs.autoTuneIndex[0] = 1 << 30;
    fmc->vorEntries[0].tuned = 0;
    radNav.TakeAutoTunedStation(0);
    EXPECT_EQ(fmc->vorEntries[0].tuned, 0);
    radNav.TakeAutoTunedStation(5);
}

}  // namespace
