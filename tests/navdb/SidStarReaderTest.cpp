#include "navdb/CSidStarReader.h"

#include "NavFixTestFiles.h"

#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "navdb/CRunwayManager.h"
#include "navdb/Terrain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// One leg line of 20 fields.
std::string Leg(const std::string& ident, double latitude, double longitude, const std::string& terminator,
                const std::string& turn = "R", const std::string& course = "0", const std::string& sign = " ",
                const std::string& altitude = "0")
{
    return "1,T1,2," + ident + "," + std::to_string(latitude) + "," + std::to_string(longitude) + ",T6," +
           terminator + "," + turn + "," + course + ",0,0,12.5,0,0,0," + sign + "," + altitude + ",0,0\n";
}

const std::string kNoPosition = "999";

std::string Positionless(const std::string& terminator, const std::string& turn, const std::string& course,
                         const std::string& altitude)
{
    return "1,T1,2, ," + kNoPosition + "," + kNoPosition + ",T6," + terminator + "," + turn + "," + course +
           ",0,0,0,0,0,0, ," + altitude + ",0,0\n";
}

GeoPosition Moved(double latitude, double longitude, double course, double distance)
{
    const GeoPosition start{longitude, latitude};
    GeoPosition out{};
    EXPECT_TRUE(PositionFromBearingDistance(&start, Normalise360(course), distance, &out));
    return out;
}

class SidStarReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRunwayManager::ClearDataBase();
        CRunwayManager runways;
        ASSERT_TRUE(runways.ReadDataBase(OSTREL_NAVDATA "/runways.dat"));
        const int n = runways.FindRunways("LFBO32L");
        ASSERT_GE(n, 0);
        ASSERT_TRUE(runways.GetRunway(n, &runway));
    }
    void TearDown() override { CRunwayManager::ClearDataBase(); }

    ProcedureRequest Request(const std::string& path, const char* airport = "LFBO", const char* runwayName = "32L")
    {
        ProcedureRequest r{};
        SafeStrCopy(r.path, path.c_str(), sizeof r.path);
        r.airport = airport;
        r.runway = runwayName;
        r.max = 8;
        r.entries = names;
        return r;
    }

    std::vector<std::string> Idents(int procedure) const
    {
        std::vector<std::string> idents;
        for (int i = 0; i < reader->GetLegCount(procedure); ++i)
            idents.emplace_back(reader->GetLeg(procedure, i)->ident);
        return idents;
    }

    ScratchFolder folder;
    RunwayRecord runway{};
    ProcedureName names[8] = {};
    std::unique_ptr<CSidStarReader> reader = std::make_unique<CSidStarReader>();
};

TEST(SidStarRunwayMatch, DesignatorAgainstHeaderField)
{
    struct Case {
        const char* field;
        const char* wanted;
        bool match;
    };
    const Case cases[] = {
        {"RW27L", "27L", true},  {"RW27L", "27", true},   {"RW27L", "27R", false}, {"RW27B", "27R", true},
        {"RW27b", "27C", true},  {"RW27", "27L", false},  {"RW27", "27", true},    {"RW09R", "09R", true},
        {"RW09R", "27R", false}, {"ALL", "27R", true},    {"All", "5", true},      {"RW27L", "7L", false},
        {"RW27L", "", false},    {"RW2", "27", false},    {"RW27L", "RW27L", true}, {"RW27C", "27L", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " / " + c.wanted);
        EXPECT_EQ(CSidStarReader::RunwayMatches(c.field, c.wanted), c.match);
    }
    EXPECT_FALSE(CSidStarReader::RunwayMatches(nullptr, "27"));
    EXPECT_FALSE(CSidStarReader::RunwayMatches("RW27", nullptr));
}

