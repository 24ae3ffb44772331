// Shared-block names of one test's own: sets OSTREL_SHM_PREFIX to a prefix
// that no other test process uses and, when it goes (also after a failed
// assertion), removes every block whose name starts with it, whoever made
// it: the test, a host or a program it started. A test process that dies
// before its clean-up (a crash, a sanitizer abort, a timeout) cannot do
// this; the next one removes the blocks of every test process that is gone.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

class ShmTestNames {
public:
    // tag: a word that tells the test's blocks apart when looking at /dev/shm.
    explicit ShmTestNames(const std::string& tag = "")
    {
        static int made = 0;
        RemoveThoseOfEndedProcesses();
        prefix_ = kTestPrefix + std::to_string(getpid()) + "_" + std::to_string(++made) + "_";
        if (!tag.empty())
            prefix_ += tag + "_";
        if (const char* previous = std::getenv("OSTREL_SHM_PREFIX")) {
            hadPrevious_ = true;
            previous_ = previous;
        }
        setenv("OSTREL_SHM_PREFIX", prefix_.c_str(), 1);
    }
    ~ShmTestNames()
    {
        RemoveStartingWith(prefix_);
        if (hadPrevious_)
            setenv("OSTREL_SHM_PREFIX", previous_.c_str(), 1);
        else
            unsetenv("OSTREL_SHM_PREFIX");
    }
    ShmTestNames(const ShmTestNames&) = delete;
    ShmTestNames& operator=(const ShmTestNames&) = delete;

    const std::string& Prefix() const { return prefix_; }

    // Names in /dev/shm (without the slash) that start with the prefix.
    static std::vector<std::string> Existing(const std::string& prefix)
    {
        std::vector<std::string> names;
        if (DIR* folder = opendir("/dev/shm")) {
            while (const dirent* entry = readdir(folder)) {
                const std::string name = entry->d_name;
                if (name.rfind(prefix, 0) == 0)
                    names.push_back(name);
            }
            closedir(folder);
        }
        return names;
    }

    static void RemoveStartingWith(const std::string& prefix)
    {
        for (const std::string& name : Existing(prefix))
            shm_unlink(("/" + name).c_str());
    }

    // Removes the blocks of test processes that no longer run: the process
    // id follows the common prefix.
    static void RemoveThoseOfEndedProcesses()
    {
        for (const std::string& name : Existing(kTestPrefix)) {
            const std::string pid = name.substr(kTestPrefix.size(), name.find('_', kTestPrefix.size()) - kTestPrefix.size());
            char* end = nullptr;
            const long number = std::strtol(pid.c_str(), &end, 10);
            if (pid.empty() || *end != '\0' || number <= 0)
                continue;
            if (kill(static_cast<pid_t>(number), 0) != 0 && errno == ESRCH)
                shm_unlink(("/" + name).c_str());
        }
    }

    static inline const std::string kTestPrefix = "ostrel_test_";

private:
    std::string prefix_;
    std::string previous_;
    bool hadPrevious_ = false;
};
