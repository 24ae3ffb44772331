// The data and service pages of one MCDU driven through the whole FMGC
// model: DATA INDEX and the pages it leads to, NAVAID paging, AIRPORTS, RTA,
// EQUI-TIME POINT, POSITION MONITOR, A/C STATUS, the MCDU MENU with ATSU,
// COMM and the CMS waypoints, and PRINT FUNCTION through a fake spooler.
#include "McduScriptFixture.h"

#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "shm/FmsInputBlock.h"
#include "shm/GenericSimLayout.h"
#include "support/McduScreenDump.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Two stations named TOU (VOR and NDB) and three named ABC.
const std::string kNavFolder = OSTREL_NAVDATA "/../../tests/fmgs/mcdu/pages/data";

// The process time zone for one scope.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone)
    {
        if (const char* old = std::getenv("TZ"); old != nullptr) {
            saved_ = old;
            hadZone_ = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (hadZone_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    std::string saved_;
    bool hadZone_ = false;
};

// Noon UTC of a day of 2026: the same local day in every time zone of -11..+11 h.
std::int32_t Noon(int month, int day)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    return static_cast<std::int32_t>(timegm(&t));
}

struct DataAndMenuPagesScript : McduPlanScript {
    DataAndMenuPagesScript() : McduPlanScript(kNavFolder) {}
    ~DataAndMenuPagesScript() override
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }

    // A fresh folder made from the mkdtemp pattern, where the settings send
    // the reports; in preflight. The folder goes with the fixture.
    void UseReportFolder(const char* pattern)
    {
        std::string name = pattern;
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name;
        SetSlot(kGsLogFilePath, folder.string());
        h.SetInput("phase-of-flight", 1);
    }

    // A text slot of the settings in the host's block.
    void SetSlot(std::size_t offset, const std::string& text)
    {
        SafeStrCopy(reinterpret_cast<char*>(h.Raw() + offset), text.c_str(), kGsSettingsSlotSize);
    }

    // A fake spooler in the folder: it writes its process id to "pid", then
    // runs the body.
    std::filesystem::path WriteSpooler(const std::string& body)
    {
        const std::filesystem::path spooler = folder / "spooler.sh";
        std::ofstream(spooler) << "#!/bin/sh\n"
                               << "echo $$ > '" << (folder / "pid").string() << "'\n"
                               << body;
        std::filesystem::permissions(spooler, std::filesystem::perms::owner_all);
        return spooler;
    }

    // DATA INDEX, PRINT FUNCTION>.
    void ShowPrintPage()
    {
        Press("DATA");
        Press("R6", 4);
        ASSERT_EQ(Page(), McduPageId::kPrint) << h.Dump(0);
    }

    // Frames until the spooler that wrote its id into the file has ended and
    // the model has reaped it (only its parent can); bounded for a broken one.
    void StepUntilReaped(const std::filesystem::path& pidFile)
    {
        pid_t pid = 0;
        for (int i = 0; i < 4000 && pid <= 0; ++i) {
            std::ifstream(pidFile) >> pid;
            if (pid <= 0) {
                usleep(2000);
                h.Step();
            }
        }
        ASSERT_GT(pid, 0) << "the spooler never ran";
        for (int i = 0; i < 4000 && kill(pid, 0) == 0; ++i) {
            usleep(2000);
            h.Step();
        }
        EXPECT_NE(kill(pid, 0), 0) << "the spooler was not reaped";
    }

    std::filesystem::path folder;
};

