// Headless window, simulated loop clock and a private working folder for
// driving the main dialog in tests.
#pragma once

#include "support/DialogDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// A dialog folder named after the running test.
class DialogSandbox : public DialogFolder {
public:
    DialogSandbox();

    // Writes a 24-bit bitmap of the given size.
    void WritePicture(const std::string& name, int width, int height) const;

    // Settings for a whole program run: the picture in this folder, the
    // bitmap folder and the bundled sample navigation data, so that the
    // start-up shows no message box.
    void WriteProgramSettings(const std::string& picture) const;
};

// Runs fn with standard error captured; messages boxes land there without a
// display.
std::string CaptureMessages(const std::function<void()>& fn);

// The main dialog in a sandbox, a headless window and the simulated loop
// clock. The sandbox comes first so that it outlives the dialog: the dialog
// still holds the blocks and the working folder while it is torn down.
class StartedDialog : public ::testing::Test {
protected:
    // Builds the dialog in a window of the given client size and runs its
    // start-up; the messages it showed are kept, whether it came up or not.
    void Launch(int width = CKestovaDlg::kInitialClientWidth, int height = CKestovaDlg::kInitialClientHeight);

    // Start-up over settings that name the picture; fatal unless the dialog
    // comes up ready with its GenericSim block. From SetUp, wrap it in
    // ASSERT_NO_FATAL_FAILURE so that the test body is skipped on failure.
    void StartReady(const std::string& picture);

    // Ticks the dialog as its loop would, without the loop.
    void Ticks(int n);

    // Window size as the dialog sees it from now on.
    void SizeWindow(int width, int height);

    DialogSandbox sandbox;
    FakeDialogWindow window;
    FakeLoopPlatform platform;
    std::unique_ptr<CKestovaDlg> dialog;
    std::string error;
    std::string messages;
    unsigned char* gs = nullptr;
};
