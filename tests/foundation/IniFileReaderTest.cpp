#include "foundation/IniFileReader.h"

#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct TempIni : ScratchFile {
    explicit TempIni(const std::string& text, const std::string& tag = "") : ScratchFile("ini_", tag, ".ini")
    {
        Write(text);
    }
};

const char* const kIni = "Orphan = 5\n"
                         "[FILES]  ; paths\n"
                         "MainPicture = cockpit.bmp\n"
                         "  Scale\t=\t1.5 \n"
                         "Spaced = a b c\n"
                         "\tTabbed\t=\tx\ty\n"
                         "Number = 12abc\n"
                         "Letters = abc\n"
                         "Big = 70000\n"
                         "Negative = -3\n"
                         "Verbose\n"
                         "Chatty = 1\n"
                         "Path = C:\\[x]\n"
                         "AfterPath = 1\n"
                         "[OPTIONS]\n"
                         "Main Picture = other.bmp\n"
                         "B1 = TRUE\n"
                         "B2 = false\n"
                         "B3 = 0\n"
                         "B4 = 10\n"
                         "B5 = untrue\n"
                         "B6 = yes\n"
                         "B7 = FALSE\n"
                         "B8 =\n"
                         "B9 = True\n"
                         "[FILES]\n"
                         "Second = 1\n"
                         "Picture = [DIRECTORY_PATHS]\n"
                         "Found = yes\n"
                         "[DIRECTORY_PATHS]\n"
                         "Found = no\n";

class IniReader : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(reader.OpenFile(file.name)); }
    TempIni file{kIni};
    Ini_File_Reader reader;
};

} // namespace

TEST_F(IniReader, StringValues)
{
    struct Case {
        const char* key;
        const char* item;
        const char* withSpaces;
        const char* noSpaces;
    } cases[] = {
        {"FILES", "MainPicture", "cockpit.bmp", "cockpit.bmp"},
        {"FILES", "Scale", "1.5 ", "1.5"},
        {"FILES", "Spaced", "a b c", "abc"},
        {"FILES", "Tabbed", "x y", "xy"},
        {"FILES", "Path", "C:\\[x]", "C:\\[x]"},
        {"OPTIONS", "MainPicture", "other.bmp", "other.bmp"},
        {"OPTIONS", "B8", "", ""},
    };
    for (const auto& c : cases) {
        char out[1024] = "unset";
        EXPECT_TRUE(reader.GetString(c.key, c.item, out, sizeof out)) << c.item;
        EXPECT_STREQ(c.withSpaces, out) << c.item;
        strcpy(out, "unset");
        EXPECT_TRUE(reader.GetStringNoSpaces(c.key, c.item, out, sizeof out)) << c.item;
        EXPECT_STREQ(c.noSpaces, out) << c.item;
    }
}

TEST_F(IniReader, NumberValues)
{
    int i = -1;
    EXPECT_TRUE(reader.GetInt("FILES", "Number", i));
    EXPECT_EQ(12, i);
    EXPECT_TRUE(reader.GetInt("FILES", "Letters", i));
    EXPECT_EQ(0, i);
    int32_t l = 0;
    EXPECT_TRUE(reader.GetLong("FILES", "Negative", l));
    EXPECT_EQ(-3, l);
    int16_t s = 0;
    EXPECT_TRUE(reader.GetShort("FILES", "Big", s));
    EXPECT_EQ(4464, s);
    double d = 0;
    EXPECT_TRUE(reader.GetDouble("FILES", "Scale", d));
    EXPECT_DOUBLE_EQ(1.5, d);
    float f = 0;
    EXPECT_TRUE(reader.GetFloat("FILES", "Scale", f));
    EXPECT_FLOAT_EQ(1.5f, f);
}

TEST_F(IniReader, BoolValues)
{
    struct Case {
        const char* item;
        bool expected;
    } cases[] = {{"B1", true},  {"B2", false}, {"B3", false}, {"B4", true}, {"B5", true},
                 {"B6", false}, {"B7", false}, {"B8", false}, {"B9", true}};
    for (const auto& c : cases) {
        bool b = !c.expected;
        EXPECT_TRUE(reader.GetBool("OPTIONS", c.item, b)) << c.item;
        EXPECT_EQ(c.expected, b) << c.item;
    }
}

TEST_F(IniReader, KeyLinesAndSectionEnds)
{
    int i = 0;
    // Only the first section of a repeated key is searched.
    EXPECT_FALSE(reader.GetInt("FILES", "Second", i));
    // A bracket on any line ends the section, even inside a value.
    EXPECT_FALSE(reader.GetInt("FILES", "AfterPath", i));
    // An item before every key line belongs to no key.
    EXPECT_FALSE(reader.GetInt("FILES", "Orphan", i));
    // The key text anywhere on a line makes it the key line.
    char out[64] = "";
    EXPECT_TRUE(reader.GetString("DIRECTORY_PATHS", "Found", out, sizeof out));
    EXPECT_STREQ("yes", out);
    // Keys are case-sensitive.
    EXPECT_FALSE(reader.GetInt("files", "MainPicture", i));
    EXPECT_FALSE(reader.GetInt("FILES", "mainpicture", i));
}

