// The test host's script: the block commands, the record commands of the
// per-record classes, and the read-through before a script runs.
#include "HostScript.h"

#include "HostErrors.h"
#include "HostNumbers.h"
#include "MessageHostCommands.h"
#include "EwdHostCommands.h"
#include "FmgcHostCommands.h"
#include "NdHostCommands.h"
#include "PfdHostCommands.h"
#include "SdHostCommands.h"
#include "SelfTestWait.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "platform/NamedBlock.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The general commands and the option summary; PrintHostUsage appends the usage text of each
// command family when asked for the whole. The literals join into one string, so each line carries
// its own \n. A command added to Host::Run needs its line here, and one that attaches, waits,
// compares or ends the process also needs a case in Host::Checked.
const char* const kUsage =
    "usage: ostrel_host [-c 'COMMAND; COMMAND...'] [SCRIPT | -]\n"
    "       ostrel_host --fields RECORD [PAGE]   list a record's field names (pfd, fma, standby, nd,\n"
    "                               radio, fm, common, to-waypoint, route, intruder, ewd, ewd-engine,\n"
    "                               sd, sd-data PAGE, ewd-header, message, message-line)\n"
    "Runs the commands (one per line in SCRIPT, '-' for standard input; '#' starts a comment;\n"
    "text arguments with spaces go in double quotes). Exit status: 0 all passed, 1 a command\n"
    "failed, 2 usage. OSTREL_SHM_PREFIX prefixes the block names, as in the program.\n"
    "Blocks: gs (GenericSimSharedMemory), ts (TrnShmSpace); commands work on the current one.\n"
    "  use gs|ts                    make it the current block\n"
    "  create [\"VERSION\"]           attach, creating the name when missing (see open)\n"
    "  open [\"VERSION\"]             attach to an existing name: when this host made it or no\n"
    "                               other process uses it, zero it, write VERSION (default: the\n"
    "                               layout's) and counter 1; otherwise check its version text\n"
    "                               and add 1 to the counter\n"
    "  detach                       counter - 1; the last user (counter below 2) sets it to 0\n"
    "                               and removes the name unless another process still uses it\n"
    "  no-lock                      from here on, create, open and detach follow the block\n"
    "                               contract alone, as a simulator host would: no locks, no\n"
    "                               look at other processes; create makes a missing name with\n"
    "                               counter 1 and VERSION, or attaches to an existing one; the\n"
    "                               descriptor is closed once the block is mapped; the last\n"
    "                               user by the counter removes the name at detach\n"
    "  peek                         map an existing block without attaching: no set-up, no\n"
    "                               counter change, no lock (detach only unmaps it)\n"
    "  crash                        exit at once without detaching\n"
    "  remove                       remove the current block's name\n"
    "  int|short|byte|float|double OFFSET VALUE    write a field\n"
    "  text OFFSET \"TEXT\"           write a terminated text\n"
    "  zero OFFSET COUNT            write COUNT zero bytes\n"
    "  read-int|read-short|read-byte|read-float|read-double|read-text OFFSET    print a field\n"
    "  expect-int|expect-short|expect-byte OFFSET VALUE\n"
    "  expect-float|expect-double OFFSET VALUE [TOLERANCE]\n"
    "  expect-text OFFSET \"TEXT\"\n"
    "  wait-int|wait-byte OFFSET VALUE TIMEOUT_MS     wait until the field equals VALUE\n"
    "  wait-text OFFSET \"TEXT\" TIMEOUT_MS\n"
    "  wait-change OFFSET TIMEOUT_MS  wait until the int field differs from its value now\n"
    "  counter | expect-counter N | wait-counter N TIMEOUT_MS    the use counter\n"
    "  version | expect-version [\"VERSION\"]    the version text (default: the layout's)\n"
    "  exists | expect-exists yes|no | wait-exists TIMEOUT_MS | wait-gone TIMEOUT_MS\n"
    "                               whether the current block's name exists\n"
    "  rate OFFSET SECONDS | expect-rate OFFSET MIN MAX SECONDS\n"
    "                               how fast an int field advances, per second\n"
    "  wait MS | hold SECONDS       pause (SIGTERM ends the script: blocks are detached)\n"
    "  echo TEXT...                 print a line (a marker for a driving test)\n";

// Set by the signal handler, polled by Pause, WaitFor and the script loop. Nothing clears it, so
// once set every later pause ends at once and no further line is started.
std::atomic<bool> g_stop{false};
// While a script is read through before it runs: no pause takes time.
bool g_checking = false;

// Does no more than set the atomic flag, because detaching and printing are not allowed inside a
// signal handler; the script loop does that work once it sees the flag.
void OnSignal(int)
{
    g_stop = true;
}

// What the host must know of a block before mapping it: the short label for messages, the name
// without any prefix, the size in bytes, the byte offset of the use counter, and a function giving
// the version text that create, open and expect-version fall back on.
struct BlockInfo {
    const char* label;
    const char* name;
    std::size_t size;
    std::size_t useCounter;
    const char* (*versionText)();
};

// The index is the block number used throughout: 0 is gs and 1 is ts in `use`, in Base(b) and in
// Detach, which stops the model for block 0. Swapping the rows would break all of these without a
// compile error.
const BlockInfo kBlocks[2] = {
    {"gs", "GenericSimSharedMemory", kGenericSimBlockSize, kGsUseCounter, GenericSimVersionText},
    {"ts", "TrnShmSpace", kTrnShmBlockSize, kTsUseCounter, TrnShmVersionText},
};

