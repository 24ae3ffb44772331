// Hands a finished report file to the system's print spooler: the spooler
// program runs with the argument vector {program, "--", path} (no shell, so
// no text of the path or the setting is ever interpreted). It is started and
// left to run: the frames go on, and its outcome is taken on a later frame
// without waiting. The outcome uses the result codes of the PRINT page's
// error table.
#pragma once

#include <chrono>
#include <sys/types.h>

class CPrintSpooler {
public:
    static constexpr const char* kDefaultProgram = "lp";

    // Result codes; kAccepted and above is success.
    static constexpr int kPending = 0;         // started and still running
    static constexpr int kFileNotFound = 2;
    static constexpr int kPathNotFound = 3;
    static constexpr int kAccessDenied = 5;
    static constexpr int kOutOfMemory = 8;
    static constexpr int kBusy = 26;           // the job before still has the file
    static constexpr int kTimedOut = 28;       // ended after its time limit
    static constexpr int kNoSpooler = 31;      // the spooler program cannot be started
    static constexpr int kSpoolerFailed = 1;   // it ran and refused the job (see exit status)
    static constexpr int kAccepted = 33;

    // A spooler only queues the job; one that takes longer waits on something that may never come.
    static constexpr double kDefaultTimeLimit = 30.0;  // s
    // A job past its limit is asked to end, then made to this long after.
    static constexpr double kKillDelay = 0.5;  // s
    // A job that outlives even SIGKILL this long is left to the system.
    static constexpr double kGiveUpDelay = 1.5;  // s after the request to end

    struct Outcome {
        int code;
        int exitStatus;  // the spooler's exit status, 128 + signal when killed; 0 otherwise
    };

    CPrintSpooler() = default;
    // A job still running is ended: nothing is left behind the program.
    ~CPrintSpooler();
    CPrintSpooler(const CPrintSpooler&) = delete;
    CPrintSpooler& operator=(const CPrintSpooler&) = delete;

    // Starts the spooler without waiting for it: kPending once it runs,
    // otherwise why it could not (kBusy while the job before runs).
    // program: a path, or a name looked up on PATH; empty or null means lp.
    Outcome Start(const char* program, const char* path);
    // The running job's outcome once it has ended, kPending while it runs;
    // a job past its time limit is ended over the following polls (SIGTERM,
    // then SIGKILL kKillDelay later) and gives kTimedOut once it has gone.
    // A poll never waits on the job.
    Outcome Poll();
    bool IsBusy() const { return pid_ > 0; }
    void SetTimeLimit(double seconds) { timeLimit_ = seconds; }
    // Ends a running job (and whatever it started), without reporting it;
    // waits for it (up to 1.5 s), so not for a frame.
    void Cancel();

private:
    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point started_{};
    // Set when the job past its limit was asked to end.
    bool ending_ = false;
    bool killed_ = false;
    std::chrono::steady_clock::time_point endAsked_{};
    double timeLimit_ = kDefaultTimeLimit;
};
