#include "foundation/InputFileClass.h"

#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct TempFile : ScratchFile {
    TempFile(const std::string& text, const std::string& tag) : ScratchFile("input_", tag, ".dat") { Write(text); }
};

int OpenDescriptors()
{
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d))
            ++n;
        closedir(d);
    }
    return n;
}

std::string ReadAll(InputFileClass& in)
{
    std::string all, line;
    while (in.ReadFromInputFile(line))
        all += line;
    return all;
}

} // namespace

TEST(InputFile, ReadBeforeOpenIsReportedOnce)
{
    InputFileClass in;
    char out[16] = "x";
    EXPECT_FALSE(in.ReadFromInputFile(out, sizeof out));
    EXPECT_STREQ("InputFileClass::ReadFromInputFile\nTrying to read before file is opened\n", in.GetErrorText());
    in.SetErrorText("later");
    std::string s;
    EXPECT_FALSE(in.ReadFromInputFile(s));
    EXPECT_STREQ("later", in.GetErrorText());
    EXPECT_EQ(0, in.GetNumberOfLines());
    EXPECT_STREQ("InputFileClass::GetNumberOfLines\nFile not opened yet", in.GetErrorText());
    EXPECT_TRUE(in.IsUsable());
}

TEST(InputFile, OpenFailures)
{
    InputFileClass in;
    EXPECT_FALSE(in.OpenNamedFile(""));
    EXPECT_STREQ("InputFileClass::OpenInputFile\nNo valid File name given :>\n", in.GetErrorText());
    EXPECT_TRUE(in.IsUsable());

    const std::string missing = "no_such_dir_input/%s%n.dat";
    EXPECT_FALSE(in.SetFileName(missing));
    EXPECT_EQ("InputFileClass::OpenInputFile\n" + std::string(strerror(ENOENT)) + "\n" + missing, in.GetErrorText());
    EXPECT_FALSE(in.IsUsable());
    EXPECT_STREQ(missing.c_str(), in.GetFileName());

    InputFileClass named(missing);
    EXPECT_FALSE(named.IsUsable());
    InputFileClass unnamed("");
    EXPECT_TRUE(unnamed.IsUsable());
}

TEST(InputFile, ReadersUsedInTurnReadTheirOwnFiles)
{
    TempFile a("a1\na2\n", "a"), b("b1\n", "b");
    const int before = OpenDescriptors();
    {
        InputFileClass first;
        ASSERT_TRUE(first.SetFileName(a.name));
        EXPECT_EQ("a1\na2\n", ReadAll(first));
    }
    {
        InputFileClass second;
        ASSERT_TRUE(second.OpenNamedFile(b.name.c_str()));
        EXPECT_EQ("b1\n", ReadAll(second));
    }
    EXPECT_EQ(before, OpenDescriptors()) << "no stream is left open";
}

TEST(InputFile, InterleavedReadersKeepTheirOwnFiles)
{
    TempFile a("a1\na2\na3\n", "a"), b("b1\nb2\n", "b");
    const int before = OpenDescriptors();
    {
        InputFileClass first(a.name);
        std::string line;
        ASSERT_TRUE(first.ReadFromInputFile(line));
        EXPECT_EQ("a1\n", line);

        // A second reader, constructed or named while the first is reading.
        InputFileClass second(b.name.c_str());
        ASSERT_TRUE(second.ReadFromInputFile(line));
        EXPECT_EQ("b1\n", line);
        ASSERT_TRUE(first.ReadFromInputFile(line));
        EXPECT_EQ("a2\n", line);

        InputFileClass third;
        ASSERT_TRUE(third.SetFileName(b.name));
        EXPECT_EQ(3, third.GetNumberOfLines());
        ASSERT_TRUE(first.ReadFromInputFile(line));
        EXPECT_EQ("a3\n", line);
        ASSERT_TRUE(second.ReadFromInputFile(line));
        EXPECT_EQ("b2\n", line);

        // Closing one leaves the others reading.
        second.CloseFile();
        EXPECT_FALSE(second.ReadFromInputFile(line));
        EXPECT_EQ("b1\nb2\n", ReadAll(third));
        EXPECT_TRUE(first.Rewind());
        EXPECT_EQ("a1\na2\na3\n", ReadAll(first));
    }
    EXPECT_EQ(before, OpenDescriptors());
}

