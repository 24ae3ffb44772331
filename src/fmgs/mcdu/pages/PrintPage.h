// PRINT FUNCTION: prints the preflight (F-PLN INIT), in-flight (F-PLN INFLT)
// and end-of-flight (F-PLN RPT) reports. The first two are written afresh
// into FltReport.txt of the log folder and printed; the end-of-flight report
// is written into EndFltReport.txt when the flight ends and printed as it is.
// The report writers are in PrintPageReport.cpp.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/mcdu/pages/PrintSpooler.h"
#include "fmgs/route/CWayPoint.h"

#include <cstdint>
#include <ctime>

class CRouteManager;
class CPerformanceManager;
class SettingsFileClass;

class CPrintPage : public CMcduBasePage {
public:
    // Report kinds, set by the print request of the frame.
    static constexpr int kNoReport = 0;
    static constexpr int kEndOfFlightReport = 1;  // F-PLN RPT
    static constexpr int kPreflightReport = 2;    // F-PLN INIT
    static constexpr int kInFlightReport = 3;     // F-PLN INFLT

    static constexpr int kLineSize = 200;
    static constexpr int kPathSize = 1024;
    static constexpr int kErrorTextSize = 64;

    using Clock = std::time_t (*)();

    CPrintPage();
    ~CPrintPage() override;

    // The plan's route manager: the flight-plan lines of the reports come from it.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);
    int Update(int key, const char* scratchpadText, int id);
    void ShowPageData() override;

    // Called by the MCDU manager when the flight phase becomes DONE.
    void WriteEndOfFlightReport();
    void ManagePrintFunction(int key);
    // Starts printing the file; false when the spooler refused it at once.
    bool OnPrintIt(const char* path);
    bool IsPrintAllowed(int key);
    // Takes the outcome of a print that has ended since; called every frame,
    // whatever page is shown.
    void CheckPrintJob();
    bool IsPrinting() const { return spooler.IsBusy(); }
    void SetPrintTimeLimit(double seconds) { spooler.SetTimeLimit(seconds); }

    int GetReportKind() const { return reportKind; }
    int GetReportNumber() const { return reportNumber; }
    const char* GetPrintErrorText() const { return printErrorText; }
    // The time of the DATE/TIME lines; the system clock unless set.
    void SetClock(Clock clock);

    // ---- Report writers (into the open report file) ----
    void WriteReportHeader(int kind);
    void WriteReportBody();
    void WriteTwoColumnLine(const char* label1, const char* value1, const char* label2, const char* value2);
    void WriteOneColumnLine(const char* label, const char* value);
    void WriteAircraftLine();
    void WriteEngineLine();
    void WriteFlightLine();
    void WriteRouteLine();
    void WritePerfLine();
    void WriteCruiseLevels();
    void WriteFlightPlanHeader();
    void WriteFlightPlanData();
    void WriteWaypointTableHeader();
    void WriteWaypointTable();
    void WriteActualLine(const fmgs::HistoryRecord& record);
    void WritePredictedLine(int slot);

    // The printed text of an entry field; "---" when it is not valid.
    const char* EntryText(const fmgs::TextEntryRecord& field);
    const char* IntegerEntryText(std::uint8_t valid, int value);
    const char* DecimalEntryText(std::uint8_t valid, double value);

private:
    // The report file in the log folder; false when the folder is not set
    // or the path does not fit.
    bool ReportPath(char (&path)[kPathSize], const char* fileName) const;
    void ReportPrintFailure();
    // The print error text of a refused or failed print, logged.
    void NotePrintError(const CPrintSpooler::Outcome& outcome);
    void ReportSpoolerFailure();
    void WriteText(const char* text);
    void WriteFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));

    CRouteManager* route = nullptr;
    CWayPoint waypointCopy;
    char printErrorText[kErrorTextSize] = {};
    char lineBuffer[kLineSize] = {};
    char entryText[fmgs::kEntryTextSize + 1] = {};
    char numberText[20] = {};
    std::int32_t reportNumber = 0;
    std::int32_t reportKind = kNoReport;
    SettingsFileClass* reportFile = nullptr;
    std::uint8_t keyReleased = 1;
    Clock clock = nullptr;
    CPrintSpooler spooler;
};
