// A block of memory that several processes share by name (POSIX shared
// memory: shm_open, ftruncate, mmap).
//
// Every process that has the block mapped holds a shared flock on its own
// descriptor, so one that can take the exclusive lock knows that nobody else
// is attached: the block is new, or was left behind by a process that died
// without detaching. Attaching and detaching are serialised between processes
// by a second lock (an open-file-description lock on byte 0), the gate: it is
// taken by Open and held until EndAttach or Detach, so the caller can set up a
// block it found alone, or read its use counter to decide the last detach,
// without another process attaching or detaching in between.
//
// Failures return errno values (0 is success).
#pragma once

#include <cstddef>
#include <string>

class NamedBlock {
public:
    NamedBlock() = default;
    // Gives back the view and the descriptor (the name stays).
    ~NamedBlock();
    NamedBlock(const NamedBlock&) = delete;
    NamedBlock& operator=(const NamedBlock&) = delete;

    // Creates the name with size bytes when it does not exist yet; an existing
    // block keeps its size and contents. Nothing stays open.
    static int Create(const char* name, std::size_t size);

    // Opens the existing name and takes the gate. ENOENT when the name does
    // not exist (or was removed while this call waited for the gate); EBUSY
    // when the gate stays taken for longer than a few seconds.
    int Open(const char* name);

    // Maps the whole block read-write and registers this process as a user.
    // A block still of size 0 (its creator has not sized it yet) is sized to
    // minSize; a block smaller than minSize fails with EINVAL.
    int Map(std::size_t minSize);

    // True after Map when no other process has the block mapped.
    bool Alone() const { return alone_; }

    // Opens the gate again; a block found alone keeps only a shared lock.
    void EndAttach();

    // Takes the gate again before detaching (see the class comment).
    int BeginDetach();

    // Unmaps the view and closes the descriptor, which drops the locks; with
    // removeName the name is unlinked first, so later opens fail.
    void Detach(bool removeName);

    void* Data() const { return view_; }
    std::size_t Size() const { return size_; }
    bool IsOpen() const { return fd_ >= 0; }

    static bool Exists(const char* name);
    static int Remove(const char* name);

    // The shm object name for a block name: "/" + prefix + name, where the
    // prefix is the environment variable OSTREL_SHM_PREFIX (unset in
    // production; tests set it so that parallel runs do not meet).
    static std::string ObjectName(const char* name);

private:
    int LockGate();
    void UnlockGate();

    int fd_ = -1;
    void* view_ = nullptr;
    std::size_t size_ = 0;
    std::string objectName_;
    bool gate_ = false;
    bool alone_ = false;
};
