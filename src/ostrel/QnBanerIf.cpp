#include "ostrel/QnBanerIf.h"

#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

std::string& BannerProgram()
{
    static std::string program = "/opt/Quillon/Shared/QnBanner";
    return program;
}

} // namespace

QnBanerIf::QnBanerIf(void* genericSim) : block_(static_cast<unsigned char*>(genericSim)) {}

void QnBanerIf::SetBannerProgram(const std::string& path)
{
    BannerProgram() = path;
}

const std::string& QnBanerIf::GetBannerProgram()
{
    return BannerProgram();
}

void QnBanerIf::StartBanner()
{
    // The banner may read files this program has just written.
    std::fflush(nullptr);
    // Reap a banner of an earlier start that has ended.
    static pid_t earlier = 0;
    int status = 0;
    if (earlier > 0 && waitpid(earlier, &status, WNOHANG) != 0)
        earlier = 0;
    std::string program = BannerProgram();
    if (program.empty())
        return;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0)
        earlier = pid;
}

void QnBanerIf::SetProgress(int value)
{
    if (block_)
        WriteAt<int>(block_, kGsBannerProgress, value);
}

void QnBanerIf::AddProgress(int value)
{
    if (block_)
        WriteAt<int>(block_, kGsBannerProgress, WrappingAdd(ReadAt<int>(block_, kGsBannerProgress), value));
}

void QnBanerIf::SetTitle(const char* text)
{
    if (block_)
        SafeStrCopy(TextAt(block_, kGsBannerTitle), text ? text : "", static_cast<int>(kGsBannerTitleSize));
}

void QnBanerIf::SetMessage(const char* text)
{
    if (block_)
        SafeStrCopy(TextAt(block_, kGsBannerMessage), text ? text : "", static_cast<int>(kGsBannerMessageSize));
}

void QnBanerIf::SetDone()
{
    if (block_)
        WriteAt<unsigned char>(block_, kGsBannerDone, 1);
}

void QnBanerIf::SetWarning()
{
    if (block_)
        WriteAt<unsigned char>(block_, kGsBannerWarning, 1);
}

void QnBanerIf::SetFailed()
{
    if (block_)
        WriteAt<unsigned char>(block_, kGsBannerFailed, 1);
}
