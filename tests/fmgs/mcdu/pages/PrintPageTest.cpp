/*
 * Drives the print page by frames and key presses and checks what it draws, which report it lets
 * the crew ask for, and how a print ends. An allowed request writes or picks a report file and
 * starts the fake spooler, and later polls of the page collect the outcome. A failure shows twice,
 * as the page's error text and as a posted message. The spooler runs as a separate process, so
 * tests that look at a job in progress use Press, which does not wait for it, and the others use
 * PressKey, which does.
 */
#include "fmgs/mcdu/pages/PrintPageFixture.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace McduKey;

// Handed to the page as the current page, and expected back as long as no key leads elsewhere.
constexpr int kId = McduPageId::kPrint;

TEST_F(PrintPageFixture, ShowsTheFixedLinesAndWhichReportCanBePrinted)
{
    struct Case {
        int phase;
        bool endReportWritten;
        const char* init;
        const char* inflight;
        const char* report;
    };
    // The star marks a report that can be asked for now. An end-of-flight report already written
    // earns its star in phase 1 but not in phase 4, and phase 8 shows the star even before one is
    // written.
    const Case cases[] = {
        {1, false, "PRINT*", "PRINT ", "PRINT "},
        {1, true, "PRINT*", "PRINT ", "PRINT*"},
        {4, false, "PRINT ", "PRINT*", "PRINT "},
        {4, true, "PRINT ", "PRINT*", "PRINT "},
        {8, false, "PRINT ", "PRINT ", "PRINT*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        // The page remembers that it wrote an end-of-flight report, so each case needs a page
        // without that memory.
        CPrintPage fresh;
        ASSERT_TRUE(fresh.Initialise(shm.get(), Links()));
        fresh.SetPlanManagers(route.get(), manager.get());
        if (c.endReportWritten)
            fresh.WriteEndOfFlightReport();
        SetPhase(c.phase);
        BlankScreen();
        Frame(fresh, kId);
        EXPECT_EQ(Title(), "     PRINT FUNCTION      ");
        EXPECT_EQ(Label(0), "AUTO             MANUAL  ");
        EXPECT_EQ(Data(0), std::string(" NO    F-PLN INIT ") + c.init + " ");
        EXPECT_EQ(Data(1), std::string("       F-PLN INFLT") + c.inflight + " ");
        EXPECT_EQ(Data(2), std::string("       F-PLN RPT  ") + c.report + " ");
        // Seven columns come before "F-PLN INIT", which fills columns 7 to 16; after one blank,
        // "PRINT" fills columns 18 to 22. The two parts must differ in colour.
        EXPECT_EQ(DataColours(0).substr(7, 10), "wwwwwwwwww");
        EXPECT_EQ(DataColours(0).substr(18, 5), "MMMMM");
        EXPECT_EQ(Label(5), "                  ACARS  ");
        EXPECT_EQ(Data(5), "<RETURN        FUNCTION> ");
    }
}

// Entered over another page (every column written), the page draws whole
// lines: nothing of that page stays, and the star of a print that can no
// longer be asked for goes when the phase changes.
TEST_F(PrintPageFixture, DrawsWholeLinesOverWhatThePageBeforeLeft)
{
    unsigned char* screen = shm->raw + McduScreenOffset(0);
    for (int row = 0; row < kMcduScreenRows; ++row)
        for (std::size_t line : {McduDataLineOffset(row), McduLabelLineOffset(row)})
            for (int c = 0; c < kMcduScreenColumns - 1; ++c) {
                // Each column takes two bytes, the character first, hence the step of two.
                screen[line + 2 * c] = 'X';
                screen[line + 2 * c + 1] = 4;
            }
    const std::string blank(25, ' ');
    const struct {
        int phase;
        const char* data[3];
    } frames[] = {
        {1, {" NO    F-PLN INIT PRINT* ", "       F-PLN INFLTPRINT  ", "       F-PLN RPT  PRINT  "}},
        {4, {" NO    F-PLN INIT PRINT  ", "       F-PLN INFLTPRINT* ", "       F-PLN RPT  PRINT  "}},
    };
    // The screen is not cleared between the two passes, so the second starts with the star of
    // phase 1 on the first line and must overwrite it with a blank.
    for (const auto& f : frames) {
        SCOPED_TRACE(f.phase);
        SetPhase(f.phase);
        Enter(print, kId, 14);
        const std::string labels[6] = {"AUTO             MANUAL  ", blank, blank, blank, blank,
                                       "                  ACARS  "};
        const std::string data[6] = {f.data[0], f.data[1], f.data[2], blank, blank, "<RETURN        FUNCTION> "};
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(Label(row), labels[row]) << row;
            EXPECT_EQ(Data(row), data[row]) << row;
        }
    }
}