TEST_F(SidStarReaderTest, SidProceduresWithTheirNamesAndTransitions)
{
    const std::string path = folder.Write(
        "sid.txt", "SID file\n"
                   "[LFBO/ANDO5A/RW32L/ANDO]\n" + Leg("TOU", 43.68, 1.31, "CF") + Leg("GAI", 43.95, 1.82, "TF") +
                   "\n[LFBO/ANDO5A/RW32B/ADLOT]\n" + Leg("TOE", 43.48, 1.68, "CF") +
                   "\n[LFBO/FIST]2A/ALL/]\n" + Leg("TOU", 43.68, 1.31, "CF") +
                   "\n[LFBO/OTHER/RW14R/X]\n" + Leg("TOU", 43.68, 1.31, "CF") +
                   "\n[LFBD/BDX1/ALL/X]\n" + Leg("TOU", 43.68, 1.31, "CF") + "\n");
    ProcedureRequest request = Request(path);
    ASSERT_TRUE(reader->ReadSid(request));
    EXPECT_EQ(request.count, 3);
    EXPECT_STREQ(names[0].name, "ANDO5A");
    EXPECT_STREQ(names[0].transition, "ANDO");
    EXPECT_STREQ(names[1].transition, "ADLOT");
    EXPECT_STREQ(names[2].name, "FIST 2A");
    EXPECT_STREQ(names[2].transition, "");
    EXPECT_EQ(Idents(0), (std::vector<std::string>{"TOU", "GAI"}));
    EXPECT_EQ(Idents(1), (std::vector<std::string>{"TOE"}));

    ASSERT_EQ(reader->GetHeaderCount(), 2);
    ProcedureHeader headers[2] = {};
    reader->CopyHeaders(headers, 2);
    EXPECT_STREQ(headers[0].name, "ANDO5A");
    EXPECT_EQ(headers[0].transitionCount, 2);
    EXPECT_TRUE(headers[0].severalTransitions);
    EXPECT_EQ(headers[0].transitions[1].procedure, 1);
    EXPECT_STREQ(headers[0].transitions[1].text, "ADLOT");
    EXPECT_FALSE(headers[1].severalTransitions);
    EXPECT_EQ(headers[1].transitions[0].procedure, 2);
}

TEST_F(SidStarReaderTest, LegFieldsConstraintsAndHolds)
{
    const std::string path = folder.Write(
        "sid.txt", "x\n[LFBO/P1/RW32L/T]\n" + Leg("TOU", 43.68, 1.31, "CF", "L", "140", "+", "FL100") +
                       Leg("GAI", 43.95, 1.82, "TF", "R", "30", "-", "5000") +
                       Leg("TOE", 43.48, 1.68, "HM", "L", "270", " ", "3000") +
                       Leg("TAN", 43.46, -0.01, "XX", "x", "0", " ", "0") + "\n");
    ProcedureRequest request = Request(path);
    ASSERT_TRUE(reader->ReadSid(request));
    struct Expected {
        int constraint;
        double altitude;
        int terminator;
        int turnCode;
        bool hold;
    };
    const Expected expected[] = {
        {2, 10000 * CSidStarReader::FeetToMetres, CSidStarReader::CF, 0, false},
        {4, 5000 * CSidStarReader::FeetToMetres, CSidStarReader::TF, 1, false},
        {3, 3000 * CSidStarReader::FeetToMetres, CSidStarReader::HM, 0, true},
        {5, 0.0, CSidStarReader::OtherTerminator, 2, false},
    };
    ASSERT_EQ(reader->GetLegCount(0), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ProcedureLeg& leg = *reader->GetLeg(0, i);
        EXPECT_EQ(leg.constraint, expected[i].constraint);
        EXPECT_NEAR(leg.altitude, expected[i].altitude, 1e-6);
        EXPECT_EQ(leg.pathTerminator, expected[i].terminator);
        EXPECT_EQ(leg.turnCode, expected[i].turnCode);
        EXPECT_EQ(leg.hold, expected[i].hold);
        EXPECT_EQ(leg.number, 1);
        EXPECT_EQ(leg.value2, 2);
        EXPECT_DOUBLE_EQ(leg.value12, 12.5);
        EXPECT_STREQ(leg.text1, "T1");
        EXPECT_STREQ(leg.text6, "T6");
    }
    EXPECT_TRUE(reader->GetLeg(0, 2)->holdTurnLeft);
    EXPECT_DOUBLE_EQ(reader->GetLeg(0, 2)->holdCourse, 270.0);
}

