// The block classes against the test host running as a separate process,
// both as a host that takes the program's locks and as one that follows the
// block contract alone ("no-lock").
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "ostrel/CTrnShm.h"
#include "shm/GenericSimLayout.h"
#include "ostrel/QN_P_0001_02_Shm.h"
#include "platform/NamedBlock.h"
#include "support/HostProcess.h"
#include "support/ShmTestNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs a test host as a separate process and checks that it and the program share, count, recover
// and remove two named memory blocks correctly. Each host is given a script of commands separated
// by semicolons, and the test drives the program's side with the two block classes. The sides keep
// in step through lines the script echoes, which WaitForLine picks up, and through use counters
// the script waits for, so the order of attaching and detaching is fixed. What the host itself
// checks reaches the test through the exit status from Wait().
class ShmHostTest : public ::testing::Test {
protected:
    ShmTestNames names{"host"};
};

// How the host attaches: with the program's locks, or by the contract alone.
struct HostKind {
    const char* what;
    // Joined directly in front of the first command, so a non-empty value has to end with its own
    // semicolon.
    const char* script;  // goes before the host's commands
};
const HostKind kHostKinds[] = {{"host with locks", ""}, {"host that takes no lock", "no-lock; "}};

// The host fills both blocks before it echoes "ready", so whatever the program finds on attaching
// was there first. The program leaves first and the host detaches last, which is why the names
// must be gone once the host has ended.
TEST_F(ShmHostTest, HostFirstProgramAttachesWithoutZeroing)
{
    for (const HostKind& kind : kHostKinds) {
        SCOPED_TRACE(kind.what);
        HostProcess host(std::string(kind.script) +
                         "create; int 1000 4711; int 2012 4711; use ts; create; int 1000 815; echo ready;"
                         "use gs; wait-counter 2 10000; use ts; wait-counter 2 10000; echo attached;"
                         "wait-counter 1 10000; use gs; wait-counter 1 10000; detach; expect-exists no;"
                         "use ts; detach; expect-exists no");
        ASSERT_TRUE(host.Started());
        ASSERT_TRUE(host.WaitForLine("ready")) << host.Output();
        {
            // The inner scope releases both objects before host.Wait(). The script is waiting for
            // each counter to fall back to 1 by then, so waiting with the objects alive would hold
            // it up.
            QN_P_0001_02_Shm gs;
            ASSERT_TRUE(gs.IsOk()) << gs.GetErrorText();
            CTrnShm ts;
            ASSERT_TRUE(ts.IsOk()) << ts.GetErrorText();
            EXPECT_EQ(ReadAt<std::int32_t>(gs.GetData(), kGsUseCounter), 2);
            EXPECT_EQ(ReadAt<std::int32_t>(ts.GetData(), kTsUseCounter), 2);
            EXPECT_EQ(ReadAt<std::int32_t>(gs.GetData(), 1000), 4711);
            // The script put 4711 at offset 2012, the place read here. Setting up the block puts
            // 30088 there, so 4711 shows that the program only attached.
            EXPECT_EQ(ReadAt<std::int32_t>(gs.GetData(), kGsPointerTable + 4), 4711) << "no pointer table over the host's block";
            EXPECT_EQ(ReadAt<std::int32_t>(ts.GetData(), 1000), 815);
            // "attached" comes after the host has seen a counter of 2 on both blocks. Leaving the
            // scope earlier could drop a counter before the host had looked.
            ASSERT_TRUE(host.WaitForLine("attached")) << host.Output();
        }
        EXPECT_EQ(host.Wait(), 0) << host.Output();
        EXPECT_FALSE(NamedBlock::Exists("GenericSimSharedMemory"));
        EXPECT_FALSE(NamedBlock::Exists("TrnShmSpace"));
    }
}

