#include "navdb/CFltPlanAccess.h"

#include "NavFixTestFiles.h"

#include "foundation/SettingsFileClass.h"
#include "foundation/TextFunctions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct LineCase {
    const char* line;
    bool accepted;
    const char* name;
    int index;
    bool latLong;
    double latitude;
    double longitude;
    const char* airway;
};

LineCase Rejected(const char* line)
{
    return {line, false, "", 0, false, 0.0, 0.0, ""};
}

class FltPlanAccessTest : public ::testing::Test {
protected:
    std::unique_ptr<CFltPlanAccess> access = std::make_unique<CFltPlanAccess>();
    ScratchFolder folder;

    int Read(const std::string& text)
    {
        const std::string path = folder.Write("plan.Flp", text);
        SettingsFileClass file(path.c_str(), SettingsFileClass::Read);
        return access->CountPlanEntries(file);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        FlightPlanEntry entry{};
        for (int i = 0; access->GetPlanEntry(i, &entry); ++i)
            names.emplace_back(entry.name);
        return names;
    }
};

TEST_F(FltPlanAccessTest, WaypointLinesAreCheckedFieldByField)
{
    const LineCase cases[] = {
        {"Name=POI|Index=12\n", true, "POI", 12, false, 0, 0, ""},
        {"Name=AB|Index=12\n", true, "AB", 12, false, 0, 0, ""},
        {"Name=M|Index=13\n", true, "M", 13, false, 0, 0, ""},
        Rejected("Name=|Index=12\n"),
        Rejected("Name=ABC|Index=130001\n"),
        Rejected("Name=ABC|Index=-1\n"),
        Rejected("<End Of Flight Plan>\n"),
        Rejected("Name=ABC\n"),                                  // no index
        Rejected("Name=ABC|Index\n"),                            // index without '='
        {"Name=ABCDEFGHIJKL|Index=7\n", true, "ABCDEFGHI", 7, false, 0, 0, ""},
        {"Name=ABC|Index=130000|Lat=N51 28 39|Long=W000 27 41|Airway= \n", true, "ABC", 130000, true, 51.4775,
         -0.461389, " "},
        {"Name=XYZ|Index=130000|Lat=43.50|Long=-1.25|Airway=UN871\r\n", true, "XYZ", 130000, true, 43.5, -1.25,
         "UN871"},
        Rejected("Name=XYZ|Index=130000|Lat=95|Long=1|Airway=UN871\n"),   // a free position needs its latitude
        Rejected("Name=XYZ|Index=130000|Lat=45|Long=1|Airway=\n"),        // empty airway
        Rejected("Name=XYZ|Index=130000|Lat=45|Long=1|Airway=AB\n"),      // two letters, no leading space
        Rejected("Name=XYZ|Index=4|Lat=45|Long=1|Airway=UN8|Extra=1\n"),  // six fields
        Rejected("Name=XYZ|Index=4|Lat=45|Long=1|Airway\n"),
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(access->ParsePlanLine(c.line), c.accepted);
        if (!c.accepted)
            continue;
        const FlightPlanEntry& e = access->GetScratchEntry();
        EXPECT_STREQ(e.name, c.name);
        EXPECT_EQ(e.index, c.index);
        EXPECT_EQ(e.latLong, c.latLong);
        EXPECT_NEAR(e.latitude, c.latitude, 1e-6);
        EXPECT_NEAR(e.longitude, c.longitude, 1e-6);
        EXPECT_STREQ(e.airway, c.airway);
    }
}

TEST_F(FltPlanAccessTest, NothingOfAnEarlierLineCarriesOver)
{
    ASSERT_TRUE(access->ParsePlanLine("Name=XYZ|Index=130000|Lat=43.50|Long=-1.25|Airway=UN871\n"));
    ASSERT_TRUE(access->ParsePlanLine("Name=TOU|Index=9\n"));
    const FlightPlanEntry& e = access->GetScratchEntry();
    EXPECT_EQ(e.latitude, 0.0);
    EXPECT_EQ(e.longitude, 0.0);
    EXPECT_STREQ(e.airway, "");
    EXPECT_FALSE(e.latLong);
}