TEST_F(SidStarReaderTest, SidLegsWithoutPositionAreMadeFromTheRunway)
{
    const std::string body = "[LFBO/P1/RW32L/T]\n" + Positionless("VA", "R", "0", "01500") +
                             Positionless("VM", "R", "270", "0") + Positionless("CA", "L", "180", "4000") +
                             Positionless("DF", "L", "0", "0") + "\n";
    const std::string sid = folder.Write("sid.txt", "x\n" + body);
    ProcedureRequest request = Request(sid);
    ASSERT_TRUE(reader->ReadSid(request));
    ASSERT_EQ(Idents(0), (std::vector<std::string>{"1500", "HDG270", "4000", ""}));

    const GeoPosition end = Moved(runway.latitude, runway.longitude, runway.course, runway.length);
    EXPECT_NEAR(reader->GetRunwayEndLatitude(), end.latitude, 1e-9);
    EXPECT_NEAR(reader->GetRunwayEndLongitude(), end.longitude, 1e-9);

    Terrain terrain;
    // VA: the runway course, (altitude - elevation) + 0.6 x length metres beyond the runway end.
    const ProcedureLeg& va = *reader->GetLeg(0, 0);
    const double vaDistance = (1500.0 - runway.elevation * 3.280839895) + 0.6 * runway.length;
    const GeoPosition vaAt = Moved(end.latitude, end.longitude, runway.course, vaDistance);
    EXPECT_NEAR(va.latitude, vaAt.latitude, 1e-9);
    EXPECT_NEAR(va.longitude, vaAt.longitude, 1e-9);
    EXPECT_TRUE(va.altitudeControl);
    EXPECT_EQ(va.altitudeControlValue, 1500);
    EXPECT_FALSE(va.courseControl);

    // VM: 5,000 m along the magnetic heading made true.
    const ProcedureLeg& vm = *reader->GetLeg(0, 1);
    const double vmCourse = 270.0 + terrain.GetMagVar(va.latitude, va.longitude);
    const GeoPosition vmAt = Moved(va.latitude, va.longitude, vmCourse, 5000.0);
    EXPECT_NEAR(vm.latitude, vmAt.latitude, 1e-9);
    EXPECT_NEAR(vm.longitude, vmAt.longitude, 1e-9);
    EXPECT_TRUE(vm.courseControl);
    EXPECT_EQ(vm.courseControlKind, 2);
    EXPECT_FALSE(vm.altitudeControl);

    // CA after the first leg: its own course made true.
    const ProcedureLeg& ca = *reader->GetLeg(0, 2);
    const double caDistance = (4000.0 - runway.elevation * 3.280839895) + 0.6 * runway.length;
    const GeoPosition caAt =
        Moved(vm.latitude, vm.longitude, 180.0 + terrain.GetMagVar(vm.latitude, vm.longitude), caDistance);
    EXPECT_NEAR(ca.latitude, caAt.latitude, 1e-9);
    EXPECT_NEAR(ca.longitude, caAt.longitude, 1e-9);

    // DF keeps its position outside the world.
    EXPECT_EQ(reader->GetLeg(0, 3)->latitude, 999.0);

    // A STAR or missed-approach file drops every such leg.
    auto star = std::make_unique<CSidStarReader>();
    ProcedureRequest starRequest = Request(sid);
    EXPECT_TRUE(star->ReadStar(starRequest));
    EXPECT_EQ(starRequest.count, 1);
    EXPECT_EQ(star->GetLegCount(0), 0);
    const std::string mapp = folder.Write("mapp.txt", body);
    ProcedureRequest mappRequest = Request(mapp);
    mappRequest.count = -7;
    EXPECT_EQ(star->ReadMapp(mappRequest), 1);
    EXPECT_EQ(mappRequest.count, -7);
    EXPECT_EQ(star->GetLegCount(0), 0);
}

