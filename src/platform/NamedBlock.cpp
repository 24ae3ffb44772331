#include "platform/NamedBlock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Attaching and detaching take microseconds; a gate held this long belongs
// to a process that is stuck, and waiting on would hang the caller with it.
// The polls are short: with many processes attaching at once on a loaded
// machine, a waiter that sleeps long keeps losing the gate to the others.
constexpr int kGateAttempts = 100000; // 20 s
constexpr useconds_t kGatePollMicroseconds = 200;
constexpr int kReopenAttempts = 100;

int SetGate(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

// Waits for the lock: the only holders of the exclusive lock are objects in
// the middle of attaching or detaching, which do not wait for anything.
int SetUserLock(int fd, int operation)
{
    while (flock(fd, operation) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// The number a /proc entry is named by (a process or a descriptor), or -1.
long ProcEntryNumber(const char* name)
{
    char* end = nullptr;
    const long number = std::strtol(name, &end, 10);
    return end != name && *end == '\0' && number >= 0 ? number : -1;
}

bool SameObject(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the process maps the object: its maps lines name the device and
// inode of every mapped file, so a removed block of the same name does not
// count.
bool MapsObject(long pid, const struct stat& object, const char* path)
{
    char mapsPath[64];
    std::snprintf(mapsPath, sizeof mapsPath, "/proc/%ld/maps", pid);
    FILE* maps = std::fopen(mapsPath, "re");
    if (!maps)
        return false;
    bool found = false;
    char* line = nullptr;
    std::size_t capacity = 0;
    while (!found && getline(&line, &capacity, maps) > 0) {
        if (!std::strstr(line, path))
            continue;
        unsigned devMajor = 0;
        unsigned devMinor = 0;
        unsigned long long inode = 0;
        found = std::sscanf(line, "%*x-%*x %*s %*x %x:%x %llu", &devMajor, &devMinor, &inode) == 3
                && devMajor == major(object.st_dev) && devMinor == minor(object.st_dev) && inode == object.st_ino;
    }
    std::free(line);
    std::fclose(maps);
    return found;
}

// Whether the process has the object open (between opening and mapping it,
// or holding it without a mapping).
bool HoldsObject(long pid, const struct stat& object, const char* path)
{
    char fdPath[64];
    std::snprintf(fdPath, sizeof fdPath, "/proc/%ld/fd", pid);
    DIR* fds = opendir(fdPath);
    if (!fds)
        return false;
    bool found = false;
    const std::size_t pathLength = std::strlen(path);
    while (const dirent* entry = found ? nullptr : readdir(fds)) {
        const long fd = ProcEntryNumber(entry->d_name);
        if (fd < 0)
            continue;
        char linkPath[96];
        char target[4096];
        std::snprintf(linkPath, sizeof linkPath, "/proc/%ld/fd/%ld", pid, fd);
        const ssize_t length = readlink(linkPath, target, sizeof target - 1);
        // Only the block's own name is looked at more closely: anything else
        // open there (a socket, a file on a slow mount) stays untouched.
        if (length < static_cast<ssize_t>(pathLength) || std::memcmp(target, path, pathLength) != 0)
            continue;
        struct stat status {};
        found = stat(linkPath, &status) == 0 && SameObject(status, object);
    }
    closedir(fds);
    return found;
}

// Whether a live process other than this one maps the object open on fd or
// holds it open. Processes whose entries cannot be read are not seen.
bool OtherProcessUses(int fd)
{
    struct stat object {};
    char selfPath[64];
    char path[4096];
    std::snprintf(selfPath, sizeof selfPath, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(selfPath, path, sizeof path - 1);
    if (fstat(fd, &object) != 0 || length <= 0)
        return false;
    path[length] = '\0';
    // A block removed while this process holds it shows as "name (deleted)".
    if (char* deleted = std::strstr(path, " (deleted)"))
        *deleted = '\0';

    DIR* proc = opendir("/proc");
    if (!proc)
        return false;
    const long self = getpid();
    bool found = false;
    while (const dirent* entry = found ? nullptr : readdir(proc)) {
        const long pid = ProcEntryNumber(entry->d_name);
        if (pid < 0 || pid == self)
            continue;
        found = MapsObject(pid, object, path) || HoldsObject(pid, object, path);
    }
    closedir(proc);
    return found;
}

} // namespace

NamedBlock::~NamedBlock()
{
    Detach(false);
}

std::string NamedBlock::ObjectName(const char* name)
{
    std::string object = "/";
    if (const char* prefix = std::getenv("OSTREL_SHM_PREFIX"))
        object += prefix;
    object += name ? name : "";
    return object;
}

int NamedBlock::Create(const char* name, std::size_t size)
{
    const std::string object = ObjectName(name);
    const int fd = shm_open(object.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0)
        return errno;
    int error = 0;
    struct stat status {};
    if (fstat(fd, &status) != 0)
        error = errno;
    else if (status.st_size == 0 && size > 0 && ftruncate(fd, static_cast<off_t>(size)) != 0)
        error = errno;
    close(fd);
    return error;
}

int NamedBlock::Open(const char* name)
{
    Detach(false);
    objectName_ = ObjectName(name);
    for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
        fd_ = shm_open(objectName_.c_str(), O_RDWR, 0);
        if (fd_ < 0)
            return errno;
        if (int error = LockGate()) {
            Detach(false);
            return error;
        }
        // While this call waited for the gate, the last user may have removed
        // the name, and someone else may have made it anew: only the object
        // the name refers to now is worth attaching to.
        struct stat mine {}, named {};
        const int check = shm_open(objectName_.c_str(), O_RDONLY, 0);
        if (check < 0) {
            const int error = errno;
            Detach(false);
            return error;
        }
        const bool same = fstat(fd_, &mine) == 0 && fstat(check, &named) == 0
                          && mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
        close(check);
        if (same)
            return 0;
        Detach(false);
    }
    return EBUSY;
}

int NamedBlock::OpenOrCreate(const char* name, std::size_t size)
{
    Detach(false);
    for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
        objectName_ = ObjectName(name);
        const int fd = shm_open(objectName_.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            fd_ = fd;
            int error = ftruncate(fd_, static_cast<off_t>(size)) == 0 ? 0 : errno;
            if (error)
                shm_unlink(objectName_.c_str());
            else
                error = LockGate();
            if (error) {
                Detach(false);
                return error;
            }
            created_ = true;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
        // Removed by its last user since: make it anew.
        if (const int error = Open(name); error != ENOENT)
            return error;
    }
    return EBUSY;
}

int NamedBlock::Map(std::size_t minSize)
{
    if (fd_ < 0)
        return EBADF;
    if (view_)
        return 0;
    struct stat status {};
    if (fstat(fd_, &status) != 0)
        return errno;
    std::size_t size = static_cast<std::size_t>(status.st_size);
    const bool unsized = size == 0;
    if (size == 0 && minSize > 0) {
        if (ftruncate(fd_, static_cast<off_t>(minSize)) != 0)
            return errno;
        size = minSize;
    }
    if (size == 0 || size < minSize)
        return EINVAL;
    void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (view == MAP_FAILED)
        return errno;

    bool others = false;
    int error = 0;
    if (created_) {
        // Whoever opened it since is waiting for this object to set it up.
        if (flock(fd_, LOCK_EX | LOCK_NB) != 0)
            error = errno == EWOULDBLOCK ? SetUserLock(fd_, LOCK_SH) : errno;
    } else if (unsized) {
        // Its creator has made it and not sized it yet.
        others = true;
        error = SetUserLock(fd_, LOCK_SH);
    } else {
        error = FindOthers(true, others);
    }
    if (error) {
        munmap(view, size);
        return error;
    }
    const bool alone = !others;
    view_ = view;
    size_ = size;
    alone_ = alone;
    return 0;
}

void NamedBlock::EndAttach()
{
    // Converting the lock drops it for a moment; holding the gate keeps
    // every other starter from taking it in that moment.
    if (alone_ && view_)
        flock(fd_, LOCK_SH);
    UnlockGate();
}

int NamedBlock::TakeGate()
{
    if (fd_ < 0)
        return EBADF;
    return LockGate();
}

bool NamedBlock::UsedElsewhere()
{
    if (fd_ < 0)
        return false;
    bool others = false;
    // When in doubt the name stays: a leftover is set up again by the next
    // starter, a removed name would cut off a user.
    return FindOthers(false, others) != 0 || others;
}

int NamedBlock::FindOthers(bool keepExclusive, bool& others)
{
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return errno;
        others = true;
        return SetUserLock(fd_, LOCK_SH);
    }
    others = OtherProcessUses(fd_);
    if (others || !keepExclusive)
        return SetUserLock(fd_, LOCK_SH);
    return 0;
}

void NamedBlock::Detach(bool removeName)
{
    if (removeName && fd_ >= 0)
        shm_unlink(objectName_.c_str());
    if (view_)
        munmap(view_, size_);
    view_ = nullptr;
    size_ = 0;
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    gate_ = false;
    alone_ = false;
    created_ = false;
}

bool NamedBlock::Exists(const char* name)
{
    const std::string object = ObjectName(name);
    const int fd = shm_open(object.c_str(), O_RDONLY, 0);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    return errno != ENOENT;
}

int NamedBlock::Remove(const char* name)
{
    const std::string object = ObjectName(name);
    return shm_unlink(object.c_str()) == 0 ? 0 : errno;
}

int NamedBlock::LockGate()
{
    if (gate_)
        return 0;
    for (int attempt = 0; attempt < kGateAttempts; ++attempt) {
        const int error = SetGate(fd_, F_WRLCK);
        if (error == 0) {
            gate_ = true;
            return 0;
        }
        if (error != EAGAIN && error != EACCES && error != EINTR)
            return error;
        usleep(kGatePollMicroseconds);
    }
    return EBUSY;
}

void NamedBlock::UnlockGate()
{
    if (gate_ && fd_ >= 0)
        SetGate(fd_, F_UNLCK);
    gate_ = false;
}