// Every line key of both DATA INDEX pages leads to its page; the NEXT PAGE
// key turns 1/2 into 2/2.
TEST_F(DataAndMenuPagesScript, DataIndexKeysLeadToTheirPages)
{
    const struct {
        bool secondPage;
        const char* key;
        int page;
        const char* title;
    } cases[] = {
        {false, "L1", 32, "POSITION MONITOR"},
        {false, "L2", 30, "IRS MONITOR"},
        {false, "L3", 65, "GPS MONITOR"},
        {false, "L4", 0, "A330-200"},  // A/C STATUS, titled with the aircraft type
        {false, "L5", 16, "AIRPORTS"},
        {false, "L6", 59, "EQUI-TIME POINT"},
        {false, "R6", 60, "PRINT FUNCTION"},
        {true, "L1", 15, "WAYPOINT"},
        {true, "L2", 38, "NAVAID"},
        {true, "L3", 39, "RUNWAY"},
        {true, "L4", 40, "ROUTE"},
        {true, "R1", 41, "NO FUNCTION"},
    };
    for (const auto& c : cases) {
        Press("DATA");
        ASSERT_EQ(Page(), McduPageId::kDataIndex1) << h.Dump(0);
        if (c.secondPage) {
            Press("KEY-16");
            ASSERT_EQ(Page(), McduPageId::kDataIndex2) << h.Dump(0);
            EXPECT_NE(h.Title(0).find("DATA INDEX 2/2"), std::string::npos) << h.Dump(0);
        }
        Press(c.key, 4);
        EXPECT_EQ(Page(), c.page) << c.secondPage << " " << c.key << "\n" << h.Dump(0);
        EXPECT_NE(h.Title(0).find(c.title), std::string::npos) << c.key << "\n" << h.Dump(0);
    }
}

// NAVAID: TOU names a VOR and an NDB; the next and previous page keys go
// round the two matches both ways.
TEST_F(DataAndMenuPagesScript, NavaidMatchesPageRoundBothWays)
{
    Press("DATA");
    Press("KEY-16");
    Press("L2");
    ASSERT_EQ(Page(), McduPageId::kNavAidData) << h.Dump(0);
    Enter("TOU", "L1");
    h.Step(4);
    EXPECT_EQ(h.Title(0).substr(20, 3), "1/2") << h.Dump(0);
    const std::string first = h.DataLine(0, 1).substr(0, 3);
    EXPECT_TRUE(first == "VOR" || first == "NDB") << h.Dump(0);
    const struct {
        const char* key;
        const char* counter;
        bool firstShown;
    } steps[] = {{"KEY-16", "2/2", false}, {"KEY-16", "1/2", true}, {"NEXT-PAGE", "2/2", false},
                 {"NEXT-PAGE", "1/2", true}};
    for (const auto& s : steps) {
        Press(s.key, 4);
        EXPECT_EQ(h.Title(0).substr(20, 3), s.counter) << s.key << "\n" << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 1).substr(0, 3) == first, s.firstShown) << s.key << "\n" << h.Dump(0);
    }
}

// AIRPORTS at LFBD: the four nearest in order of distance, the one the
// aircraft stands on first.
TEST_F(DataAndMenuPagesScript, ClosestAirportsAreListedNearestFirst)
{
    Press("DATA");
    Press("L5", 10);
    ASSERT_EQ(Page(), McduPageId::kNearestAirport) << h.Dump(0);
    const char* const idents[] = {"LFBD", "LFBE", "LFDN", "LFBA"};
    int lastDistance = -1;
    for (int row = 0; row < 4; ++row) {
        const std::string line = h.DataLine(0, row);
        EXPECT_EQ(line.substr(0, 4), idents[row]) << h.Dump(0);
        const int distance = std::stoi(line.substr(14, 4));
        EXPECT_GE(distance, lastDistance) << row << "\n" << h.Dump(0);
        lastDistance = distance;
    }
    EXPECT_EQ(h.DataLine(0, 5).substr(17, 7), "RETURN>") << h.Dump(0);
}

