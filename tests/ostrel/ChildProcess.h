// A program run as a separate process for the integration tests: started
// in a folder with extra environment, its standard error kept in a file.
#pragma once

#include <string>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    // Kills the process if it is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // env: "NAME=value" entries added to this process's environment, or
    // "NAME=" to remove one. False when the process could not be started.
    bool Start(const std::vector<std::string>& argv, const std::string& folder,
               const std::vector<std::string>& env, const std::string& stdoutPath,
               const std::string& stderrPath);

    bool Running();
    // Sends the signal; false when the process is gone.
    bool Signal(int signal);
    // Waits for the exit; false on a timeout. status: the exit code, or
    // 128 + the signal that ended it.
    bool Wait(double seconds, int& status);
    int Pid() const { return pid_; }

private:
    int pid_ = -1;
};

// Runs a program to its end (killed after the timeout); returns its exit
// code and its standard output in out (-1 when it did not end in time).
int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env, double seconds,
             std::string& out);

std::string ReadWholeFile(const std::string& path);

// Waits until the file holds the text; false on a timeout.
bool WaitForText(const std::string& path, const std::string& text, double seconds);
