#include "ostrel/QN_P_0001_02_ShmBlock.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// A process that sets a block up writes the first byte of the version text
// last; one that attaches meanwhile waits for it. Setting up takes
// microseconds.
constexpr auto kSetUpWait = std::chrono::seconds(1);

// The counter is shared with other processes: every change is one atomic
// operation on the int where the layout puts it.
std::atomic_ref<int> Counter(void* block, std::size_t offset)
{
    return std::atomic_ref<int>(*reinterpret_cast<int*>(static_cast<unsigned char*>(block) + offset));
}

std::atomic_ref<char> FirstVersionByte(void* block)
{
    return std::atomic_ref<char>(*TextAt(block, kBlockVersionText));
}

void SetUp(BaseSharedMemory& shm, const SharedBlockRules& rules, void* block)
{
    shm.Zero(rules.size);
    Counter(block, rules.useCounter).store(1);
    if (rules.initialise)
        rules.initialise(block);
    const std::size_t length = strnlen(rules.versionText, kBlockVersionTextSize);
    if (length > 1)
        std::memcpy(TextAt(block, kBlockVersionText) + 1, rules.versionText + 1, length - 1);
    FirstVersionByte(block).store(rules.versionText[0], std::memory_order_release);
}

void WaitForVersionText(void* block)
{
    const auto until = std::chrono::steady_clock::now() + kSetUpWait;
    while (FirstVersionByte(block).load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

bool BlockVersionMatches(const void* block, const char* versionText)
{
    return std::strncmp(TextAt(block, kBlockVersionText), versionText, kBlockVersionTextSize) == 0;
}

int AddBlockUser(void* block, std::size_t useCounter)
{
    return Counter(block, useCounter).fetch_add(1) + 1;
}

bool DropBlockUser(void* block, std::size_t useCounter)
{
    std::atomic_ref<int> counter = Counter(block, useCounter);
    int count = counter.load();
    while (!counter.compare_exchange_weak(count, count < 2 ? 0 : count - 1)) {
    }
    return count < 2;
}

void AttachSharedBlock(BaseSharedMemory& shm, const SharedBlockRules& rules, bool& connected,
                       bool& versionOk, void*& data)
{
    connected = false;
    versionOk = false;
    data = nullptr;
    if (!shm.OpenAndMap() && !shm.CreateAndMap()) {
        shm.SetError(rules.location, std::strerror(shm.GetLastErrorCode()));
        shm.Close();
        return;
    }
    data = shm.GetData();
    connected = true;
    if (shm.IsOnlyUser()) {
        // A new block, or one whose users all died without detaching: it
        // holds nothing anyone is waiting for.
        SetUp(shm, rules, data);
        versionOk = true;
    } else {
        if (FirstVersionByte(data).load(std::memory_order_acquire) == 0) {
            // Another process has just made it; its creator may need the
            // gate to set it up.
            shm.EndAttach();
            WaitForVersionText(data);
            shm.TakeGate();
        }
        versionOk = BlockVersionMatches(data, rules.versionText);
        if (versionOk)
            AddBlockUser(data, rules.useCounter);
        else
            shm.SetError(rules.location, "Shared Memory Version Mismatch\nPlease rebuild software");
    }
    shm.EndAttach();
}

void ReleaseSharedBlock(BaseSharedMemory& shm, std::size_t useCounter, bool& connected,
                        bool versionOk, void*& data)
{
    if (connected && versionOk && data) {
        // Without the gate the counter still changes atomically; only a
        // starter attaching at this very moment could be missed.
        shm.TakeGate();
        // The counter is only as good as every user's bookkeeping: the name
        // goes when nobody else maps or holds the block either.
        if (DropBlockUser(data, useCounter) && !shm.IsUsedElsewhere())
            shm.CloseAndRemove();
        else
            shm.Close();
    } else {
        shm.Close();
    }
    connected = false;
    data = nullptr;
}