TEST_F(FltPlanAccessTest, LatitudeAndLongitudeForms)
{
    struct Case {
        const char* text;
        bool latitude;
        bool valid;
        double value;
    };
    const Case cases[] = {
        {"N51 28 39", true, true, 51.4775},
        {"s33 56 47.5", true, true, -(33 + 56 / 60.0 + 47.5 / 3600.0)},
        {"N51:28", true, true, 51 + 28 / 60.0},
        {"89.99", true, true, 89.99},
        {"-45.50", true, true, -45.5},
        {"95.00", true, false, 0},
        {"-90.0", true, false, 0},
        {"N51", true, false, 0},  // under five characters
        {"W000 27 41", false, true, -0.461389},
        {"e002 20 56", false, true, 2 + 20 / 60.0 + 56 / 3600.0},
        {"-179.9", false, true, -179.9},
        {"180.00", false, false, 0},
        {"E181 00 00", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 1234.0;
        const bool valid = c.latitude ? CFltPlanAccess::ParseLatitude(c.text, &value)
                                      : CFltPlanAccess::ParseLongitude(c.text, &value);
        EXPECT_EQ(valid, c.valid);
        EXPECT_NEAR(value, c.valid ? c.value : 1234.0, 1e-6);
    }
}

TEST_F(FltPlanAccessTest, FormatOneTakesTheDefaults)
{
    const int n = Read("<Start Of Flight Plan>\nFormat=1\nOrigin=LFBO\nDestination=LFMN\n"
                       "Name=TOU|Index=6\nName=GAI|Index=5\n<End Of Flight Plan>\n");
    EXPECT_EQ(n, 2);
    EXPECT_STREQ(access->GetOrigin(), "LFBO");
    EXPECT_STREQ(access->GetDestination(), "LFMN");
    EXPECT_STREQ(access->GetCruiseLevel(), "FL290");
    EXPECT_STREQ(access->GetFlightNumber(), "QNP1");
    EXPECT_EQ(access->GetCostIndex(), 30);
    EXPECT_EQ(Names(), (std::vector<std::string>{"TOU", "GAI"}));
}

TEST_F(FltPlanAccessTest, FormatTwoReadsItsKeyedHeader)
{
    const int n = Read("<Start Of Flight Plan>\nFormat=2\nsummary\nOrigin=LFBD\nDestination=LFML\n"
                       "CrzAlt=FL350\nFltNumber=AF1234567\nCostIndex=1500\nName=TOU|Index=6\n");
    EXPECT_EQ(n, 1);
    EXPECT_STREQ(access->GetOrigin(), "LFBD");
    EXPECT_STREQ(access->GetDestination(), "LFML");
    EXPECT_STREQ(access->GetCruiseLevel(), "FL350");
    EXPECT_STREQ(access->GetFlightNumber(), "AF123");
    EXPECT_EQ(access->GetCostIndex(), 1500);
}

TEST_F(FltPlanAccessTest, AHeaderLineWithoutItsKeyLeavesTheValue)
{
    Read("x\nFormat=1\nOrigin=LFBO\nDestination=LFMN\n");
    Read("x\nFormat=2\nsummary\nFrom=LFBD\nDestination=LFML\nAltitude=350\nFltNumber=AB1\nCostIndex=5\n");
    EXPECT_STREQ(access->GetOrigin(), "LFBO");
    EXPECT_STREQ(access->GetDestination(), "LFML");
    EXPECT_STREQ(access->GetCruiseLevel(), "FL290");
    EXPECT_STREQ(access->GetFlightNumber(), "AB1");
    EXPECT_EQ(access->GetCostIndex(), 5);
}

TEST_F(FltPlanAccessTest, AnUnknownFormatKeepsThePlanRead)
{
    ASSERT_EQ(Read("x\nFormat=1\nOrigin=LFBO\nDestination=LFMN\nName=TOU|Index=6\n"), 1);
    struct Case {
        const char* text;
        int result;
    };
    const Case cases[] = {
        {"x\nFormat=3\nOrigin=EGLL\nDestination=LFPG\nName=GAI|Index=5\n", 1},
        {"x\nFormat=abc\nOrigin=EGLL\n", 1},
        {"x\nFormat=1=2\nOrigin=EGLL\n", -1},
        {"x\n", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(c.text), c.result);
        EXPECT_STREQ(access->GetOrigin(), "LFBO");
        EXPECT_EQ(Names(), (std::vector<std::string>{"TOU"}));
    }
}

TEST_F(FltPlanAccessTest, TheReadPlanStopsAt250Entries)
{
    std::string text = "x\nFormat=1\nOrigin=LFBO\nDestination=LFMN\n";
    for (int i = 0; i < 260; ++i)
        text += "Name=W" + std::to_string(i) + "X|Index=" + std::to_string(i) + "\n";
    EXPECT_EQ(Read(text), CFltPlanAccess::MaxEntries);
    FlightPlanEntry entry{};
    ASSERT_TRUE(access->GetPlanEntry(249, &entry));
    EXPECT_STREQ(entry.name, "W249X");
    EXPECT_FALSE(access->GetPlanEntry(250, &entry));
    EXPECT_FALSE(access->GetPlanEntry(-1, &entry));
}

TEST_F(FltPlanAccessTest, AWrittenPlanReadsBackAsFormatOne)
{
    FlightPlanEntry entries[3] = {};
    entries[0] = {"TOU", "", 6, 43.68, 1.31, false};
    entries[1] = {"N4330E", "", CFltPlanAccess::LatLongIndex, 43.5, 3.25, true};
    entries[2] = {"PPG", "UN871", CFltPlanAccess::LatLongIndex, 42.7505, 2.8671, true};
    const std::string path = folder.File("LFBO_LFMT_R1.Flp");
    ASSERT_TRUE(access->WritePlanFile(path.c_str(), "LFBO", "LFMT", entries, 3));

    auto reader = std::make_unique<CFltPlanAccess>();
    ASSERT_TRUE(reader->ReadFlightPlan(path.c_str(), nullptr));
    EXPECT_STREQ(reader->GetOrigin(), "LFBO");
    EXPECT_STREQ(reader->GetDestination(), "LFMT");
    EXPECT_STREQ(reader->GetCruiseLevel(), "FL290");
    ASSERT_EQ(reader->GetPlanCount(), 3);
    const char* airways[] = {"", " ", "UN871"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        FlightPlanEntry e{};
        ASSERT_TRUE(reader->GetPlanEntry(i, &e));
        EXPECT_STREQ(e.name, entries[i].name);
        EXPECT_EQ(e.index, entries[i].index);
        EXPECT_EQ(e.latLong, entries[i].latLong);
        EXPECT_STREQ(e.airway, airways[i]);
        if (e.latLong) {
            EXPECT_NEAR(e.latitude, entries[i].latitude, 1e-6);
            EXPECT_NEAR(e.longitude, entries[i].longitude, 1e-6);
        }
    }
}

// Whatever the writer writes the reader takes back, the two-letter NDBs of a
// plan as well as the fixes and VORs around them.
TEST_F(FltPlanAccessTest, ShortIdentsReadBack)
{
    const FlightPlanEntry entries[] = {
        {"TOU", "", 6, 0, 0, false}, {"MC", "", 21, 0, 0, false}, {"LU", "", 22, 0, 0, false},
        {"GAI", "", 9, 0, 0, false}, {"N", "", 3, 0, 0, false},
    };
    const int n = static_cast<int>(std::size(entries));
    const std::string path = folder.File("LFBO_LFMN_R3.Flp");
    ASSERT_TRUE(access->WritePlanFile(path.c_str(), "LFBO", "LFMN", entries, n));
    auto reader = std::make_unique<CFltPlanAccess>();
    ASSERT_TRUE(reader->ReadFlightPlan(path.c_str(), nullptr));
    ASSERT_EQ(reader->GetPlanCount(), n);
    for (int i = 0; i < n; ++i) {
        FlightPlanEntry e{};
        ASSERT_TRUE(reader->GetPlanEntry(i, &e));
        EXPECT_STREQ(e.name, entries[i].name);
        EXPECT_EQ(e.index, entries[i].index);
    }
}

TEST_F(FltPlanAccessTest, IdentsThatHoldLineDelimitersReadBackAsOneEntryEach)
{
    struct Case {
        FlightPlanEntry entry;
        const char* name;    // as read back
        const char* airway;  // as read back (free positions only)
    };
    const int free = CFltPlanAccess::LatLongIndex;
    const Case cases[] = {
        {{"AB|CD", "", 7, 0, 0, false}, "AB_CD", ""},
        {{"A=B", "", 8, 0, 0, false}, "A_B", ""},
        {{"AB\nXY", "", 9, 0, 0, false}, "AB_XY", ""},
        {{"AB\rXY", "", 10, 0, 0, false}, "AB_XY", ""},
        {{"P[1]", "", 11, 0, 0, false}, "P_1_", ""},
        {{"N4330E", "UN|871", free, 43.5, 3.25, true}, "N4330E", "UN_871"},
        {{"PPG|X", "U=N", free, 42.75, 2.87, true}, "PPG_X", "U_N"},
        {{"TOU", "", 6, 0, 0, false}, "TOU", ""},
    };
    const int n = static_cast<int>(std::size(cases));
    std::vector<FlightPlanEntry> entries;
    for (const Case& c : cases)
        entries.push_back(c.entry);
    const std::string path = folder.File("LFBO_LFMT_R2.Flp");
    ASSERT_TRUE(access->WritePlanFile(path.c_str(), "LF\nB", "LF|M", entries.data(), n));

    auto reader = std::make_unique<CFltPlanAccess>();
    ASSERT_TRUE(reader->ReadFlightPlan(path.c_str(), nullptr));
    EXPECT_STREQ(reader->GetOrigin(), "LF_B");
    EXPECT_STREQ(reader->GetDestination(), "LF_M");
    ASSERT_EQ(reader->GetPlanCount(), n) << "every written waypoint reads back";
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        FlightPlanEntry e{};
        ASSERT_TRUE(reader->GetPlanEntry(i, &e));
        EXPECT_STREQ(e.name, cases[i].name);
        EXPECT_EQ(e.index, cases[i].entry.index);
        if (e.latLong) {
            EXPECT_STREQ(e.airway, cases[i].airway);
            EXPECT_NEAR(e.latitude, cases[i].entry.latitude, 1e-6);
            EXPECT_NEAR(e.longitude, cases[i].entry.longitude, 1e-6);
        }
    }
}

