// The named shared-memory base and the two block classes, with the host's
// side played in-process by a NamedBlock of its own (its own descriptor, so
// its locks count as another process's).
#include "foundation/BaseSharedMemory.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "ostrel/CTrnShm.h"
#include "shm/GenericSimLayout.h"
#include "ostrel/QN_P_0001_02_Shm.h"
#include "shm/SharedBlocks.h"
#include "platform/NamedBlock.h"
#include "support/ShmTestNames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks how a process attaches to a named shared-memory block, sets it up or accepts it as found,
// counts itself in and lets go again. Plain base-class behaviour is tested first through
// TestBlock. The typed tests then run the same body for both block classes, with a traits struct
// supplying name, size, counter offset and expected texts. HostSide prepares a block through its
// own mapping, the object under test attaches to it, and the test reads the effect back through
// either view. Scopes matter throughout: leaving an inner brace destroys the attachment, and the
// checks after it look at what remains.
class ShmNamesTest : public ::testing::Test {
protected:
    ShmTestNames names{"shm"};
};

// ---- Base class ---------------------------------------------------------

class TestBlock : public BaseSharedMemory {
public:
    // The base class attaches by name_ and size_, so both must be filled in before OpenAndMap or
    // CreateAndMap is called. Construction alone maps nothing, which lets a test choose the call
    // and the size.
    explicit TestBlock(std::uint32_t size)
    {
        std::strcpy(name_, "BaseBlock");
        size_ = size;
    }
};

using BaseSharedMemoryShmTest = ShmNamesTest;

TEST_F(BaseSharedMemoryShmTest, OpenAndMapOfAMissingNameFailsInOpen)
{
    TestBlock block(4096);
    EXPECT_FALSE(block.OpenAndMap());
    // The text names the step that failed, followed by the errno value in decimal; ENOENT is 2 on
    // Linux.
    EXPECT_STREQ(block.GetErrorText(), "OpenFileMapping (Code: 2)");
    EXPECT_EQ(block.GetLastErrorCode(), ENOENT);
    EXPECT_EQ(block.GetData(), nullptr);
}

TEST_F(BaseSharedMemoryShmTest, CreateAndMapOfAnExistingNameMapsTheExistingBlock)
{
    TestBlock first(4096);
    ASSERT_TRUE(first.CreateAndMap());
    first.EndAttach();
    std::strcpy(static_cast<char*>(first.GetData()), "already here");

    TestBlock second(4096);
    ASSERT_TRUE(second.CreateAndMap());
    // first is still attached, so second must learn that it is not alone. A caller that took
    // itself for the only user here would set up the block again and wipe the text.
    EXPECT_FALSE(second.IsOnlyUser());
    second.EndAttach();
    EXPECT_STREQ(static_cast<char*>(second.GetData()), "already here");
    second.Close();
    EXPECT_EQ(second.GetData(), nullptr);
    // Close on the base class drops the view but leaves the name in place. Removing the name at
    // the last release shows up only in the tests of the two block classes.
    EXPECT_TRUE(NamedBlock::Exists("BaseBlock"));
}

TEST_F(BaseSharedMemoryShmTest, MapOfASmallerBlockFails)
{
    ASSERT_EQ(NamedBlock::Create("BaseBlock", 1024), 0);
    TestBlock block(4096);
    EXPECT_FALSE(block.OpenAndMap());
    // Opening succeeds because the name exists; mapping 4096 bytes of a 1024-byte block is what
    // fails, with EINVAL (22). Without that refusal, touching the pages past the end would kill
    // the process.
    EXPECT_STREQ(block.GetErrorText(), "MapViewOfFile (Code: 22)");
    EXPECT_EQ(block.GetData(), nullptr);

    // The failed attempt does not keep others waiting.
    TestBlock fitting(1024);
    EXPECT_TRUE(fitting.OpenAndMap()) << fitting.GetErrorText();
}

TEST_F(BaseSharedMemoryShmTest, ZeroClearsOnlyWithinTheView)
{
    TestBlock block(4096);
    EXPECT_FALSE(block.Zero(16)) << "no view yet";
    ASSERT_TRUE(block.CreateAndMap());
    block.EndAttach();
    auto* bytes = static_cast<unsigned char*>(block.GetData());
    std::memset(bytes, 0xAB, 4096);

    // A length of zero is refused, as is one byte more than the view (4097 of 4096). The byte
    // checks show that a refused call writes nothing at all, not even the part that would fit.
    EXPECT_FALSE(block.Zero(0));
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_FALSE(block.Zero(4097));
    EXPECT_EQ(bytes[0], 0xAB);
    // Ten bytes means indexes 0 to 9, so byte 10 must keep its 0xAB.
    EXPECT_TRUE(block.Zero(10));
    EXPECT_EQ(bytes[9], 0);
    EXPECT_EQ(bytes[10], 0xAB);
    EXPECT_TRUE(block.Zero(4096));
    EXPECT_EQ(bytes[4095], 0);
}

