// Hands a finished report file to the system's print spooler: the spooler
// program runs with the argument vector {program, "--", path} (no shell, so
// no text of the path or the setting is ever interpreted), and is waited for.
// The outcome uses the result codes of the PRINT page's error table.
#pragma once

class CPrintSpooler {
public:
    static constexpr const char* kDefaultProgram = "lp";

    // Result codes; kAccepted and above is success.
    static constexpr int kFileNotFound = 2;
    static constexpr int kPathNotFound = 3;
    static constexpr int kAccessDenied = 5;
    static constexpr int kOutOfMemory = 8;
    static constexpr int kNoSpooler = 31;      // the spooler program cannot be started
    static constexpr int kSpoolerFailed = 1;   // it ran and refused the job (see exit status)
    static constexpr int kAccepted = 33;

    struct Outcome {
        int code;
        int exitStatus;  // the spooler's exit status, 128 + signal when killed; 0 otherwise
    };

    // program: a path, or a name looked up on PATH; empty or null means lp.
    static Outcome Print(const char* program, const char* path);
};