TEST_F(FltPlanAccessTest, AFileThatDoesNotOpenChangesNothing)
{
    Read("x\nFormat=1\nOrigin=LFBO\nDestination=LFMN\nName=TOU|Index=6\n");
    EXPECT_FALSE(access->ReadFlightPlan(folder.File("missing.Flp").c_str(), nullptr));
    EXPECT_EQ(access->GetPlanCount(), 1);
    EXPECT_STREQ(access->GetOrigin(), "LFBO");
}

TEST_F(FltPlanAccessTest, PlanNamesAndPathsThatLeaveTheirFolderAreRefused)
{
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"LFBO_LFMN_R1", true}, {"A", true}, {"ROUTE-2", true}, {"", false}, {"LFBO_LFMN_R12", false},
        {"../X", false},        {"a1", false}, {"R 1", false},  {"R/1", false}, {"R\\1", false}, {"R.1", false},
    };
    char path[64] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CFltPlanAccess::IsSafePlanName(c.name), c.safe);
        EXPECT_EQ(access->MakePlanPath("/routes", c.name, path, sizeof path), c.safe);
        EXPECT_EQ(std::string(path), c.safe ? std::string("/routes/") + c.name + ".Flp" : std::string());
    }
    EXPECT_FALSE(CFltPlanAccess::IsSafePlanName(nullptr));
    EXPECT_FALSE(access->MakePlanPath("/a/very/long/folder/name/indeed", "LFBO_LFMN_R1", path, 20));

    for (const char* bad : {"../x.Flp", "a/../../x.Flp", "..\\x.Flp", "a\\..\\x.Flp", ""}) {
        SCOPED_TRACE(bad);
        FlightPlanEntry entry{"TOU", "", 6, 0, 0, false};
        EXPECT_FALSE(access->WritePlanFile(bad, "LFBO", "LFMN", &entry, 1));
    }
    EXPECT_FALSE(CFltPlanAccess::PathLeavesFolder("routes/x..y.Flp"));
}

