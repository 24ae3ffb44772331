#include "foundation/ViewInitialise.h"

#include "foundation/BlockAccess.h"
#include "shm/SharedBlocks.h"

#include "support/GenericSimBuilder.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kViewerRecordAt = 104064;

std::string TestFileName(const std::string& tag)
{
    return UniqueTestFileName("viewer_", tag);
}

// A stand-in viewer program: a script that stays up for a while.
struct FakeViewer {
    std::string path;
    FakeViewer(const std::string& body, mode_t mode)
    {
        path = TestFileName("_prog");
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), mode);
        path = "./" + path;
    }
    ~FakeViewer() { std::remove(path.c_str()); }
};

class Viewer : public ::testing::Test {
protected:
    void SetUp() override { ViewInitialise::SetRecord(nullptr); }
    void TearDown() override
    {
        ViewInitialise::SetRecord(nullptr);
        ViewInitialise::SetViewerProgram("Ossary");
    }
    unsigned char* Record() { return block->raw + kViewerRecordAt; }
    int Messages() { return ReadAt<int>(Record(), ViewerRecord::kMessageCount); }
    int Errors() { return ReadAt<int>(Record(), ViewerRecord::kErrorCount); }
    const char* Text(std::size_t offset) { return TextAt(Record(), offset); }
    bool BlockIsZero()
    {
        for (unsigned char b : block->raw)
            if (b)
                return false;
        return true;
    }

    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
};

TEST_F(Viewer, WithoutARecordPostsWriteNothingAndDoNotPause)
{
    ViewInitialise unbound;
    auto start = Clock::now();
    unbound.PostMessage("c", "t");
    unbound.PostText("t");
    unbound.PostError("h", "d", "c");
    unbound.PostStatus("1", "2", "3");
    unbound.SetState(9);

    ViewInitialise bound(Record());
    ViewInitialise::SetRecord(nullptr);
    bound.PostMessage("c", "t");
    bound.PostError("h", "d", "c");
    EXPECT_TRUE(BlockIsZero());
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
}

TEST_F(Viewer, RecordIsSharedByAllObjectsAndDefaultBuildLeavesIt)
{
    ViewInitialise bound(Record());
    ViewInitialise other;
    other.PostText("from another object");
    EXPECT_EQ(Messages(), 1);
    EXPECT_STREQ(Text(ViewerRecord::kText), "from another object");
}

