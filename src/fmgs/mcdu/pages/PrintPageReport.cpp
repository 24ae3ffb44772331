// The flight-report writers of CPrintPage: header, body and waypoint table.
#include "fmgs/mcdu/pages/PrintPage.h"

#include "fmgs/mcdu/pages/TopPage.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/SettingsFileClass.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace {

const char* const kNoEntry = "---";
// Pushes DATE and TIME to the right side of the report; the assertion counts the 57 blanks plus
// the terminator.
const char* const kBlanks57 = "                                                         ";
static_assert(sizeof "                                                         " == 58);

// Shared by the actual and predicted lines, which must pass ten values in this order and of these
// types: ident, time, speed, altitude, fuel, wind, TAS, temperature, course, distance. Altitude
// and fuel are doubles and the last four are ints. A course of 90 is printed as 090 and a
// temperature of 5 as " +5". Changes in width have to be matched in WriteWaypointTableHeader.
const char* const kWaypointLine = "%-8s %-8s %3s/%-7.0f %-4.1f   %s    %-3d    %+3d   %03d    %-6d\n";
constexpr double kMaxPrintedDistance = 50000.0;  // NM
constexpr double kKelvinOffset = 273.15;
constexpr int kStepAltitudeEntered = 1;  // the step's flag byte of an entered altitude

// Indexed by the engine option in shared memory, so the order is fixed and a name may stand twice.
const char* const kEngineNames[] = {"TRENT-700", "CF6-80E1", "PW-4001", "CF6-80E1", "V2507", "CFM-56", "PW6022"};

// The bounded text of a fixed-size char field that may lack its terminator.
template <std::size_t N>
void FieldText(char (&out)[N + 1], const char (&field)[N])
{
    // N comes from the field, and the out array must be exactly one longer. A four-character field
    // holding EDDF with no terminator needs five bytes, the last of which is set to 0 here.
    std::memcpy(out, field, N);
    out[N] = 0;
}

}  // namespace

void CPrintPage::WriteText(const char* text)
{
    // Without an open report the text is dropped, so the writers need no check of their own.
    if (reportFile != nullptr)
        reportFile->WriteToSettingsFile(text);
}

void CPrintPage::WriteFormatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // lineBuffer takes 199 characters and a terminator. A longer line is cut, and its newline is
    // lost with the rest. The next call overwrites the buffer.
    std::vsnprintf(lineBuffer, sizeof lineBuffer, format, args);
    va_end(args);
    lineBuffer[sizeof lineBuffer - 1] = 0;
    WriteText(lineBuffer);
}

const char* CPrintPage::EntryText(const fmgs::TextEntryRecord& field)
{
    if (field.valid == 0)
        return kNoEntry;
    // The result points into entryText, which the next call overwrites; a caller needing two texts
    // at once must copy the first.
    FieldText(entryText, field.text);
    return entryText;
}

const char* CPrintPage::IntegerEntryText(std::uint8_t valid, int value)
{
    if (valid == 0)
        return kNoEntry;
    // numberText is shared with DecimalEntryText, so a result holds only until the next call of
    // either.
    SafeFormat(numberText, sizeof numberText, "%d", value);
    return numberText;
}

const char* CPrintPage::DecimalEntryText(std::uint8_t valid, double value)
{
    if (valid == 0)
        return kNoEntry;
    // Seven wide with one decimal: 12.34 gives three blanks and 12.3.
    SafeFormat(numberText, sizeof numberText, "%7.1f", value);
    return numberText;
}

void CPrintPage::WriteTwoColumnLine(const char* label1, const char* value1, const char* label2, const char* value2)
{
    // The widths pad but do not cut: four texts of up to 18 characters make a line of 77 plus the
    // newline, and a longer text shifts what follows it.
    WriteFormatted("%-18s :%-18s %-18s :%-18s\n", label1, value1, label2, value2);
}

void CPrintPage::WriteOneColumnLine(const char* label, const char* value)
{
    WriteFormatted("%-18s :%-18s\n", label, value);
}