TEST_F(FltPlanAccessTest, FindFlightPlansFillsTheFoundListUpToItsLastEntry)
{
    for (const char* name : {"LFBO_LFMN_R1.Flp", "LFBO_LFMN_R2.Flp", "LFBD_LFML_R1.Flp", "note.txt", "LFBOX.Flp"})
        folder.Write(name, "x\n");
    EXPECT_EQ(access->FindFlightPlans(folder.Path().c_str(), "LFBO_LFMN"), 2);
    EXPECT_STREQ(access->GetFoundFlightPlan(0)->name, "R1");
    EXPECT_STREQ(access->GetFoundFlightPlan(1)->name, "R2");
    EXPECT_EQ(std::string(access->GetFoundFlightPlan(1)->path), folder.File("LFBO_LFMN_R2.Flp"));
    // A name of fewer than three fields keeps the route name found before
    // (LFBOX sorts ahead of LFBO_).
    EXPECT_EQ(access->FindFlightPlans(folder.Path().c_str(), "LFBO"), 3);
    EXPECT_EQ(std::string(access->GetFoundFlightPlan(0)->path), folder.File("LFBOX.Flp"));
    EXPECT_STREQ(access->GetFoundFlightPlan(0)->name, "R2");

    for (int i = 0; i < 12; ++i)
        folder.Write("LFMT_LFLL_X" + std::to_string(10 + i) + ".Flp", "x\n");
    EXPECT_EQ(access->FindFlightPlans(folder.Path().c_str(), "LFMT"), CFltPlanAccess::MaxFound - 1);
    EXPECT_STREQ(access->GetFoundFlightPlan(9)->name, "X21");
    EXPECT_EQ(access->GetFoundFlightPlan(10), nullptr);
    EXPECT_EQ(access->FindFlightPlans(folder.File("none").c_str(), ""), 0);
}

