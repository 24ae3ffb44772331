// Writes the fields that the splash banner program ("QnBanner") reads from the
// GenericSim block during start-up, and starts that banner.
#pragma once

#include "foundation/QN_ErrorReport.h"

#include <string>

class QnBanerIf : public QN_ErrorReport {
public:
    // Null: every setter does nothing.
    explicit QnBanerIf(void* genericSim);

    // The banner program's path is a setting of the installation.
    static void SetBannerProgram(const std::string& path);
    static const std::string& GetBannerProgram();

    // Starts the banner detached, directly (no shell). A missing banner program
    // is not an error: start-up goes on without it.
    void StartBanner();

    void SetProgress(int value);
    void AddProgress(int value);
    void SetTitle(const char* text);
    void SetMessage(const char* text);
    void SetDone();
    void SetWarning();
    void SetFailed();

private:
    unsigned char* block_;
};
