// A display for the window tests: the one named in DISPLAY, else a private
// Xvfb server started for this test program and stopped at exit, else
// SDL's window in memory. PrivateServer alone gives a server of one's own,
// for tests that stop it under a program.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_display {

struct PrivateServer {
    pid_t pid = 0;
    bool tried = false;
    bool ok = false;
    std::string why;

    std::string display;  // ":N" once started

    ~PrivateServer() { Stop(SIGTERM); }

    // Ends the server with the signal and waits for it. (A server killed
    // outright leaves its socket file; the next server on that display
    // number replaces it.)
    void Stop(int signal)
    {
        if (pid > 0) {
            kill(pid, signal);
            waitpid(pid, nullptr, 0);
            pid = 0;
        }
    }

    bool Start()
    {
        int fds[2];
        if (pipe(fds) != 0) {
            why = std::strerror(errno);
            return false;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                              "1280x1024x24", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid = 0;
            close(fds[0]);
            why = std::string("no display, and Xvfb cannot be started: ") + std::strerror(rc);
            return false;
        }

        // The server writes its display number and a newline once it is ready.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
            char buffer[16];
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            number.append(buffer, static_cast<size_t>(got));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            why = "no display, and Xvfb did not start";
            return false;
        }
        number.erase(number.find('\n'));
        display = ":" + number;
        return true;
    }
};

} // namespace test_display

// Returns how the windows of this test program are shown.
inline std::string EnsureTestDisplay()
{
    static test_display::PrivateServer server;
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return std::string("display ") + display;
    if (!server.tried) {
        server.tried = true;
        server.ok = server.Start();
        if (server.ok)
            setenv("DISPLAY", server.display.c_str(), 1);
        else
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    return server.ok ? std::string("private Xvfb on ") + std::getenv("DISPLAY") : "in memory: " + server.why;
}
