// Programs started by a test, bounded (POSIX only): the output of a program
// started with posix_spawn, and the wait status of a forked child. The bound
// is one only a hang reaches; a program still running then is killed.
#pragma once

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

inline constexpr int kChildBoundSeconds = 120;

/// The wait status of `pid` once it ends; -1 when it still runs at the bound
/// (it is killed then).
inline int waitBounded(pid_t pid, std::time_t deadline = std::time(nullptr) + kChildBoundSeconds) {
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) return status;
        if (ended < 0 && errno != EINTR) return -1;
        if (std::time(nullptr) > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        ::usleep(10000);
    }
}

/// Runs `body` in a forked child, which ends with its result; gives the wait status.
inline int inForkedChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) std::_Exit(body());
    return pid < 0 ? -1 : waitBounded(pid);
}

struct ProgramRun {
    std::string output;  // its standard output
    int status = -1;     // its wait status; -1 when it did not start or hung
};

/// Starts `argv` (a path, no search) with a pipe as its descriptor
/// `outputFd` (standard output unless told), the descriptors `closed` closed,
/// and waits for it, up to `boundSeconds`; its output is what it wrote there.
inline ProgramRun runProgram(const std::vector<std::string>& argv, const std::vector<int>& closed = {},
                             int outputFd = STDOUT_FILENO, int boundSeconds = kChildBoundSeconds) {
    ProgramRun run;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return run;
    for (int& end : out) {  // above any descriptor the program is given
        const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, 10);
        ::close(end);
        end = moved;
    }
    if (out[0] < 0 || out[1] < 0) {
        for (const int end : out) {
            if (end >= 0) ::close(end);
        }
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], outputFd);
    for (const int fd : closed) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    const std::time_t deadline = std::time(nullptr) + boundSeconds;
    if (started == 0) {
        char buffer[4096];
        while (std::time(nullptr) <= deadline) {
            pollfd readable{out[0], POLLIN, 0};
            if (::poll(&readable, 1, 1000) <= 0) continue;
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            run.output.append(buffer, static_cast<std::size_t>(n));
        }
        run.status = waitBounded(pid, deadline);
    }
    ::close(out[0]);
    return run;
}

}  // namespace testsupport

#endif
