#include "platform/NamedBlock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Attaching and detaching take microseconds; a gate held this long belongs
// to a process that is stuck, and waiting on would hang the caller with it.
constexpr int kGateAttempts = 5000;
constexpr useconds_t kGatePollMicroseconds = 1000;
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

    bool alone = false;
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        alone = true;
    } else if (errno != EWOULDBLOCK || flock(fd_, LOCK_SH | LOCK_NB) != 0) {
        const int error = errno;
        munmap(view, size);
        return error;
    }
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

int NamedBlock::BeginDetach()
{
    if (fd_ < 0)
        return EBADF;
    return LockGate();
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