// The opposite order: the program creates the blocks, the host comes and goes, and the deletes at
// the end remove the names. The objects are on the heap so that the counters can be read after the
// host has left and before the release.
TEST_F(ShmHostTest, ProgramFirstHostAttachesAndReadsWhatTheProgramWrites)
{
    for (const HostKind& kind : kHostKinds) {
        SCOPED_TRACE(kind.what);
        auto* gs = new QN_P_0001_02_Shm;
        auto* ts = new CTrnShm;
        ASSERT_TRUE(gs->IsOk() && ts->IsOk());
        WriteAt<std::int32_t>(gs->GetData(), kGsTickCounter, 17);
        // The script repeats these places as plain numbers: the 17 is expected at 2068 and this
        // text, with its two leading blanks, at 103498. In return it sets byte 26966, read below
        // as kGsDoNotDraw.
        std::strcpy(TextAt(gs->GetData(), kGsDataScreenPage), "  BASIC DATA 1");

        HostProcess host(std::string(kind.script) +
                         "open; expect-version; expect-counter 2; expect-int 2068 17; expect-int 2012 30088;"
                         "expect-int 2044 1096; expect-text 103498 \"  BASIC DATA 1\"; byte 26966 1;"
                         "use ts; open; expect-counter 2; detach; use gs; detach");
        ASSERT_TRUE(host.Started());
        EXPECT_EQ(host.Wait(), 0) << host.Output();
        EXPECT_EQ(ReadAt<std::int32_t>(gs->GetData(), kGsUseCounter), 1);
        EXPECT_EQ(ReadAt<std::int32_t>(ts->GetData(), kTsUseCounter), 1);
        EXPECT_EQ(ReadAt<std::uint8_t>(gs->GetData(), kGsDoNotDraw), 1);
        delete ts;
        delete gs;
        EXPECT_FALSE(NamedBlock::Exists("GenericSimSharedMemory"));
        EXPECT_FALSE(NamedBlock::Exists("TrnShmSpace"));
    }
}

TEST_F(ShmHostTest, HostWithAnotherLayoutVersionIsAMismatch)
{
    const std::string version = GenericSimVersionText();
    // The first text begins with the whole correct version and adds ".1", so comparing only the
    // program's length would wrongly accept it.
    const std::string texts[] = {version + ".1", " QN_P_0001_02_genericSim $Revision: 5.5.1"};
    for (const HostKind& kind : kHostKinds) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(kind.what) + ": " + text);
            HostProcess host(std::string(kind.script) + "create \"" + text + "\"; int 1000 4711; echo ready; hold 20");
            ASSERT_TRUE(host.WaitForLine("ready")) << host.Output();
            {
                QN_P_0001_02_Shm gs;
                // A refused object still gives access to the block through GetData(). The counter
                // stays at 1, the host alone, and neither the version text nor the host's data may
                // change.
                EXPECT_FALSE(gs.IsOk());
                EXPECT_STREQ(gs.GetErrorText(), "QN_P_0001_02_Shm::QN_P_0001_02_Shm\nShared Memory Version Mismatch\n"
                                                "Please rebuild software");
                EXPECT_EQ(ReadAt<std::int32_t>(gs.GetData(), kGsUseCounter), 1);
                EXPECT_EQ(std::string(TextAt(gs.GetData(), 0)), text) << "not rewritten";
                EXPECT_EQ(ReadAt<std::int32_t>(gs.GetData(), 1000), 4711);
            }
            // The host must still end with status 0 and take its block with it, so this ends the
            // holding script in an orderly way, unlike a crash.
            host.Terminate();
            EXPECT_EQ(host.Wait(), 0) << host.Output();
            EXPECT_FALSE(NamedBlock::Exists("GenericSimSharedMemory")) << "the host was the only user";
        }
    }
}

// The reader is not in the use counter, so deleting gs takes away the last counted user although
// the block is still mapped elsewhere. The name has to survive that.
TEST_F(ShmHostTest, LastUserByTheCounterLeavesTheNameWhileAnotherProcessMapsTheBlock)
{
    auto* gs = new QN_P_0001_02_Shm;
    ASSERT_TRUE(gs->IsOk()) << gs->GetErrorText();
    // A reader that maps the block and never counts itself.
    HostProcess host("peek; echo mapped; hold 20");
    ASSERT_TRUE(host.WaitForLine("mapped")) << host.Output();
    delete gs;
    EXPECT_TRUE(NamedBlock::Exists("GenericSimSharedMemory"));
    host.Terminate();
    EXPECT_EQ(host.Wait(), 0) << host.Output();
}