// Splits a line into words, a quoted text being one word without its quotes. There is no escape
// for a quote inside a text, and "" gives an empty argument. A blank or comment line gives an
// empty vector, which callers must skip since Run reads args[0] unchecked.
std::vector<std::string> Tokenise(const std::string& line)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // Tested at the start of a word only, so `echo a#b` prints a#b, while `echo a #b` prints
        // a. A # inside quotes belongs to the text.
        if (i >= line.size() || line[i] == '#')
            break;
        std::string token;
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                throw UsageError("unterminated quote");
            token = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                token += line[i++];
        }
        tokens.push_back(token);
    }
    return tokens;
}

// Flushed line by line: standard output to a pipe is otherwise buffered in blocks, and a test that
// waits for a marker would not see it while the host holds or waits.
void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Sleeps in small steps so that a stop request ends the pause at once.
bool Pause(double seconds)
{
    // The read-through must not spend the script's waiting time; true is the answer of a pause
    // that ran its full length.
    if (g_checking)
        return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!g_stop && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !g_stop;
}

// Polls the condition every 2 ms until it holds. It is tested before the deadline, so a timeout of
// 0 still gives it one try, and a value that arrives during the last sleep still counts. A stop
// request ends the wait like an expired timeout, with false. What the condition throws, such as a
// Failure for a block that is not attached, passes through to the caller.
template <typename Condition>
bool WaitFor(long long timeoutMs, Condition condition)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (g_stop || std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Runs one script, a command per call of Run, and holds what lasts between commands: the current
// block, the mapping of each block, and the command families that work on them. A block is mapped
// either through its NamedBlock, with gate and user lock, or as a plain view; the attach functions
// refuse a block that already has one of the two, and Data, Base and Detach pick whichever is
// there. The same class reads a script through after CheckOnly, with scratch memory as the plain
// views.
class Host {
public:
    // The families get functions rather than pointers because a block's address changes with every
    // attach and detach; Base looks it up at each call and throws when there is none. The lambdas
    // hold `this`, so a Host must stay where it was built: a copy's families would go on using the
    // first host's blocks.
    Host()
        : nd_([this](int b) { return Base(b); }, [](double seconds) { return Pause(seconds); }),
          messages_([this] { return Base(0); }),
          ewd_([this] { return Base(0); }),
          sd_([this] { return Base(0); }),
          pfd_([this] { return Base(0); }),
          fmgs_([this] { return Base(0); }, [](double seconds) { return Pause(seconds); }),
          selfTest_([this] { return Base(0); }, [](double seconds) { return Pause(seconds); })
    {
    }
    ~Host()
    {
        // In a read-through the views point into scratch_, which is vector memory: DetachAll would
        // pass it to munmap. Clearing the pointers leaves the vectors to free it.
        if (checking_) {
            plainView_[0] = plainView_[1] = nullptr;
            return;
        }
        DetachAll();
    }

    // A host that only reads a script through: both blocks are scratch
    // memory of its own, nothing is attached, waited for or started, and a
    // command that fails for want of a program or a model counts as written
    // right; only a script that cannot run as written is refused.
    void CheckOnly()
    {
        // From here on Run asks Checked first. The scratch blocks have the full size of the real
        // ones, so an offset is refused in the read-through by the same limit as in the run.
        checking_ = true;
        for (int b = 0; b < 2; ++b) {
            scratch_[b].assign(kBlocks[b].size, 0);
            plainView_[b] = scratch_[b].data();
        }
        selfTest_.CheckOnly();
    }

    void Run(const std::vector<std::string>& args);
    // After every command, whether it ran or failed.
    void Observe() { selfTest_.Observe(IsAttached(0) ? Base(0) : nullptr); }
    // Block 0 goes first, which also stops the embedded model before anything is unmapped. The
    // IsAttached test matters in the destructor: Detach throws for a block that is not attached,
    // and an exception leaving a destructor ends the process.
    void DetachAll()
    {
        for (int b = 0; b < 2; ++b)
            if (IsAttached(b))
                Detach(b);
    }

private:
    const BlockInfo& Info() const { return kBlocks[current_]; }
    // The name of a field in messages, such as gs+128 for offset 128 of the GenericSim block.
    std::string Label(std::size_t offset) const
    {
        return std::string(Info().label) + "+" + std::to_string(offset);
    }

    // The start of the current block, after checking that `width` bytes at `offset` lie inside it;
    // callers add the offset themselves. The attach test comes first, so a missing block is a
    // Failure (status 1) and a bad offset a usage error (status 2).
    unsigned char* Data(std::size_t offset, std::size_t width)
    {
        NamedBlock& block = blocks_[current_];
        void* view = block.IsOpen() ? block.Data() : plainView_[current_];
        if (!view)
            throw Failure(std::string(Info().label) + " is not attached");
        // Written with a subtraction so that a huge value cannot wrap around: an offset of -1 in a
        // script arrives as the largest size_t and is refused by the first half, a count of -1 by
        // the second. An offset equal to the size passes with width 0.
        if (offset > Info().size || width > Info().size - offset)
            throw UsageError(Label(offset) + " lies outside the block");
        return static_cast<unsigned char*>(view);
    }

    // The start of block b (0 gs, 1 ts), whichever block is current.
    unsigned char* Base(int b)
    {
        // No range check as in Data: the caller gets the whole block and must keep within its size
        // itself.
        void* view = blocks_[b].IsOpen() ? blocks_[b].Data() : plainView_[b];
        if (!view)
            throw Failure(std::string(kBlocks[b].label) + " is not attached");
        return static_cast<unsigned char*>(view);
    }

    // Atomic because other processes count up and down in the same shared int. It needs the
    // counter's offset to be aligned for an int, and it must be fetched again after a detach, as
    // it refers into the mapping.
    std::atomic_ref<int> Counter()
    {
        unsigned char* data = Data(Info().useCounter, 4);
        return std::atomic_ref<int>(*reinterpret_cast<int*>(data + Info().useCounter));
    }

    // True for a peeked block as well, although that one is not counted as a user; the
    // read-through's scratch blocks count as attached too.
    bool IsAttached(int b) const { return blocks_[b].IsOpen() || plainView_[b]; }
    void Attach(bool create, const std::string& version);
    void AttachByContract(bool create, const std::string& version);
    void Peek();
    void Detach(int b);
    std::string ReadField(const std::string& type, std::size_t offset);
    // True when the command has been dealt with and Run must not carry it out.
    bool Checked(const std::vector<std::string>& args);
    void WriteField(const std::string& type, std::size_t offset, const std::string& value);

    NamedBlock blocks_[2];
    // Mappings without a NamedBlock: peek, or attached by the contract alone
    // (counted).
    void* plainView_[2] = {nullptr, nullptr};
    // Whether the plain view added 1 to the use counter, and so whether Detach must take it off
    // again.
    bool counted_[2] = {false, false};
    // Decides how later attaches are made. Detach does not look at it but at how the block was
    // mapped, so a block attached before `no-lock` is still detached under the gate.
    bool noLock_ = false;
    bool checking_ = false;
    // Backs plainView_ during a read-through; resizing one of these would leave that pointer
    // dangling.
    std::vector<unsigned char> scratch_[2];
    int current_ = 0;
    NdHostCommands nd_;
    MessageHostCommands messages_;
    EwdHostCommands ewd_;
    SdHostCommands sd_;
    PfdHostCommands pfd_;
    FmgcHostCommands fmgs_;
    SelfTestWait selfTest_;
};

// The version text starts at offset 0 of the block, and its first character doubles as the sign
// that the header is complete: 0 means not yet.
std::atomic_ref<char> FirstVersionByte(unsigned char* data)
{
    return std::atomic_ref<char>(*TextAt(data, 0));
}

// Counter 1 and the version text, its first byte last: whoever attaches
// meanwhile waits for that byte.
void WriteHeader(unsigned char* data, const BlockInfo& info, const std::string& version)
{
    // The counter goes in before the first character is released, so whoever sees that character
    // through an acquire load also sees counter 1 and the rest of the text. Storing it later could
    // wipe out the count of a user who had already attached.
    std::atomic_ref<int>(*reinterpret_cast<int*>(data + info.useCounter)).store(1);
    // A longer version is cut to the field. No terminator is written: a shorter one ends properly
    // because the block is zero at this point, either cleared by Attach or fresh from ftruncate.
    const std::size_t length = std::min(version.size(), kBlockVersionTextSize);
    if (length > 1)
        std::memcpy(data + 1, version.data() + 1, length - 1);
    FirstVersionByte(data).store(length > 0 ? version[0] : '\0', std::memory_order_release);
}

// Gives a block that is being set up one second to show its version. It does not report whether it
// did: callers compare the version next, and a text that is still empty fails there as a mismatch
// against any version that is not empty.
void WaitForHeader(unsigned char* data)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (FirstVersionByte(data).load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Bounded by the field, since a version that fills it has no terminator.
std::string VersionIn(const unsigned char* data)
{
    return std::string(TextAt(data, 0), strnlen(TextAt(data, 0), kBlockVersionTextSize));
}

// Attaches the current block under its gate. Alone in it, the host clears the block and writes a
// new header; otherwise it must find the same version before it adds itself to the counter. The
// order matters: a host refused for its version leaves the counter as it was, so it has nothing to
// take back.
void Host::Attach(bool create, const std::string& version)
{
    if (noLock_) {
        AttachByContract(create, version);
        return;
    }
    const BlockInfo& info = Info();
    NamedBlock& block = blocks_[current_];
    if (IsAttached(current_))
        throw Failure(std::string(info.label) + " is already attached");
    // Both steps give an errno value, 0 for success, so one test covers them; Map is tried only
    // after the name has been opened.
    int error = create ? block.OpenOrCreate(info.name, info.size) : block.Open(info.name);
    if (error == 0)
        error = block.Map(info.size);
    if (error != 0) {
        // Lets go of whatever was opened, without removing the name, so that a later create or
        // open can try again on this NamedBlock.
        block.Detach(false);
        throw Failure(std::string(info.label) + ": cannot attach: " + std::strerror(error));
    }
    unsigned char* data = static_cast<unsigned char*>(block.Data());
    if (block.Alone()) {
        // Leftovers of earlier users go first; the header must come after, or the clearing would
        // wipe it out. EndAttach follows once the block is complete.
        std::memset(data, 0, info.size);
        WriteHeader(data, info, version);
        block.EndAttach();
        Say(std::string(info.label) + ": set up, counter 1");
        return;
    }
    // Someone is in the block but its header is not finished, as can happen with a host that
    // attaches without locks. The gate is given up for the wait of up to a second and taken again
    // before the version is compared and the counter raised.
    if (FirstVersionByte(data).load(std::memory_order_acquire) == 0) {
        block.EndAttach();
        WaitForHeader(data);
        block.TakeGate();
    }
    // Compares at most the field's length, so a version longer than the field matches the cut text
    // that WriteHeader stored for it.
    if (std::strncmp(TextAt(data, 0), version.c_str(), kBlockVersionTextSize) != 0) {
        block.EndAttach();
        block.Detach(false);
        throw Failure(std::string(info.label) + ": version mismatch: \"" + VersionIn(data) + "\"");
    }
    // fetch_add returns the value before the addition, hence the + 1 for the message: a block with
    // one user reports counter 2.
    const int count = std::atomic_ref<int>(*reinterpret_cast<int*>(data + info.useCounter)).fetch_add(1) + 1;
    block.EndAttach();
    Say(std::string(info.label) + ": attached, counter " + std::to_string(count));
}

namespace {

// The whole block from fd, which it closes; a shorter object is refused.
void* MapWhole(int fd, const BlockInfo& info)
{
    // Zeroed, so that the message below shows size 0 when fstat itself fails. The size test comes
    // before mmap because mapping past the end of an object succeeds and the process would die
    // with SIGBUS on the first access there.
    struct stat status {};
    void* view = MAP_FAILED;
    if (fstat(fd, &status) == 0 && static_cast<std::size_t>(status.st_size) >= info.size)
        view = mmap(nullptr, info.size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // A mapping outlives its descriptor, so this is right on both paths and the callers have no
    // descriptor to clean up.
    close(fd);
    if (view == MAP_FAILED)
        throw Failure(std::string(info.label) + ": cannot map (size " + std::to_string(status.st_size) + ")");
    return view;
}

} // namespace

// Attaches as a host without locks would: the exclusive creation of the name alone decides who
// writes the header, and everybody else waits for it. Unlike Attach, it does not clear an existing
// block that nobody uses; it joins it and adds 1 to whatever the counter holds.
void Host::AttachByContract(bool create, const std::string& version)
{
    const BlockInfo& info = Info();
    if (IsAttached(current_))
        throw Failure(std::string(info.label) + " is already attached");
    const std::string object = NamedBlock::ObjectName(info.name);
    bool made = false;
    int fd = -1;
    if (create) {
        // O_EXCL makes exactly one of several simultaneous creators succeed; the others get EEXIST
        // and go on below as ordinary users.
        fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        made = fd >= 0;
        if (made && ftruncate(fd, static_cast<off_t>(info.size)) != 0) {
            // Saved at once, as close and shm_unlink may change errno. The name is removed again
            // because it would otherwise stay behind with size 0, which MapWhole refuses.
            const int error = errno;
            close(fd);
            shm_unlink(object.c_str());
            throw Failure(std::string(info.label) + ": cannot size: " + std::strerror(error));
        }
    }
    // With create, errno is still that of the exclusive shm_open: only EEXIST leads to a second
    // try, any other error falls through to the message. Without create this is the first and only
    // open.
    if (fd < 0 && (!create || errno == EEXIST))
        fd = shm_open(object.c_str(), O_RDWR, 0);
    if (fd < 0)
        throw Failure(std::string(info.label) + ": cannot attach: " + std::strerror(errno));
    void* view = MapWhole(fd, info);
    unsigned char* data = static_cast<unsigned char*>(view);
    if (made) {
        WriteHeader(data, info, version);
    } else {
        WaitForHeader(data);
        if (std::strncmp(TextAt(data, 0), version.c_str(), kBlockVersionTextSize) != 0) {
            // Copied out before munmap, since the text lies in the mapping.
            const std::string found = VersionIn(data);
            munmap(view, info.size);
            throw Failure(std::string(info.label) + ": version mismatch: \"" + found + "\"");
        }
    }
    // Must be set before the counter is touched below: Counter finds the block through this
    // pointer and would throw without it.
    plainView_[current_] = view;
    counted_[current_] = true;
    // The maker's own use is already in the counter, as WriteHeader stored 1; adding again would
    // leave the block at 1 after its last user has gone.
    const int count = made ? 1 : Counter().fetch_add(1) + 1;
    Say(std::string(info.label) + (made ? ": set up, counter 1" : ": attached, counter " + std::to_string(count)));
}

// Looks into a block without becoming one of its users. Neither the version nor the header is
// checked, so a script can inspect a block that open would refuse; the mapping is writable all the
// same.
void Host::Peek()
{
    const BlockInfo& info = Info();
    if (IsAttached(current_))
        throw Failure(std::string(info.label) + " is already attached");
    // A plain mapping: no gate, no user lock, no counter.
    const std::string object = NamedBlock::ObjectName(info.name);
    const int fd = shm_open(object.c_str(), O_RDWR, 0);
    if (fd < 0)
        throw Failure(std::string(info.label) + ": cannot map: " + std::strerror(errno));
    void* view = MapWhole(fd, info);
    plainView_[current_] = view;
    // Set explicitly because an earlier attach without locks may have left it true, and the detach
    // would then take away a count that belongs to someone else.
    counted_[current_] = false;
    Say(std::string(info.label) + ": mapped");
}

// Counter - 1, where a count below 2 becomes 0; returns the count before.
int DropUser(std::atomic_ref<int> counter)
{
    // A failed exchange puts the current value into `count`, so the loop goes on with fresh data
    // and no other user's change is lost. From 3 it stores 2 and returns 3; from 1, 0 or a
    // negative value it stores 0 and returns the old one, which callers test with `count < 2` for
    // the last user.
    int count = counter.load();
    while (!counter.compare_exchange_weak(count, count < 2 ? 0 : count - 1)) {
    }
    return count;
}

// Gives block b back by the way it was mapped: a plain view is unmapped here, a NamedBlock
// detaches itself under its gate. Taking the block number instead of using current_ lets DetachAll
// handle both blocks.
void Host::Detach(int b)
{
    // The embedded model works on the GenericSim block: it ends first.
    if (b == 0)
        fmgs_.Stop();
    const BlockInfo& info = kBlocks[b];
    NamedBlock& block = blocks_[b];
    const std::string label = info.label;
    if (void* view = plainView_[b]) {
        std::string said = ": unmapped";
        if (counted_[b]) {
            const int count = DropUser(std::atomic_ref<int>(
                *reinterpret_cast<int*>(static_cast<unsigned char*>(view) + info.useCounter)));
            // The counter alone decides, as the contract has it. Removing a name does not disturb
            // existing mappings, so the view stays valid until the munmap below.
            if (count < 2)
                NamedBlock::Remove(info.name);
            said = count < 2 ? ": detached, name removed" : ": detached, counter " + std::to_string(count - 1);
        }
        munmap(view, info.size);
        plainView_[b] = nullptr;
        Say(label + said);
        return;
    }
    if (!block.IsOpen())
        throw Failure(label + " is not attached");
    // Taken before the count drops, so that the count, the look at other users and the removal are
    // one step to any host that honours the gate.
    block.TakeGate();
    unsigned char* data = static_cast<unsigned char*>(block.Data());
    const int count = DropUser(std::atomic_ref<int>(*reinterpret_cast<int*>(data + info.useCounter)));
    const bool last = count < 2;
    // Even at count 0 another process may still hold the block; the name then stays. With counter
    // 1 and another process in it, the counter becomes 0 and the message says that the name is
    // kept.
    const bool remove = last && !block.UsedElsewhere();
    block.Detach(remove);
    Say(label + (remove ? ": detached, name removed"
                        : last ? ": detached, counter 0, name kept: still in use"
                               : ": detached, counter " + std::to_string(count - 1)));
}

// The field as text, which is also the form the expect and wait commands start from. The width
// passed to Data matches the type, so a field that sticks out past the end is refused: an int
// needs offset <= size - 4.
std::string Host::ReadField(const std::string& type, std::size_t offset)
{
    char buffer[64];
    if (type == "int") {
        return std::to_string(ReadAt<std::int32_t>(Data(offset, 4), offset));
    } else if (type == "short") {
        return std::to_string(ReadAt<std::int16_t>(Data(offset, 2), offset));
    } else if (type == "byte") {
        // Bytes are unsigned: after `byte 10 -1` the field reads 255, and expect-byte must name
        // 255, not -1. Shorts and ints are signed.
        return std::to_string(ReadAt<std::uint8_t>(Data(offset, 1), offset));
    } else if (type == "float") {
        // 9 significant digits for a float and 17 for a double are enough to get the same value
        // back when the text is parsed again.
        std::snprintf(buffer, sizeof buffer, "%.9g", ReadAt<float>(Data(offset, 4), offset));
        return buffer;
    } else if (type == "double") {
        std::snprintf(buffer, sizeof buffer, "%.17g", ReadAt<double>(Data(offset, 8), offset));
        return buffer;
    } else if (type == "text") {
        const unsigned char* data = Data(offset, 0);
        // Ends at the terminator or, when there is none, at the end of the block. Width 0 above
        // lets an offset equal to the block's size through, which reads as an empty text.
        return std::string(TextAt(data, offset), strnlen(TextAt(data, offset), Info().size - offset));
    }
    throw UsageError("unknown field type " + type);
}

// Integers are cut to the field's width without an error: `byte 0 300` stores 44 and `short 0
// 40000` stores -25536. Data throws before anything is written, so a bad offset leaves the block
// unchanged.
void Host::WriteField(const std::string& type, std::size_t offset, const std::string& value)
{
    if (type == "int")
        WriteAt<std::int32_t>(Data(offset, 4), offset, static_cast<std::int32_t>(Integer(value)));
    else if (type == "short")
        WriteAt<std::int16_t>(Data(offset, 2), offset, static_cast<std::int16_t>(Integer(value)));
    else if (type == "byte")
        WriteAt<std::uint8_t>(Data(offset, 1), offset, static_cast<std::uint8_t>(Integer(value)));
    else if (type == "float")
        WriteAt<float>(Data(offset, 4), offset, static_cast<float>(Real(value)));
    else if (type == "double")
        WriteAt<double>(Data(offset, 8), offset, Real(value));
    else if (type == "text")
        std::memcpy(TextAt(Data(offset, value.size() + 1), offset), value.c_str(), value.size() + 1);
    else
        throw UsageError("unknown field type " + type);
}

// The commands that attach, wait, compare or start something, checked for
// their arguments alone; false for the others, which run on the scratch
// blocks as written.
bool Host::Checked(const std::vector<std::string>& args)
{
    const std::string& command = args[0];
    auto need = [&](std::size_t count) {
        if (args.size() < count + 1)
            throw UsageError(command + " needs " + std::to_string(count) + " argument(s)");
    };
    // Called for the check alone: the pointer is dropped, and what matters is that Data throws for
    // an offset outside the current block. `use` still runs during a read-through, so the right
    // block's size applies.
    auto offset = [&](std::size_t i, std::size_t width) {
        Data(static_cast<std::size_t>(Integer(args[i])), width);
    };
    // Bytes that must fit at the offset for each type; for a text one is enough, as its length is
    // not known until it is read.
    auto widthOf = [](const std::string& type) -> std::size_t {
        if (type == "int" || type == "float")
            return 4;
        if (type == "short")
            return 2;
        if (type == "byte" || type == "text")
            return 1;
        if (type == "double")
            return 8;
        throw UsageError("unknown field type " + type);
    };
    // Nothing in these can be wrong before the run, as the version is optional. They must stop
    // here: carried out, `crash` would end the process in the middle of the check, `remove` would
    // remove the real name, and `detach` would munmap scratch memory.
    if (command == "create" || command == "open" || command == "no-lock" || command == "peek" || command == "detach"
        || command == "crash" || command == "remove" || command == "counter" || command == "version"
        || command == "exists" || command == "expect-version" || command == "echo") {
        return true;
    }
    if (command == "wait" || command == "hold" || command == "wait-exists" || command == "wait-gone"
        || command == "expect-counter") {
        need(1);
        Real(args[1]);
        return true;
    }
    if (command == "expect-exists") {
        need(1);
        if (args[1] != "yes" && args[1] != "no")
            throw UsageError("expect-exists yes|no");
        return true;
    }
    if (command == "wait-counter") {
        need(2);
        Integer(args[1]);
        Integer(args[2]);
        return true;
    }
    // Offset and seconds for rate, offset, minimum, maximum and seconds for expect-rate;
    // everything after the offset must be a number. It has to come before the general expect-
    // case, which would take "rate" for a field type.
    if (command == "rate" || command == "expect-rate") {
        need(command == "rate" ? 2 : 4);
        offset(1, 4);
        for (std::size_t i = 2; i < args.size(); ++i)
            Real(args[i]);
        return true;
    }
    if (command == "wait-change") {
        need(2);
        offset(1, 4);
        Integer(args[2]);
        return true;
    }
    if (command == "wait-int" || command == "wait-byte" || command == "wait-text") {
        need(3);
        // What follows "wait-", 5 characters on: "wait-int" gives "int".
        const std::string type = command.substr(5);
        offset(1, widthOf(type));
        if (type != "text")
            Integer(args[2]);
        Integer(args[3]);
        return true;
    }
    // Covers the typed reads and comparisons. The comparison itself is left out, because the
    // scratch block does not hold what the programs will have written by then.
    if (command.rfind("read-", 0) == 0 || command.rfind("expect-", 0) == 0) {
        const bool read = command[0] == 'r';
        need(read ? 1 : 2);
        const std::string type = command.substr(read ? 5 : 7);
        offset(1, widthOf(type));
        if (!read && type != "text")
            (type == "float" || type == "double") ? static_cast<void>(Real(args[2])) : static_cast<void>(Integer(args[2]));
        return true;
    }
    // The model is not built: its later commands fail for want of it.
    return command == "fmgs" && args.size() > 1 && args[1] == "start";
}

// Carries out one command. Usage errors and failures leave as exceptions, which the script loops
// turn into exit status 2 and 1; returning normally means the command passed.
void Host::Run(const std::vector<std::string>& args)
{
    const std::string& command = args[0];
    auto need = [&](std::size_t count) {
        if (args.size() < count + 1)
            throw UsageError(command + " needs " + std::to_string(count) + " argument(s)");
    };
    auto offsetArg = [&](std::size_t i) { return static_cast<std::size_t>(Integer(args[i])); };
    auto versionArg = [&](std::size_t i) {
        return args.size() > i ? args[i] : std::string(Info().versionText());
    };
    auto typeAfter = [&](const std::string& prefix) { return command.substr(prefix.size()); };

    if (checking_ && Checked(args))
        return;
    // Each family returns true when the command was its own, so the first that knows a name gets
    // it, and a general command with the same name would not be reached.
    if (nd_.Run(args) || messages_.Run(args) || ewd_.Run(args) || sd_.Run(args) || pfd_.Run(args) || fmgs_.Run(args)
        || selfTest_.Run(args))
        return;
    if (command == "use") {
        need(1);
        if (args[1] == "gs")
            current_ = 0;
        else if (args[1] == "ts")
            current_ = 1;
        else
            throw UsageError("no block " + args[1]);
    } else if (command == "create" || command == "open") {
        // Without an argument the version is that of the current block's layout, so gs and ts get
        // different defaults.
        Attach(command == "create", versionArg(1));
    } else if (command == "no-lock") {
        noLock_ = true;
    } else if (command == "peek") {
        Peek();
    } else if (command == "detach") {
        Detach(current_);
    } else if (command == "crash") {
        // _exit skips stdio's flush as well as every destructor, so pending output is written by
        // hand, while the counter and the name stay as a crashed program would leave them.
        std::fflush(stdout);
        _exit(0);
    } else if (command == "remove") {
        // A failed removal is printed but does not fail the script, so `remove` can serve as a
        // clean-up at the start, whether or not the name exists.
        const int error = NamedBlock::Remove(Info().name);
        Say(std::string(Info().label) + (error ? ": remove: " + std::string(std::strerror(error)) : ": removed"));
    } else if (command == "int" || command == "short" || command == "byte" || command == "float"
               || command == "double" || command == "text") {
        need(2);
        WriteField(command, offsetArg(1), args[2]);
    } else if (command == "zero") {
        need(2);
        const std::size_t offset = offsetArg(1);
        const std::size_t count = offsetArg(2);
        std::memset(Data(offset, count) + offset, 0, count);
    } else if (command.rfind("read-", 0) == 0) {
        need(1);
        const std::string type = typeAfter("read-");
        Say(Label(offsetArg(1)) + " " + type + " = " + ReadField(type, offsetArg(1)));
    } else if (command == "expect-counter") {
        // This and the other named expectations (version, exists, rate) must stand before the
        // general expect- branch, which would refuse "counter" as an unknown field type.
        need(1);
        const int count = Counter().load();
        if (count != Integer(args[1]))
            throw Failure(std::string(Info().label) + " counter is " + std::to_string(count) + ", expected " + args[1]);
    } else if (command == "expect-version") {
        const std::string version = versionArg(1);
        const char* text = TextAt(Data(0, kBlockVersionTextSize), 0);
        if (std::strncmp(text, version.c_str(), kBlockVersionTextSize) != 0)
            throw Failure(std::string(Info().label) + " version is \"" + std::string(text, strnlen(text, kBlockVersionTextSize))
                          + "\", expected \"" + version + "\"");
    } else if (command == "expect-exists") {
        need(1);
        const bool exists = NamedBlock::Exists(Info().name);
        if (exists != (args[1] == "yes"))
            throw Failure(std::string(Info().label) + (exists ? " exists" : " does not exist"));
    } else if (command == "expect-rate") {
        need(4);
        const std::size_t offset = offsetArg(1);
        const double seconds = Real(args[4]);
        const int first = ReadAt<std::int32_t>(Data(offset, 4), offset);
        Pause(seconds);
        // Divides by the seconds asked for, not by a measured time: from 1000 to 1050 in 2 seconds
        // is 25 per second. The rate is printed before it is judged, so a failing script shows it
        // too.
        const double rate = (ReadAt<std::int32_t>(Data(offset, 4), offset) - first) / seconds;
        Say(Label(offset) + " rate = " + std::to_string(rate) + " per second");
        if (rate < Real(args[2]) || rate > Real(args[3]))
            throw Failure(Label(offset) + " advances " + std::to_string(rate) + " per second, expected "
                          + args[2] + " to " + args[3]);
    } else if (command.rfind("expect-", 0) == 0) {
        need(2);
        const std::string type = typeAfter("expect-");
        const std::size_t offset = offsetArg(1);
        const std::string found = ReadField(type, offset);
        // Exact text comparison holds for texts alone; numbers are parsed again below, so that
        // 0x10 matches a field that reads 16.
        bool same = found == args[2];
        if (type == "double" || type == "float")
            same = std::fabs(Real(found) - Real(args[2])) <= (args.size() > 3 ? Real(args[3]) : 0.0);
        else if (type != "text")
            same = Integer(found) == Integer(args[2]);
        if (!same)
            throw Failure(Label(offset) + " " + type + " is \"" + found + "\", expected \"" + args[2] + "\"");
    } else if (command == "wait-int" || command == "wait-byte" || command == "wait-text") {
        need(3);
        const std::string type = typeAfter("wait-");
        const std::size_t offset = offsetArg(1);
        const bool text = type == "text";
        // The field is read anew at each poll, and once more for the message, which may therefore
        // show a later value than the last one tested.
        if (!WaitFor(Integer(args[3]), [&] {
                const std::string found = ReadField(type, offset);
                return text ? found == args[2] : Integer(found) == Integer(args[2]);
            }))
            throw Failure(Label(offset) + " " + type + " did not become " + args[2] + " (is " + ReadField(type, offset) + ")");
    } else if (command == "wait-change") {
        need(2);
        const std::size_t offset = offsetArg(1);
        // The starting value is taken when the command begins; a change before that is not
        // noticed, and a value that changes and returns between two polls is missed.
        const int first = ReadAt<std::int32_t>(Data(offset, 4), offset);
        if (!WaitFor(Integer(args[2]), [&] { return ReadAt<std::int32_t>(Data(offset, 4), offset) != first; }))
            throw Failure(Label(offset) + " int did not change from " + std::to_string(first));
    } else if (command == "counter") {
        Say(std::string(Info().label) + " counter = " + std::to_string(Counter().load()));
    } else if (command == "wait-counter") {
        need(2);
        if (!WaitFor(Integer(args[2]), [&] { return Counter().load() == Integer(args[1]); }))
            throw Failure(std::string(Info().label) + " counter did not become " + args[1] + " (is "
                          + std::to_string(Counter().load()) + ")");
    } else if (command == "version") {
        const char* text = TextAt(Data(0, kBlockVersionTextSize), 0);
        Say(std::string(Info().label) + " version = \"" + std::string(text, strnlen(text, kBlockVersionTextSize)) + "\"");
    } else if (command == "exists") {
        Say(std::string(Info().label) + " exists = " + (NamedBlock::Exists(Info().name) ? "yes" : "no"));
    } else if (command == "wait-exists" || command == "wait-gone") {
        need(1);
        const bool wanted = command == "wait-exists";
        if (!WaitFor(Integer(args[1]), [&] { return NamedBlock::Exists(Info().name) == wanted; }))
            throw Failure(std::string(Info().label) + (wanted ? " did not appear" : " did not go"));
    } else if (command == "rate") {
        need(2);
        const std::size_t offset = offsetArg(1);
        const double seconds = Real(args[2]);
        const int first = ReadAt<std::int32_t>(Data(offset, 4), offset);
        Pause(seconds);
        const double rate = (ReadAt<std::int32_t>(Data(offset, 4), offset) - first) / seconds;
        Say(Label(offset) + " rate = " + std::to_string(rate) + " per second");
    } else if (command == "wait") {
        need(1);
        Pause(Real(args[1]) / 1000.0);
    } else if (command == "hold") {
        need(1);
        Pause(Real(args[1]));
    } else if (command == "echo") {
        std::string line;
        for (std::size_t i = 1; i < args.size(); ++i)
            line += (i > 1 ? " " : "") + args[i];
        Say(line);
    } else {
        throw UsageError("unknown command " + command);
    }
}

// Splits a -c argument at the semicolons outside quotes.
std::vector<std::string> SplitCommands(const std::string& text)
{
    // Starts with one empty line so that back() is valid from the first character. Quotes are
    // copied, not removed, because Tokenise needs them: `echo "a;b"; counter` becomes `echo "a;b"`
    // and ` counter`.
    std::vector<std::string> lines(1);
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted)
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Exit status 0 with one name a line, 2 for an unknown record.
int ListFields(const std::vector<std::string>& what)
{
    // Asks the record classes in turn; an empty list means that the class does not know the
    // record, so the first one that does answers. The page is passed on to the sd records alone.
    const std::string record = what.empty() ? "" : what[0];
    std::vector<std::string> names = PfdHostCommands::FieldNames(record);
    if (names.empty())
        names = NdHostCommands::FieldNames(record);
    if (names.empty())
        names = EwdHostCommands::FieldNames(record);
    if (names.empty())
        names = SdHostCommands::FieldNames(record, what.size() > 1 ? what[1] : "");
    if (names.empty())
        names = MessageHostCommands::FieldNames(record);
    // No names for sd-data means that the page is missing or unknown, so the message lists the
    // pages instead of calling the record unknown.
    if (names.empty() && record == "sd-data") {
        std::string pages;
        for (const std::string& page : SdHostCommands::PageNames())
            pages += " " + page;
        std::fprintf(stderr, "ostrel_host: --fields sd-data PAGE: %s%s; pages:%s\n",
                     what.size() > 1 ? "no page " : "give one of the pages", what.size() > 1 ? what[1].c_str() : "",
                     pages.c_str());
        return 2;
    }
    if (names.empty()) {
        std::fprintf(stderr, "ostrel_host: --fields: no record \"%s%s%s\"; see --help\n", record.c_str(),
                     what.size() > 1 ? " " : "", what.size() > 1 ? what[1].c_str() : "");
        return 2;
    }
    for (const std::string& name : names)
        std::printf("%s\n", name.c_str());
    return 0;
}

// 0 when every line can run as written, else 2 with the first line that
// cannot; what the commands would print is dropped.
int CheckScriptLines(const std::vector<std::string>& lines)
{
    // Text printed earlier is still in stdio's buffer and would go to /dev/null with the rest once
    // the descriptor is switched.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0)
        dup2(null, STDOUT_FILENO);
    if (null >= 0)
        close(null);
    // Flushes first, while the descriptor still points to /dev/null, so that nothing buffered
    // during the check turns up in the real output afterwards.
    auto restore = [&] {
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, STDOUT_FILENO);
            close(saved);
        }
    };
    g_checking = true;
    std::string error;
    std::size_t line = 0;
    {
        // A scope of its own, so that this host is destroyed while pauses are still skipped and
        // output is still dropped.
        Host host;
        host.CheckOnly();
        for (std::size_t n = 0; n < lines.size() && error.empty(); ++n) {
            try {
                // Tokenise is inside the try as well: an unterminated quote is a usage error with
                // a line number like any other.
                const std::vector<std::string> args = Tokenise(lines[n]);
                if (!args.empty())
                    host.Run(args);
            } catch (const UsageError& e) {
                error = e.what();
                line = n + 1;
            } catch (const Failure&) {
                // Wants a program, a model or a block as it will be then.
            }
        }
    }
    g_checking = false;
    restore();
    if (error.empty())
        return 0;
    std::fprintf(stderr, "ostrel_host: line %zu: %s (the script was checked before its first step: nothing ran)\n",
                 line, error.c_str());
    return 2;
}

} // namespace