TEST_F(SidStarReaderTest, ACourseToInterceptEndsOnTheNextCourse)
{
    const std::string path = folder.Write(
        "sid.txt", "x\n[LFBO/P1/RW32L/T]\n" + Positionless("CI", "R", "60", "0") + "\n"
                   "[LFBO/P2/RW32L/T]\n" + Leg("TOE", 43.48, 1.68, "CF") + Positionless("CI", "R", "300", "0") +
                   Leg("GAI", 43.9541, 1.8242, "CF", "R", "20") + "\n");
    ProcedureRequest request = Request(path);
    ASSERT_TRUE(reader->ReadSid(request));
    Terrain terrain;

    // As the first leg it stays 1,000 m along its course from the runway end.
    const ProcedureLeg& first = *reader->GetLeg(0, 0);
    EXPECT_STREQ(first.ident, "INTCPT");
    const GeoPosition firstAt =
        Moved(reader->GetRunwayEndLatitude(), reader->GetRunwayEndLongitude(), 60.0, 1000.0);
    EXPECT_NEAR(first.latitude, firstAt.latitude, 1e-9);

    // Later it moves along its course from the leg before until GAI lies on the next course.
    const ProcedureLeg& toe = *reader->GetLeg(1, 0);
    const ProcedureLeg& intercept = *reader->GetLeg(1, 1);
    const double variation = terrain.GetMagVar(43.9541, 1.8242);
    const GeoPosition from{toe.longitude, toe.latitude};
    const GeoPosition at{intercept.longitude, intercept.latitude};
    const GeoPosition gai{1.8242, 43.9541};
    EXPECT_NEAR(NormaliseAngle180(DepartureCourse(&from, &at) * 57.29577951308232 - (300.0 + variation)), 0.0, 0.01);
    EXPECT_NEAR(NormaliseAngle180(GreatCircleCourse(&at, &gai, 0) * 57.29577951308232 - (20.0 + variation)), 0.0,
                1.0);
    EXPECT_GT(GreatCircleDistanceMetres(&from, &at), 1000.0);
}

TEST_F(SidStarReaderTest, LinesThatAreNotLegs)
{
    std::string sixteen = Leg("BAD", 43.0, 1.0, "TF");
    sixteen = sixteen.substr(0, sixteen.rfind(",0,0,12.5")) + ",0,0,12.5,0,0,0\n";  // 16 fields
    const std::string path = folder.Write(
        "sid.txt", "x\n[LFBO/P1/RW32L/T]\n" + sixteen + Leg("RW32L", 43.6, 1.3, "IF") +
                       Leg("HALF", 43.6, 999.0, "TF") + Leg("R W", 43.6, 1.3, "TF") + Leg("G A I", 43.9, 1.8, "TF") +
                       "\n" + Leg("OUT", 43.0, 1.0, "TF") + "\n");
    ProcedureRequest request = Request(path);
    ASSERT_TRUE(reader->ReadSid(request));
    EXPECT_EQ(Idents(0), (std::vector<std::string>{"GAI"}));
}

TEST_F(SidStarReaderTest, TablesStopAtTwentyLegsAndThirtyProcedures)
{
    std::string text = "x\n[LFBO/LONG/RW32L/T]\n";
    for (int i = 0; i < 25; ++i)
        text += Leg("L" + std::to_string(i), 43.0 + i * 0.01, 1.0, "TF");
    text += "\n";
    for (int p = 0; p < 33; ++p)
        text += "[LFBO/P" + std::to_string(p) + "/RW32L/T]\n" + Leg("F" + std::to_string(p), 44.0, 1.0, "TF") + "\n";
    ProcedureRequest request = Request(folder.Write("sid.txt", text));
    ASSERT_TRUE(reader->ReadSid(request));
    EXPECT_EQ(request.count, CSidStarReader::MaxProcedures);
    EXPECT_EQ(reader->GetLegCount(0), CSidStarReader::MaxLegs);
    EXPECT_STREQ(reader->GetLeg(0, 19)->ident, "L19");
    EXPECT_EQ(Idents(1), (std::vector<std::string>{"F0"}));
    EXPECT_EQ(Idents(29), (std::vector<std::string>{"F28"}));
    EXPECT_EQ(reader->GetHeaderCount(), CSidStarReader::MaxHeaders);
    EXPECT_STREQ(names[7].name, "P6");
    EXPECT_EQ(reader->GetLeg(30, 0), nullptr);
    EXPECT_EQ(reader->GetLeg(0, 20), nullptr);
}

TEST_F(SidStarReaderTest, NothingFoundAndFilesThatDoNotOpen)
{
    const std::string path = folder.Write("sid.txt", "x\n[LFBO/P1/RW32L/T]\n" + Leg("TOU", 43.6, 1.3, "TF") + "\n");
    std::strcpy(names[0].name, "KEEP");
    ProcedureRequest request = Request(path, "LFBO", "14L");
    EXPECT_FALSE(reader->ReadSid(request));
    EXPECT_EQ(request.count, 0);
    EXPECT_STREQ(reader->GetErrorText(), "No Sid Found for LFBO and 14L");
    EXPECT_STREQ(names[0].name, "KEEP");

    ProcedureRequest missing = Request(folder.File("none.txt"));
    missing.count = 5;
    EXPECT_FALSE(reader->ReadSid(missing));
    EXPECT_EQ(missing.count, 5);
    EXPECT_STRNE(reader->GetErrorText(), "No Sid Found for LFBO and 14L");
    EXPECT_EQ(reader->ReadMapp(missing), 0);
}

