#include "platform/NamedBlock.h"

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
    void SetUp() override
    {
        const std::string prefix = "ostrel_test_" + std::to_string(getpid()) + "_";
        setenv("OSTREL_SHM_PREFIX", prefix.c_str(), 1);
    }
    void TearDown() override
    {
        NamedBlock::Remove(kName);
        unsetenv("OSTREL_SHM_PREFIX");
    }

    // Attaches a fresh object the way a block class does.
    static int Attach(NamedBlock& block, std::size_t size = kSize)
    {
        int error = block.Open(kName);
        if (error == ENOENT) {
            error = NamedBlock::Create(kName, size);
            if (error == 0)
                error = block.Open(kName);
        }
        if (error == 0)
            error = block.Map(size);
        return error;
    }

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

TEST_F(NamedBlockTest, ObjectNameCarriesThePrefixOnlyWhenSet)
{
    const std::string prefix = "ostrel_test_" + std::to_string(getpid()) + "_";
    EXPECT_EQ(NamedBlock::ObjectName("TrnShmSpace"), "/" + prefix + "TrnShmSpace");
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
    ASSERT_EQ(last.BeginDetach(), 0);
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

} // namespace
