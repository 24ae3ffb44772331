#include "fmgs/mcdu/pages/PrintSpooler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// A fake spooler in a temporary folder that records its arguments, one a
// line, and exits with the status the test asks for.
struct PrintSpoolerTest : ::testing::Test {
    std::filesystem::path folder;

    void SetUp() override
    {
        char pattern[] = "/tmp/ostrel-spooler-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string Spooler(const std::string& body, const char* name = "spooler")
    {
        const std::filesystem::path script = folder / name;
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << (folder / "args").string() << "'\n"
                              << body << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }
    std::string File(const std::string& name)
    {
        const std::filesystem::path path = folder / name;
        std::ofstream(path) << "report\n";
        return path.string();
    }
    std::string Arguments() const { return Read("args"); }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(folder / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder / name); }

    // Polls (never blocks) until the job has ended; the bound only keeps a
    // broken spooler from hanging the test.
    static CPrintSpooler::Outcome Finish(CPrintSpooler& spooler)
    {
        CPrintSpooler::Outcome outcome = spooler.Poll();
        for (int i = 0; i < 4000 && outcome.code == CPrintSpooler::kPending && spooler.IsBusy(); ++i) {
            usleep(2000);
            outcome = spooler.Poll();
        }
        return outcome;
    }
    CPrintSpooler::Outcome Print(const std::string& program, const std::string& path)
    {
        CPrintSpooler spooler;
        const CPrintSpooler::Outcome started = spooler.Start(program.c_str(), path.c_str());
        return started.code == CPrintSpooler::kPending ? Finish(spooler) : started;
    }
    // Waits for a file the spooler writes when it has started.
    void AwaitFile(const std::string& name) const
    {
        for (int i = 0; i < 4000 && !Exists(name); ++i)
            usleep(2000);
    }
    // Gone, or dead and only waiting for whoever reaps orphans here.
    static bool ProcessGone(pid_t pid)
    {
        if (kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t end = text.rfind(')');
        return end == std::string::npos || (end + 2 < text.size() && text[end + 2] == 'Z');
    }
};

TEST_F(PrintSpoolerTest, ThePathReachesTheSpoolerAsOneArgumentAfterDashes)
{
    // Blanks, quotes and shell characters are no concern of a program that
    // gets an argument vector; a leading '-' is no option after "--".
    for (const char* name : {"FltReport.txt", "a b;touch x$(id)'\"", "-n 5"}) {
        SCOPED_TRACE(name);
        const std::string path = File(name);
        const CPrintSpooler::Outcome outcome = Print(Spooler("exit 0"), path);
        EXPECT_EQ(outcome.code, CPrintSpooler::kAccepted);
        EXPECT_EQ(Arguments(), "--\n" + path + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder / "x"));
    }
}

TEST_F(PrintSpoolerTest, FailuresMapToThePageResultCodes)
{
    struct Case {
        const char* name;
        std::string spooler;  // empty: a working one
        std::string path;     // empty: an existing file
        int code;
        int exitStatus;
    };
    const Case cases[] = {
        {"spooler refuses the job", Spooler("exit 4", "refusing"), "", CPrintSpooler::kSpoolerFailed, 4},
        {"spooler killed", Spooler("kill -9 $$", "killed"), "", CPrintSpooler::kSpoolerFailed, 128 + 9},
        {"spooler missing", (folder / "none").string(), "", CPrintSpooler::kNoSpooler, 0},
        {"file missing", "", (folder / "none.txt").string(), CPrintSpooler::kFileNotFound, 0},
        {"folder missing", "", (folder / "none" / "FltReport.txt").string(), CPrintSpooler::kPathNotFound, 0},
        {"folder instead of file", "", folder.string(), CPrintSpooler::kFileNotFound, 0},
        {"no path", "", "", CPrintSpooler::kPathNotFound, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string spooler = c.spooler.empty() ? Spooler("exit 0") : c.spooler;
        const bool noPath = std::string(c.name) == "no path";
        const std::string path = noPath ? "" : c.path.empty() ? File("FltReport.txt") : c.path;
        const CPrintSpooler::Outcome outcome = Print(spooler, path);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.exitStatus, c.exitStatus);
    }
}