// ---- Block classes --------------------------------------------------------

struct GenericSimTraits {
    using Shm = QN_P_0001_02_Shm;
    static constexpr const char* kName = "GenericSimSharedMemory";
    static constexpr std::size_t kSize = kGenericSimBlockSize;
    static constexpr std::size_t kCounter = kGsUseCounter;
    // First line of the error text the class reports; the tests compare it literally, so it has to
    // follow the wording in the class.
    static constexpr const char* kLocation = "QN_P_0001_02_Shm::QN_P_0001_02_Shm";
    static constexpr bool kPointerTable = true;
    static const char* Version() { return GenericSimVersionText(); }
};

// Same members as GenericSimTraits, since the typed tests use them by name. With kPointerTable
// false, the bytes at the table's offsets are expected to stay zero in a newly set-up block.
struct TrnShmTraits {
    using Shm = CTrnShm;
    static constexpr const char* kName = "TrnShmSpace";
    static constexpr std::size_t kSize = kTrnShmBlockSize;
    static constexpr std::size_t kCounter = kTsUseCounter;
    static constexpr const char* kLocation = "CTrnShm::CTrnShm";
    static constexpr bool kPointerTable = false;
    static const char* Version() { return TrnShmVersionText(); }
};

// A place the program never writes when it attaches.
constexpr std::size_t kMarker = 1000;

// The host's side: its own attachment, set up the way the host sets up a
// block it creates.
template <typename Traits>
struct HostSide {
    // On failure the constructor returns early, so tests check block.Data() before they use the
    // host. At most kBlockVersionTextSize bytes of the text are copied, which allows a header with
    // no terminator. The counter starts at 1 for the host itself, and EndAttach comes last, once
    // the contents are complete.
    explicit HostSide(const std::string& version)
    {
        if (NamedBlock::Create(Traits::kName, Traits::kSize) != 0 || block.Open(Traits::kName) != 0
            || block.Map(Traits::kSize) != 0)
            return;
        std::memcpy(TextAt(block.Data(), 0), version.data(), std::min<std::size_t>(version.size(), kBlockVersionTextSize));
        WriteAt<std::int32_t>(block.Data(), Traits::kCounter, 1);
        WriteAt<std::int32_t>(block.Data(), kMarker, 4711);
        // Written for both block kinds. It sits in slot 1 of the pointer table, where a program
        // that wrongly set up the block again would leave 30088 or 0 in place of 4711.
        WriteAt<std::int32_t>(block.Data(), kGsPointerTable + 4, 4711);
        block.EndAttach();
    }
    // Reads through the host's own view, so it still works after the object under test has been
    // destroyed.
    int Counter() const { return ReadAt<std::int32_t>(block.Data(), Traits::kCounter); }
    NamedBlock block;
};

template <typename Traits>
class ShmBlockTest : public ShmNamesTest {};

using BlockKinds = ::testing::Types<GenericSimTraits, TrnShmTraits>;
TYPED_TEST_SUITE(ShmBlockTest, BlockKinds);

TYPED_TEST(ShmBlockTest, ProgramAloneCreatesTheBlockZeroedWithCounterOneAndRemovesItAtClose)
{
    using Traits = TypeParam;
    {
        typename Traits::Shm shm;
        ASSERT_TRUE(shm.IsOk()) << shm.GetErrorText();
        const auto* bytes = static_cast<const unsigned char*>(shm.GetData());
        ASSERT_NE(bytes, nullptr);
        EXPECT_STREQ(TextAt(bytes, 0), Traits::Version());
        EXPECT_EQ(ReadAt<std::int32_t>(bytes, Traits::kCounter), 1);

        // Everything but the version text, the counter and the pointer table is zero.
        std::size_t nonZero = 0;
        // Starts behind the version text, which has its own check below. The table covers four
        // bytes per slot, and the counter is a four-byte integer.
        for (std::size_t i = kBlockVersionTextSize; i < Traits::kSize; ++i) {
            const bool table = Traits::kPointerTable && i >= kGsPointerTable && i < kGsPointerTable + 4 * kGsPointerSlotCount;
            const bool counter = i >= Traits::kCounter && i < Traits::kCounter + 4;
            if (!table && !counter && bytes[i] != 0)
                ++nonZero;
        }
        EXPECT_EQ(nonZero, 0u);
        // The rest of the header after the text must be zero too, terminator included.
        for (std::size_t i = std::strlen(Traits::Version()); i < kBlockVersionTextSize; ++i)
            ASSERT_EQ(bytes[i], 0) << "header byte " << i;
    }
    // The only user has gone out of scope, so its destructor must have removed the name.
    EXPECT_FALSE(NamedBlock::Exists(Traits::kName));
}

