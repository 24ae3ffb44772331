// Writes start-up messages into the record that the start-up viewer program
// ("Ossary") reads from the GenericSim block, and starts that viewer.
#pragma once

#include "foundation/QN_ErrorReport.h"
#include "foundation/ViewerRecord.h"

#include <cstddef>
#include <string>
#include <sys/types.h>

class ViewInitialise : public QN_ErrorReport {
public:
    // Leaves the shared record pointer as it is.
    ViewInitialise();
    // Points every ViewInitialise at this record (a byte pointer into the block).
    explicit ViewInitialise(void* record);

    static void RegisterRevisions();

    // Null detaches: every post then does nothing.
    static void SetRecord(void* record);
    static unsigned char* GetRecord();

    void PostMessage(const char* caption, const char* text);
    void PostMessage(const std::string& caption, const std::string& text);
    void PostText(const char* text);
    void PostText(const std::string& text);
    void PostError(const char* headline, const char* detail, const char* consequence);
    void PostError(const std::string& headline, const std::string& detail, const std::string& consequence);
    void PostStatus(const char* first, const char* second, const char* third);
    void PostStatus(const char* first, const char* second, const char* third, const char* fourth);
    void PostStatus(const std::string& first, const std::string& second, const std::string& third);
    void PostStatus(const std::string& first, const std::string& second, const std::string& third,
                    const std::string& fourth);
    void SetState(int value);

    // The viewer program is a setting of the installation; the default is the
    // bare name, found through PATH. It is started directly, never through a shell.
    static void SetViewerProgram(const std::string& path);
    static const std::string& GetViewerProgram();
    // A missing viewer program is not an error: the posts then skip their pause.
    void StartViewer();
    // The owner window has no meaning for a separate process here. True when the
    // viewer was started; a missing viewer gives false without an error text, any
    // other failure sets the error text.
    bool ShowHelpFile(void* ownerWindow = nullptr);
    // True while a viewer started by this program is still running; posts pause
    // only then, so the viewer sees each message before the next one.
    static bool ViewerRunning();

private:
    static void PauseForViewer();
    // 0 when started, else the spawn error.
    static int SpawnViewer();
    static void CopyText(std::size_t offset, const char* text, int size);
    static void AddToCounter(std::size_t offset);

    static unsigned char* record_;
    static pid_t viewerPid_;
};
