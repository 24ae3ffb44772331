#include "foundation/TextFunctions.h"

#include "foundation/ConfigControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

TEST(TextFunctionsFiles, GetProgramDirectoryGivesTheProgramsFolder)
{
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    char buf[4096];
    ASSERT_EQ(buf, GetProgramDirectory(buf, sizeof buf));
    EXPECT_EQ(program.parent_path().string(), std::string(buf));

    // A buffer too small for the path is filled and terminated within its size.
    char small[12];
    memset(small, '#', sizeof small);
    GetProgramDirectory(small, 8);
    EXPECT_LT(strlen(small), 8u);
    EXPECT_EQ('#', small[8]);
    EXPECT_EQ(nullptr, GetProgramDirectory(small, 0));
    EXPECT_EQ(nullptr, GetProgramDirectory(nullptr, 8));
    EXPECT_EQ(1024, TextBufferSize());
}

TEST(TextFunctionsFiles, RevisionsNameEveryFileOfTheComponent)
{
    std::string name = "text_revisions_" + std::to_string(getpid()) + ".txt";
    ASSERT_EQ(1, OpenConfigReport(name.c_str()));
    TextFunctionsRevisions();
    CloseConfigReport();
    std::ifstream in(name);
    std::stringstream report;
    report << in.rdbuf();
    in.close();
    std::remove(name.c_str());

    const std::filesystem::path sources = (std::filesystem::path(OSTREL_TEST_DATA) / ".." / ".." / ".." / "src" / "foundation").lexically_normal();
    for (const char* file : {"TextFunctions.h", "TextFunctions.cpp", "TextFormats.cpp", "Tokeniser.cpp",
                             "TextConfiguration.cpp", "TextFiles.cpp"}) {
        EXPECT_NE(std::string::npos, report.str().find(std::string(" ") + file + " |")) << file;
        EXPECT_TRUE(std::filesystem::exists(sources / file)) << file;
    }
}