TEST_F(SidStarReaderTest, ARunwayMissingFromTheDatabaseLeavesNoSynthesizedLeg)
{
    const std::string path =
        folder.Write("sid.txt", "x\n[LFXX/P1/RW09/T]\n" + Positionless("VA", "R", "0", "3000") +
                                    Leg("TOU", 43.6, 1.3, "TF") + "\n");
    ProcedureRequest request = Request(path, "LFXX", "09");
    ASSERT_TRUE(reader->ReadSid(request));
    EXPECT_EQ(reader->GetRunwayEndLatitude(), 91.0);
    EXPECT_EQ(reader->GetRunwayEndLongitude(), 181.0);
    EXPECT_EQ(Idents(0), (std::vector<std::string>{"TOU"}));
}

TEST_F(SidStarReaderTest, ALegReadLaterKeepsNothingOfTheOneBefore)
{
    const std::string first = folder.Write("a.txt", "x\n[LFBO/P1/RW32L/T]\n" + Positionless("VA", "R", "0", "3000") + "\n");
    const std::string second = folder.Write("b.txt", "x\n[LFBO/P1/RW32L/T]\n" + Leg("TOU", 43.6, 1.3, "TF") + "\n");
    ProcedureRequest a = Request(first);
    ASSERT_TRUE(reader->ReadSid(a));
    ASSERT_TRUE(reader->GetLeg(0, 0)->altitudeControl);
    ProcedureRequest b = Request(second);
    ASSERT_TRUE(reader->ReadSid(b));
    EXPECT_FALSE(reader->GetLeg(0, 0)->altitudeControl);
    EXPECT_EQ(reader->GetLeg(0, 0)->altitudeControlValue, 0);
}

TEST_F(SidStarReaderTest, DistanceFixFromCourseAndMiles)
{
    char line[] = "1,T,2,TOU,0,0,T6,CF,R,90,0,0,0,0,10,0, ,0,0,0";
    char* fields[21] = {};
    int n = 0;
    fields[n++] = line;
    for (char* p = line; *p; ++p) {
        if (*p == ',') {
            *p = 0;
            fields[n++] = p + 1;
        }
    }
    double latitude = 0.0;
    double longitude = 0.0;
    char ident[10] = {};
    ASSERT_TRUE(reader->MakeDistanceFix(&latitude, &longitude, 43.6, 1.3, fields, n, ident, sizeof ident));
    EXPECT_STREQ(ident, "TOUD10");
    const GeoPosition start{1.3, 43.6};
    const GeoPosition at{longitude, latitude};
    EXPECT_NEAR(GreatCircleDistanceMetres(&start, &at), 10 * 1851.60413505, 100.0);
    std::strcpy(fields[9], "0");
    EXPECT_FALSE(reader->MakeDistanceFix(&latitude, &longitude, 43.6, 1.3, fields, n, ident, sizeof ident));
}

} // namespace

namespace {

// The sample procedure files, read as the pages read them.
TEST_F(SidStarReaderTest, TheSampleProcedureFiles)
{
    struct Case {
        const char* file;
        int kind;  // 0 SID, 1 STAR, 2 missed approach
        const char* airport;
        const char* runway;
        int procedures;
        int headers;
    };
    const Case cases[] = {
        {"sids.dat", 0, "LFBO", "32L", 3, 2}, {"sids.dat", 0, "LFBO", "14R", 1, 1}, {"sids.dat", 0, "LFMN", "04R", 1, 1},
        {"sids.dat", 0, "LFBO", "14L", 0, 0}, {"stars.dat", 1, "LFMN", "22R", 1, 1}, {"stars.dat", 1, "LFBO", "32L", 1, 1},
        {"mapp.dat", 2, "LFBO", "14R", 1, 1}, {"mapp.dat", 2, "LFMN", "04L", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.airport + " " + c.runway);
        reader = std::make_unique<CSidStarReader>();
        ProcedureRequest request = Request(std::string(OSTREL_NAVDATA) + "/" + c.file, c.airport, c.runway);
        const int found = c.kind == 0 ? (reader->ReadSid(request), request.count)
                          : c.kind == 1 ? (reader->ReadStar(request), request.count)
                                        : reader->ReadMapp(request);
        EXPECT_EQ(found, c.procedures);
        EXPECT_EQ(reader->GetHeaderCount(), c.headers);
        for (int p = 0; p < found; ++p)
            EXPECT_GT(reader->GetLegCount(p), 0) << p;
    }
}

} // namespace