// RTA at ROMAX reached from VERT REV. At 23:00 the ETA at ROMAX is
// 23:59:43: 00:15 is the next day's (early, a positive error), 23:55
// today's (late), whatever the time zone of the host.
TEST_F(DataAndMenuPagesScript, RtaTakesTheNearerDayUnderAnyTimeZone)
{
    h.SetInput("time-of-day", 23 * 3600);
    BuildPlan("ROMAX");  // LFBD, ROMAX, discontinuity, LFBI
    Press("R2", 4);  // VERT REV at ROMAX
    ASSERT_EQ(Page(), McduPageId::kVerticalRevision) << h.Dump(0);
    Press("R2", 4);
    ASSERT_EQ(Page(), McduPageId::kRta) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5), "<RETURN         23:00:00 ") << h.Dump(0);
    Enter("ROMAX", "L1");
    EXPECT_EQ(h.LabelLine(0, 0), " AT       DIST     RTA   ") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0), " ROMAX      96  [     ]* ") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(16, 8), "23:59:43") << h.Dump(0);

    const struct {
        const char* entry;
        const char* shown;
        const char* error;
    } cases[] = {{"001500", "00:15:00", "+15:17"}, {"235500", "23:55:00", "-04:43"}};
    for (const char* zone : {"UTC0", "NZST-12NZDT,M9.5.0,M4.1.0/3", "EST5EDT,M3.2.0,M11.1.0"}) {
        ZoneGuard guard(zone);
        for (const auto& c : cases) {
            Enter(c.entry, "R1");
            h.Step(20);
            EXPECT_EQ(h.DataLine(0, 0).substr(16, 8), c.shown) << zone << "\n" << h.Dump(0);
            EXPECT_EQ(h.LabelLine(0, 2).substr(15, 9), "RTA ERROR") << zone << "\n" << h.Dump(0);
            EXPECT_EQ(h.DataLine(0, 2).substr(17, 6), c.error) << zone << " " << c.entry << "\n" << h.Dump(0);
        }
    }
}

// REPORT after ROMAX of LFBD, ROMAX, LFBI is sequenced: LFBI is the TO
// waypoint and, with fewer than three waypoints left, the NEXT row is blank
// (the route's end marker is no waypoint to report).
TEST_F(DataAndMenuPagesScript, ReportShowsNoNextWaypointAtTheEndOfAShortPlan)
{
    BuildPlan("ROMAX");  // LFBD, ROMAX, discontinuity, LFBI
    ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
    h.SetInput("on-ground", 0);
    h.SetInput("phase-of-flight", 3);
    h.SetInput("ground-speed", 120.0);
    h.SetInput("altitude", 3000.0);
    PlaceAt(44.5, 1.5);  // over ROMAX, once a new plan's hold-off has run out
    h.Step(400);
    Press("PROG", 4);
    Press("L2", 4);
    ASSERT_EQ(Page(), McduPageId::kReport) << h.Dump(0);
    ASSERT_EQ(h.DataLine(0, 0).substr(0, 5), "ROMAX") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 4), "LFBI") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2), std::string(25, ' ')) << h.Dump(0);
}

// REPORT after ROMAX is sequenced with the host's wind blowing to 070 at
// 80 kt (from 250), SAT -12 and the aircraft at 3,000 m: the overhead line
// shows the wind as the crew reads it, from 250 at 80 kt.
TEST_F(DataAndMenuPagesScript, ReportShowsTheWindTemperatureAndAltitudeOverTheSequencedWaypoint)
{
    BuildPlan("ROMAX");
    ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
    h.SetInput("on-ground", 0);
    h.SetInput("phase-of-flight", 3);
    h.SetInput("ground-speed", 120.0);
    h.SetInput("altitude", 3000.0);
    h.SetInput("host-wind-direction", 70.0);
    h.SetInput("host-wind-speed", 80.0 * 0.5144456333854638);
    h.SetInput("host-temperature", -12.0);
    PlaceAt(44.5, 1.5);
    h.Step(400);
    Press("PROG", 4);
    Press("L2", 4);
    ASSERT_EQ(Page(), McduPageId::kReport) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0), "ROMAX       00:00 9843   ") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3), " -12    250/ 80      0.0 ") << h.Dump(0);
}

