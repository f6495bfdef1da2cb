// Stop signals against the run's phases: a program doing what the game's run
// does (quitonstopharness.cpp) gets SIGTERM as it reaches each phase. Whenever
// the signal falls, it must end the program, killed by that signal: at once
// outside the loop (also after SDL has shut down, when a quit event would go
// into a queue nobody reads), through the loop's quit event inside it (and a
// second signal once the program waits after it). No crash, whatever SDL was
// doing at that moment.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <string>
#include <vector>

#include "tests/support/childprocess.hpp"

namespace {

// Starts the harness, sends SIGTERM once it says `phase`, and again whenever
// it says "shut down" after a signal that it took as a quit event. Gives the
// wait status (-1 when it still ran at the bound) and the phases it said.
int stopAt(const std::string& phase, std::string& said) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return -2;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(FROSTRUN_QUIT_HARNESS), nullptr};
    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (started != 0) {
        ::close(out[0]);
        return -2;
    }
    const std::time_t deadline = std::time(nullptr) + testsupport::kChildBoundSeconds;
    bool sent = false;
    std::string pending;
    char buffer[256];
    while (std::time(nullptr) <= deadline) {
        pollfd readable{out[0], POLLIN, 0};
        if (::poll(&readable, 1, 1000) <= 0) continue;
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;  // it has ended
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            said += line + ";";
            if ((!sent && line == phase) || (sent && line == "shut down")) {
                ::kill(pid, SIGTERM);
                sent = true;
            }
        }
    }
    ::close(out[0]);
    return testsupport::waitBounded(pid, deadline);
}

TEST(QuitOnStopSignal, AStopSignalEndsTheRunAtEveryPhase) {
    const char* const phases[] = {"set up", "window", "loop", "loop ended", "shut down"};
    constexpr int kRounds = 4;  // the signal falls at a different moment of each phase each time
    for (int round = 0; round < kRounds; ++round) {
        for (const char* phase : phases) {
            SCOPED_TRACE(std::string("SIGTERM at \"") + phase + "\", round " + std::to_string(round));
            std::string said;
            const int status = stopAt(phase, said);
            EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
                << "status " << status << " (-1: still running at the bound) after " << said;
        }
    }
}

}  // namespace

#endif
