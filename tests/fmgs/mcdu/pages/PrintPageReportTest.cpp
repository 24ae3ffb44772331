/*
 * Checks the text of the flight reports the print page writes, some as a whole against golden
 * files and some line by line. A test fills shared memory and the flight plan with known values,
 * sets a flight phase, then either presses a print key or calls the end-of-flight writer, and last
 * reads the report back from the temporary log folder. The aircraft fit and the time zone are
 * process-wide state, so the fixture saves both and puts them back after each test.
 */
#include "fmgs/mcdu/pages/PrintPageFixture.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "fmgs/mcdu/pages/TopPage.h"
#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using namespace McduKey;

// The local time of the DATE/TIME lines is UTC here, whatever the machine's zone.
struct UtcZone {
    std::string saved;
    // Tells an unset TZ from one set to an empty text, so that the destructor can unset it again.
    bool had = false;
    UtcZone()
    {
        if (const char* tz = std::getenv("TZ")) {
            // Copied before setenv runs, because the text getenv points to may not outlive a
            // change of the variable.
            saved = tz;
            had = true;
        }
        setenv("TZ", "UTC", 1);
        // The C library keeps working from its stored zone until tzset reads TZ again, so the
        // destructor needs the same call.
        tzset();
    }
    ~UtcZone()
    {
        if (had)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};

// Both members are built with the fixture, before SetUp, so the old fit is read before a test
// selects another. The zone goes back only when the fixture is destroyed, after TearDown.
struct PrintReportFixture : PrintPageFixture {
    UtcZone zone;
    int fitBefore = CMcduBasePage::GetFitCode();

    // The fit chooses the shared entry limits too: leave them as found.
    void TearDown() override
    {
        CMcduBasePage::SelectLimitSet(fitBefore);
        PrintPageFixture::TearDown();
    }