// EQUI-TIME POINT: the references are the plan's waypoints; one behind
// reference 1 is refused, and each line shows its bearing and distance
// from the aircraft.
TEST_F(DataAndMenuPagesScript, EtpReferencesFollowThePlan)
{
    BuildPlan("ROMAX");
    Press("DATA");
    Press("L6", 4);
    ASSERT_EQ(Page(), McduPageId::kEquiTimePoint) << h.Dump(0);
    Enter("ROMAX", "L1");
    Enter("LFBI", "L3");
    h.Step(4);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 17), "ROMAX   102^  96 ") << h.Dump(0);
    EXPECT_EQ(h.LabelLine(0, 1), "TRU WIND ETP TO ROMAX    ") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 17), "LFBI    22^   114") << h.Dump(0);
    EXPECT_EQ(h.LabelLine(0, 3), "TRU WIND ETP TO LFBI     ") << h.Dump(0);

    // LFBD lies behind ROMAX: reference 2 stays LFBI.
    Enter("LFBD", "L3");
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 4), "LFBI") << h.Dump(0);
}

// EQUI-TIME POINT on a plan without a discontinuity (LFBD, ROMAX, LFBI;
// ETAs 12:59 and 14:23 from 12:00 at the default speed): the ETP lies
// halfway in time between ROMAX and LFBI, 67.6 NM before LFBI, on F-PLN as
// "(ETP)" at 13:41. Times show in CRUISE only, counted at the ground speed.
TEST_F(DataAndMenuPagesScript, EtpLocationLiesHalfwayInTimeBetweenTheReferences)
{
    h.SetInput("time-of-day", 12 * 3600);
    BuildPlan("ROMAX");
    ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
    Press("DATA");
    Press("L6", 4);
    ASSERT_EQ(Page(), McduPageId::kEquiTimePoint) << h.Dump(0);
    Enter("ROMAX", "L1");
    Enter("LFBI", "L3");
    h.Step(40);

    const struct {
        int phase;
        const char* rows[6];
    } screens[] = {
        {1,
         {"ROMAX   102^  96   ----  ", "        158^  67   ----  ", "LFBI    22^   114  ----  ",
          "        337^  67   ----  ", "         LFBI    /-67.6  ", "(ETP)         81   ----  "}},
        {4,
         {"ROMAX   102^  96   1229  ", "        158^  67   1220  ", "LFBI    22^   114  1235  ",
          "        337^  67   1220  ", "         LFBI    /-67.6  ", "(ETP)         81   1225  "}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.phase);
        h.SetInput("phase-of-flight", screen.phase);
        h.SetInput("ground-speed", 100.0);
        h.Step(4);
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(h.DataLine(0, row), screen.rows[row]) << row << "\n" << h.Dump(0);
        EXPECT_EQ(h.LabelLine(0, 4), "          ETP LOCATION   ") << h.Dump(0);
        EXPECT_EQ(h.LabelLine(0, 5), "A/C TO        DIST  UTC  ") << h.Dump(0);
    }

    Press("F-PLN", 10);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 13), "ROMAX   12:59") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 13), "(ETP)   13:41") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).substr(0, 13), "LFBI    14:23") << h.Dump(0);
}

// POSITION MONITOR: FREEZE keeps the shown positions and names the time in
// the title until UNFREEZE shows the present one again.
TEST_F(DataAndMenuPagesScript, PositionMonitorFreezesAndUnfreezes)
{
    h.SetInput("time-of-day", 12 * 3600 + 34 * 60);
    Press("DATA");
    Press("L1", 4);
    ASSERT_EQ(Page(), McduPageId::kPositionMonitor) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 16), "4449.7N 00042.9W") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).substr(0, 7), "{FREEZE") << h.Dump(0);
    Press("L6", 4);
    h.SetInput("present-latitude", 45.5);
    h.Step(10);
    EXPECT_NE(h.Title(0).find("POSITION FROZEN AT 1234"), std::string::npos) << h.Dump(0);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(h.DataLine(0, row).substr(0, 16), "4449.7N 00042.9W") << row << "\n" << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).substr(0, 9), "{UNFREEZE") << h.Dump(0);
    Press("L6", 4);
    EXPECT_NE(h.Title(0).find("POSITION MONITOR"), std::string::npos) << h.Dump(0);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(h.DataLine(0, row).substr(0, 16), "4530.0N 00042.9W") << row << "\n" << h.Dump(0);
}