TEST_F(FltPlanAccessTest, ProcedureListsAndTheirErrors)
{
    ProcedureName names[2] = {};
    ProcedureRequest request{};
    SafeStrCopy(request.path, folder.File("missing.dat").c_str(), sizeof request.path);
    request.airport = "LFBO";
    request.runway = "32L";
    request.max = 2;
    request.entries = names;

    // A SID read that fails gives its error to the access object; a STAR read only logs it.
    EXPECT_FALSE(access->GetSidList(request));
    const std::string sidError = access->GetErrorText();
    EXPECT_FALSE(sidError.empty());
    EXPECT_EQ(sidError, access->GetSidStarReader().GetErrorText());
    access->SetErrorText("before");
    EXPECT_FALSE(access->GetStarList(request));
    EXPECT_STREQ(access->GetErrorText(), "before");
    EXPECT_EQ(access->FindMapp(request), 0);

    SafeStrCopy(request.path, OSTREL_NAVDATA "/sids.dat", sizeof request.path);
    ASSERT_TRUE(access->GetSidList(request));
    ProcedureHeader headers[3] = {};
    access->GetProcedureList(headers, 3);
    EXPECT_STREQ(headers[0].name, "GAI5A");
    EXPECT_STREQ(headers[1].name, "MEN6A");
    EXPECT_EQ(headers[1].transitionCount, 2);
    EXPECT_STREQ(headers[1].transitions[1].text, "GAI");
    EXPECT_STREQ(headers[2].name, "");
}

} // namespace
