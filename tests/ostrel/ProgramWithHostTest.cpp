// The real program as a separate process (SDL's dummy video driver, no
// display) against the test host: who creates the blocks, the use
// counters, the version check, a stale block, and the close on SIGTERM.
#include "ChildProcess.h"
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {

constexpr double kTimeout = 10.0;

class ProgramWithHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        sandbox.WritePicture("cockpit.bmp", 300, 200);
        sandbox.WriteProgramSettings("cockpit.bmp");
    }

    void StartProgram()
    {
        ASSERT_TRUE(program.Start({OSTREL_PROGRAM}, sandbox.Folder(), {"SDL_VIDEODRIVER=dummy"}, "",
                                  sandbox.Path("program.err")));
    }

    // Runs one host script to its end; fails the test when it fails.
    void Host(const std::string& script)
    {
        std::string out;
        const int status = RunToEnd({OSTREL_HOST, "-c", script}, {}, kTimeout, out);
        EXPECT_EQ(status, 0) << script << "\n" << out;
    }

    void StartHost(ChildProcess& host, const std::string& script)
    {
        ASSERT_TRUE(host.Start({OSTREL_HOST, "-c", script + "; echo attached; hold 60"}, sandbox.Folder(), {},
                               sandbox.Path("host.out"), ""));
        ASSERT_TRUE(WaitForText(sandbox.Path("host.out"), "attached", kTimeout)) << ReadWholeFile(sandbox.Path("host.out"));
    }

    // Waits until the program has mapped the named block.
    bool WaitForMapping(const char* name)
    {
        const std::string maps = "/proc/" + std::to_string(program.Pid()) + "/maps";
        return WaitForText(maps, name, kTimeout);
    }

    // Closes the program the way a termination signal does; it must end
    // cleanly on its own.
    void CloseProgram()
    {
        ASSERT_TRUE(program.Signal(SIGTERM));
        int status = -1;
        ASSERT_TRUE(program.Wait(kTimeout, status)) << "the program did not close";
        EXPECT_EQ(status, 0) << Errors();
    }

    std::string Errors() { return ReadWholeFile(sandbox.Path("program.err")); }

    DialogSandbox sandbox;
    ChildProcess program;
};

TEST_F(ProgramWithHost, ProgramAloneCreatesBothBlocksAndRemovesThemAtClose)
{
    StartProgram();
    ASSERT_TRUE(WaitForMapping("TrnShmSpace"));
    Host("use gs; open; wait-byte 4882 1 10000; expect-counter 2; expect-byte 4883 0; expect-byte 4884 0;"
         "expect-int 4888 70; expect-int 2012 30088; expect-int 2044 1096; expect-int 30000 0;"
         "expect-int 2068 0; expect-text 3808 \"QN-P-0022 v1.0\"; detach;"
         "use ts; open; expect-counter 2; detach");
    CloseProgram();
    EXPECT_EQ(Errors(), "");
    Host("use gs; expect-exists no; use ts; expect-exists no");
}

TEST_F(ProgramWithHost, HostFirstTheProgramAttachesWithoutZeroing)
{
    ChildProcess host;
    StartHost(host, "use gs; create; int 30000 77; use ts; create; int 1000 78");
    StartProgram();
    ASSERT_TRUE(WaitForMapping("TrnShmSpace"));
    Host("use gs; open; wait-byte 4882 1 10000; expect-counter 3; expect-int 30000 77; expect-int 2012 0; detach;"
         "use ts; open; expect-counter 3; expect-int 1000 78; detach");
    CloseProgram();
    Host("use gs; open; expect-counter 2; detach; use ts; open; expect-counter 2; detach");
    ASSERT_TRUE(host.Signal(SIGTERM));
    int status = -1;
    ASSERT_TRUE(host.Wait(kTimeout, status));
    Host("use gs; expect-exists no; use ts; expect-exists no");
}

TEST_F(ProgramWithHost, VersionMismatchShowsTheMessageAndNeverGetsReady)
{
    ChildProcess host;
    StartHost(host, "use gs; create \"OTHER LAYOUT\"");
    StartProgram();
    ASSERT_TRUE(WaitForText(sandbox.Path("program.err"), "Please rebuild software", kTimeout)) << Errors();
    EXPECT_NE(Errors().find("[CKestovaDlg::InitialiseDialog] QN_P_0001_02_Shm::QN_P_0001_02_Shm\n"
                            "Shared Memory Version Mismatch\nPlease rebuild software"),
              std::string::npos)
        << Errors();
    // The window stays open, not ready: no banner, no trainer block.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(program.Running());
    Host("use gs; open \"OTHER LAYOUT\"; expect-counter 2; expect-byte 3808 0; expect-int 4888 0; detach;"
         "use ts; expect-exists no");
    CloseProgram();
    Host("use gs; expect-exists yes");
}

TEST_F(ProgramWithHost, StaleBlocksOfACrashedRunAreSetUpAgain)
{
    Host("use gs; create \"STALE LAYOUT\"; int 30000 55; int 2068 999; use ts; create; int 1000 56; crash");
    Host("use gs; expect-exists yes; use ts; expect-exists yes");
    StartProgram();
    ASSERT_TRUE(WaitForMapping("TrnShmSpace"));
    Host("use gs; open; wait-byte 4882 1 10000; expect-counter 2; expect-int 30000 0; expect-int 2068 0; detach;"
         "use ts; open; expect-counter 2; expect-int 1000 0; detach");
    CloseProgram();
    EXPECT_EQ(Errors(), "");
    Host("use gs; expect-exists no; use ts; expect-exists no");
}

// Without its picture the program would be an empty window: it tells the
// host in the banner record, says what it looked for, and ends with status 1.
TEST_F(ProgramWithHost, MissingPictureTellsTheHostAndEndsTheProgram)
{
    sandbox.WriteFile("cockpit.bmp", "");
    ChildProcess host;
    StartHost(host, "use gs; create; use ts; create");
    StartProgram();
    int status = -1;
    ASSERT_TRUE(program.Wait(kTimeout, status)) << "the program stays open without its picture\n" << Errors();
    EXPECT_EQ(status, 1) << Errors();
    const std::string errors = Errors();
    EXPECT_NE(errors.find("[THE_CLASS_DEF::UpdateDisplay] THE_CLASS_DEF::LoadPicture"), std::string::npos) << errors;
    EXPECT_NE(errors.find("ostrel: cannot load the cockpit picture \"" + sandbox.Path("cockpit.bmp") + "\""),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("without its picture; ending"), std::string::npos) << errors;
    Host("use gs; open; expect-byte 4884 1; expect-text 3858 \"Unable tp load main picture\"; detach");
    ASSERT_TRUE(host.Signal(SIGTERM));
    ASSERT_TRUE(host.Wait(kTimeout, status));
    Host("use gs; expect-exists no; use ts; expect-exists no");
}

} // namespace
