#include "platform/NamedBlock.h"
#include "support/ShmTestNames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::size_t kSize = 129328;

// Every test works under its own name prefix, so parallel runs never meet,
// and removes what it left behind.
class NamedBlockTest : public ::testing::Test {
protected:
    // Attaches a fresh object the way a block class does.
    static int Attach(NamedBlock& block, std::size_t size = kSize)
    {
        int error = block.Open(kName);
        if (error == ENOENT)
            error = block.OpenOrCreate(kName, size);
        if (error == 0)
            error = block.Map(size);
        return error;
    }

    ShmTestNames names;

    static constexpr const char* kName = "TestBlock";
};

// Waits for a child process and returns its exit status (-1 when it did not exit).
int Reap(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Another process that uses a block as a host that takes no lock does: it
// opens the name and maps the block (closing the descriptor then), or only
// holds it open. It lives until End, or until the test process ends.
class LocklessUser {
public:
    LocklessUser(const char* name, bool map)
    {
        int ready[2];
        int finish[2];
        if (pipe(ready) != 0 || pipe(finish) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(finish[1]);
            const int fd = shm_open(NamedBlock::ObjectName(name).c_str(), O_RDWR, 0);
            if (fd < 0 || (map && (mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) == MAP_FAILED
                                   || close(fd) != 0)))
                _exit(1);
            char c = 'r';
            if (write(ready[1], &c, 1) != 1)
                _exit(2);
            (void)!read(finish[0], &c, 1);
            _exit(0);
        }
        close(ready[1]);
        close(finish[0]);
        finish_ = finish[1];
        char c = 0;
        ready_ = pid_ > 0 && read(ready[0], &c, 1) == 1;
        close(ready[0]);
    }
    ~LocklessUser() { End(); }

    bool Ready() const { return ready_; }

    // Lets the process end and waits for it; its exit status.
    int End()
    {
        if (finish_ >= 0)
            close(finish_);
        finish_ = -1;
        const int status = pid_ > 0 ? Reap(pid_) : -1;
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int finish_ = -1;
    bool ready_ = false;
};

TEST_F(NamedBlockTest, ObjectNameCarriesThePrefixOnlyWhenSet)
{
    EXPECT_EQ(NamedBlock::ObjectName("TrnShmSpace"), "/" + names.Prefix() + "TrnShmSpace");
    unsetenv("OSTREL_SHM_PREFIX");
    EXPECT_EQ(NamedBlock::ObjectName("TrnShmSpace"), "/TrnShmSpace");
}

TEST_F(NamedBlockTest, OpeningAMissingNameFailsWithEnoent)
{
    NamedBlock block;
    EXPECT_FALSE(NamedBlock::Exists(kName));
    EXPECT_EQ(block.Open(kName), ENOENT);
    EXPECT_FALSE(block.IsOpen());
    EXPECT_EQ(block.Data(), nullptr);
}

TEST_F(NamedBlockTest, CreatedBlockIsZeroedSharedAndTheFirstUserIsAlone)
{
    NamedBlock first;
    ASSERT_EQ(Attach(first), 0);
    EXPECT_TRUE(NamedBlock::Exists(kName));
    EXPECT_TRUE(first.Created());
    EXPECT_TRUE(first.Alone());
    ASSERT_EQ(first.Size(), kSize);
    const auto* bytes = static_cast<const unsigned char*>(first.Data());
    for (std::size_t i = 0; i < kSize; ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    first.EndAttach();

    // A second attachment (its own descriptor, as another process would
    // have) is not alone and sees the same memory.
    NamedBlock second;
    ASSERT_EQ(Attach(second), 0);
    EXPECT_FALSE(second.Created());
    EXPECT_FALSE(second.Alone());
    second.EndAttach();
    static_cast<char*>(first.Data())[kSize - 1] = 42;
    EXPECT_EQ(static_cast<char*>(second.Data())[kSize - 1], 42);

    // Creating an existing name keeps its size and contents.
    EXPECT_EQ(NamedBlock::Create(kName, 10), 0);
    NamedBlock third;
    ASSERT_EQ(Attach(third), 0);
    third.EndAttach();
    EXPECT_EQ(third.Size(), kSize);
    EXPECT_EQ(static_cast<char*>(third.Data())[kSize - 1], 42);
}

TEST_F(NamedBlockTest, MapSizesAnUnsizedBlockAndRefusesASmallerOne)
{
    // A creator that has not sized its block yet: the first mapper sizes it.
    const std::string object = NamedBlock::ObjectName(kName);
    const int fd = shm_open(object.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        NamedBlock block;
        ASSERT_EQ(Attach(block), 0);
        EXPECT_EQ(block.Size(), kSize);
        EXPECT_FALSE(block.Alone()) << "its creator is still making it";
    }
    NamedBlock::Remove(kName);

    // A block made for another layout is too small: mapping it as ours
    // would run past its end.
    ASSERT_EQ(NamedBlock::Create(kName, 4096), 0);
    NamedBlock block;
    ASSERT_EQ(block.Open(kName), 0);
    EXPECT_EQ(block.Map(kSize), EINVAL);
    EXPECT_EQ(block.Data(), nullptr);
}

TEST_F(NamedBlockTest, RemovingTheNameLeavesOtherViewsValid)
{
    NamedBlock keeper;
    ASSERT_EQ(Attach(keeper), 0);
    keeper.EndAttach();
    static_cast<char*>(keeper.Data())[100] = 7;

    NamedBlock last;
    ASSERT_EQ(Attach(last), 0);
    last.EndAttach();
    ASSERT_EQ(last.TakeGate(), 0);
    last.Detach(true);
    EXPECT_FALSE(last.IsOpen());
    EXPECT_EQ(last.Data(), nullptr);
    EXPECT_FALSE(NamedBlock::Exists(kName));
    EXPECT_EQ(static_cast<char*>(keeper.Data())[100], 7);

    // The name is free for a new block; the old view does not see it.
    NamedBlock fresh;
    ASSERT_EQ(Attach(fresh), 0);
    EXPECT_TRUE(fresh.Alone());
    EXPECT_EQ(static_cast<char*>(fresh.Data())[100], 0);
}

TEST_F(NamedBlockTest, ABlockLeftByACrashedProcessIsFoundAlone)
{
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Attaches, says so, waits for the word, then dies without detaching.
        // Without the parent's ends of the pipes it also ends when the parent does.
        close(toParent[0]);
        close(toChild[1]);
        NamedBlock block;
        if (Attach(block) != 0)
            _exit(1);
        block.EndAttach();
        static_cast<char*>(block.Data())[5] = 9;
        char c = 'a';
        if (write(toParent[1], &c, 1) != 1 || read(toChild[0], &c, 1) != 1)
            _exit(2);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    {
        NamedBlock whileAlive;
        ASSERT_EQ(Attach(whileAlive), 0);
        EXPECT_FALSE(whileAlive.Alone());
    }
    ASSERT_EQ(write(toChild[1], &c, 1), 1);
    EXPECT_EQ(Reap(child), 0);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        close(fd);

    EXPECT_TRUE(NamedBlock::Exists(kName));
    NamedBlock next;
    ASSERT_EQ(Attach(next), 0);
    EXPECT_TRUE(next.Alone());
    // The platform only reports it: the contents are the caller's to reset.
    EXPECT_EQ(static_cast<char*>(next.Data())[5], 9);
}

// A process that takes no lock is still a user: whether the block is found
// alone, and whether it is still used elsewhere at the end, depends on live
// processes mapping or holding this very block.
TEST_F(NamedBlockTest, ProcessesThatTakeNoLockCountByWhatTheyMapOrHold)
{
    enum class Use { Maps, HoldsOpen, MapsARemovedBlock, MappedAndEnded };
    struct Case {
        const char* what;
        Use use;
        bool usedElsewhere;
    };
    const Case cases[] = {
        {"maps it", Use::Maps, true},
        {"has it open", Use::HoldsOpen, true},
        {"maps an earlier block of the same name", Use::MapsARemovedBlock, false},
        {"mapped it and ended", Use::MappedAndEnded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(NamedBlock::Create(kName, kSize), 0);
        LocklessUser other(kName, c.use != Use::HoldsOpen);
        ASSERT_TRUE(other.Ready());
        if (c.use == Use::MapsARemovedBlock) {
            ASSERT_EQ(NamedBlock::Remove(kName), 0);
            ASSERT_EQ(NamedBlock::Create(kName, kSize), 0);
        }
        if (c.use == Use::MappedAndEnded) {
            ASSERT_EQ(other.End(), 0);
        }

        NamedBlock block;
        ASSERT_EQ(block.Open(kName), 0);
        ASSERT_EQ(block.Map(kSize), 0);
        EXPECT_EQ(block.Alone(), !c.usedElsewhere);
        block.EndAttach();
        ASSERT_EQ(block.TakeGate(), 0);
        EXPECT_EQ(block.UsedElsewhere(), c.usedElsewhere);
        block.Detach(false);
        other.End();
        NamedBlock::Remove(kName);
    }
}

TEST_F(NamedBlockTest, TheObjectThatMadeTheBlockIsAloneWhoeverOpenedItSince)
{
    NamedBlock maker;
    ASSERT_EQ(maker.OpenOrCreate(kName, kSize), 0);
    ASSERT_TRUE(maker.Created());
    // Someone opening the new name before the maker has mapped it waits for
    // the maker to set it up; it does not make the maker an attacher.
    LocklessUser early(kName, true);
    ASSERT_TRUE(early.Ready());
    ASSERT_EQ(maker.Map(kSize), 0);
    EXPECT_TRUE(maker.Alone());
}

TEST_F(NamedBlockTest, ALockHeldByAnotherObjectMeansUsedElsewhere)
{
    NamedBlock first;
    ASSERT_EQ(Attach(first), 0);
    first.EndAttach();
    NamedBlock second;
    ASSERT_EQ(Attach(second), 0);
    second.EndAttach();

    ASSERT_EQ(second.TakeGate(), 0);
    EXPECT_TRUE(second.UsedElsewhere());
    second.Detach(false);
    ASSERT_EQ(first.TakeGate(), 0);
    EXPECT_FALSE(first.UsedElsewhere());
}

TEST_F(NamedBlockTest, AttachingWaitsForTheGateAndFindsARemovedNameGone)
{
    struct Case {
        const char* what;
        bool removeName;
        int expectedChildExit;  // 0 attached, 3 ENOENT
    };
    const Case cases[] = {
        {"attach waits until the holder opens the gate", false, 0},
        {"attach waiting while the last user removes the name fails", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NamedBlock holder;
        ASSERT_EQ(Attach(holder), 0);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The forked copy of the holder's descriptor shares its locks:
            // only the parent's copy may hold them.
            holder.Detach(false);
            NamedBlock block;
            const int error = block.Open(kName);
            const auto waited = std::chrono::steady_clock::now() - start;
            if (waited < std::chrono::milliseconds(150))
                _exit(4);
            if (error == ENOENT)
                _exit(3);
            _exit(error == 0 && block.Map(kSize) == 0 && !block.Alone() ? 0 : 5);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (c.removeName)
            holder.Detach(true);
        else
            holder.EndAttach();
        EXPECT_EQ(Reap(child), c.expectedChildExit);
        holder.Detach(false);
        NamedBlock::Remove(kName);
    }
}

bool ShmNameExists(const std::string& name)
{
    return !ShmTestNames::Existing(name).empty();
}

TEST(ShmTestNamesTest, RemovesEveryBlockUnderItsPrefixAndThoseOfEndedTestProcesses)
{
    // Blocks of a test process that ended before its clean-up, and of a
    // live one (this).
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    ASSERT_EQ(Reap(ended), 0);
    const std::string leftover = ShmTestNames::kTestPrefix + std::to_string(ended) + "_1_GenericSimSharedMemory";
    const std::string running = ShmTestNames::kTestPrefix + std::to_string(getpid()) + "_0_GenericSimSharedMemory";
    for (const std::string& name : {leftover, running}) {
        const int fd = shm_open(("/" + name).c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
    }

    std::string prefix;
    {
        ShmTestNames names("check");
        prefix = names.Prefix();
        EXPECT_FALSE(ShmNameExists(leftover));
        EXPECT_TRUE(ShmNameExists(running));
        ASSERT_EQ(NamedBlock::Create("GenericSimSharedMemory", 64), 0);
        ASSERT_EQ(NamedBlock::Create("AnyOtherBlock", 64), 0);
        EXPECT_EQ(ShmTestNames::Existing(prefix).size(), 2u);
    }
    EXPECT_TRUE(ShmTestNames::Existing(prefix).empty());
    shm_unlink(("/" + running).c_str());
}

} // namespace
