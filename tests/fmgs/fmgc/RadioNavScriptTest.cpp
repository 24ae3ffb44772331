// RADIO NAV driven through the whole FMGC model: the ILS, VOR and ADF tuning
// the host is given.
#include "McduScriptFixture.h"

#include "support/McduScreenDump.h"

#include "foundation/BlockAccess.h"
#include "navdb/CFltPlanAccess.h"
#include "navdb/CRunwayManager.h"
#include "navdb/WayPointManager.h"
#include "shm/FmgcLayout.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduKeyRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// RADIO NAV over the RADIO NAV page tests' navaids and runways, on the
// ground at 45N 0E: AAAA 09 (ILS IAA 110.70) 39 km east, CCCC 18 (another
// IAA, 111.30) 333 km north, BBBB 27 (IBB 109.90) 222 km north, DDDD 04
// (IDD 100.00) nearby.
const std::string kRadNavFolder = OSTREL_NAVDATA "/../../tests/fmgs/mcdu/pages/data/radnav";

struct RadioNavScript : McduScript {
    RadioNavScript() : McduScript(kRadNavFolder) {}

    static void SetUpTestSuite()
    {
        ClearNavTables();
        CRunwayManager runways;
        ASSERT_TRUE(runways.ReadDataBase((kRadNavFolder + "/runways.dat").c_str())) << runways.GetErrorText();
    }
    static void TearDownTestSuite() { ClearNavTables(); }

    void SetUp() override
    {
        StartOnGround();
        PlaceAt(45.0, 0.0);
        h.SetInput("phase-of-flight", 1);
    }

    // The database index of the nth runway whose ILS has the ident; -1 for
    // none (what the host is given while no database ILS is tuned).
    static std::int32_t RunwayOfIls(const char* ident, int nth)
    {
        if (ident == nullptr)
            return -1;
        std::int32_t list[20];
        const int count = CRunwayManager().FindByIlsIdent(ident, list, 20);
        return nth < count ? list[nth] : -2;
    }
};

// The ILS on 3L by ident, by ident and frequency, and by frequency alone:
// the ILS rows, the scratchpad, the host's ILS (its runway, course and the
// crew's tuning mark) and the raw frequency the host tunes when no database
// ILS near the aircraft has it, which stays while the page shows it and goes
// with the next tuning or CLR.
TEST_F(RadioNavScript, IlsTuningReachesTheHost)
{
    struct Step {
        const char* entry;
        const char* ilsRow;  // ident/frequency
        const char* courseRow;
        const char* posted;     // the whole message, "" for none
        const char* runwayIls;  // the host's ILS runway by its ILS ident and
        int nth;                // place in the ident's list; nullptr for none
        int course;             // the host's ILS course and tuning mark
        int manual;
        double rawFrequency;
        int rawValid;
    } const steps[] = {
        {"IAA", "IAA /110.70", " 90", "", "IAA", 0, 90, 1, 0.0, 0},
        {"/109.50", "    /109.50", " 90", "", nullptr, 0, 90, 1, 109.50, 1},
        // Refused or not found: the raw frequency stays tuned.
        {"/114.10", "    /109.50", " 90", "FORMAT ERROR", nullptr, 0, 90, 1, 109.50, 1},
        // The message names the ident and the reference airport, none here.
        {"IBB", "    /109.50", " 90", "ILS OUT OF RANGE IBB ", nullptr, 0, 90, 1, 109.50, 1},
        {"IAA/111.30", "IAA /111.30", "180", "", "IAA", 1, 180, 1, 0.0, 0},
        {"/110.70", "IAA /110.70", " 90", "", "IAA", 0, 90, 1, 0.0, 0},
        {"/109.50", "    /109.50", " 90", "", nullptr, 0, 90, 1, 109.50, 1},
        {"CLR", "--- /---.--", "[ ]", "", nullptr, 0, 0, 0, 0.0, 0},
        // The band's lowest frequency, IDD of DDDD 04 nearby.
        {"/100.00", "IDD /100.00", " 40", "", "IDD", 0, 40, 1, 0.0, 0},
        {"IAA", "IAA /110.70", " 90", "", "IAA", 0, 90, 1, 0.0, 0},
    };
    Press("RAD-NAV", 4);
    ASSERT_EQ(Page(), McduPageId::kRadNav) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 11), "--- /---.--") << h.Dump(0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.entry);
        Enter(s.entry, "L3", 12);  // the host's ILS fields are sent every few frames
        EXPECT_EQ(h.DataLine(0, 2).substr(0, 11), s.ilsRow) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 3).substr(0, 3), s.courseRow) << h.Dump(0);
        // The crew's ILS, ident, frequency and course, in the large font;
        // the dashes of none in the small one.
        const std::string ils = mcdu_dump::LineColours(h.Raw(), 0, McduDataLineOffset(2));
        const std::string fonts = ils.substr(0, 3) + ils.substr(5, 6) +
                                  mcdu_dump::LineColours(h.Raw(), 0, McduDataLineOffset(3)).substr(0, 3);
        EXPECT_EQ(fonts, s.manual != 0 ? "CCCCCCCCCCCC" : "cccccccccccc") << h.Dump(0);
        EXPECT_EQ(Message(), s.posted) << h.Dump(0);
        EXPECT_EQ(ReadAt<std::int32_t>(h.Raw(), kGsFmsIlsNavaid), RunwayOfIls(s.runwayIls, s.nth));
        EXPECT_EQ(ReadAt<std::int32_t>(h.Raw(), kGsFmsIlsCourse), s.course);
        EXPECT_EQ(ReadAt<std::int32_t>(h.Raw(), kGsFmsIlsManual), s.manual);
        EXPECT_DOUBLE_EQ(ReadAt<double>(h.Raw(), kGsFmsManualIlsFrequency), s.rawFrequency);
        EXPECT_EQ(static_cast<int>(h.Raw()[kGsFmsManualIlsFrequencyValid]), s.rawValid);
        ClearMessage();
    }
}

