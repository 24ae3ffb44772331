#include "foundation/ViewInitialise.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

const char* const kRevisionHeader = "%Z% ViewInitialise QN2141 ViewInitialise.h $Revision: 1.5 $";
const char* const kRevisionSource = "%Z% ViewInitialise QN2141 ViewInitialise.cpp $Revision: 1.3 $";

std::string& ViewerProgram()
{
    static std::string program = "Ossary";
    return program;
}

} // namespace

unsigned char* ViewInitialise::record_ = nullptr;
pid_t ViewInitialise::viewerPid_ = 0;

ViewInitialise::ViewInitialise() = default;

ViewInitialise::ViewInitialise(void* record)
{
    record_ = static_cast<unsigned char*>(record);
    RegisterRevisions();
}

void ViewInitialise::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionHeader, kRevisionSource});
}

void ViewInitialise::SetRecord(void* record)
{
    record_ = static_cast<unsigned char*>(record);
}

unsigned char* ViewInitialise::GetRecord()
{
    return record_;
}

void ViewInitialise::CopyText(std::size_t offset, const char* text, int size)
{
    SafeStrCopy(TextAt(record_, offset), text ? text : "", size);
}

void ViewInitialise::AddToCounter(std::size_t offset)
{
    WriteAt<int>(record_, offset, WrappingAdd(ReadAt<int>(record_, offset), 1));
}

void ViewInitialise::PostMessage(const char* caption, const char* text)
{
    if (!record_)
        return;
    CopyText(ViewerRecord::kCaption, caption, ViewerRecord::kCaptionSize);
    // The viewer polls the counter; it is raised before the text on purpose.
    AddToCounter(ViewerRecord::kMessageCount);
    CopyText(ViewerRecord::kText, text, ViewerRecord::kTextSize);
    PauseForViewer();
}

void ViewInitialise::PostMessage(const std::string& caption, const std::string& text)
{
    PostMessage(caption.c_str(), text.c_str());
}

void ViewInitialise::PostText(const char* text)
{
    if (!record_)
        return;
    AddToCounter(ViewerRecord::kMessageCount);
    CopyText(ViewerRecord::kCaption, "", ViewerRecord::kCaptionSize);
    CopyText(ViewerRecord::kText, text, ViewerRecord::kTextSize);
    PauseForViewer();
}

void ViewInitialise::PostText(const std::string& text)
{
    PostText(text.c_str());
}

void ViewInitialise::PostError(const char* headline, const char* detail, const char* consequence)
{
    if (!record_)
        return;
    AddToCounter(ViewerRecord::kErrorCount);
    CopyText(ViewerRecord::kErrorText[0], headline, ViewerRecord::kTextSize);
    CopyText(ViewerRecord::kErrorText[1], consequence, ViewerRecord::kTextSize);
    CopyText(ViewerRecord::kErrorText[2], detail, ViewerRecord::kTextSize);
    WriteAt<int>(record_, ViewerRecord::kState, 2);
    PauseForViewer();
}

void ViewInitialise::PostError(const std::string& headline, const std::string& detail,
                               const std::string& consequence)
{
    PostError(headline.c_str(), detail.c_str(), consequence.c_str());
}

void ViewInitialise::PostStatus(const char* first, const char* second, const char* third)
{
    if (!record_)
        return;
    // The viewer shows the second and third lines the other way round.
    CopyText(ViewerRecord::kStatusText[0], first, ViewerRecord::kTextSize);
    CopyText(ViewerRecord::kStatusText[1], third, ViewerRecord::kTextSize);
    CopyText(ViewerRecord::kStatusText[2], second, ViewerRecord::kTextSize);
    WriteAt<int>(record_, ViewerRecord::kState, 3);
    PauseForViewer();
}

void ViewInitialise::PostStatus(const char* first, const char* second, const char* third, const char* fourth)
{
    if (!record_)
        return;
    CopyText(ViewerRecord::kStatusText[0], first, ViewerRecord::kTextSize);
    CopyText(ViewerRecord::kStatusText[1], third, ViewerRecord::kTextSize);
    CopyText(ViewerRecord::kStatusText[2], second, ViewerRecord::kTextSize);
    CopyText(ViewerRecord::kStatusText[3], fourth, ViewerRecord::kTextSize);
    WriteAt<int>(record_, ViewerRecord::kState, 3);
    PauseForViewer();
}

void ViewInitialise::PostStatus(const std::string& first, const std::string& second, const std::string& third)
{
    PostStatus(first.c_str(), second.c_str(), third.c_str());
}

void ViewInitialise::PostStatus(const std::string& first, const std::string& second, const std::string& third,
                                const std::string& fourth)
{
    PostStatus(first.c_str(), second.c_str(), third.c_str(), fourth.c_str());
}

void ViewInitialise::SetState(int value)
{
    if (record_)
        WriteAt<int>(record_, ViewerRecord::kState, value);
}

void ViewInitialise::SetViewerProgram(const std::string& path)
{
    ViewerProgram() = path;
}

const std::string& ViewInitialise::GetViewerProgram()
{
    return ViewerProgram();
}

bool ViewInitialise::ViewerRunning()
{
    if (viewerPid_ <= 0)
        return false;
    int status = 0;
    if (waitpid(viewerPid_, &status, WNOHANG) == 0)
        return true;
    // Exited (and now reaped), or no longer ours to wait for.
    viewerPid_ = 0;
    return false;
}

void ViewInitialise::PauseForViewer()
{
    if (ViewerRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

int ViewInitialise::SpawnViewer()
{
    ViewerRunning(); // reaps an earlier viewer that has ended
    std::string program = ViewerProgram();
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    int error = program.empty() ? ENOENT : posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error == 0)
        viewerPid_ = pid;
    else
        viewerPid_ = 0;
    return error;
}

void ViewInitialise::StartViewer()
{
    SpawnViewer();
}

bool ViewInitialise::ShowHelpFile(void* /*ownerWindow*/)
{
    int error = SpawnViewer();
    if (error == 0)
        return true;
    if (error == ENOENT)
        return false;
    SetErrorDetail("QN_ShellOpenFile::ShowHelpFile", strerror(error), ViewerProgram().c_str());
    return false;
}