// POSITION MONITOR: MIX IRS is the mean of the IRSs whose position is
// valid; each IRS shows its distance from the FMS position.
TEST_F(DataAndMenuPagesScript, PositionMonitorMixesTheValidIrs)
{
    auto setIrs = [this](int n, double latitude, double longitude, bool valid) {
        FmsIrsFullRecord r{};
        r.latitude = latitude;
        r.longitude = longitude;
        r.positionValid = r.irsValid = r.trackValid = valid ? 1 : 0;
        std::memcpy(h.Raw() + kGsFmsInputBlock + kFmsIrsFullRecordOffset + n * kFmsIrsStride, &r, sizeof r);
    };
    setIrs(0, 44.9286, -0.7153, true);   // 6 nm north
    setIrs(1, 50.0, 9.0, false);
    setIrs(2, 45.0286, -0.6153, true);
    Press("DATA");
    Press("L1", 6);
    ASSERT_EQ(Page(), McduPageId::kPositionMonitor) << h.Dump(0);
    EXPECT_EQ(h.LabelLine(0, 3).substr(0, 7), "MIX IRS") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).substr(0, 16), "4458.7N 00039.9W") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 4).substr(0, 7), "NAV 6.0") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 4).substr(8, 8), "NAV ----") << h.Dump(0);
}

// A/C STATUS (MCDU MENU, <FMC): the second database swaps with the active
// one on the ground, and back again.
TEST_F(DataAndMenuPagesScript, AcStatusSwapsTheNavDatabases)
{
    Press("MCDU-MENU", 4);
    ASSERT_EQ(Page(), McduPageId::kMcduMenu) << h.Dump(0);
    Press("L1", 6);
    ASSERT_EQ(Page(), 0) << h.Dump(0);
    EXPECT_NE(h.Title(0).find("A330-200"), std::string::npos) << h.Dump(0);
    const char* const order[][2] = {{" 01JAN-03MAR", "{04MAR-08JUN"}, {" 04MAR-08JUN", "{01JAN-03MAR"},
                                    {" 01JAN-03MAR", "{04MAR-08JUN"}};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            Press("L3", 6);
        EXPECT_EQ(h.LabelLine(0, 1), " ACTIVE NAV DATA BASE    ") << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 1).substr(0, 12), order[i][0]) << i << "\n" << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 2).substr(0, 12), order[i][1]) << i << "\n" << h.Dump(0);
    }
}