    void SetText(fmgs::TextEntryRecord& field, const char* text)
    {
        // Clearing first and copying at most one character less than the field holds keeps the
        // text zero-terminated, whatever its length.
        field = {};
        field.valid = 1;
        std::strncpy(field.text, text, sizeof field.text - 1);
    }
    void SetInt(std::size_t offset, std::int32_t value) { std::memcpy(shm->raw + offset, &value, sizeof value); }
    // Takes feet, knots and nautical miles and stores metres and metres per second: 31000 ft
    // becomes about 9449 m, 20 kt about 10.3 m/s and 45 NM 83340 m. Each call appends one record
    // and advances historyCount.
    void AddHistory(const char* ident, const char* time, double altitudeFt, double fobKg, double windKt,
                    double tasKt, double sat, double course, double distanceNm)
    {
        fmgs::HistoryRecord& h = page->sequencedHistory[page->historyCount++];
        h = {};
        std::strncpy(h.ident, ident, sizeof h.ident - 1);
        std::strncpy(h.timeText, time, sizeof h.timeText - 1);
        h.altitude = altitudeFt / kFeetPerMetre;
        h.fuelOnBoard = fobKg;
        h.value = windKt / kKnotsPerMetrePerSecond;
        h.tas = tasKt / kKnotsPerMetrePerSecond;
        h.temperature = sat;
        h.legCourse = course;
        h.historySourceValue = distanceNm / kMetresToNm;
    }
    void StepAt(int index, double altitudeFt)
    {
        page->stepEntries[index].altitude = altitudeFt / kFeetPerMetre;
        page->stepEntries[index].pageFlags[1] = 1;
    }
    void Predict(const char* ident, double altitudeFt, double efobKg, double tasKt)
    {
        CWayPoint* w = Named(ident);
        // A failed ASSERT returns from this helper only: the failure is recorded, but the calling
        // test goes on without the prediction.
        ASSERT_NE(w, nullptr) << ident;
        w->SetEstAlt(altitudeFt / kFeetPerMetre);
        w->SetEfob(efobKg);
        w->SetTgtVtas(tasKt / kKnotsPerMetrePerSecond);
    }
    // The destination and an alternate after it.
    void AddDestinationAndAlternate()
    {
        waypoint destination{};
        std::strncpy(destination.ident, "EDDF", sizeof destination.ident - 1);
        destination.latitude = 50.0;
        destination.longitude = 8.5;
        route->SetDestinationData(destination);
        waypoint alternate{};
        alternate.kind = STANDARD_WAYPOINT;
        alternate.constraint = NO_CSTR;
        std::strncpy(alternate.ident, "EDDK", sizeof alternate.ident - 1);
        alternate.latitude = 50.9;
        alternate.longitude = 7.1;
        // Inserting at the current count puts the alternate at the end of the plan, behind the
        // destination set above.
        ASSERT_GT(route->InsertWayPoint(alternate, route->GetWayPointCount()), 0);
        route->UpdateAllWayPoints();
        // The plan files an inserted airport as a plain waypoint: mark it the alternate.
        CWayPoint* w = Named("EDDK");
        ASSERT_NE(w, nullptr);
        waypoint r{};
        // Reads the whole record back and changes its kind alone, so the rest of what the plan
        // holds for the waypoint is kept.
        ASSERT_TRUE(w->GetData(r));
        r.kind = ALTERNATE_WAYPOINT;
        w->SetData(r);
        ASSERT_GE(route->FindAlternateSlot(), 0);
    }
    // A flight with every line of the report filled.
    void FillFlight()
    {
        // Fit 8 gives the A330-200 and engine option 0 the TRENT-700 in the lines checked further
        // down.
        CMcduBasePage::SelectLimitSet(8);
        SetInt(kGsAircraftOption, 8);
        SetInt(kGsEngineOption, 0);
        std::strncpy(page->navDatabaseCycle, "2612", sizeof page->navDatabaseCycle);
        SetText(page->flightNumberEntry, "QN123");
        SetText(page->fromToEntry, "LFPG/EDDF");
        SetText(page->altnRouteEntry, "EDDK");
        page->costIndexEntered = 1;
        page->costIndex = 45;
        page->cruiseAltitudeEntered = 1;
        std::strncpy(page->cruiseAltitudeText, "FL350", sizeof page->cruiseAltitudeText);
        StepAt(0, 37000.0);
        // Slot 1 is not written here, so the two steps do not lie next to each other in the table.
        StepAt(2, 39000.0);
        page->cityPairDistance = 250.0 / kMetresToNm;
        std::memcpy(page->destinationTimeText, "1030", 4);
        std::strncpy(page->departureNames[0], "26L", sizeof page->departureNames[0]);
        Predict("ALPHA", 15000.0, 78000.0, 300.0);
        Predict("BRAVO", 37000.0, 74000.0, 470.0);
        Predict("CHARL", 37000.0, 72000.0, 470.0);
        // The first wind and the second temperature are negative, which brings signs into the
        // values to be printed.
        AddHistory("LFPG", "0905", 392.0, 80000.0, -12.6, 150.0, 14.0, 264.0, 0.0);
        AddHistory("ALPHA", "0921", 31000.0, 76500.0, 20.0, 455.0, -42.0, 58.0, 45.0);
    }
    // A golden file that cannot be opened reads as empty text, so the comparison then fails
    // against a report that has content.
    std::string Golden(const char* name) const { return ReadFile(std::string(OSTREL_TEST_DATA) + "/" + name); }
};

// The comparison is byte for byte, trailing blanks included, so a deliberate change of the layout
// needs the golden file changed with it.
TEST_F(PrintReportFixture, PreflightReportMatchesItsGoldenFile)
{
    FillFlight();
    AddDestinationAndAlternate();
    SetPhase(1);
    PressKey(kR1);
    EXPECT_EQ(FltReport(), Golden("FltReport.txt"));
}

TEST_F(PrintReportFixture, EndOfFlightReportMatchesItsGoldenFile)
{
    FillFlight();
    SetPhase(8);
    print.WriteEndOfFlightReport();
    EXPECT_EQ(EndFltReport(), Golden("EndFltReport.txt"));
}

TEST_F(PrintReportFixture, AircraftAndEngineLinesFollowTheFit)
{
    struct Case {
        int fit;
        int engine;
        const char* aircraft;
        const char* engineLine;  // null: no ENG TYPE line
    };
    // The expected lines hold the padding too: a label of 19 columns, a colon, a value of 18
    // columns, then a blank before the second pair. Where engineLine is null the CYCLE pair goes
    // as well, since it shares the line.
    const Case cases[] = {
        {8, 1, "A/C TYPE           :A330-200           DATABASE           :QNP0005           \n",
         "ENG TYPE           :CF6-80E1           CYCLE              :2612              \n"},
        {11, 4, "A/C TYPE           :A321-200           DATABASE           :QNP014            \n",
         "ENG TYPE           :V2507              CYCLE              :2612              \n"},
        {12, 6, "A/C TYPE           :A319-200           DATABASE           :QNP014            \n",
         "ENG TYPE           :PW6022             CYCLE              :2612              \n"},
        {13, 7, "A/C TYPE           :A320-100           DATABASE           :QNP014            \n", nullptr},
        {4, -1, "A/C TYPE           :XXX-XXX            DATABASE           :QNP0005           \n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fit);
        FillFlight();
        // Must follow FillFlight, which selects fit 8 again on each pass. The host's aircraft
        // option stays at 8, so the line can follow only the selected fit.
        CMcduBasePage::SelectLimitSet(c.fit);
        SetInt(kGsEngineOption, c.engine);
        SetPhase(4);
        PressKey(kR2);
        const std::string report = FltReport();
        EXPECT_NE(report.find(c.aircraft), std::string::npos) << report;
        if (c.engineLine != nullptr)
            EXPECT_NE(report.find(c.engineLine), std::string::npos) << report;
        else
            EXPECT_EQ(report.find("ENG TYPE"), std::string::npos) << report;
        // FillFlight appends two history records on each pass; without this they would pile up
        // from case to case.
        page->historyCount = 0;
    }
}

TEST_F(PrintReportFixture, TheReportNamesTheAircraftAndCycleThatAcStatusShows)
{
    struct Case {
        int managerFit;
        int hostByte;  // what the host wrote, whatever fit the model took
        const char* type;
        const char* aircraft;
    };
    const Case cases[] = {
        {8, 0, "A330-200", "A/C TYPE           :A330-200           DATABASE           :QNP0005           \n"},
        {8, 13, "A330-200", "A/C TYPE           :A330-200           DATABASE           :QNP0005           \n"},
        {10, 8, "A320-100", "A/C TYPE           :A320-100           DATABASE           :QNP014            \n"},
    };
    FillFlight();
    // tm counts years from 1900 and months from 0, so this is noon UTC on 10 February 2026. The
    // report must then show 01JAN-03MAR, the span around that date, and not the 2612 FillFlight
    // stored.
    std::tm february{};
    february.tm_year = 2026 - 1900;
    february.tm_mon = 1;
    february.tm_mday = 10;
    february.tm_hour = 12;
    SetInt(kGsSimulationDate, static_cast<std::int32_t>(timegm(&february)));
    CTopPage status;
    ASSERT_TRUE(status.Initialise(shm.get(), Links()));
    status.SetPlanManagers(route.get(), manager.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMcduBasePage::SelectLimitSet(c.managerFit);
        SetInt(kGsAircraftOption, c.hostByte);
        Frame(status, McduPageId::kAcStatus);
        // The status page is drawn and checked first, so a mismatch below lies in the report and
        // not in the selected fit.
        ASSERT_NE(Title().find(c.type), std::string::npos) << Title();
        SetPhase(4);
        PressKey(kR2);
        const std::string report = FltReport();
        EXPECT_NE(report.find(c.aircraft), std::string::npos) << report;
        EXPECT_NE(report.find("ENG TYPE           :TRENT-700          CYCLE              :01JAN-03MAR       \n"),
                  std::string::npos)
            << report;
        page->historyCount = 0;
    }
}

// FillFlight still enters EDDF, EDDK and runway 26L as texts; these alone must not bring the lines
// into the report.
TEST_F(PrintReportFixture, WithoutADestinationNoDestinationOrAlternateLineIsWritten)
{
    FillFlight();
    SetPhase(4);
    PressKey(kR2);
    const std::string report = FltReport();
    for (const char* text : {"DEST-", "ALTN-", "DEP RWY", "DEP PRC"})
        EXPECT_EQ(report.find(text), std::string::npos) << text;
}

// Single fields left empty print as "---", while a table without entries loses its lines and
// heading. The heading of the waypoint columns and the rule of 73 signs stay.
TEST_F(PrintReportFixture, EmptyFieldsAndTablesLeaveTheirLinesOut)
{
    SetPhase(4);
    page->historyCount = 0;
    PressKey(kR2);
    const std::string report = FltReport();
    EXPECT_NE(report.find("FLT NUMBER         :---                FROM/TO            :---               \n"),
              std::string::npos);
    EXPECT_NE(report.find("CRZ FL 1           :---               \n"), std::string::npos);
    EXPECT_EQ(report.find("STEP"), std::string::npos);
    EXPECT_EQ(report.find("ACTUAL VALUES"), std::string::npos);
    EXPECT_NE(report.find("WPT      TIME     SPD/ALT"), std::string::npos);
    EXPECT_NE(report.find(std::string(73, '=') + "\n"), std::string::npos);
}

TEST_F(PrintReportFixture, AHistoryCountBeyondTheTableIsCutToIt)
{
    FillFlight();
    page->historyCount = 100000;
    SetPhase(4);
    PressKey(kR2);
    const std::string report = FltReport();
    const std::size_t actual = report.find("ACTUAL VALUES\n");
    const std::size_t predicted = report.find("PREDICTED VALUES\n");
    ASSERT_NE(actual, std::string::npos);
    int lines = 0;
    for (std::size_t i = actual; i < predicted; ++i)
        lines += report[i] == '\n' ? 1 : 0;
    // The heading ends with the first newline counted; the others are one line for each slot of
    // the table, although the count asks for 100000.
    EXPECT_EQ(lines, 1 + fmgs::kPlanSlots);
}

}  // namespace
