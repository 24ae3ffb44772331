/*
 * Runs the banner interface against a heap block that stands for the shared one, then reads the
 * raw offsets back, so both the values and their places are checked. The setters write through the
 * block pointer given at construction, and a null pointer turns them into no-ops. The program path
 * is static and so shared by all tests of the process, which is why the fixture saves it and puts
 * it back. The last two tests start a banner program, one from a missing path and one from a
 * script written on the spot.
 */
#include "ostrel/QnBanerIf.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"

#include "support/GenericSimBuilder.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Unique(const std::string& tag)
{
    return UniqueTestFileName("banner_", tag);
}

class Banner : public ::testing::Test {
protected:
    void TearDown() override { QnBanerIf::SetBannerProgram(defaultProgram); }
    bool BlockIsZero()
    {
        for (unsigned char b : block->raw)
            if (b)
                return false;
        return true;
    }

    // Read while the fixture is built, before a test body can change the static path; TearDown
    // relies on that order.
    std::string defaultProgram = QnBanerIf::GetBannerProgram();
    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    // Declared after the block because members are initialised in order and this points into it.
    void* gs = block->raw;
};

TEST_F(Banner, StartUpSequenceWritesTheFields)
{
    QnBanerIf banner(gs);
    banner.SetTitle("QN-P-0022 v1.0");
    banner.SetProgress(5);
    // The steps add up to 65 on top of the 5 set before, which gives the 70 expected below.
    for (int step : {5, 10, 10, 10, 10, 10, 10})
        banner.AddProgress(step);
    banner.SetMessage("Unable to load Nav Data");
    banner.SetWarning();
    EXPECT_STREQ(TextAt(gs, kGsBannerTitle), "QN-P-0022 v1.0");
    EXPECT_EQ(ReadAt<int>(gs, kGsBannerProgress), 70);
    EXPECT_STREQ(TextAt(gs, kGsBannerMessage), "Unable to load Nav Data");
    EXPECT_EQ(block->raw[kGsBannerDone], 0);
    EXPECT_EQ(block->raw[kGsBannerWarning], 1);
    EXPECT_EQ(block->raw[kGsBannerFailed], 0);
    banner.SetDone();
    banner.SetFailed();
    EXPECT_EQ(block->raw[kGsBannerDone], 1);
    EXPECT_EQ(block->raw[kGsBannerFailed], 1);
}

TEST_F(Banner, ProgressLeftNearTheTopWraps)
{
    QnBanerIf banner(gs);
    // Two below INT_MAX plus 5 is three past the top: the first extra step lands on INT_MIN, the
    // other two on INT_MIN + 2.
    WriteAt<int>(gs, kGsBannerProgress, INT_MAX - 2);
    banner.AddProgress(5);
    EXPECT_EQ(ReadAt<int>(gs, kGsBannerProgress), INT_MIN + 2);
}

TEST_F(Banner, TextsAreCutToTheirFields)
{
    QnBanerIf banner(gs);
    banner.SetTitle(std::string(80, 't').c_str());
    banner.SetMessage(std::string(2000, 'm').c_str());
    // 49 characters survive of 80, since the cut text still ends with a terminator.
    EXPECT_EQ(std::string(TextAt(gs, kGsBannerTitle)).size(), 49u);
    EXPECT_EQ(std::string(TextAt(gs, kGsBannerMessage)).size(), 1023u);
    EXPECT_EQ(block->raw[kGsBannerMessage + kGsBannerMessageSize - 1], 0);
    EXPECT_EQ(block->raw[kGsBannerDone], 0); // the done byte behind the message is untouched
}

TEST_F(Banner, WithoutABlockNothingIsWritten)
{
    QnBanerIf banner(nullptr);
    banner.SetTitle("t");
    banner.SetMessage("m");
    banner.SetProgress(5);
    banner.AddProgress(5);
    banner.SetDone();
    banner.SetWarning();
    banner.SetFailed();
    EXPECT_TRUE(BlockIsZero());
}

TEST_F(Banner, MissingBannerProgramIsHarmless)
{
    QnBanerIf banner(gs);
    QnBanerIf::SetBannerProgram("/nonexistent/Quillon/Shared/QnBanner");
    auto start = std::chrono::steady_clock::now();
    banner.StartBanner();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_STREQ(banner.GetErrorText(), "");
    banner.SetProgress(5);
    EXPECT_EQ(ReadAt<int>(gs, kGsBannerProgress), 5);
}

// The banner is started directly from its path: a folder name with blanks
// and shell characters must reach it unchanged, and streams are flushed first.
TEST_F(Banner, StartsTheConfiguredProgramWithoutAShell)
{
    fs::path folder = fs::absolute(Unique("_dir") + " a;b $(x)");
    fs::create_directory(folder);
    fs::path marker = fs::absolute(Unique("_marker"));
    fs::path pending = fs::absolute(Unique("_pending"));
    fs::path program = folder / "QnBanner";
    {
        std::ofstream script(program);
        // The copy goes to a .tmp name and is then renamed, so the marker appears only when
        // complete and the polling loop can't read half a file.
        script << "#!/bin/sh\ncat '" << pending.string() << "' > '" << marker.string() << ".tmp'\n"
               << "mv '" << marker.string() << ".tmp' '" << marker.string() << "'\n";
    }
    chmod(program.c_str(), 0755);
    std::FILE* unflushed = std::fopen(pending.c_str(), "w");
    ASSERT_NE(unflushed, nullptr);
    // The short text stays in the stdio buffer, so the script finds it in the file only if
    // StartBanner flushes open streams first.
    std::fputs("written before the start", unflushed);

    QnBanerIf::SetBannerProgram(program.string());
    QnBanerIf(gs).StartBanner();
    // Waits at most 200 times 10 ms, about two seconds.
    for (int i = 0; i < 200 && !fs::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Closed only after the wait, because closing flushes too and would hide a missing flush in
    // StartBanner.
    std::fclose(unflushed);

    ASSERT_TRUE(fs::exists(marker));
    std::stringstream seen;
    seen << std::ifstream(marker).rdbuf();
    EXPECT_EQ(seen.str(), "written before the start");
    fs::remove(marker);
    fs::remove(pending);
    fs::remove_all(folder);
}

} // namespace