// IsPrintAllowed also sets the kind that GetReportKind returns, so the two are checked as a pair
// and in this order. A refused key must leave the kind at 0.
TEST_F(PrintPageFixture, APrintRequestDependsOnThePhaseAndKey)
{
    struct Case {
        int phase;
        int key;
        bool endReportWritten;
        bool allowed;
        int kind;
    };
    // A written end-of-flight report matters in phase 1 only: it opens the third key there, while
    // in phase 4 that key stays refused. In phase 8 the key is allowed without a report, and the
    // print itself then fails.
    const Case cases[] = {
        {1, kR1, false, true, CPrintPage::kPreflightReport},
        {1, kR2, false, false, 0},
        {1, kR3, false, false, 0},
        {1, kR3, true, true, CPrintPage::kEndOfFlightReport},
        {3, kR1, false, false, 0},
        {3, kR2, false, true, CPrintPage::kInFlightReport},
        {4, kR3, true, false, 0},
        {8, kR2, false, false, 0},
        {8, kR3, false, true, CPrintPage::kEndOfFlightReport},
        {8, kR1, false, false, 0},
        {4, kNoKey, false, false, 0},
        {4, kSlewDown, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " key " << c.key);
        CPrintPage fresh;
        ASSERT_TRUE(fresh.Initialise(shm.get(), Links()));
        if (c.endReportWritten)
            fresh.WriteEndOfFlightReport();
        SetPhase(c.phase);
        EXPECT_EQ(fresh.IsPrintAllowed(c.key), c.allowed);
        EXPECT_EQ(fresh.GetReportKind(), c.kind);
    }
}

TEST_F(PrintPageFixture, TheReportKindFallsBackToNoneOnTheNextFrame)
{
    SetPhase(1);
    PressKey(kR1);
    // The kind is still there because PressKey polls the job without running a frame; the next
    // frame without a key clears it.
    EXPECT_EQ(print.GetReportKind(), CPrintPage::kPreflightReport);
    Frame(print, kId);
    EXPECT_EQ(print.GetReportKind(), CPrintPage::kNoReport);
}

TEST_F(PrintPageFixture, PreflightPrintWritesTheReportAndHandsItToTheSpooler)
{
    SetPhase(1);
    EXPECT_EQ(PressKey(kR1), kId);
    // The "--" ends the spooler's options, so the path after it cannot be taken for one.
    EXPECT_EQ(SpoolerArguments(), "--\n" + (logFolder / "FltReport.txt").string() + "\n");
    // rfind with start 0 can match only at the very beginning, so a result of 0 means the file
    // starts with this heading.
    EXPECT_EQ(FltReport().rfind("FM PREFLIGHT REPORT\n", 0), 0u);
    EXPECT_STREQ(print.GetPrintErrorText(), "");
    EXPECT_EQ(Posted(), "");
}

// The second report must replace the first and not be appended to it. PressKey waits for the first
// job to end, because a request made while one runs is refused.
TEST_F(PrintPageFixture, EachPrintRewritesTheReport)
{
    SetPhase(1);
    PressKey(kR1);
    ASSERT_EQ(FltReport().rfind("FM PREFLIGHT REPORT\n", 0), 0u);
    SetPhase(4);
    PressKey(kR2);
    const std::string second = FltReport();
    EXPECT_EQ(second.rfind("FM IN-FLIGHT REPORT\n", 0), 0u);
    EXPECT_EQ(second.find("PREFLIGHT"), std::string::npos);
}