// A/C STATUS is the first page the MCDU shows: it chooses its validity
// periods from the simulation date the host has written by power-up, on
// either side of a period's first day and at the year's end, where the
// second period is the next year's first. A date written later does not
// change them; the swap exchanges them and lasts over a visit elsewhere.
TEST_F(DataAndMenuPagesScript, AcStatusPeriodsFollowTheSimulationDate)
{
    ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const struct {
        int month, day;
        const char* active;
        const char* second;
    } cases[] = {
        {3, 2, "01JAN-03MAR", "04MAR-08JUN"},
        {3, 3, "04MAR-08JUN", "09JUN-15AUG"},
        {12, 15, "02NOV-31DEC", "01JAN-03MAR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day);
        auto fresh = std::make_unique<FmgcHarness>(kNavFolder);
        ASSERT_TRUE(fresh->ModelInitialised());
        FmgcHarness& m = *fresh;
        WriteAt<std::int32_t>(m.Raw(), kGsSimulationDate, Noon(c.month, c.day));
        m.PowerUp();
        ASSERT_EQ(m.Fmc().GetMcdu1PageId(), 0) << m.Dump(0);
        auto expectShown = [&m](const char* active, const char* second) {
            EXPECT_EQ(m.DataLine(0, 1).substr(0, 12), std::string(" ") + active) << m.Dump(0);
            EXPECT_EQ(m.DataLine(0, 2), std::string("{") + second + "             ") << m.Dump(0);
        };
        expectShown(c.active, c.second);

        WriteAt<std::int32_t>(m.Raw(), kGsSimulationDate, Noon(7, 1));
        m.Step(4);
        expectShown(c.active, c.second);

        m.Press(0, "L3");
        m.Step(4);
        expectShown(c.second, c.active);
        m.Press(0, "DATA");
        m.Step(2);
        m.Press(0, "L4");
        m.Step(4);
        ASSERT_EQ(m.Fmc().GetMcdu1PageId(), 0) << m.Dump(0);
        expectShown(c.second, c.active);
    }
}

// MCDU MENU leads to the FMC, CMS and ATSU, ATSU to COMM; CMS WAYPOINTS IN FLT PLAN
// steps through the plan's waypoints.
TEST_F(DataAndMenuPagesScript, McduMenuLeadsToTheSystemsAndCmsWaypoints)
{
    BuildPlan("ROMAX");
    const struct {
        const char* key;
        int page;
        const char* title;
    } cases[] = {{"L1", 0, "A330-200"}, {"L3", 10, "CMS MENUE"}, {"L6", 9, "ATSU DATA LINK"}};
    for (const auto& c : cases) {
        Press("MCDU-MENU", 4);
        ASSERT_EQ(Page(), McduPageId::kMcduMenu) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0), "<FMC           NAV B/UP> ") << h.Dump(0);
        Press(c.key, 6);
        EXPECT_EQ(Page(), c.page) << c.key << "\n" << h.Dump(0);
        EXPECT_NE(h.Title(0).find(c.title), std::string::npos) << c.key << "\n" << h.Dump(0);
    }
    // ATSU leads on to COMM; the menu's RETURN goes back to the page it
    // was called from.
    Press("R6", 6);
    EXPECT_EQ(Page(), McduPageId::kComm) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5), "<ATSU DLK                ") << h.Dump(0);
    Press("MCDU-MENU", 4);
    Press("R6", 6);
    EXPECT_EQ(Page(), McduPageId::kComm) << h.Dump(0);

    Press("MCDU-MENU", 4);
    Press("L3", 6);
    Press("L3", 6);
    ASSERT_EQ(Page(), McduPageId::kCmsWaypoint) << h.Dump(0);
    // The slew keys show the lines of one waypoint, NEXT PAGE the next
    // waypoint.
    EXPECT_EQ(h.Title(0), "        WYPT :LFBD     } ") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).substr(0, 5), "PHASE") << h.Dump(0);
    for (int i = 0; i < 3; ++i)
        Press("SLEW-FORWARD", 4);
    EXPECT_EQ(h.Title(0), "        WYPT :LFBD     } ") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 3), "ST:") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).substr(0, 4), "CTR:") << h.Dump(0);
    Press("KEY-16", 4);
    EXPECT_EQ(h.Title(0), "        WYPT :ROMAX    } ") << h.Dump(0);
    Press("KEY-16", 4);
    EXPECT_EQ(h.Title(0), "        WYPT :---      } ") << h.Dump(0);  // the discontinuity
    Press("KEY-16", 4);
    EXPECT_EQ(h.Title(0), "        WYPT :LFBI     } ") << h.Dump(0);
}

