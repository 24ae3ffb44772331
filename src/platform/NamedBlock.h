// A block of memory that several processes share by name (POSIX shared
// memory: shm_open, ftruncate, mmap).
//
// Who else uses a block decides whether it may be set up afresh or removed,
// and a process that follows the block contract alone (a simulator host)
// takes no lock at all. So another user is any other live process that maps
// the block or has it open, as /proc shows it; a block that nobody uses was
// left behind by a process that died without detaching. The locks below
// only make this faster and keep this program's own starters in order:
// every attached object holds a shared flock on its own descriptor (one that
// cannot take the exclusive lock knows at once that it is not alone), and
// attaching and detaching are serialised by a second lock, an
// open-file-description lock on byte 0: the gate. It is taken by Open and
// OpenOrCreate and held until EndAttach or Detach, and taken again by
// TakeGate, so the caller can set up a block it found alone, or decide the
// last detach, without another of these objects attaching or detaching in
// between.
//
// Only processes whose /proc entries this process may read are seen: those
// of the same user. Without /proc only the locks count.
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

    // Opens the name, making it with size bytes when it does not exist, and
    // takes the gate. Created tells whether this call made it.
    int OpenOrCreate(const char* name, std::size_t size);
    bool Created() const { return created_; }

    // Maps the whole block read-write and registers this object as a user.
    // A block still of size 0 (its creator has not sized it yet) is sized to
    // minSize; a block smaller than minSize fails with EINVAL.
    int Map(std::size_t minSize);

    // True after Map when this object made the block, or when nobody else
    // uses it (see the class comment). A block of size 0 when it was opened
    // is being made by someone else: not alone.
    bool Alone() const { return alone_; }

    // Opens the gate; a block found alone keeps only a shared lock.
    void EndAttach();

    // Takes the gate again: before detaching, or after waiting with it open.
    int TakeGate();

    // Whether anybody else still uses the block; asked with the gate taken.
    bool UsedElsewhere();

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
    // Takes the exclusive flock when no other descriptor holds the shared
    // one, and then looks for other processes; ends with the lock shared
    // unless keepExclusive and nobody else was found.
    int FindOthers(bool keepExclusive, bool& others);

    int fd_ = -1;
    void* view_ = nullptr;
    std::size_t size_ = 0;
    std::string objectName_;
    bool gate_ = false;
    bool alone_ = false;
    bool created_ = false;
};