// A key that is not allowed stays silent, unlike a failed print, which posts a message. The cases
// share one folder, so a file left by one would fail the later ones too.
TEST_F(PrintPageFixture, RequestsNotAllowedInThePhaseDoNothing)
{
    const struct {
        int phase;
        int key;
    } cases[] = {{4, 7}, {1, 8}, {8, 8}, {4, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        SetPhase(c.phase);
        PressKey(c.key);
        EXPECT_FALSE(SpoolerRan());
        EXPECT_FALSE(std::filesystem::exists(logFolder / "FltReport.txt"));
        EXPECT_EQ(Posted(), "");
    }
}

TEST_F(PrintPageFixture, SpoolerFailuresGiveThePageErrorTexts)
{
    struct Case {
        const char* name;
        int phase;
        int key;
        std::function<void(PrintPageFixture&)> arrange;
        const char* errorText;
        bool spoolerRan;
    };
    // The cases fail at different points: the spooler runs and exits with 3, it cannot be started,
    // or there is no file to hand over. The posted message is the same for all, so only the error
    // text tells them apart, and for a refusal it carries the exit code.
    const Case cases[] = {
        {"spooler refuses", 1, kR1, [](PrintPageFixture& f) { f.SpoolerExits(3); }, "Unknown Error 3", true},
        {"spooler missing", 1, kR1,
         [](PrintPageFixture& f) { f.SetSlot(kGsPrintCommand, (f.folder / "no-such-spooler").string()); },
         ".txt is not one for printing", false},
        {"no end-of-flight report yet", 8, kR3, [](PrintPageFixture&) {}, "File Not Found for printing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Renewing sets up a new folder and writes the settings again, so the case's own
        // arrangement has to come after it.
        Renew();
        c.arrange(*this);
        SetPhase(c.phase);
        PressKey(c.key);
        EXPECT_STREQ(print.GetPrintErrorText(), c.errorText);
        EXPECT_EQ(SpoolerRan(), c.spoolerRan);
        EXPECT_EQ(Posted(), "PRINTER NOT AVAILABLE");
        EXPECT_EQ(Reason(), "Failed to print file , sorry. ");
    }
}

TEST_F(PrintPageFixture, FramesGoOnWhileTheSpoolerRunsAndItsOutcomeShowsWhenItEnds)
{
    // The spooler holds on until the test lets it go (30 s at most), then refuses the job.
    const std::string go = (folder / "go").string();
    // Rewriting the script in place keeps its execute permission. This version records no
    // arguments, so the test goes by IsPrinting and not by SpoolerRan.
    std::ofstream(spooler) << "#!/bin/sh\ni=0\nwhile [ ! -e '" << go << "' ] && [ $i -lt 3000 ]; do sleep 0.01; i=$((i+1)); done\n"
                           << "exit 3\n";
    SetPhase(1);
    // PressKey would wait here for a spooler that cannot end until the test creates the "go" file.
    EXPECT_EQ(Press(print, kR1, "", kId), kId);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Frame(print, kId), kId);
    EXPECT_TRUE(print.IsPrinting()) << "the job is still with the spooler";
    EXPECT_EQ(Posted(), "");
    EXPECT_STREQ(print.GetPrintErrorText(), "");

    // A second request while it runs is refused, and its report is not rewritten under it.
    SetPhase(4);
    Press(print, kR2, "", kId);
    EXPECT_STREQ(print.GetPrintErrorText(), "A sharing violation occurred");
    EXPECT_EQ(Posted(), "PRINTER NOT AVAILABLE");
    // The file still starts with the preflight heading, so the refusal comes before anything is
    // written over the report being printed.
    EXPECT_EQ(FltReport().rfind("FM PREFLIGHT REPORT\n", 0), 0u);
    // Drops the message of the refused request, so that the one checked at the end can only come
    // from the first job.
    ClearPosted();

    std::ofstream(go) << "\n";
    for (int i = 0; i < 4000 && print.IsPrinting(); ++i) {
        usleep(2000);
        // Runs whole frames instead of calling CheckPrintJob, which shows that the page notices
        // the end of a job by itself.
        Frame(print, kId);
    }
    EXPECT_FALSE(print.IsPrinting());
    EXPECT_STREQ(print.GetPrintErrorText(), "Unknown Error 3");
    EXPECT_EQ(Posted(), "PRINTER NOT AVAILABLE");
    EXPECT_EQ(Reason(), "Failed to print file , sorry. ");
}

TEST_F(PrintPageFixture, AHungSpoolerEndsAfterItsTimeLimitAndWithThePage)
{
    // The id goes to a temporary name and is then moved, so "pid" never exists half written. With
    // exec the sleep takes over the shell's process, so the noted id is that of the hung job
    // itself.
    std::ofstream(spooler) << "#!/bin/sh\necho $$ > '" << (folder / "pid.tmp").string() << "'\nmv '"
                           << (folder / "pid.tmp").string() << "' '" << (folder / "pid").string()
                           << "'\nexec sleep 1000\n";
    auto pidOfJob = [this] {
        for (int i = 0; i < 4000 && !std::filesystem::exists(folder / "pid"); ++i)
            usleep(2000);
        pid_t pid = 0;
        std::ifstream(folder / "pid") >> pid;
        // Removed so that the wait for the second job cannot end on the id of the first.
        std::filesystem::remove(folder / "pid");
        return pid;
    };
    SetPhase(1);
    Press(print, kR1, "", kId);
    const pid_t first = pidOfJob();
    // An id that could not be read stays 0, and kill with 0 would ask about the test's own process
    // group.
    ASSERT_GT(first, 0);
    EXPECT_TRUE(print.IsPrinting());
    EXPECT_EQ(Posted(), "");
    // Set while the job is already running, so the new limit has to apply to it as well.
    print.SetPrintTimeLimit(0.05);
    AwaitPrint();
    EXPECT_FALSE(print.IsPrinting());
    EXPECT_STREQ(print.GetPrintErrorText(), "the request timed out");
    EXPECT_EQ(Posted(), "PRINTER NOT AVAILABLE");
    // Signal 0 sends nothing and only asks whether the process exists. One that has died but is
    // not yet reaped still counts as existing, so a failure here means the page has collected it.
    EXPECT_NE(kill(first, 0), 0) << "ended and reaped";

    // A page that goes (the program ends) takes its running job with it.
    auto page = std::make_unique<CPrintPage>();
    // Held by pointer so that the test can destroy the page at a chosen moment. The phase is still
    // 1, so the same key starts a print.
    ASSERT_TRUE(page->Initialise(shm.get(), Links()));
    page->SetPlanManagers(route.get(), manager.get());
    Press(*page, kR1, "", kId);
    ASSERT_TRUE(page->IsPrinting());
    const pid_t second = pidOfJob();
    ASSERT_GT(second, 0);
    EXPECT_EQ(kill(second, 0), 0);
    // The check that follows does not wait, so the destructor has to end and reap the job before
    // it returns.
    page.reset();
    EXPECT_NE(kill(second, 0), 0) << "ended and reaped";
}

// A spooler past its time limit that ignores SIGTERM holds up no frame of the
// page while it is made to end; the refusal shows once it has gone.
TEST_F(PrintPageFixture, AStubbornSpoolerIsEndedWithoutHoldingUpAFrame)
{
    // An ignored signal stays ignored in the programs the shell starts, so the short sleeps do not
    // give way to SIGTERM either.
    std::ofstream(spooler) << "#!/bin/sh\ntrap '' TERM\nwhile :; do sleep 0.01; done\n";
    SetPhase(1);
    Press(print, kR1, "", kId);
    ASSERT_TRUE(print.IsPrinting());
    print.SetPrintTimeLimit(0.05);
    double longest = 0.0;
    int frames = 0;
    // The count is declared outside the loop because it is checked afterwards: more than one frame
    // must have passed before the job was gone. The bound of 2000 stops the test if the job never
    // ends.
    for (; frames < 2000 && print.IsPrinting(); ++frames) {
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(Frame(print, kId), kId);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - before;
        // Keeps the slowest single frame, since an average would hide one frame that waited for
        // the job.
        longest = std::max(longest, took.count());
        usleep(2000);
    }
    EXPECT_FALSE(print.IsPrinting());
    EXPECT_GT(frames, 1) << "ended over several frames";
    EXPECT_LT(longest, 0.1) << "a frame waited on the spooler";
    EXPECT_STREQ(print.GetPrintErrorText(), "the request timed out");
    EXPECT_EQ(Posted(), "PRINTER NOT AVAILABLE");
}

TEST_F(PrintPageFixture, AReportThatCannotBeCreatedIsNotPrinted)
{
    const struct {
        const char* name;
        // The path is built from the folder as it was before Renew, which removes that folder, so
        // it does not exist in either the old or the new one.
        std::string logFolder;
    } cases[] = {{"missing folder", (folder / "missing").string()}, {"no log folder set", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        // Has to follow Renew, which points the slot at an existing log folder again.
        SetSlot(kGsLogFilePath, c.logFolder);
        SetPhase(1);
        PressKey(kR1);
        // Without a report file the spooler must not be started at all, yet the crew sees the same
        // message as after a refusal by the spooler.
        EXPECT_FALSE(SpoolerRan());
        EXPECT_EQ(Posted(), "PRINTER NOT AVAILABLE");
        EXPECT_EQ(Reason(), "Failed to print file , sorry. ");
    }
}

TEST_F(PrintPageFixture, EndOfFlightReportIsNumberedAndPrintedAsWritten)
{
    print.WriteEndOfFlightReport();
    EXPECT_EQ(print.GetReportNumber(), 1);
    // The number stands directly before the heading with no blank or line break. The second report
    // starts the file again with number 2, so it replaces the first.
    EXPECT_EQ(EndFltReport().rfind("Report No. 1FM FLIGHT REPORT\n", 0), 0u);
    print.WriteEndOfFlightReport();
    EXPECT_EQ(EndFltReport().rfind("Report No. 2FM FLIGHT REPORT\n", 0), 0u);

    // Back in PREFLIGHT the last end-of-flight report stays printable.
    SetPhase(1);
    PressKey(kR3);
    EXPECT_EQ(SpoolerArguments(), "--\n" + (logFolder / "EndFltReport.txt").string() + "\n");
    // The third key hands over the file already on disk: no FltReport.txt appears, because nothing
    // is composed for this print.
    EXPECT_FALSE(std::filesystem::exists(logFolder / "FltReport.txt"));
}

// The number goes up only for a report that could be created, so a failed attempt leaves no gap.
// Nothing is posted either, since no print was asked for.
TEST_F(PrintPageFixture, EndOfFlightReportThatCannotBeCreatedKeepsTheNumber)
{
    SetSlot(kGsLogFilePath, (folder / "missing").string());
    print.WriteEndOfFlightReport();
    EXPECT_EQ(print.GetReportNumber(), 0);
    EXPECT_EQ(Posted(), "");
}

TEST_F(PrintPageFixture, ReturnAndAcarsLinksActOnlyAfterARelease)
{
    const struct {
        int key;
        int next;
    } cases[] = {{kL6, McduPageId::kAcStatus}, {kR6, McduPageId::kAcars}, {kL1, kId}, {kR5, kId}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        CPrintPage fresh;
        ASSERT_TRUE(fresh.Initialise(shm.get(), Links()));
        SetPhase(4);
        // The frame without a key counts as the release, after which the next key is taken as a
        // new press.
        EXPECT_EQ(fresh.Update(kNoKey, "", kId), kId);
        EXPECT_EQ(fresh.Update(c.key, "", kId), c.next);
        // The key still down on the next frame is no new press.
        EXPECT_EQ(fresh.Update(c.key, "", kId), kId);
    }
}

}  // namespace