TYPED_TEST(ShmBlockTest, HostCreatedBlockIsAttachedWithoutZeroingAndCloseOnlyDecrements)
{
    using Traits = TypeParam;
    HostSide<Traits> host(Traits::Version());
    ASSERT_NE(host.block.Data(), nullptr);
    {
        typename Traits::Shm shm;
        ASSERT_TRUE(shm.IsOk()) << shm.GetErrorText();
        EXPECT_EQ(shm.GetData() == host.block.Data(), false) << "own view";
        EXPECT_EQ(host.Counter(), 2);
        EXPECT_EQ(ReadAt<std::int32_t>(shm.GetData(), kMarker), 4711);
        // No pointer table written over the host's block.
        EXPECT_EQ(ReadAt<std::int32_t>(shm.GetData(), kGsPointerTable + 4), 4711);
        // Slot 2 was never written by the host and is still zero from creation; a table written by
        // the program would have put 67376 here.
        EXPECT_EQ(ReadAt<std::int32_t>(shm.GetData(), kGsPointerTable + 8), 0);
    }
    EXPECT_EQ(host.Counter(), 1);
    EXPECT_TRUE(NamedBlock::Exists(Traits::kName));
    EXPECT_EQ(ReadAt<std::int32_t>(host.block.Data(), kMarker), 4711);
}

TYPED_TEST(ShmBlockTest, VersionTextMustMatchWithinTheFirst64Bytes)
{
    using Traits = TypeParam;
    const std::string version = Traits::Version();
    std::string changed = version;
    // Flipping the lowest bit changes one character and keeps the length, for example '0' becomes
    // '1'. A comparison that stopped short of the last character would miss it.
    changed[changed.size() - 1] ^= 1;
    std::string trailing = version;
    trailing += '\0';
    trailing += "garbage after the end";
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"same text", version, true},
        {"bytes after the terminator do not count", trailing, true},
        {"one character differs", changed, false},
        {"longer text sharing the version as its beginning", version + "X", false},
        {"shorter text", version.substr(0, version.size() - 1), false},
        {"empty header", "", false},
        {"64 characters without a terminator", std::string(64, 'Q'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            HostSide<Traits> host(c.text);
            ASSERT_NE(host.block.Data(), nullptr);
            {
                typename Traits::Shm shm;
                EXPECT_EQ(shm.IsOk(), c.ok);
                // A match counts the program in, 1 to 2. After a mismatch the counter stays at 1,
                // and the destructor must not decrement it either, or the host would be left with
                // 0.
                EXPECT_EQ(host.Counter(), c.ok ? 2 : 1);
                if (!c.ok) {
                    EXPECT_EQ(std::string(shm.GetErrorText()),
                              std::string(Traits::kLocation) + "\nShared Memory Version Mismatch\nPlease rebuild software");
                }
            }
            EXPECT_EQ(host.Counter(), 1) << "a mismatch leaves the counter alone";
            EXPECT_TRUE(NamedBlock::Exists(Traits::kName));
        }
        // The host never removes its block and the program was not the last user, so the name has
        // to go here before the next case creates its own.
        NamedBlock::Remove(Traits::kName);
    }
}

TYPED_TEST(ShmBlockTest, BlockLeftBehindWithNobodyAttachedIsSetUpAgain)
{
    using Traits = TypeParam;
    {
        // A host that wrote a stale layout and went away without detaching.
        HostSide<Traits> host("an older layout");
        // HostSide has no destructor that lowers the counter, so 5 stays behind in the block. The
        // program must end up with 1, not 6: what decides is whether somebody is still attached,
        // not the stored number.
        WriteAt<std::int32_t>(host.block.Data(), Traits::kCounter, 5);
    }
    ASSERT_TRUE(NamedBlock::Exists(Traits::kName));
    {
        typename Traits::Shm shm;
        ASSERT_TRUE(shm.IsOk()) << shm.GetErrorText();
        EXPECT_STREQ(TextAt(shm.GetData(), 0), Traits::Version());
        EXPECT_EQ(ReadAt<std::int32_t>(shm.GetData(), Traits::kCounter), 1);
        EXPECT_EQ(ReadAt<std::int32_t>(shm.GetData(), kMarker), 0);
        // The host left 4711 here. Setting up again zeroes the block, after which only the generic
        // block gets its table, with 30088 in slot 1.
        EXPECT_EQ(ReadAt<std::int32_t>(shm.GetData(), kGsPointerTable + 4), Traits::kPointerTable ? 30088 : 0);
    }
    EXPECT_FALSE(NamedBlock::Exists(Traits::kName));
}