TEST_F(PrintSpoolerTest, AStartedSpoolerRunsOnWhileItsOutcomeIsPolled)
{
    // The spooler holds on until the test lets it go: a start that waited
    // for it would never come back before "go" exists.
    const std::string spooler =
        Spooler("touch '" + (folder / "started").string() + "'\nwhile [ ! -e '" + (folder / "go").string() +
                    "' ]; do sleep 0.01; done\nexit 3",
                "slow");
    const std::string path = File("FltReport.txt");
    CPrintSpooler job;
    ASSERT_EQ(job.Start(spooler.c_str(), path.c_str()).code, CPrintSpooler::kPending);
    EXPECT_TRUE(job.IsBusy());
    AwaitFile("started");
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(job.Poll().code, CPrintSpooler::kPending) << i;
    // A second job would read a report rewritten under the first.
    EXPECT_EQ(job.Start(spooler.c_str(), path.c_str()).code, CPrintSpooler::kBusy);

    std::ofstream(folder / "go") << "\n";
    const CPrintSpooler::Outcome outcome = Finish(job);
    EXPECT_EQ(outcome.code, CPrintSpooler::kSpoolerFailed);
    EXPECT_EQ(outcome.exitStatus, 3);
    EXPECT_FALSE(job.IsBusy());
    EXPECT_EQ(Print(Spooler("exit 0"), path).code, CPrintSpooler::kAccepted) << "idle again";
}

TEST_F(PrintSpoolerTest, AHungSpoolerIsEndedWithWhatItStarted)
{
    // The shell notes its own id and that of the child it waits on.
    const std::string hung =
        Spooler("sleep 1000 &\necho $$ $! > '" + (folder / "pids.tmp").string() + "'\nmv '" +
                    (folder / "pids.tmp").string() + "' '" + (folder / "pids").string() + "'\nwait",
                "hung");
    const std::string path = File("FltReport.txt");
    struct Case {
        const char* name;
        bool timeLimit;  // else the spooler object goes while the job runs
    } const cases[] = {{"past its time limit", true}, {"spooler object destroyed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder / "pids");
        auto job = std::make_unique<CPrintSpooler>();
        ASSERT_EQ(job->Start(hung.c_str(), path.c_str()).code, CPrintSpooler::kPending);
        AwaitFile("pids");
        pid_t shell = 0;
        pid_t child = 0;
        std::istringstream(Read("pids")) >> shell >> child;
        ASSERT_GT(shell, 0);
        ASSERT_GT(child, 0);
        EXPECT_FALSE(ProcessGone(child));
        if (c.timeLimit) {
            job->SetTimeLimit(0.05);
            EXPECT_EQ(Finish(*job).code, CPrintSpooler::kTimedOut);
            EXPECT_FALSE(job->IsBusy());
        } else {
            job.reset();
        }
        EXPECT_TRUE(ProcessGone(shell)) << "the spooler is reaped";
        // Killed with its group; the system reaps the orphan.
        for (int i = 0; i < 2000 && !ProcessGone(child); ++i)
            usleep(1000);
        EXPECT_TRUE(ProcessGone(child)) << "what the spooler started goes with it";
    }
}

// A job past its time limit is ended over the following polls, none of which
// waits on it: one that ignores SIGTERM (and whose children inherit that) is
// killed a little later, and the outcome comes once it has gone.
TEST_F(PrintSpoolerTest, EndingAJobPastItsLimitHoldsUpNoPoll)
{
    struct Case {
        const char* name;
        const char* body;
        double atMost;  // s from the time limit to the outcome
    } const cases[] = {
        {"ends when asked", "exec sleep 1000", 0.1},
        {"ignores SIGTERM", "trap '' TERM\nwhile :; do sleep 0.01; done", CPrintSpooler::kKillDelay},
    };
    const std::string path = File("FltReport.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder / "pid");
        const std::string program =
            Spooler(std::string("echo $$ > '") + (folder / "pid.tmp").string() + "'\nmv '" +
                        (folder / "pid.tmp").string() + "' '" + (folder / "pid").string() + "'\n" + c.body,
                    "stubborn");
        CPrintSpooler job;
        ASSERT_EQ(job.Start(program.c_str(), path.c_str()).code, CPrintSpooler::kPending);
        AwaitFile("pid");
        pid_t shell = 0;
        std::ifstream(folder / "pid") >> shell;
        ASSERT_GT(shell, 0);
        job.SetTimeLimit(0.05);
        usleep(60000);
        const auto limit = std::chrono::steady_clock::now();
        double longest = 0.0;
        CPrintSpooler::Outcome outcome{CPrintSpooler::kPending, 0};
        for (int i = 0; i < 2000 && outcome.code == CPrintSpooler::kPending; ++i) {
            const auto before = std::chrono::steady_clock::now();
            outcome = job.Poll();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - before;
            longest = std::max(longest, took.count());
            usleep(2000);
        }
        const std::chrono::duration<double> ended = std::chrono::steady_clock::now() - limit;
        EXPECT_EQ(outcome.code, CPrintSpooler::kTimedOut);
        EXPECT_FALSE(job.IsBusy());
        // Well under the 500 ms a poll once waited after SIGTERM, with room for a loaded machine.
        EXPECT_LT(longest, 0.1) << "a poll waited on the job";
        EXPECT_LT(ended.count(), c.atMost + 0.4);
        EXPECT_TRUE(ProcessGone(shell)) << "ended and reaped";
    }
}

}  // namespace