// The stations the crew tunes on RADIO NAV while the host auto-tunes (IRS
// navigation valid): VOR 1 and its course, a VOR and an NDB picked from
// DUPLICATE NAMES, and CLR handing VOR 1 back to the host's station; the
// rows and the host's VOR, course, ADF and manual-tuning fields.
TEST_F(RadioNavScript, VorAndAdfTuningReachesTheHost)
{
    // The database index of the station with the ident and frequency (MHz
    // or kHz), -1 for none.
    const auto station = [](const char* ident, double frequency) {
        WayPointManager lookup;
        std::int32_t list[50];
        const int count = lookup.CountIdent(ident, list, 50);
        for (int i = 0; i < count; ++i) {
            NavAidRecord record{};
            if (lookup.GetByIndex(list[i], &record) && std::abs(record.frequency - frequency * 100.0) < 0.5)
                return list[i];
        }
        return -1;
    };
    const std::int32_t dupNorth = station("DUP", 110.20);
    const std::int32_t dupSouth = station("DUP", 110.40);
    const std::int32_t one = station("ONE", 114.00);
    const std::int32_t nbEast = station("NB", 412.0);
    ASSERT_TRUE(dupNorth >= 0 && dupSouth >= 0 && one >= 0 && nbEast >= 0);
    h.SetInput("irs-1-nav-valid", 1);
    h.SetInput("auto-tune-index-0", dupSouth);
    h.SetInput("auto-tune-index-1", one);

    struct Step {
        const char* entry;
        const char* key;
        const char* pick;  // the DUPLICATE NAMES line chosen, if any
        const char* vorRow;
        const char* courseRow;
        const char* adfRow;
        std::int32_t vor1;  // the host's fields
        int vor1Course;
        std::int32_t adf2;
        int manual1, manual2;
        const char* vorFonts;  // the colour letters of the three rows
        const char* courseFonts;
        const char* adfFonts;
    } const steps[] = {
        {nullptr, nullptr, nullptr, "DUP /110.40  114.00/ONE", "[ ]                 [ ]", "--- /---.--  ---.--/---",
         dupSouth, 0, 0, 0, 0,
         "cccWcccccccWWcccccccccc", "cccWWWWWWWWWWWWWWWWWccc", "cccWwccccccWWccccccwccc"},
        {"ONE", "L1", nullptr, "ONE /114.00  114.00/ONE", "[ ]                 [ ]", "--- /---.--  ---.--/---",
         one, 0, 0, 1, 0,
         "CCCWcCCCCCCWWcccccccccc", "cccWWWWWWWWWWWWWWWWWccc", "cccWwccccccWWccccccwccc"},
        {"123", "L2", nullptr, "ONE /114.00  114.00/ONE", "123                 [ ]", "--- /---.--  ---.--/---",
         one, 123, 0, 1, 0,
         "CCCWcCCCCCCWWcccccccccc", "CCCWWWWWWWWWWWWWWWWWccc", "cccWwccccccWWccccccwccc"},
        // DUP NORTH is listed first.
        {"DUP", "L1", "L1", "DUP /110.20  114.00/ONE", "123                 [ ]", "--- /---.--  ---.--/---",
         dupNorth, 123, 0, 1, 0,
         "CCCWcCCCCCCWWcccccccccc", "CCCWWWWWWWWWWWWWWWWWccc", "cccWwccccccWWccccccwccc"},
        {"NB", "R5", "L2", "DUP /110.20  114.00/ONE", "123                 [ ]", "--- /---.--  412.00/NB ",
         dupNorth, 123, nbEast, 1, 1,
         "CCCWcCCCCCCWWcccccccccc", "CCCWWWWWWWWWWWWWWWWWccc", "cccWwccccccWWCCCCCCwCCW"},
        {"CLR", "L1", nullptr, "DUP /110.40  114.00/ONE", "[ ]                 [ ]", "--- /---.--  412.00/NB ",
         dupSouth, 400, nbEast, 0, 1,
         "cccWcccccccWWcccccccccc", "cccWWWWWWWWWWWWWWWWWccc", "cccWwccccccWWCCCCCCwCCW"},
    };
    Press("RAD-NAV", 4);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.entry != nullptr ? s.entry : "none");
        if (s.entry != nullptr)
            Enter(s.entry, s.key, 4);
        if (s.pick != nullptr) {
            ASSERT_NE(h.Title(0).find("DUPLICATE NAMES"), std::string::npos) << h.Dump(0);
            Press(s.pick, 4);
        }
        h.Step(12);  // the host's fields are sent every few frames
        EXPECT_NE(h.Title(0).find("RADIO NAV"), std::string::npos) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0).substr(0, 23), s.vorRow) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 1).substr(0, 23), s.courseRow) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 4).substr(0, 23), s.adfRow) << h.Dump(0);
        // A station the crew tuned, and its course, in the large font; the
        // host's own in the small one.
        for (const auto& [row, colours] : {std::pair{0, s.vorFonts}, {1, s.courseFonts}, {4, s.adfFonts}})
            EXPECT_EQ(mcdu_dump::LineColours(h.Raw(), 0, McduDataLineOffset(row)).substr(0, 23), colours)
                << "row " << row << "\n"
                << h.Dump(0);
        EXPECT_EQ(ReadAt<std::uint16_t>(h.Raw(), kGsFmsVorNavaid), static_cast<std::uint16_t>(s.vor1));
        EXPECT_EQ(ReadAt<std::uint16_t>(h.Raw(), kGsFmsVorCourse), s.vor1Course);
        EXPECT_EQ(ReadAt<std::uint16_t>(h.Raw(), kGsFmsAdfNavaid + 2), static_cast<std::uint16_t>(s.adf2));
        EXPECT_EQ(static_cast<int>(h.Raw()[kGsFmsManualTuning]), s.manual1);
        EXPECT_EQ(static_cast<int>(h.Raw()[kGsFmsManualTuning + 1]), s.manual2);
    }
}

}  // namespace