TYPED_TEST(ShmBlockTest, NeitherOpenNorCreatePossibleGivesTheSystemMessage)
{
    using Traits = TypeParam;
    // Puts the names below a folder that does not exist, so opening fails and creating cannot
    // succeed as a fallback.
    setenv("OSTREL_SHM_PREFIX", "no/such/folder/", 1);
    typename Traits::Shm shm;
    EXPECT_FALSE(shm.IsOk());
    EXPECT_EQ(shm.GetData(), nullptr);
    EXPECT_EQ(std::string(shm.GetErrorText()),
              std::string(Traits::kLocation) + "\n" + std::strerror(shm.GetLastErrorCode()));
    EXPECT_NE(shm.GetLastErrorCode(), 0);
}

TEST_F(ShmNamesTest, GenericSimPointerTableHoldsOffsetsFromTheBlockStart)
{
    QN_P_0001_02_Shm shm;
    ASSERT_TRUE(shm.IsOk()) << shm.GetErrorText();
    // Slots are four-byte integers holding offsets, not addresses, because each process may map
    // the block somewhere else. Slot 9, at 36 bytes into the table, holds 1096.
    const std::int32_t expected[10] = {0, 30088, 67376, 75744, 104056, 108736, 116800, 119816, 0, 1096};
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(ReadAt<std::int32_t>(shm.GetData(), kGsPointerTable + 4 * slot), expected[slot]) << "slot " << slot;
}

TEST_F(ShmNamesTest, TwoUsersInOneProgramCountTwiceAndTheLastRemovesTheName)
{
    // Allocated with new so the test decides when each one goes: the counter runs 2, then 1, and
    // the name disappears only with the second delete.
    auto* first = new QN_P_0001_02_Shm;
    auto* second = new QN_P_0001_02_Shm;
    ASSERT_TRUE(first->IsOk());
    ASSERT_TRUE(second->IsOk());
    EXPECT_EQ(ReadAt<std::int32_t>(second->GetData(), kGsUseCounter), 2);
    delete first;
    EXPECT_EQ(ReadAt<std::int32_t>(second->GetData(), kGsUseCounter), 1);
    EXPECT_TRUE(NamedBlock::Exists("GenericSimSharedMemory"));
    delete second;
    EXPECT_FALSE(NamedBlock::Exists("GenericSimSharedMemory"));
}

// Several processes attaching and releasing at once: every attachment must
// find a set-up block, and the counter must end where it started.
TEST_F(ShmNamesTest, ConcurrentAttachAndReleaseKeepTheCounterRight)
{
    constexpr int kProcesses = 6;
    constexpr int kRounds = 25;
    for (const bool hostAttached : {true, false}) {
        SCOPED_TRACE(hostAttached ? "host attached throughout" : "no host");
        // Without a host, the children themselves create and remove the block over and over, so an
        // attach can meet a removal in progress. With one, the block must survive all 150
        // attachments (6 processes, 25 rounds).
        auto host = hostAttached ? std::make_unique<HostSide<GenericSimTraits>>(GenericSimVersionText()) : nullptr;
        pid_t children[kProcesses];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (int round = 0; round < kRounds; ++round) {
                    // Declared inside the loop body, so every round attaches and releases once.
                    QN_P_0001_02_Shm shm;
                    if (!shm.IsOk()) {
                        std::fprintf(stderr, "%s\n", shm.GetErrorText());
                        _exit(1);
                    }
                    // The lowest correct value counts this child plus the host if there is one;
                    // other children can only raise it.
                    if (ReadAt<std::int32_t>(shm.GetData(), kGsUseCounter) < (hostAttached ? 2 : 1))
                        _exit(2);
                }
                // _exit ends the child without running the exit handlers or the rest of the test
                // inherited from the parent.
                _exit(0);
            }
        }
        // The counter is read only after every child has been waited for, as it is still moving
        // until then.
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        if (host) {
            EXPECT_EQ(host->Counter(), 1);
            EXPECT_TRUE(NamedBlock::Exists("GenericSimSharedMemory"));
            // The host lets go first; its name is then removed by hand, so the pass without a host
            // begins with no block.
            host.reset();
            NamedBlock::Remove("GenericSimSharedMemory");
        } else {
            EXPECT_FALSE(NamedBlock::Exists("GenericSimSharedMemory"));
        }
    }
}

} // namespace
