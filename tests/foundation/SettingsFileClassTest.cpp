#include "foundation/SettingsFileClass.h"

#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct TempFile : ScratchFile {
    explicit TempFile(const std::string& tag = "") : ScratchFile("settings_", tag, ".tmp") {}
};

} // namespace

TEST(SettingsFile, BadModeOrEmptyNameLeavesFileClosed)
{
    TempFile f;
    struct Case {
        const char* name;
        int mode;
    } cases[] = {{f.name.c_str(), 4}, {f.name.c_str(), -1}, {"", 1}, {nullptr, 1}};
    for (const auto& c : cases) {
        SettingsFileClass s(c.name, c.mode);
        EXPECT_FALSE(s.IsOpen());
        EXPECT_STREQ("", s.GetErrorText()) << "no message for a refused open";
        EXPECT_FALSE(s.WriteToSettingsFile("x"));
        EXPECT_STREQ("SettingsFileClass::WriteToSettingsFile\nFile is not opened\n", s.GetErrorText());
        EXPECT_FALSE(s.WriteLine("x"));
        EXPECT_FALSE(s.Rewind());
    }
    EXPECT_EQ(nullptr, fopen(f.name.c_str(), "r")) << "nothing was created";
}

TEST(SettingsFile, RefusedOpenStillClosesTheFileHeldSoFar)
{
    struct Case {
        const char* name;
        int mode;
    } cases[] = {{"", SettingsFileClass::Read}, {nullptr, SettingsFileClass::Write}, {"other.tmp", 4}};
    for (const auto& c : cases) {
        TempFile f;
        SettingsFileClass s(f.name, SettingsFileClass::Write);
        ASSERT_TRUE(s.WriteToSettingsFile("kept"));
        EXPECT_FALSE(s.Open(c.name, c.mode));
        EXPECT_FALSE(s.IsOpen());
        EXPECT_FALSE(s.WriteToSettingsFile("lost"));
        // Closing flushed what was written.
        EXPECT_EQ("kept", f.Read()) << c.mode;
    }
}

TEST(SettingsFile, OpenFailureGivesSystemTextByMode)
{
    const std::string name = "no_such_dir_settings/x.ini";
    const char* locations[] = {"SettingsFileClass::OpenFileForReading", "SettingsFileClass::OpenFileForWriting",
                               "SettingsFileClass::OpenFileForReadWrite", "SettingsFileClass::OpenFileForAppending"};
    for (int mode = 0; mode < 4; ++mode) {
        SettingsFileClass s;
        EXPECT_FALSE(s.Open(name, mode));
        EXPECT_FALSE(s.IsOpen());
        EXPECT_EQ(std::string(locations[mode]) + "\n" + strerror(ENOENT) + "\n" + name, s.GetErrorText());
    }
}

TEST(SettingsFile, NameAndValueWriters)
{
    TempFile f;
    {
        SettingsFileClass s(f.name, SettingsFileClass::Write);
        ASSERT_TRUE(s.IsOpen());
        EXPECT_STREQ(f.name.c_str(), s.GetFileName());
        EXPECT_TRUE(s.WriteBool("Flag", true));
        EXPECT_TRUE(s.WriteBool("Flag", false));
        EXPECT_TRUE(s.WriteInt("Flag", 7));
        EXPECT_TRUE(s.WriteDouble("Flag", 0.5));
        EXPECT_TRUE(s.WriteToSettingsFile("raw"));
        EXPECT_TRUE(s.WriteLine(std::string(" line")));
        EXPECT_TRUE(s.WriteFormatted("%s-%d", "fmt", 3));
        // A name with format characters is written as it stands.
        EXPECT_TRUE(s.WriteInt("%s%n", 1));
    }
    EXPECT_EQ("Flag = TRUE\nFlag = FALSE\nFlag = 7\nFlag = 0.500000\nraw line\nfmt-3\n%s%n = 1\n", f.Read());
}

TEST(SettingsFile, FormattedOutputIsCutAt1023Characters)
{
    TempFile f;
    std::string longText(3000, 'q');
    {
        SettingsFileClass s(f.name, SettingsFileClass::Write);
        EXPECT_TRUE(s.WriteFormatted("%s", longText.c_str()));
        EXPECT_TRUE(s.WriteInt(longText.c_str(), 1));
    }
    // The name-and-value line loses its tail, line feed included.
    EXPECT_EQ(std::string(1023, 'q') + "\n" + std::string(1023, 'q'), f.Read());
}

TEST(SettingsFile, FileNamesAreNotFormats)
{
    TempFile f("%s%n%d");
    SettingsFileClass w(f.name, SettingsFileClass::Write);
    ASSERT_TRUE(w.IsOpen());
    EXPECT_TRUE(w.WriteLine("ok"));
    w.Close();
    EXPECT_FALSE(w.IsOpen());
    EXPECT_EQ("ok\n", f.Read());
}

TEST(SettingsFile, AppendAndReadWriteModes)
{
    TempFile f;
    f.Write("one\n");
    {
        SettingsFileClass a(f.name, SettingsFileClass::Append);
        EXPECT_TRUE(a.WriteLine("two"));
    }
    EXPECT_EQ("one\ntwo\n", f.Read());
    SettingsFileClass rw(f.name.c_str(), SettingsFileClass::ReadWrite);
    ASSERT_TRUE(rw.IsOpen());
    EXPECT_TRUE(rw.WriteToSettingsFile("ONE"));
    rw.Flush();
    EXPECT_TRUE(rw.Rewind());
    char line[32];
    EXPECT_TRUE(rw.ReadFromSettingsFile(line, 32));
    EXPECT_STREQ("ONE\n", line);
}