TEST_F(IniReader, MissingKeyOrItemLeavesOutputAndSetsMessage)
{
    int i = 99;
    EXPECT_FALSE(reader.GetInt("FILES", "Nothing", i));
    EXPECT_EQ(99, i);
    EXPECT_EQ("Ini_File_Reader::LookForValue\nDid not find Item <Nothing> under Key [FILES]\nin file \n" + file.name,
              reader.GetErrorText());
    char out[16] = "kept";
    EXPECT_FALSE(reader.GetString("NOKEY", "MainPicture", out, sizeof out));
    EXPECT_STREQ("kept", out);
    EXPECT_EQ("Ini_File_Reader::LookForValue\nDid not find Key [NOKEY]\nin file \n" + file.name,
              reader.GetErrorText());
}

TEST_F(IniReader, HasItem)
{
    EXPECT_TRUE(reader.HasItem("FILES", "Verbose"));
    reader.SetErrorText("before");
    EXPECT_FALSE(reader.HasItem("FILES", "Chatty"));
    EXPECT_FALSE(reader.HasItem("OPTIONS", "Verbose"));
    EXPECT_STREQ("before", reader.GetErrorText()) << "a missing item is not reported";
    EXPECT_FALSE(reader.HasItem("NOKEY", "Verbose"));
    EXPECT_EQ("Ini_File_Reader::LookForValue\nDid not find Key [NOKEY]\nin file \n" + file.name,
              reader.GetErrorText());
}

TEST_F(IniReader, StringGettersStayInsideTheCallersBuffer)
{
    char out[8];
    memset(out, '#', sizeof out);
    EXPECT_TRUE(reader.GetString("FILES", "MainPicture", out, 4));
    EXPECT_STREQ("coc", out);
    EXPECT_EQ('#', out[4]);
    EXPECT_TRUE(reader.GetStringNoSpaces("FILES", "Spaced", out, 3));
    EXPECT_STREQ("ab", out);
    EXPECT_EQ('#', out[4]);
}

TEST(IniReaderLongLines, OnlyTheFirst1023CharactersCount)
{
    std::string value(1100, 'v');
    TempIni file("[K]\nLong = " + value + "\n" + std::string(1030, ' ') + "Hidden = 1\nAfter = 2\n");
    Ini_File_Reader reader;
    ASSERT_TRUE(reader.OpenFile(file.name.c_str()));
    std::string out(2048, '#');
    EXPECT_TRUE(reader.GetString("K", "Long", out.data(), static_cast<int>(out.size())));
    EXPECT_EQ(std::string(1023 - strlen("Long = "), 'v'), out.c_str());
    int i = 0;
    EXPECT_FALSE(reader.GetInt("K", "Hidden", i));
    EXPECT_TRUE(reader.GetInt("K", "After", i));
    EXPECT_EQ(2, i);
}

// A comment longer than the line reader's 5,119 characters must not leave a
// tail that reads as an item line of its own.
TEST(IniReaderLongLines, TheTailOfAnOverLongCommentIsNoItem)
{
    for (std::size_t length : {5118u, 5119u, 5120u, 20000u}) {
        SCOPED_TRACE(length);
        const std::string comment = ";" + std::string(length - 1, 'x');
        TempIni file("[K]\n" + comment + "IterationRate = 777\nIterationRate = 20\n" + comment + "Other = 5\n");
        Ini_File_Reader reader;
        ASSERT_TRUE(reader.OpenFile(file.name.c_str()));
        int i = 0;
        EXPECT_TRUE(reader.GetInt("K", "IterationRate", i));
        EXPECT_EQ(20, i);
        EXPECT_FALSE(reader.GetInt("K", "Other", i));
    }
}

TEST(IniReaderOpen, Failures)
{
    Ini_File_Reader reader;
    EXPECT_FALSE(reader.OpenFile(""));
    EXPECT_STREQ("Ini_File_Reader::OpenFile\nIni_File_Reader::OpenFile - File Name Given was NULL",
                 reader.GetErrorText());
    // Getters on a reader without a file just find nothing.
    int i = 5;
    EXPECT_FALSE(reader.GetInt("K", "I", i));
    EXPECT_EQ(5, i);
    EXPECT_FALSE(reader.HasItem("K", "I"));

    const std::string missing = "no_such_dir_ini/%s%n.ini";
    EXPECT_FALSE(reader.OpenFile(missing));
    EXPECT_EQ("SettingsFileClass::OpenFileForReading\n" + std::string(strerror(ENOENT)) + "\n" + missing,
              reader.GetErrorText());
    EXPECT_FALSE(reader.GetInt("K", "I", i));
    EXPECT_EQ("Ini_File_Reader::LookForValue\nDid not find Key [K]\nin file \n" + missing, reader.GetErrorText());
}

TEST(IniReaderOpen, FileNameWithFormatCharacters)
{
    TempIni file("[K]\nI = 3\n", "%s%n%d");
    Ini_File_Reader reader;
    ASSERT_TRUE(reader.OpenFile(file.name));
    int i = 0;
    EXPECT_TRUE(reader.GetInt("K", "I", i));
    EXPECT_EQ(3, i);
    EXPECT_FALSE(reader.GetInt("K", "J", i));
    EXPECT_EQ("Ini_File_Reader::LookForValue\nDid not find Item <J> under Key [K]\nin file \n" + file.name,
              reader.GetErrorText());
}