namespace {

// Everything a read leaves of a procedure file for one airport and runway.
std::string ReadAll(const std::string& path, int kind, const char* airport, const char* runway)
{
    CSidStarReader reader;
    ProcedureName names[8] = {};
    ProcedureRequest request{};
    SafeStrCopy(request.path, path.c_str(), sizeof request.path);
    request.airport = airport;
    request.runway = runway;
    request.max = 8;
    request.entries = names;
    const int found = kind == 0 ? (reader.ReadSid(request), request.count)
                      : kind == 1 ? (reader.ReadStar(request), request.count)
                                  : reader.ReadMapp(request);
    std::string out = std::to_string(found) + " procedures, " + std::to_string(reader.GetHeaderCount()) + " headers\n";
    for (int p = 0; p < found; ++p) {
        out += std::string(p < 8 ? names[p].name : "") + "/" + (p < 8 ? names[p].transition : "") + ":\n";
        for (int i = 0; i < reader.GetLegCount(p); ++i) {
            const ProcedureLeg& l = *reader.GetLeg(p, i);
            char text[400];
            std::snprintf(text, sizeof text, "%d|%s|%d|%s|%.9f|%.9f|%s|%c|%g|%d|%d|%d|%d|%d|%d|%d|%d|%.6f|%d|%d|%d|%g\n",
                          l.number, l.text1, l.value2, l.ident, l.latitude, l.longitude, l.text6, l.turnLetter,
                          l.value12, l.altitudeControl, l.courseControl, l.altitudeControlValue, l.courseControlValue,
                          l.courseControlKind, l.pathTerminator, l.turnCode, l.constraint, l.altitude, l.skip, l.hold,
                          l.holdTurnLeft, l.holdCourse);
            out += text;
        }
    }
    return out;
}

std::string WithCrlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Each bundled procedure file, for every airport and runway its headers name,
// reads the same with CRLF line ends as with LF: a blank line of "\r\n"
// still ends a procedure.
TEST_F(SidStarReaderTest, TheSampleProcedureFilesReadTheSameWithCrlf)
{
    struct File {
        const char* name;
        int kind;  // 0 SID, 1 STAR, 2 missed approach
    };
    int compared = 0;
    for (const File& f : {File{"sids.dat", 0}, File{"stars.dat", 1}, File{"mapp.dat", 2}}) {
        const std::string lf = std::string(OSTREL_NAVDATA) + "/" + f.name;
        std::ifstream in(lf, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty()) << f.name;
        ASSERT_EQ(text.find('\r'), std::string::npos) << f.name;
        const std::string crlf = folder.Write(std::string("crlf_") + f.name, WithCrlf(text));
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // [airport/procedure/RWnnX/transition]: both sides of a B runway.
            if (line.empty() || line[0] != '[' || line.find("/RW") == std::string::npos)
                continue;
            const std::string airport = line.substr(1, line.find('/') - 1);
            std::string runway = line.substr(line.find("/RW") + 3, 3);
            std::vector<std::string> runways{runway};
            if (runway[2] == 'B')
                runways = {runway.substr(0, 2) + "L", runway.substr(0, 2) + "R"};
            for (const auto& r : runways) {
                SCOPED_TRACE(std::string(f.name) + " " + airport + " " + r);
                const std::string fromLf = ReadAll(lf, f.kind, airport.c_str(), r.c_str());
                EXPECT_EQ(ReadAll(crlf, f.kind, airport.c_str(), r.c_str()), fromLf);
                EXPECT_NE(fromLf.rfind("0 procedures", 0), 0u);
                ++compared;
            }
        }
    }
    EXPECT_GE(compared, 15);
}

