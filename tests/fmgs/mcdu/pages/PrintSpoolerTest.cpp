#include "fmgs/mcdu/pages/PrintSpooler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
    std::string Arguments() const
    {
        std::ifstream in(folder / "args");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PrintSpoolerTest, ThePathReachesTheSpoolerAsOneArgumentAfterDashes)
{
    // Blanks, quotes and shell characters are no concern of a program that
    // gets an argument vector; a leading '-' is no option after "--".
    for (const char* name : {"FltReport.txt", "a b;touch x$(id)'\"", "-n 5"}) {
        SCOPED_TRACE(name);
        const std::string path = File(name);
        const CPrintSpooler::Outcome outcome = CPrintSpooler::Print(Spooler("exit 0").c_str(), path.c_str());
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
        const CPrintSpooler::Outcome outcome = CPrintSpooler::Print(spooler.c_str(), path.c_str());
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.exitStatus, c.exitStatus);
    }
}

}  // namespace