TEST_F(ShmHostTest, ProgramWaitsForAHostStillWritingTheVersionText)
{
    const std::string version = GenericSimVersionText();
    // The script sends the text from its second character on and then byte 32, a blank, at offset
    // 0. That gives the right text only if the version starts with a blank.
    ASSERT_EQ(version[0], ' ');
    // The host has made the block and writes the version text a little
    // later, its first byte last.
    HostProcess host("no-lock; create \"\"; int 1000 4711; echo made; wait 300; text 1 \"" + version.substr(1) +
                     "\"; byte 0 32; wait-counter 2 10000; echo attached; wait-counter 1 10000; detach");
    // "made" is echoed before the script pauses, so the constructor below starts while the version
    // text is still incomplete.
    ASSERT_TRUE(host.WaitForLine("made")) << host.Output();
    {
        QN_P_0001_02_Shm gs;
        ASSERT_TRUE(gs.IsOk()) << gs.GetErrorText();
        EXPECT_EQ(ReadAt<std::int32_t>(gs.GetData(), kGsUseCounter), 2);
        EXPECT_EQ(ReadAt<std::int32_t>(gs.GetData(), 1000), 4711);
        ASSERT_TRUE(host.WaitForLine("attached")) << host.Output();
    }
    EXPECT_EQ(host.Wait(), 0) << host.Output();
    EXPECT_FALSE(NamedBlock::Exists("GenericSimSharedMemory"));
}

TEST_F(ShmHostTest, BlockOfACrashedHostIsRecovered)
{
    for (const HostKind& kind : kHostKinds) {
        SCOPED_TRACE(kind.what);
        // The script ends in a crash without detaching, which leaves both blocks behind with their
        // counters and the 77s in them.
        HostProcess crashed(std::string(kind.script) + "create; int 3000 77; use ts; create; int 3000 77; crash");
        ASSERT_EQ(crashed.Wait(), 0) << crashed.Output();
        ASSERT_TRUE(NamedBlock::Exists("GenericSimSharedMemory"));
        {
            QN_P_0001_02_Shm gs;
            CTrnShm ts;
            ASSERT_TRUE(gs.IsOk()) << gs.GetErrorText();
            ASSERT_TRUE(ts.IsOk()) << ts.GetErrorText();
            // A counter of 1 and not 2 means the dead host is no longer counted. The 77s must have
            // become 0 and the pointer table must hold its normal 30088 again.
            EXPECT_EQ(ReadAt<std::int32_t>(gs.GetData(), kGsUseCounter), 1);
            EXPECT_EQ(ReadAt<std::int32_t>(ts.GetData(), kTsUseCounter), 1);
            EXPECT_EQ(ReadAt<std::int32_t>(gs.GetData(), 3000), 0);
            EXPECT_EQ(ReadAt<std::int32_t>(ts.GetData(), 3000), 0);
            EXPECT_EQ(ReadAt<std::int32_t>(gs.GetData(), kGsPointerTable + 4), 30088);
        }
        EXPECT_FALSE(NamedBlock::Exists("GenericSimSharedMemory"));
        EXPECT_FALSE(NamedBlock::Exists("TrnShmSpace"));
    }
}

TEST_F(ShmHostTest, BlockOfACrashedProgramIsRecoveredByTheHost)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* gs = new QN_P_0001_02_Shm;  // never released: the process dies
        WriteAt<std::int32_t>(gs->GetData(), 3000, 77);
        // _exit ends the child without running destructors or exit handlers, so the block stays
        // behind and the test framework copied by fork does not run on. The status tells the
        // parent whether the block was set up at all.
        _exit(gs->IsOk() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The host has to count from 1 and find 0 where the dead process left 77. As the only user, it
    // removes the name on detaching.
    HostProcess host("open; expect-counter 1; expect-version; expect-int 3000 0; detach; expect-exists no");
    EXPECT_EQ(host.Wait(), 0) << host.Output();
    // The output shows that the host set the block up again and did not just join the old one.
    EXPECT_NE(host.Output().find("gs: set up, counter 1"), std::string::npos) << host.Output();
}

} // namespace