TEST(SettingsFile, MainReaderCutsToLengthAndDropsTheRest)
{
    TempFile f;
    f.Write(std::string(30, 'a') + "\nnext\n" + std::string(6000, 'b') + "\nlast\n");
    SettingsFileClass s(f.name, SettingsFileClass::Read);
    char out[16];
    memset(out, '#', sizeof out);
    EXPECT_TRUE(s.ReadFromSettingsFile(out, 10));
    EXPECT_STREQ("aaaaaaaaa", out);
    EXPECT_EQ('#', out[10]) << "nothing beyond the given length";
    EXPECT_TRUE(s.ReadFromSettingsFile(out, 10));
    EXPECT_STREQ("next\n", out);

    // A line beyond the read buffer is cut at 5,119 characters as a whole:
    // its tail is not the next line.
    std::string big(7000, '#');
    EXPECT_TRUE(s.ReadFromSettingsFile(big.data(), 6500));
    EXPECT_EQ(std::string(5119, 'b'), big.c_str());
    EXPECT_TRUE(s.ReadFromSettingsFile(out, 10));
    EXPECT_STREQ("last\n", out);
    EXPECT_FALSE(s.ReadFromSettingsFile(out, 10));
}

TEST(SettingsFile, LinesEndingRightAtTheBufferEdge)
{
    // 5,118 characters and the line feed fill the read buffer exactly; one
    // more character leaves only the line feed behind, which is skipped too.
    TempFile f;
    f.Write(std::string(5118, 'x') + "\none\n" + std::string(5119, 'y') + "\ntwo\n" + std::string(5120, 'z') + "\n");
    SettingsFileClass s(f.name, SettingsFileClass::Read);
    std::string big(6000, '#');
    EXPECT_TRUE(s.ReadFromSettingsFile(big.data(), 6000));
    EXPECT_EQ(std::string(5118, 'x') + "\n", big.c_str());
    char out[8];
    EXPECT_TRUE(s.ReadFromSettingsFile(out, 8));
    EXPECT_STREQ("one\n", out);
    EXPECT_TRUE(s.ReadFromSettingsFile(big.data(), 6000));
    EXPECT_EQ(std::string(5119, 'y'), big.c_str());
    EXPECT_TRUE(s.ReadFromSettingsFile(out, 8));
    EXPECT_STREQ("two\n", out);
    EXPECT_TRUE(s.ReadFromSettingsFile(big.data(), 6000));
    EXPECT_EQ(std::string(5119, 'z'), big.c_str());
    EXPECT_FALSE(s.ReadFromSettingsFile(out, 8));
}

TEST(SettingsFile, EndOfFileAndClosedFileReads)
{
    TempFile f;
    f.Write("only\n");
    SettingsFileClass s(f.name, SettingsFileClass::Read);
    char out[32];
    std::string text = "old";
    EXPECT_TRUE(s.ReadFromSettingsFile(out, 32));
    strcpy(out, "old");
    EXPECT_FALSE(s.ReadFromSettingsFile(out, 32));
    EXPECT_STREQ("", out);
    EXPECT_EQ("SettingsFileClass::ReadFromSettingsFile\nNULL read from file\n" + f.name, s.GetErrorText());
    EXPECT_FALSE(s.ReadFromSettingsFile(text));
    EXPECT_EQ("", text);
    EXPECT_TRUE(s.Rewind());
    EXPECT_TRUE(s.ReadFromSettingsFile(text));
    EXPECT_EQ("only\n", text);

    s.Close();
    strcpy(out, "old");
    EXPECT_FALSE(s.ReadFromSettingsFile(out, 32));
    EXPECT_STREQ("", out);
    EXPECT_EQ("SettingsFileClass::ReadFromSettingsFile\nFile is not opened\n" + f.name, s.GetErrorText());
}

TEST(SettingsFile, DirectReadersStayInsideTheBuffer)
{
    TempFile f;
    f.Write(std::string(20, 'c') + "\n" + std::string(1500, 'd') + "\n" + std::string(1500, 'e') + "\nz\n");
    SettingsFileClass s(f.name, SettingsFileClass::Read);

    // Sized form: the line is cut to the buffer and the next call reads the next line.
    char small[12];
    memset(small, '#', sizeof small);
    EXPECT_TRUE(s.ReadFromSettingsFile(small, 8L));
    EXPECT_STREQ("ccccccc", small);
    EXPECT_EQ('#', small[8]);

    // Array form: at most 1023 characters even in a larger array.
    char wide[2048];
    EXPECT_TRUE(s.ReadFromSettingsFile(wide));
    EXPECT_EQ(std::string(1023, 'd'), wide);

    // String form: the same 1023 characters.
    std::string text;
    EXPECT_TRUE(s.ReadFromSettingsFile(text));
    EXPECT_EQ(std::string(1023, 'e'), text);

    char tiny[3];
    EXPECT_TRUE(s.ReadFromSettingsFile(tiny));
    EXPECT_STREQ("z\n", tiny);
    EXPECT_FALSE(s.ReadFromSettingsFile(tiny));
    EXPECT_STREQ("", tiny);
}

TEST(SettingsFile, ReopeningClosesThePreviousFile)
{
    TempFile a("a"), b("b");
    a.Write("from a\n");
    SettingsFileClass s(a.name, SettingsFileClass::Read);
    ASSERT_TRUE(s.Open(b.name, SettingsFileClass::Write));
    EXPECT_TRUE(s.WriteLine("to b"));
    s.Close();
    EXPECT_EQ("from a\n", a.Read());
    EXPECT_EQ("to b\n", b.Read());
}
