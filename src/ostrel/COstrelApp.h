// The application: runs the one main dialog.
#pragma once

class COstrelApp {
public:
    // Runs the main dialog until it closes; false, so that the program ends
    // with it.
    bool InitInstance();

    // 0 when the dialog ran and closed, else 1 (no window could be opened).
    int ExitCode() const { return exitCode_; }

private:
    int exitCode_ = 0;
};