// PRINT FUNCTION (DATA INDEX, PRINT FUNCTION>) hands the preflight report to
// the spooler the settings name: a fake that notes its arguments and exits
// with the code in "exit". A refusal or a missing spooler shows PRINTER NOT
// AVAILABLE.
TEST_F(DataAndMenuPagesScript, PrintHandsTheReportToTheSpoolerAndShowsItsFailures)
{
    namespace fs = std::filesystem;
    ASSERT_NO_FATAL_FAILURE(UseReportFolder("/tmp/ostrel-print-XXXXXX"));
    const fs::path spooler =
        WriteSpooler("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + (folder / "args").string() + "'\n" +
                     "exit $(cat '" + (folder / "exit").string() + "' 2>/dev/null || echo 0)\n");

    const struct {
        const char* name;
        const char* exitCode;   // nullptr: no exit file
        bool spoolerMissing;
        const char* message;  // the scratchpad afterwards
        bool spoolerRan;
    } cases[] = {
        {"printed", nullptr, false, "", true},
        {"spooler refuses", "3", false, "PRINTER NOT AVAILABLE", true},
        {"spooler missing", nullptr, true, "PRINTER NOT AVAILABLE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove(folder / "args", ignored);
        fs::remove(folder / "exit", ignored);
        fs::remove(folder / "pid", ignored);
        if (c.exitCode != nullptr)
            std::ofstream(folder / "exit") << c.exitCode << "\n";
        SetSlot(kGsPrintCommand, (c.spoolerMissing ? folder / "no-such-spooler" : spooler).string());
        h.SetClearScratchpad(0, true);
        h.Step();
        h.SetClearScratchpad(0, false);
        ASSERT_NO_FATAL_FAILURE(ShowPrintPage());
        // Whole rows: nothing of DATA INDEX stays in the columns the page
        // leaves blank.
        const std::string blank(25, ' ');
        const std::string labels[6] = {"AUTO             MANUAL  ", blank, blank, blank, blank,
                                       "                  ACARS  "};
        const std::string data[6] = {" NO    F-PLN INIT PRINT* ", "       F-PLN INFLTPRINT  ",
                                     "       F-PLN RPT  PRINT  ", blank, blank, "<RETURN        FUNCTION> "};
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(h.LabelLine(0, row), labels[row]) << row << "\n" << h.Dump(0);
            EXPECT_EQ(h.DataLine(0, row), data[row]) << row << "\n" << h.Dump(0);
        }
        Press("R1", 10);
        // The spooler runs beside the frames: they go on until it has ended and been reaped.
        if (c.spoolerRan)
            StepUntilReaped(folder / "pid");
        EXPECT_EQ(fs::exists(folder / "args"), c.spoolerRan) << h.Dump(0);
        if (c.spoolerRan) {
            std::ostringstream args;
            args << std::ifstream(folder / "args").rdbuf();
            EXPECT_EQ(args.str(), "--\n" + (folder / "FltReport.txt").string() + "\n");
        }
        EXPECT_EQ(h.Scratchpad(0).substr(0, std::string(c.message).size()), c.message) << h.Dump(0);
        if (c.message[0] == 0) {
            EXPECT_EQ(h.Scratchpad(0).find("PRINTER"), std::string::npos) << h.Dump(0);
        }
    }
    std::ostringstream report;
    report << std::ifstream(folder / "FltReport.txt").rdbuf();
    EXPECT_EQ(report.str().rfind("FM PREFLIGHT REPORT\n", 0), 0u);

    // On to ACARS FUNCTION: nothing of PRINT stays either.
    Press("R6", 4);
    const std::string blank(25, ' ');
    const std::string acarsLabels[6] = {"                UPLINK   ", blank, blank, blank, blank, "                  PRINT  "};
    const std::string acarsData[6] = {"        F-PLN RPT REQ    ", "        TO DATA   REQ    ", "        WIND DATA REQ    ",
                                      blank, blank, "<RETURN        FUNCTION> "};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(h.LabelLine(0, row), acarsLabels[row]) << row << "\n" << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, row), acarsData[row]) << row << "\n" << h.Dump(0);
    }
}

// The preflight report's PREDICTED VALUES over the plan INIT A and F-PLN
// built: a line for every slot but the last, the end marker.
TEST_F(DataAndMenuPagesScript, PrintReportPredictsEverySlotButTheEndMarker)
{
    ASSERT_NO_FATAL_FAILURE(UseReportFolder("/tmp/ostrel-report-XXXXXX"));
    BuildPlan("ROMAX");  // LFBD, ROMAX, discontinuity, LFBI, end marker
    ASSERT_NO_FATAL_FAILURE(ShowPrintPage());
    Press("R1", 10);  // no spooler named: the report is written all the same

    std::ifstream report(folder / "FltReport.txt");
    std::string line;
    while (std::getline(report, line) && line != "PREDICTED VALUES") {
    }
    std::vector<std::string> idents;
    while (std::getline(report, line) && line.size() > 9)
        idents.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(idents, (std::vector<std::string>{"LFBD", "ROMAX", "---", "LFBI"}));
}

