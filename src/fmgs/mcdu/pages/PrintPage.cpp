/*
 * Offers three flight reports, writes them to the log folder and hands them to the print spooler.
 * Update draws the page and passes the key to ManagePrintFunction, where IsPrintAllowed picks the
 * report by flight phase and key, the text is written through reportFile, and OnPrintIt starts the
 * job. The job goes on after that call, so its outcome is collected later by CheckPrintJob.
 * reportFile is owned here and is null whenever no report is being written; the writers depend on
 * it.
 */
#include "fmgs/mcdu/pages/PrintPage.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/SettingsFileClass.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/ProcedureFiles.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"
#include "fmgs/mcdu/pages/PrintSpooler.h"
#include "shm/GenericSimLayout.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 EquiTimePoint.cpp $Revision: 1.3 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 PrintPage.h $Revision: 1.1 $";

// 6L returns, 6R leads to ACARS FUNCTION.
constexpr std::int32_t kEntryKinds[6][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {8, 7}};

constexpr char kFixedLines[12][kMcduTextSize] = {
    "AUTO             MANUAL ", " NO",
    "", "",
    "", "",
    "", "",
    "", "",
    "                  ACARS ", "<RETURN        FUNCTION>",
};

constexpr int kPreflightPhase = 1;
constexpr int kDonePhase = 8;
constexpr int kInitKey = 7;    // 1R
constexpr int kInFlightKey = 8;  // 2R
constexpr int kReportKey = 9;  // 3R
constexpr int kAcarsKey = 12;  // 6R

const char* const kFltReport = "FltReport.txt";
const char* const kEndFltReport = "EndFltReport.txt";

struct PrintErrorText {
    int code;
    const char* text;
};
// Searched by code in NotePrintError; a code that is not listed gets a text with its number
// instead.
const PrintErrorText kPrintErrors[] = {
    {2, "File Not Found for printing"},
    {3, "Path Not Found for printing"},
    {5, "Access denied for the file to print"},
    {6, "Invalid Windows handle"},
    {8, "not enough memory to complete the operation"},
    {26, "A sharing violation occurred"},
    {28, "the request timed out"},
    {29, "The DDE transaction failed"},
    {31, ".txt is not one for printing"},
    {32, "specified DLL was not found"},
};

std::time_t SystemClock()
{
    return std::time(nullptr);
}

}  // namespace

CPrintPage::CPrintPage() : CMcduBasePage(kRevisionSource, kRevisionHeader), clock(SystemClock)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CPrintPage::~CPrintPage()
{
    delete reportFile;
}

// Only the route manager is kept, as a pointer this page does not own; it must stay valid while
// reports are written.
void CPrintPage::SetPlanManagers(CRouteManager* routeManagerOfPlan, CPerformanceManager*)
{
    route = routeManagerOfPlan;
}

// Null brings the system clock back, so clock can be called without a check.
void CPrintPage::SetClock(Clock newClock)
{
    clock = newClock != nullptr ? newClock : SystemClock;
}

int CPrintPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    McduTitleRecord title{};
    SafeStrCopy(title.text, "PRINT FUNCTION", sizeof title.text);
    title.colour = kMcduTitlePrompt;
    SendText(title);
    // Padded to whole lines: the blank ones clear what the page before drew.
    mcdu_pages::SendFixedLines(*this, kFixedLines);
    ShowPageData();
    UpdateData();
    ManagePrintFunction(key);
    SetScratchPad(scratchpadText);

    int kind = 0;
    int candidate = 0;
    if (keyReleased != 0 && key >= 0 && key <= kAcarsKey) {
        kind = HandleLineSelectKey(key, nullptr);
        // The candidate counts only if the key turns out to be a link below. Of the two links, key
        // 12 leads to ACARS and 6L to A/C STATUS.
        candidate = key == kAcarsKey ? McduPageId::kAcars : McduPageId::kAcStatus;
    }
    // Only a frame with key 0 arms the links again, so a held key follows a link once.
    keyReleased = key == 0 ? 1 : 0;
    return kind == kEntryPageLink || kind == kEntryReturnLink ? candidate : id;
}

void CPrintPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    const int phase = fmcBlock->fmsInputs.phaseOfFlight;
    // The same rules as in IsPrintAllowed; change both together. In preflight with no report
    // written yet only the first row gets its star; once reportNumber is above 0 the third row has
    // one too.
    const bool printable[3] = {
        phase == kPreflightPhase,
        phase != kPreflightPhase && phase != kDonePhase,
        phase == kDonePhase || (phase == kPreflightPhase && reportNumber > 0),
    };
    const char* const names[3] = {"F-PLN INIT", "F-PLN INFLT", "F-PLN RPT"};
    for (int row = 0; row < 3; ++row) {
        SendText(MakeMcduText(names[row], row, 7, kMcduTitlePrompt, false));
        SendText(MakeMcduText(printable[row] ? "PRINT*" : "PRINT", row, 18, kMcduMandatory, true));
    }
}

// Also sets reportKind, which ManagePrintFunction reads right after. A key that prints nothing in
// this phase, 0 included, sets it back to kNoReport. For example 2R is refused in preflight but
// gives kInFlightReport in cruise.
bool CPrintPage::IsPrintAllowed(int key)
{
    const int phase = fmcBlock != nullptr ? fmcBlock->fmsInputs.phaseOfFlight : 0;
    bool allowed = false;
    if (phase == kPreflightPhase)
        allowed = key == kInitKey || (key == kReportKey && reportNumber > 0);
    else if (phase == kDonePhase)
        allowed = key == kReportKey;
    else
        allowed = key == kInFlightKey;
    reportKind = !allowed                 ? kNoReport
                 : key == kInitKey      ? kPreflightReport
                 : key == kInFlightKey  ? kInFlightReport
                                        : kEndOfFlightReport;
    return allowed;
}

bool CPrintPage::ReportPath(char (&path)[kPathSize], const char* fileName) const
{
    // Every failure leaves path empty, so no half-built name gets out.
    path[0] = 0;
    char folder[kPathSize] = {};
    mcdu_fpln::ReadSettingsPath(sharedMemory, kGsLogFilePath, folder, sizeof folder);
    // Without a log folder the report would land in the root folder.
    if (folder[0] == 0)
        return false;
    const std::size_t length = std::strlen(folder);
    // The folder is known not to be empty here, so length - 1 is a valid index. Both "logs" and
    // "logs/" give "logs/FltReport.txt".
    const char* separator = folder[length - 1] == '/' ? "" : "/";
    // A cut path would name another file.
    const int written = SafeFormat(path, kPathSize, "%s%s%s", folder, separator, fileName);
    if (written < 0 || written >= kPathSize) {
        path[0] = 0;
        return false;
    }
    return true;
}

void CPrintPage::ReportPrintFailure()
{
    SendFmcMessage("Failed to print file , sorry. ");
    AddMessage("PRINTER NOT AVAILABLE", 0);
}

// Goes further than ReportPrintFailure by logging printErrorText, so NotePrintError must have
// filled it before.
void CPrintPage::ReportSpoolerFailure()
{
    SendFmcMessage("Failed to print file , sorry. ");
    char text[kPathSize] = {};
    SafeFormat(text, sizeof text, "CPrintPage::ManagePrintFunction print error recived was : %s", printErrorText);
    LogText(text);
    AddMessage("PRINTER NOT AVAILABLE", 0);
}

