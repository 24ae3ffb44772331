#include "fmgs/mcdu/pages/PrintSpooler.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Why the file cannot be printed, before the spooler is asked: the same
// answers the shell gave for a missing or unreadable file.
int CheckFile(const char* path)
{
    struct stat info {};
    if (stat(path, &info) != 0)
        return errno == ENOTDIR ? CPrintSpooler::kPathNotFound
               : errno == EACCES ? CPrintSpooler::kAccessDenied
               : errno == ENOENT ? CPrintSpooler::kFileNotFound
                                 : CPrintSpooler::kPathNotFound;
    if (S_ISDIR(info.st_mode))
        return CPrintSpooler::kFileNotFound;
    if (access(path, R_OK) != 0)
        return CPrintSpooler::kAccessDenied;
    return CPrintSpooler::kAccepted;
}

// ENOENT for the file may come from a missing folder: tell the two apart.
int RefineMissing(const char* path, int code)
{
    if (code != CPrintSpooler::kFileNotFound)
        return code;
    const char* slash = nullptr;
    for (const char* c = path; *c != 0; ++c)
        if (*c == '/')
            slash = c;
    if (slash == nullptr || slash == path)
        return code;
    char folder[1024] = {};
    const auto length = static_cast<std::size_t>(slash - path);
    if (length >= sizeof folder)
        return CPrintSpooler::kPathNotFound;
    for (std::size_t i = 0; i < length; ++i)
        folder[i] = path[i];
    struct stat info {};
    return stat(folder, &info) == 0 && S_ISDIR(info.st_mode) ? code : CPrintSpooler::kPathNotFound;
}

}  // namespace

CPrintSpooler::~CPrintSpooler()
{
    Cancel();
}

CPrintSpooler::Outcome CPrintSpooler::Start(const char* program, const char* path)
{
    if (IsBusy())
        return {kBusy, 0};
    if (path == nullptr || path[0] == 0)
        return {kPathNotFound, 0};
    const int file = RefineMissing(path, CheckFile(path));
    if (file != kAccepted)
        return {file, 0};
    const char* spooler = program != nullptr && program[0] != 0 ? program : kDefaultProgram;

    // The spooler's own chatter ("request id is ...") has no reader.
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return {kOutOfMemory, 0};
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // A group of its own, so that ending the job also ends what it started.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return {kOutOfMemory, 0};
    }
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    char* const argv[] = {const_cast<char*>(spooler), const_cast<char*>("--"), const_cast<char*>(path), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, spooler, &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {spawned == ENOMEM || spawned == EAGAIN ? kOutOfMemory : kNoSpooler, 0};
    pid_ = pid;
    started_ = std::chrono::steady_clock::now();
    return {kPending, 0};
}

CPrintSpooler::Outcome CPrintSpooler::Poll()
{
    if (!IsBusy())
        return {kPending, 0};
    int status = 0;
    const pid_t reaped = waitpid(pid_, &status, WNOHANG);
    if (reaped == 0 || (reaped < 0 && errno == EINTR)) {
        const auto now = std::chrono::steady_clock::now();
        if (!ending_) {
            const std::chrono::duration<double> running = now - started_;
            if (running.count() <= timeLimit_)
                return {kPending, 0};
            // Asked first; made to on a later poll if it will not.
            kill(-pid_, SIGTERM);
            ending_ = true;
            killed_ = false;
            endAsked_ = now;
            return {kPending, 0};
        }
        const std::chrono::duration<double> ending = now - endAsked_;
        if (!killed_ && ending.count() >= kKillDelay) {
            kill(-pid_, SIGKILL);
            killed_ = true;
        }
        if (ending.count() < kGiveUpDelay)
            return {kPending, 0};
        // Not even SIGKILL ended it: left to the system rather than holding the page.
        pid_ = -1;
        ending_ = false;
        return {kTimedOut, 0};
    }
    pid_ = -1;
    if (ending_) {
        ending_ = false;
        return {kTimedOut, 0};
    }
    if (reaped < 0)
        return {kSpoolerFailed, 0};
    if (WIFEXITED(status)) {
        const int exitStatus = WEXITSTATUS(status);
        // 127: the child could not run the program (older C libraries report it so).
        if (exitStatus == 127)
            return {kNoSpooler, exitStatus};
        return exitStatus == 0 ? Outcome{kAccepted, 0} : Outcome{kSpoolerFailed, exitStatus};
    }
    return {kSpoolerFailed, WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 0};
}

void CPrintSpooler::Cancel()
{
    if (!IsBusy())
        return;
    // Asked first, then made to; a child that cannot even be killed is left
    // to the system rather than holding up the program.
    const pid_t group = pid_;
    pid_ = -1;
    ending_ = false;
    auto reapedWithin = [group](std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        do {
            int status = 0;
            const pid_t reaped = waitpid(group, &status, WNOHANG);
            if (reaped == group || (reaped < 0 && errno != EINTR))
                return true;
            usleep(5000);
        } while (std::chrono::steady_clock::now() < until);
        return false;
    };
    kill(-group, SIGTERM);
    if (reapedWithin(std::chrono::milliseconds(500)))
        return;
    kill(-group, SIGKILL);
    reapedWithin(std::chrono::milliseconds(1000));
}