// With `all` false the general commands alone are printed, to whichever stream the caller picks.
void PrintHostUsage(std::FILE* to, bool all)
{
    std::fputs(kUsage, to);
    if (!all)
        return;
    std::fputs(PfdHostCommands::Usage(), to);
    std::fputs(NdHostCommands::Usage(), to);
    std::fputs(MessageHostCommands::Usage(), to);
    std::fputs(EwdHostCommands::Usage(), to);
    std::fputs(SdHostCommands::Usage(), to);
    std::fputs(FmgcHostCommands::Usage(), to);
    std::fputs(SelfTestWait::Usage(), to);
}

std::vector<std::string> SplitHostCommands(const std::string& text)
{
    return SplitCommands(text);
}

int ListHostFields(const std::vector<std::string>& what)
{
    return ListFields(what);
}

// The same check that RunHostScript begins with, for a caller that wants the verdict without the
// run.
int CheckHostScript(const std::vector<std::string>& lines)
{
    return CheckScriptLines(lines);
}

// Returns the exit status: 2 for a script that cannot run as written, 1 for a failed command, 0
// when the lines passed or a signal ended the loop between them. Each way out detaches the blocks
// first, except `crash`, which leaves the process from inside Run.
int RunHostScript(const std::vector<std::string>& lines)
{
    // A script is read through first, so that a mistake late in it does not
    // leave the blocks half written after minutes of it.
    if (const int status = CheckScriptLines(lines); status != 0)
        return status;

    // Installed after the check, which attaches nothing and may simply be killed. From here on a
    // signal must not end the process directly, or the blocks would stay counted as used.
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    // A new host, so nothing from the read-through carries over: gs is current again, no block is
    // attached and `no-lock` is off.
    Host host;
    for (std::size_t n = 0; n < lines.size() && !g_stop; ++n) {
        try {
            const std::vector<std::string> args = Tokenise(lines[n]);
            if (!args.empty())
                host.Run(args);
            host.Observe();
        } catch (const UsageError& error) {
            // Lines count from 1 and include blank and comment lines, so the number matches the
            // script file; for -c it is the number of the command.
            std::fprintf(stderr, "ostrel_host: line %zu: %s\n", n + 1, error.what());
            host.DetachAll();
            return 2;
        } catch (const Failure& error) {
            std::fprintf(stderr, "ostrel_host: line %zu: %s\n", n + 1, error.what());
            host.DetachAll();
            return 1;
        }
    }
    if (g_stop)
        Say("stopped");
    host.DetachAll();
    return 0;
}
