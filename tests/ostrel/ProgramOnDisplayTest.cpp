// The real program on an X server of its own (a private Xvfb) against the
// test host: when the server goes away the program ends at once with a
// message, detached from both blocks; a termination signal closes it
// promptly. Clicks come from xdotool, as in the end-to-end check.
#include "ChildProcess.h"
#include "DialogTestSupport.h"

#include "support/TestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTimeout = 10.0;
// The program finds the server gone at its next request: within a frame
// while the loop runs, within its idle wait before the first click.
constexpr double kDisplayLossBound = 3.0;
// From the signal to the process gone, window and blocks included: a close
// takes a frame or two; the margin is for a loaded machine running many
// tests at once, still far below a wait that hangs on something.
constexpr double kCloseBound = 2.0;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class ProgramOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string out;
        if (RunToEnd({"/bin/sh", "-c", "command -v xdotool"}, {}, kTimeout, out) != 0)
            GTEST_SKIP() << "xdotool is missing (scripts/setup.sh installs it)";
        if (!server.Start())
            GTEST_SKIP() << server.why;
        sandbox.WritePicture("cockpit.bmp", 300, 200);
        sandbox.WriteProgramSettings("cockpit.bmp");
    }

    // Starts the program on the private server and waits until it is ready.
    void StartProgram(const std::vector<std::string>& env = {})
    {
        std::vector<std::string> all = {"DISPLAY=" + server.display, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
        all.insert(all.end(), env.begin(), env.end());
        ASSERT_TRUE(program.Start({OSTREL_PROGRAM}, sandbox.Folder(), all, "", sandbox.Path("program.err")));
        ASSERT_NO_FATAL_FAILURE(Host("use gs; wait-exists 10000; open; wait-byte 4882 1 10000; detach"));
    }

    // The first left click into the picture starts the loop. SDL drops a
    // click that follows the window's focus change within a few
    // milliseconds, which a freshly mapped window can meet; a user clicks
    // again, and so does this.
    void StartLoop()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::string out;
            const int status =
                RunToEnd({"/usr/bin/env", "xdotool", "search", "--sync", "--onlyvisible", "--name", "QN-P-0022",
                          "mousemove", "--window", "%1", "100", "100", "click", "1"},
                         {"DISPLAY=" + server.display}, kTimeout, out);
            ASSERT_EQ(status, 0) << "no click into the program window: " << out;
            if (RunToEnd({OSTREL_HOST, "-c", "use gs; open; wait-change 2068 1500; detach"}, {}, kTimeout, out) == 0)
                return;
        }
        FAIL() << "the loop did not start after three clicks";
    }

    void Host(const std::string& script)
    {
        std::string out;
        const int status = RunToEnd({OSTREL_HOST, "-c", script}, {}, kTimeout, out);
        ASSERT_EQ(status, 0) << script << "\n" << out;
    }

    // Takes the server away and waits for the program to end.
    void LoseTheDisplay(int serverSignal)
    {
        server.Stop(serverSignal);
        const Clock::time_point lost = Clock::now();
        int status = -1;
        ASSERT_TRUE(program.Wait(kDisplayLossBound, status))
            << "the program is still running " << kDisplayLossBound << " s after its display went away\n"
            << Errors();
        EXPECT_LT(SecondsSince(lost), kDisplayLossBound);
        EXPECT_EQ(status, 1) << Errors();
        EXPECT_NE(Errors().find("Lost the connection to the display " + server.display +
                                " (the X server stopped or crashed)"),
                  std::string::npos)
            << Errors();
    }

    std::string Errors() { return ReadWholeFile(sandbox.Path("program.err")); }

    DialogSandbox sandbox;
    test_display::PrivateServer server;
    ChildProcess program;
};

TEST_F(ProgramOnDisplay, ServerCrashWhileTheLoopRunsEndsTheProgramDetachedFromTheHostsBlocks)
{
    ChildProcess host;
    ASSERT_TRUE(host.Start({OSTREL_HOST, "-c", "use gs; create; use ts; create; echo attached; hold 60"},
                           sandbox.Folder(), {}, sandbox.Path("host.out"), ""));
    ASSERT_TRUE(WaitForText(sandbox.Path("host.out"), "attached", kTimeout)) << ReadWholeFile(sandbox.Path("host.out"));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(StartLoop());

    ASSERT_NO_FATAL_FAILURE(LoseTheDisplay(SIGKILL));
    // The host and this check are the users left.
    Host("use gs; open; expect-counter 2; detach; use ts; open; expect-counter 2; detach");
    ASSERT_TRUE(host.Signal(SIGTERM));
    int status = -1;
    EXPECT_TRUE(host.Wait(kTimeout, status));
}

TEST_F(ProgramOnDisplay, ServerStoppedBeforeTheFirstClickEndsTheProgramAndRemovesItsBlocks)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(LoseTheDisplay(SIGTERM));
    Host("use gs; expect-exists no; use ts; expect-exists no");
}

TEST_F(ProgramOnDisplay, TerminationSignalClosesItPromptly)
{
    // A sanitizer build checks for leaks at exit, after the program is done:
    // that scan is not part of the close.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string noLeakScan =
        "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";

    for (const bool loopRunning : {false, true}) {
        SCOPED_TRACE(loopRunning ? "with the loop running" : "waiting for the first click");
        ASSERT_NO_FATAL_FAILURE(StartProgram({noLeakScan}));
        if (loopRunning) {
            ASSERT_NO_FATAL_FAILURE(StartLoop());
        }

        const Clock::time_point signalled = Clock::now();
        ASSERT_TRUE(program.Signal(SIGTERM));
        int status = -1;
        ASSERT_TRUE(program.Wait(kTimeout, status)) << "the program did not close";
        const double seconds = SecondsSince(signalled);
        std::printf("closed %.0f ms after the signal (%s)\n", seconds * 1000.0,
                    loopRunning ? "loop running" : "before the first click");
        EXPECT_LT(seconds, kCloseBound);
        EXPECT_EQ(status, 0) << Errors();
        Host("use gs; expect-exists no; use ts; expect-exists no");
    }
}

} // namespace