// A spooler that holds on (until the test lets it go) holds up nothing: the
// crew goes on to DATA INDEX on MCDU 1 and MCDU 2 answers too; its refusal
// shows once it ends, on whatever page is shown.
TEST_F(DataAndMenuPagesScript, PrintingHoldsUpNoFrameAndItsFailureShowsWhenTheSpoolerEnds)
{
    ASSERT_NO_FATAL_FAILURE(UseReportFolder("/tmp/ostrel-print-XXXXXX"));
    const auto spooler = WriteSpooler("i=0\nwhile [ ! -e '" + (folder / "go").string() +
                                      "' ] && [ $i -lt 3000 ]; do sleep 0.01; i=$((i+1)); done\n" + "exit 3\n");
    SetSlot(kGsPrintCommand, spooler.string());

    ASSERT_NO_FATAL_FAILURE(ShowPrintPage());
    Press("R1", 4);
    Press("DATA");
    EXPECT_EQ(Page(), McduPageId::kDataIndex1) << h.Dump(0);
    ASSERT_TRUE(h.Press(1, "DATA"));
    EXPECT_NE(h.Title(1).find("DATA INDEX"), std::string::npos) << h.Dump(1);
    EXPECT_EQ(h.Scratchpad(0).find("PRINTER"), std::string::npos) << h.Dump(0);

    std::ofstream(folder / "go") << "\n";
    StepUntilReaped(folder / "pid");
    h.Step();
    EXPECT_EQ(Page(), McduPageId::kDataIndex1) << h.Dump(0);
    EXPECT_EQ(h.Scratchpad(0).substr(0, 21), "PRINTER NOT AVAILABLE") << h.Dump(0);
}

// ROUTE INFO (CMS MENUE, 2L) lists every slot of the plan INIT A and F-PLN
// built, with the kind of each: the airport INIT A puts first is a SID
// point, the destination an END one, and the end marker after it is listed.
// The en-route slots are green; the others, in no segment of a plan without
// procedures, are in the colour of a slot outside every segment (12, the
// dump's 'A').
TEST_F(DataAndMenuPagesScript, RouteInfoListsEverySlotOfThePlanWithItsKind)
{
    BuildPlan("ROMAX");  // LFBD, ROMAX, discontinuity, LFBI
    Press("MCDU-MENU", 4);
    Press("L3", 6);
    Press("L2", 6);
    ASSERT_EQ(Page(), McduPageId::kCmsFmgs) << h.Dump(0);
    const struct {
        const char* text;
        const char* colours;
    } rows[] = {
        {"00 LFBD    SID           ", "AAWAAAAWWWWAAAWWWWWWWWWW."},
        {"01 ROMAX   STND          ", "GGWGGGGGWWWGGGGWWWWWWWWW."},
        {"02 ---     DISC          ", "GGWGGGWWWWWGGGGWWWWWWWWW."},
        {"03 LFBI    END           ", "AAWAAAAWWWWAAAWWWWWWWWWW."},
        {"04 ---     RTE_END       ", "AAWAAAWWWWWAAAAAAAWWWWWW."},
        {"                         ", "WWWWWWWWWWWWWWWWWWWWWWWW."},
    };
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(h.DataLine(0, row), rows[row].text) << "row " << row << "\n" << h.Dump(0);
        EXPECT_EQ(mcdu_dump::LineColours(h.Raw(), 0, McduDataLineOffset(row)), rows[row].colours)
            << "row " << row << "\n" << h.Dump(0);
    }
}


}  // namespace
