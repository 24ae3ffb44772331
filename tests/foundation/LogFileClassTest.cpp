#include "foundation/LogFileClass.h"

#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

const std::string kBanner = "//////////////////////////// OPENING LOG FILE /////////////////////////////";

struct TempFile : ScratchFile {
    explicit TempFile(const std::string& tag = "") : ScratchFile("log_", tag, ".log") {}
};

// The log is shared by the whole run; every test leaves it closed and
// disabled.
class LogFile : public ::testing::Test {
protected:
    void TearDown() override { log.Enable(false); }
    LogFileClass log;
};

} // namespace

TEST_F(LogFile, NothingIsWrittenBeforeEnable)
{
    EXPECT_FALSE(log.WriteLine("no name"));
    EXPECT_FALSE(log.Write("%d", 1));
    log.Enable(true);
    EXPECT_FALSE(log.WriteLine("enabled, no name"));
    EXPECT_FALSE(log.Open());
    log.Enable(false);

    TempFile f;
    ASSERT_TRUE(log.SetFileName(f.name.c_str()));
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(f.name, log.GetLogFileName());
    EXPECT_FALSE(log.WriteLine("a"));
    EXPECT_FALSE(log.WriteString("b"));
    EXPECT_FALSE(log.WriteStringLine("c"));
    EXPECT_FALSE(log.Write("%s", "d"));
    EXPECT_FALSE(log.WriteOnce("%s", "e"));
    EXPECT_FALSE(log.WriteConverted("%s", "f"));
    EXPECT_FALSE(log.WriteLineOnce("g", 1));
    EXPECT_TRUE(log.Enable(true));
    EXPECT_TRUE(log.WriteLine("after"));
    EXPECT_TRUE(log.CloseFile());
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ("after\n", f.Read()) << "the banner needs logging enabled too";
}

TEST_F(LogFile, OpeningBannerAndWriters)
{
    TempFile f;
    log.Enable(true);
    {
        LogFileClass opener(f.name.c_str());
        ASSERT_TRUE(opener.IsOpen());
        // Another instance writes to the same shared log.
        EXPECT_TRUE(log.WriteLine("line"));
        EXPECT_TRUE(log.WriteString("no feed|"));
        EXPECT_TRUE(log.WriteStringLine(std::string(1100, 's')));
        EXPECT_TRUE(log.Write("%s=%d", "v", 4));
        EXPECT_TRUE(log.WriteConverted("first\nsecond %d", 2));
        EXPECT_FALSE(log.CloseFile()) << "only the opener closes the log";
        EXPECT_TRUE(opener.CloseFile());
    }
    const std::string text = f.Read();
    std::regex layout(kBanner + "\n\n" + "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n\n\n\n" +
                      kBanner + "\n\n" + "line\nno feed\\|" + std::string(1023, 's') + "\nv=4\nfirst\n");
    EXPECT_TRUE(std::regex_match(text, layout)) << text;
}

TEST_F(LogFile, OneSharedLogAtATime)
{
    TempFile a("a"), b("b");
    log.Enable(true);
    ASSERT_TRUE(log.SetFileName(a.name.c_str()));
    LogFileClass other;
    EXPECT_FALSE(other.SetFileName(b.name.c_str())) << "the shared log is already open";
    EXPECT_FALSE(b.Exists());
    EXPECT_EQ(a.name, other.GetLogFileName());
    EXPECT_TRUE(other.WriteLine("from other"));
    EXPECT_TRUE(log.CloseFile());
    // Once closed, the next instance with a name opens a new log.
    EXPECT_TRUE(other.Open());
    EXPECT_EQ(b.name, log.GetLogFileName());
    EXPECT_TRUE(other.CloseFile());
    EXPECT_NE(std::string::npos, a.Read().find("\nfrom other\n"));
}

TEST_F(LogFile, WriteOnceAndTheKeyLimit)
{
    TempFile f;
    log.Enable(true);
    ASSERT_TRUE(log.SetFileName(f.name.c_str()));
    const std::string header = f.Read();
    EXPECT_TRUE(log.WriteOnce("%s", "same"));
    EXPECT_FALSE(log.WriteOnce("%s", "same"));
    EXPECT_FALSE(log.WriteLineOnce("other text, same key", 's' + 'a' + 'm' + 'e'));
    for (int i = 2; i <= 51; ++i)
        log.WriteOnce("%s", std::string(i, 'x').c_str());
    EXPECT_TRUE(log.WriteOnce("%s", "same")) << "keys beyond the limit are not remembered";
    EXPECT_TRUE(log.CloseFile());

    std::string expected = "same\n";
    for (int i = 2; i <= 50; ++i)
        expected += std::string(i, 'x') + "\n";
    const std::string exceeded = "LogFileClass::HasBeenWritten->Exceeded Number of unique Errors\n";
    expected += exceeded + std::string(51, 'x') + "\n" + exceeded + "same\n";
    const std::string text = f.Read();
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(expected, text.substr(text.size() - expected.size()));
}

TEST_F(LogFile, OpenFailureAndFormatCharactersInNames)
{
    const std::string missing = "no_such_dir_log/%s%n.log";
    EXPECT_FALSE(log.SetFileName(missing.c_str()));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ("LogFileClass::OpenLogFile\n" + std::string(strerror(ENOENT)) + "\n" + missing, log.GetErrorText());

    TempFile f("%s%n");
    log.Enable(true);
    ASSERT_TRUE(log.SetFileName(f.name.c_str()));
    EXPECT_TRUE(log.WriteLine("%s%n"));
    EXPECT_TRUE(log.CloseFile());
    EXPECT_NE(std::string::npos, f.Read().find("\n%s%n\n"));
}