TEST_F(Viewer, MessagesAreCutToTheirFieldsAndOnlyTheLastRemains)
{
    ViewInitialise viewer(Record());
    std::string caption(60, 'c');
    std::string text(600, 't');
    viewer.PostMessage(caption.c_str(), text.c_str());
    EXPECT_EQ(std::string(Text(ViewerRecord::kCaption)), caption.substr(0, 49));
    EXPECT_EQ(std::string(Text(ViewerRecord::kText)), text.substr(0, 511));

    viewer.PostMessage(std::string("Second"), std::string("short"));
    EXPECT_EQ(Messages(), 2);
    EXPECT_STREQ(Text(ViewerRecord::kCaption), "Second");
    EXPECT_STREQ(Text(ViewerRecord::kText), "short");
    EXPECT_EQ(Record()[ViewerRecord::kText + 6], 0); // nothing of the longer text behind it

    // A plain text clears the caption.
    viewer.PostText("plain");
    EXPECT_EQ(Messages(), 3);
    EXPECT_STREQ(Text(ViewerRecord::kCaption), "");
    EXPECT_STREQ(Text(ViewerRecord::kText), "plain");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(Viewer, ErrorsAndStatusLandInTheirOwnSlots)
{
    ViewInitialise viewer(Record());
    viewer.PostError("headline", "detail", "consequence");
    EXPECT_EQ(Errors(), 1);
    EXPECT_EQ(Messages(), 0);
    EXPECT_STREQ(Text(ViewerRecord::kErrorText[0]), "headline");
    EXPECT_STREQ(Text(ViewerRecord::kErrorText[1]), "consequence");
    EXPECT_STREQ(Text(ViewerRecord::kErrorText[2]), "detail");
    EXPECT_EQ(ReadAt<int>(Record(), ViewerRecord::kState), 2);

    viewer.PostStatus("first", "second", "third");
    EXPECT_STREQ(Text(ViewerRecord::kStatusText[0]), "first");
    EXPECT_STREQ(Text(ViewerRecord::kStatusText[1]), "third");
    EXPECT_STREQ(Text(ViewerRecord::kStatusText[2]), "second");
    EXPECT_STREQ(Text(ViewerRecord::kStatusText[3]), "");
    EXPECT_EQ(ReadAt<int>(Record(), ViewerRecord::kState), 3);

    viewer.PostStatus(std::string("a"), std::string("b"), std::string("c"), std::string(700, 'd'));
    EXPECT_STREQ(Text(ViewerRecord::kStatusText[1]), "c");
    EXPECT_EQ(std::string(Text(ViewerRecord::kStatusText[3])).size(), 511u);
    EXPECT_EQ(Record()[ViewerRecord::kSize - 1], 0); // the last error text ends inside the record

    viewer.SetState(7);
    EXPECT_EQ(ReadAt<int>(Record(), ViewerRecord::kState), 7);
    EXPECT_EQ(Errors(), 1);
}

// The record lives in shared memory: its counters hold whatever was left
// there and wrap past the top rather than overflow.
TEST_F(Viewer, CountersWrapAtTheTopOfTheirRange)
{
    WriteAt<int>(Record(), ViewerRecord::kMessageCount, INT_MAX);
    WriteAt<int>(Record(), ViewerRecord::kErrorCount, INT_MAX);
    ViewInitialise viewer(Record());
    viewer.PostText("text");
    viewer.PostError("headline", "detail", "consequence");
    EXPECT_EQ(Messages(), INT_MIN);
    EXPECT_EQ(Errors(), INT_MIN);
    viewer.PostMessage("caption", "text");
    EXPECT_EQ(Messages(), INT_MIN + 1);
}

TEST_F(Viewer, PostsPauseOnlyWhileAStartedViewerRuns)
{
    ViewInitialise viewer(Record());
    auto start = Clock::now();
    for (int i = 0; i < 10; ++i)
        viewer.PostText("fast");
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));

    FakeViewer program("exec sleep 2 >/dev/null 2>&1 </dev/null", 0755);
    ViewInitialise::SetViewerProgram(program.path);
    viewer.StartViewer();
    ASSERT_TRUE(ViewInitialise::ViewerRunning());
    start = Clock::now();
    viewer.PostText("slow");
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));

    // Starting a viewer that is not installed is harmless and ends the pauses.
    ViewInitialise::SetViewerProgram("/nonexistent/folder/Ossary");
    viewer.StartViewer();
    EXPECT_FALSE(ViewInitialise::ViewerRunning());
    start = Clock::now();
    viewer.PostText("fast again");
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(Messages(), 12);
}

TEST_F(Viewer, ShowHelpFileReportsOnlyARealFailure)
{
    ViewInitialise viewer(Record());
    ViewInitialise::SetViewerProgram("/nonexistent/folder/Ossary");
    EXPECT_FALSE(viewer.ShowHelpFile());
    EXPECT_STREQ(viewer.GetErrorText(), "");

    FakeViewer notExecutable("exit 0", 0644);
    ViewInitialise::SetViewerProgram(notExecutable.path);
    EXPECT_FALSE(viewer.ShowHelpFile());
    std::string error = viewer.GetErrorText();
    EXPECT_EQ(error.rfind("QN_ShellOpenFile::ShowHelpFile\n", 0), 0u) << error;
    EXPECT_NE(error.find(notExecutable.path), std::string::npos);

    FakeViewer program("exit 0", 0755);
    ViewInitialise::SetViewerProgram(program.path);
    EXPECT_TRUE(viewer.ShowHelpFile());
    // Let it run to its end before its script is removed.
    for (int i = 0; i < 200 && ViewInitialise::ViewerRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(ViewInitialise::ViewerRunning());
}

} // namespace