// A hand-made CRLF file: the second procedure keeps its own legs only and the
// first does not take the second's header for a leg.
TEST_F(SidStarReaderTest, CrlfBlankLineEndsTheProcedure)
{
    const std::string path = folder.Write(
        "sid.txt", WithCrlf("SID file\n[LFBO/P1/RW32L/A]\n" + Leg("TOU", 43.68, 1.31, "CF") +
                            Leg("GAI", 43.95, 1.82, "TF") + "\n[LFBO/P2/RW32L/B]\n" + Leg("TOE", 43.48, 1.68, "CF") +
                            "\n[LFMN/P3/RW04L/C]\n" + Leg("LU", 43.38, 6.52, "CF") + "\n"));
    ProcedureRequest request = Request(path);
    ASSERT_TRUE(reader->ReadSid(request));
    ASSERT_EQ(request.count, 2);
    EXPECT_STREQ(names[0].name, "P1");
    EXPECT_STREQ(names[0].transition, "A");
    EXPECT_STREQ(names[1].name, "P2");
    EXPECT_STREQ(names[1].transition, "B");
    EXPECT_EQ(Idents(0), (std::vector<std::string>{"TOU", "GAI"}));
    EXPECT_EQ(Idents(1), (std::vector<std::string>{"TOE"}));
    EXPECT_STREQ(reader->GetLeg(0, 1)->text6, "T6");
}

} // namespace

namespace {

// A course to intercept that never meets the next course ahead (it flies
// away from it) gets no invented point: the leg keeps the end its own line
// gives it, 1,000 m along its course, and never lies past the next fix.
TEST_F(SidStarReaderTest, AnInterceptThatDoesNotExistIsNotInvented)
{
    struct Case {
        const char* name;
        const char* interceptCourse;
        const char* nextCourse;
        bool refined;
    };
    const Case cases[] = {
        {"converging", "300", "20", true},
        {"diverging from the right", "60", "45", false},
        {"diverging from the left", "330", "345", false},
    };
    const GeoPosition gai{1.8242, 43.9541};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reader = std::make_unique<CSidStarReader>();
        const std::string path = folder.Write(
            "sid.txt", "x\n[LFBO/P2/RW32L/T]\n" + Leg("TOE", 43.48, 1.68, "CF") +
                           Positionless("CI", "R", c.interceptCourse, "0") +
                           Leg("GAI", gai.latitude, gai.longitude, "CF", "R", c.nextCourse) + "\n");
        ProcedureRequest request = Request(path);
        ASSERT_TRUE(reader->ReadSid(request));
        ASSERT_EQ(reader->GetLegCount(0), 3);
        const ProcedureLeg& toe = *reader->GetLeg(0, 0);
        const ProcedureLeg& intercept = *reader->GetLeg(0, 1);
        const GeoPosition from{toe.longitude, toe.latitude};
        const GeoPosition at{intercept.longitude, intercept.latitude};
        EXPECT_LT(GreatCircleDistanceMetres(&from, &at), GreatCircleDistanceMetres(&from, &gai));
        if (c.refined) {
            EXPECT_GT(GreatCircleDistanceMetres(&from, &at), 1500.0);
        } else {
            const GeoPosition own = Moved(toe.latitude, toe.longitude, std::atof(c.interceptCourse), 1000.0);
            EXPECT_NEAR(intercept.latitude, own.latitude, 1e-9);
            EXPECT_NEAR(intercept.longitude, own.longitude, 1e-9);
        }
    }

    // The bundled GAI5B: 060 from the right of the 045 course into GAI.
    reader = std::make_unique<CSidStarReader>();
    ProcedureRequest request = Request(std::string(OSTREL_NAVDATA) + "/sids.dat", "LFBO", "14R");
    ASSERT_TRUE(reader->ReadSid(request));
    ASSERT_EQ(request.count, 1);
    ASSERT_EQ(Idents(0), (std::vector<std::string>{"1600", "INTCPT", "GAI"}));
    const ProcedureLeg& climb = *reader->GetLeg(0, 0);
    const ProcedureLeg& intercept = *reader->GetLeg(0, 1);
    const GeoPosition from{climb.longitude, climb.latitude};
    const GeoPosition at{intercept.longitude, intercept.latitude};
    EXPECT_NEAR(GreatCircleDistanceMetres(&from, &at), 1000.0, 5.0);
    EXPECT_LT(GreatCircleDistanceMetres(&at, &gai), GreatCircleDistanceMetres(&from, &gai));
}

} // namespace