TEST(InputFile, ReopeningReadsTheNewFile)
{
    TempFile a("a1\n", "a"), b("b1\n", "b");
    const int before = OpenDescriptors();
    {
        InputFileClass in(a.name);
        ASSERT_TRUE(in.Initialise(b.name));
        EXPECT_EQ("b1\n", ReadAll(in));
        ASSERT_TRUE(in.SetFileName(a.name));
        EXPECT_EQ("a1\n", ReadAll(in));
    }
    EXPECT_EQ(before, OpenDescriptors());
}

TEST(InputFile, LineCountIsOneMoreThanTheLines)
{
    struct Case {
        std::string text;
        int count;
        std::string first;  // the first line read after counting
    } cases[] = {{"", 1, ""},
                 {"one\n", 2, "one\n"},
                 {"1\n2\n3\n", 4, "1\n"},
                 {"no final line feed", 2, "no final line feed"},
                 {std::string(1022, 'x') + "\ny\n", 3, std::string(1022, 'x') + "\n"},
                 {std::string(1023, 'x') + "\ny\n", 3, std::string(1023, 'x')},
                 {std::string(3000, 'x') + "\ny", 3, std::string(1023, 'x')}};
    for (const auto& c : cases) {
        TempFile f(c.text, "");
        InputFileClass in(f.name);
        EXPECT_EQ(c.count, in.GetNumberOfLines()) << c.text.size();
        // Counting leaves the reader at the top.
        std::string first;
        in.ReadFromInputFile(first);
        EXPECT_EQ(c.first, first);
    }
}

TEST(InputFile, LongLinesAreCutAsAWhole)
{
    TempFile f(std::string(1500, 'l') + "\nshort\n" + std::string(1023, 'm') + "\nnext\n" + std::string(9, 'n') +
                   "\nlast",
               "");
    InputFileClass in(f.name);
    std::string wide(2048, '#');
    EXPECT_TRUE(in.ReadFromInputFile(wide.data(), static_cast<int>(wide.size())));
    EXPECT_EQ(std::string(1023, 'l'), wide.c_str());
    EXPECT_EQ('#', wide[1024]);

    std::string line;
    EXPECT_TRUE(in.ReadFromInputFile(line));
    EXPECT_EQ("short\n", line);
    // Exactly the reader's 1023 characters: only the line feed is left over.
    EXPECT_TRUE(in.ReadFromInputFile(line));
    EXPECT_EQ(std::string(1023, 'm'), line);
    EXPECT_TRUE(in.ReadFromInputFile(line));
    EXPECT_EQ("next\n", line);

    char small[8];
    memset(small, '#', sizeof small);
    EXPECT_TRUE(in.ReadFromInputFile(small, 5));
    EXPECT_STREQ("nnnn", small);
    EXPECT_EQ('#', small[5]) << "nothing beyond the given size";
    EXPECT_TRUE(in.ReadFromInputFile(line));
    EXPECT_EQ("last", line);
    EXPECT_FALSE(in.ReadFromInputFile(line));
    EXPECT_EQ("", line);
}

TEST(InputFile, FileNameWithFormatCharacters)
{
    TempFile f("data\n", "%s%n%x");
    InputFileClass in;
    ASSERT_TRUE(in.OpenNamedFile(f.name.c_str()));
    EXPECT_STREQ(f.name.c_str(), in.GetFileName());
    EXPECT_EQ("data\n", ReadAll(in));
}
