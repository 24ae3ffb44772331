// The test host's flight-management model over a block this test holds,
// without the program: the procedures script flown on the files the host
// names from the navigation folder, and a model that cannot start failing
// the script.
#include "ostrel/QN_P_0001_02_Shm.h"
#include "platform/NamedBlock.h"
#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdFmBlock.h"

#include "HostBlockFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class FmgsHostTest : public HostBlockFixture {
protected:
    FmgsHostTest() : HostBlockFixture("fmgs_host_test") {}
    // Runs the host in `folder` to its end; its exit status, and its output
    // and then its errors, without the colour codes, in `out`.
    int Host(const std::vector<std::string>& args, const std::string& folder, double timeout)
    {
        const std::string log = ::testing::TempDir() + "fmgs_host_" + std::to_string(getpid());
        ChildProcess host;
        int status = -1;
        if (!host.Start(args, folder, {}, log + ".out", log + ".err") || !host.Wait(timeout, status))
            status = -1;
        out = std::regex_replace(ReadWholeFile(log + ".out") + ReadWholeFile(log + ".err"),
                                 std::regex("\x1b\\[[0-9;]*m"), "");
        unlink((log + ".out").c_str());
        unlink((log + ".err").c_str());
        return status;
    }
};

std::string ScriptPath(const char* name)
{
    return std::string(OSTREL_TEST_DATA) + "/../../host/scripts/" + name;
}

// Run from data/ of the build as the script says: the company route, the
// departure, the airways and the arrival all come from the sample files.
TEST_F(FmgsHostTest, ProceduresScriptFliesTheSampleFilesWithoutTheProgram)
{
    ASSERT_EQ(Host({OSTREL_HOST, ScriptPath("fmgs_procedures.host")}, OSTREL_BUILD_DATA, 120.0), 0) << out;
    // Each step's screens end with its echo line; what they must show.
    const struct {
        const char* step;
        std::vector<const char*> shown;
    } steps[] = {
        {"route selection shown", {"LFBO/LFMN", "RTE1", "GAI   MEN"}},
        // The pair's own route, not another pair's of the same name.
        {"company route inserted", {"RTE1           LFBO/LFMN", "AF770", "FL350", "N44E004", "UN852"}},
        {"departure inserted", {"{GAI5A", "{MEN6A", "LFBO32L", "TOU ", "GAI5A   CRS"}},
        {"company route cleared after the sid", {"GAI     00:19", "---F-PLN DISCONTINUITY--"}},
        {"airways inserted", {"AIRWAYS FROM  GAI", "UN871            MEN", "UM601            LUC"}},
        {"arrival inserted", {"RNV22R     NONE    LUC8A", "LUC8A   CRS", "LFMN22R"}},
    };
    std::size_t from = 0;
    for (const auto& s : steps) {
        const std::size_t end = out.find(s.step, from);
        ASSERT_NE(end, std::string::npos) << s.step << "\n" << out;
        const std::string screens = out.substr(from, end - from);
        for (const char* text : s.shown)
            EXPECT_NE(screens.find(text), std::string::npos) << s.step << ": " << text << "\n" << screens;
        EXPECT_EQ(screens.find("NO SID"), std::string::npos) << s.step << "\n" << screens;
        from = end;
    }
}

// The flight-plan script leaves the captain ND a valid map on any block, and
// saves into a folder of the host's own, not a fixed file that two users
// of the machine would overwrite.
TEST_F(FmgsHostTest, FlightPlanScriptValidatesTheMapAndSavesIntoItsOwnFolder)
{
    const std::string tmp = ::testing::TempDir() + "fmgs_host_save_" + std::to_string(getpid());
    ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
    setenv("TMPDIR", tmp.c_str(), 1);
    const int status = Host({OSTREL_HOST, ScriptPath("fmgs_flight_plan.host")}, OSTREL_BUILD_DATA, 120.0);
    unsetenv("TMPDIR");
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(ReadAt<unsigned char>(gs, kGsNdFmBlock + NdFmBlock::kMapValid), 1);

    std::smatch saved;
    ASSERT_TRUE(std::regex_search(out, saved, std::regex("fmgs: saved (\\S+)"))) << out;
    const std::string path = saved[1];
    const std::string folder = path.substr(0, path.rfind('/'));
    EXPECT_EQ(folder.rfind(tmp + "/ostrel_host.", 0), 0u) << path;
    EXPECT_EQ(path.substr(path.rfind('/')), "/fmgs_flight_plan.ini");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "a folder of the user's own";
    EXPECT_GT(ReadWholeFile(path).size(), 0u) << path;
    unlink(path.c_str());
    rmdir(folder.c_str());
    rmdir(tmp.c_str());
}

// "fmgs start" whose model is not initialised (no VOR file where the block
// or the folder points) ends the script with status 1 before its next line.
TEST_F(FmgsHostTest, StartWithoutItsDatabasesFailsTheScript)
{
    const struct {
        const char* start;
    } cases[] = {{"fmgs start"}, {"fmgs start no-such-folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const std::string script = std::string("use gs; create; ") + c.start + "; echo went on";
        EXPECT_EQ(Host({OSTREL_HOST, "-c", script}, ::testing::TempDir(), 20.0), 1) << out;
        EXPECT_NE(out.find("not initialised"), std::string::npos) << out;
        EXPECT_NE(out.find("VOR"), std::string::npos) << out;
        EXPECT_EQ(out.find("went on"), std::string::npos) << out;
    }
}

}  // namespace