void CPrintPage::ManagePrintFunction(int key)
{
    // The outcome of an earlier job is taken first, before IsBusy decides whether a new one may
    // start.
    CheckPrintJob();
    if (!IsPrintAllowed(key))
        return;
    char path[kPathSize] = {};
    // The report the spooler still reads is not rewritten under it.
    if (spooler.IsBusy()) {
        NotePrintError({CPrintSpooler::kBusy, 0});
        ReportSpoolerFailure();
        return;
    }
    // This report was written when the flight ended, so it is only printed here; writing it again
    // would replace the values of that moment.
    if (reportKind == kEndOfFlightReport) {
        ReportPath(path, kEndFltReport);
        if (!OnPrintIt(path))
            ReportPrintFailure();
        return;
    }

    delete reportFile;
    // Null here lets a failed ReportPath fall into the same check as a file that did not open.
    reportFile = nullptr;
    if (ReportPath(path, kFltReport))
        reportFile = new SettingsFileClass(path, SettingsFileClass::Write);
    if (reportFile == nullptr || !reportFile->IsOpen()) {
        delete reportFile;
        reportFile = nullptr;
        ReportPrintFailure();
        return;
    }
    WriteReportHeader(reportKind);
    WriteReportBody();
    // The report object is deleted before OnPrintIt, so writing has ended when the spooler is
    // given the path.
    delete reportFile;
    reportFile = nullptr;

    if (!OnPrintIt(path))
        ReportSpoolerFailure();
}

bool CPrintPage::OnPrintIt(const char* path)
{
    // Cleared first, so a text found afterwards belongs to this job and not to an earlier one.
    printErrorText[0] = 0;
    char program[kGsSettingsSlotSize] = {};
    mcdu_fpln::ReadSettingsPath(sharedMemory, kGsPrintCommand, program, sizeof program);
    const CPrintSpooler::Outcome outcome = spooler.Start(program, path);
    // A job still running counts as started, as does a code from kAccepted upwards. True therefore
    // does not mean printed: a later failure is reported by CheckPrintJob.
    if (outcome.code == CPrintSpooler::kPending || outcome.code >= CPrintSpooler::kAccepted)
        return true;
    NotePrintError(outcome);
    return false;
}

void CPrintPage::CheckPrintJob()
{
    // With no job running there is nothing to poll, which keeps the call in every frame cheap.
    if (!spooler.IsBusy())
        return;
    const CPrintSpooler::Outcome outcome = spooler.Poll();
    if (outcome.code == CPrintSpooler::kPending || outcome.code >= CPrintSpooler::kAccepted)
        return;
    NotePrintError(outcome);
    ReportSpoolerFailure();
}

void CPrintPage::NotePrintError(const CPrintSpooler::Outcome& outcome)
{
    const char* text = nullptr;
    for (const PrintErrorText& entry : kPrintErrors)
        if (entry.code == outcome.code)
            text = entry.text;
    // Code 5 gives the access text. For an unlisted code the number shown is the spooler's exit
    // status if the spooler itself failed, else the code.
    if (text != nullptr)
        SafeStrCopy(printErrorText, text, sizeof printErrorText);
    else
        SafeFormat(printErrorText, sizeof printErrorText, "Unknown Error %d",
                   outcome.code == CPrintSpooler::kSpoolerFailed ? outcome.exitStatus : outcome.code);
    Log("CPrintPage::OnPrintIt->%s", printErrorText);
}

void CPrintPage::WriteEndOfFlightReport()
{
    char path[kPathSize] = {};
    delete reportFile;
    reportFile = nullptr;
    if (!ReportPath(path, kEndFltReport)) {
        LogText("Unable to create end of flight file ");
        LogText("the log folder is not set or its path is too long");
        return;
    }
    reportFile = new SettingsFileClass(path, SettingsFileClass::Write);
    if (!reportFile->IsOpen()) {
        LogText("Unable to create end of flight file ");
        LogText(reportFile->GetErrorText());
        delete reportFile;
        reportFile = nullptr;
        return;
    }
    // Counted only once the file is open, so a failed attempt uses up no number. The first report
    // is No. 1, and from then on 3R can also print in preflight.
    ++reportNumber;
    WriteFormatted("Report No. %d", reportNumber);
    WriteReportHeader(kEndOfFlightReport);
    WriteReportBody();
    delete reportFile;
    reportFile = nullptr;
}