void CPrintPage::WriteReportHeader(int kind)
{
    // Every kind other than the two tested gets the in-flight title.
    const char* title = kind == kPreflightReport     ? "FM PREFLIGHT REPORT\n"
                        : kind == kEndOfFlightReport ? "FM FLIGHT REPORT\n"
                                                     : "FM IN-FLIGHT REPORT\n";
    WriteText(title);
    const std::time_t now = clock();
    std::tm local{};
    // Fills a local struct instead of the static one localtime shares between callers.
    localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 are printed as 03 and 2024.
    WriteFormatted("%sDATE:%02d %02d %02d\n", kBlanks57, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    WriteFormatted("%sTIME:%02d %02d\n", kBlanks57, local.tm_hour, local.tm_min);
}

// The order of the calls is the order on paper. The line writers read fmcBlock directly, so it
// must be set before a report is begun.
void CPrintPage::WriteReportBody()
{
    WriteAircraftLine();
    WriteEngineLine();
    WriteFlightLine();
    WriteRouteLine();
    WritePerfLine();
    WriteCruiseLevels();
    WriteFlightPlanHeader();
    WriteFlightPlanData();
    WriteWaypointTableHeader();
    WriteWaypointTable();
}

void CPrintPage::WriteAircraftLine()
{
    // The fit the MCDU manager chose, not the host's byte: the report names
    // the aircraft A/C STATUS names.
    const int fit = GetFitCode();
    // Fit codes 10 to 13 name one database, all others the second; a fit of 12 gives QNP014.
    const bool a320Family = fit >= 10 && fit <= 13;
    WriteTwoColumnLine("A/C TYPE", CTopPage::AircraftTypeText(fit), "DATABASE", a320Family ? "QNP014" : "QNP0005");
}

void CPrintPage::WriteEngineLine()
{
    // Without shared memory the option becomes -1, which fails the range check like an unknown
    // engine. The whole line is then left out, the database cycle with it.
    const int engine = sharedMemory != nullptr ? ReadAt<std::int32_t>(sharedMemory->raw, kGsEngineOption) : -1;
    if (engine < 0 || engine >= static_cast<int>(std::size(kEngineNames)))
        return;
    char cycle[sizeof fmcBlock->navDatabaseCycle + 1] = {};
    FieldText(cycle, fmcBlock->navDatabaseCycle);
    WriteTwoColumnLine("ENG TYPE", kEngineNames[engine], "CYCLE", cycle);
}

void CPrintPage::WriteFlightLine()
{
    char flight[fmgs::kEntryTextSize + 1] = {};
    // Copied because both entries come through entryText; without the copy the second EntryText
    // call would put FROM/TO into both columns.
    SafeStrCopy(flight, EntryText(fmcBlock->flightNumberEntry), sizeof flight);
    WriteTwoColumnLine("FLT NUMBER", flight, "FROM/TO", EntryText(fmcBlock->fromToEntry));
}

void CPrintPage::WriteRouteLine()
{
    char route[fmgs::kEntryTextSize + 1] = {};
    // The same copy as for the flight number, as the alternate route overwrites entryText.
    SafeStrCopy(route, EntryText(fmcBlock->companyRouteEntry), sizeof route);
    WriteTwoColumnLine("CO ROUTE", route, "ALTN", EntryText(fmcBlock->altnRouteEntry));
}

void CPrintPage::WritePerfLine()
{
    WriteTwoColumnLine("PERF FACTOR", "+0.0", "COST INDEX",
                       IntegerEntryText(fmcBlock->costIndexEntered, fmcBlock->costIndex));
}

void CPrintPage::WriteCruiseLevels()
{
    const RoutePageInterface& f = *fmcBlock;
    char level[fmgs::kEntryTextSize + 1] = {};
    // The text field is read only when a level was entered; otherwise the dashes are printed.
    if (f.cruiseAltitudeEntered != 0)
        FieldText(level, f.cruiseAltitudeText);
    WriteOneColumnLine("CRZ FL 1", f.cruiseAltitudeEntered != 0 ? level : kNoEntry);
    for (const fmgs::StepEntry& step : f.stepEntries) {
        if (step.pageFlags[kStepAltitudeEntered] == 0)
            continue;
        // Room for FL and four digits. The altitude is in metres: 10700 m is about 35105 ft and
        // gives FL351.
        char text[7] = {};
        SafeFormat(text, sizeof text, "FL%d", SaturateToInt(step.altitude * kFeetPerMetre / 100.0));
        WriteOneColumnLine("STEP ", text);
    }
}

void CPrintPage::WriteFlightPlanHeader()
{
    WriteText("FLIGHTPLAN DATA\n");
    WriteText("                  DIST   TIME   CRZ FL\n");
}

void CPrintPage::WriteFlightPlanData()
{
    waypoint destination{};
    // Without a destination neither this line nor those for the alternate and the departure are
    // written.
    if (routeManager == nullptr || !routeManager->GetDestinationData(destination))
        return;
    const RoutePageInterface& f = *fmcBlock;
    char ident[waypoint::kIdentSize + 1] = {};
    FieldText(ident, destination.ident);
    char time[sizeof f.destinationTimeText + 1] = {};
    FieldText(time, f.destinationTimeText);
    char level[fmgs::kEntryTextSize + 1] = {};
    if (f.cruiseAltitudeEntered != 0)
        FieldText(level, f.cruiseAltitudeText);
    WriteFormatted("%s %-16s :%-7.0f nm     %s   %s\n", "DEST-", ident, f.cityPairDistance * kMetresToNm, time,
                   f.cruiseAltitudeEntered != 0 ? level : kNoEntry);

    if (route == nullptr)
        return;
    const int slot = route->FindAlternateSlot();
    waypoint alternate{};
    // FindAlternateSlot gives a negative slot when there is no alternate, and the method ends
    // here, before the departure lines.
    if (slot < 0 || !route->GetWayPointData(slot, alternate))
        return;
    // ident is used again; FieldText rewrites all of it, so nothing of the destination is left
    // behind.
    FieldText(ident, alternate.ident);
    char eta[waypoint::kEtaTextSize + 1] = {};
    FieldText(eta, alternate.etaText);
    WriteFormatted("%s %-16s :%-7.0f     %s   FL250\n", "ALTN-", ident, alternate.cumDistance * kMetresToNm, eta);
    char runway[sizeof f.departureNames[0] + 1] = {};
    FieldText(runway, f.departureNames[0]);
    WriteFormatted("%s :%s\n", "DEP RWY", runway);
    WriteFormatted("%s  :%s\n", "DEP PRC", "xxx");
}

void CPrintPage::WriteWaypointTableHeader()
{
    WriteText("WPT      TIME     SPD/ALT     FOB    T.WIND    TAS    SAT   CRS   DIST\n");
    // 73 signs, the newline and the terminator fill the 75 bytes exactly.
    char rule[75] = {};
    std::memset(rule, '=', 73);
    rule[73] = '\n';
    WriteText(rule);
}

void CPrintPage::WriteWaypointTable()
{
    const RoutePageInterface& f = *fmcBlock;
    // The count comes with the record: never trust it beyond the table.
    const int count = std::clamp<int>(f.historyCount, 0, fmgs::kPlanSlots);
    if (count > 0) {
        WriteText("ACTUAL VALUES\n");
        for (int i = 0; i < count; ++i)
            WriteActualLine(f.sequencedHistory[i]);
    }
    // A missing route counts as no waypoints, so the actual values are still printed without the
    // predicted ones.
    const int slots = route != nullptr ? route->GetWayPointCount() : 0;
    if (slots >= 2) {
        WriteText("PREDICTED VALUES\n");
        // Stops one short of the last slot: with five waypoints the slots 0 to 3 are printed. With
        // fewer than two there would be nothing under the heading, hence the check above.
        for (int slot = 0; slot <= slots - 2; ++slot)
            WritePredictedLine(slot);
    }
}

void CPrintPage::WriteActualLine(const fmgs::HistoryRecord& record)
{
    char ident[sizeof record.ident + 1] = {};
    FieldText(ident, record.ident);
    char time[sizeof record.timeText + 1] = {};
    FieldText(time, record.timeText);
    char speed[sizeof speedText] = {};
    // Copied into a local of the size of speedText, so the shown speed does not depend on later
    // formatting.
    SafeStrCopy(speed, FormatSpeedMach(record.tas, record.altitude), sizeof speed);
    const int wind = SaturateToInt(record.value * kKnotsPerMetrePerSecond);
    char windText[16] = {};
    SafeFormat(windText, sizeof windText, wind < 0 ? "HD/%03d" : "TL/%03d", wind);
    // The record is in metres and metres per second and the table in feet, knots and NM: a TAS of
    // 230 m/s is printed as 447. Fuel is divided by 1000, so 12400 appears as 12.4.
    WriteFormatted(kWaypointLine, ident, time, speed, record.altitude * kFeetPerMetre, record.fuelOnBoard / 1000.0,
                   windText, SaturateToInt(record.tas * kKnotsPerMetrePerSecond), SaturateToInt(record.temperature),
                   SaturateToInt(record.legCourse), SaturateToInt(record.historySourceValue * kMetresToNm));
}

void CPrintPage::WritePredictedLine(int slot)
{
    // Two sources are needed: the record gives ident, time, speed, course and distance, while the
    // waypoint fetched by its unique id gives estimated altitude and fuel. If either is missing
    // the line is skipped, as waypointCopy could still hold the waypoint of an earlier line.
    waypoint record{};
    if (route == nullptr || !route->GetWayPointData(slot, record) ||
        !route->AcquireWayPoint(waypointCopy, record.uniqueId))
        return;
    char ident[waypoint::kIdentSize + 1] = {};
    FieldText(ident, record.ident);
    char eta[waypoint::kEtaTextSize + 1] = {};
    FieldText(eta, record.etaText);
    const double altitude = waypointCopy.GetEstAlt();
    double speed = record.predictedTas;
    // A value between 0 and 1 is taken as a Mach number, so 0.78 is turned into a true airspeed at
    // this altitude, while 230 is already in m/s and stays. Zero is left as it is.
    if (speed > 0.0 && speed < 1.0)
        speed = atmosphere.TasFromMach(speed, altitude);
    char speedShown[sizeof speedText] = {};
    SafeStrCopy(speedShown, FormatSpeedMach(speed, altitude), sizeof speedShown);
    // The table shows Celsius: 216.65 K becomes -56.5 before it is made an integer.
    const double temperature = atmosphere.TemperatureAtAltitude(altitude) - kKelvinOffset;
    // Negative distances become 0 and anything above 50000 NM is held there, which keeps the
    // number within its six-character column.
    const double distance = Limit(0.0, record.cumDistance * kMetresToNm, kMaxPrintedDistance);
    WriteFormatted(kWaypointLine, ident, eta, speedShown, altitude * kFeetPerMetre, waypointCopy.GetEfob() / 1000.0,
                   "HD/---", SaturateToInt(speed * kKnotsPerMetrePerSecond), SaturateToInt(temperature),
                   SaturateToInt(record.course), SaturateToInt(distance));
}
