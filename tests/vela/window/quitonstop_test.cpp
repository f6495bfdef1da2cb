// Stop signals against the run's phases: a program doing what the game's run
// does (quitonstopharness.cpp) gets SIGTERM as it reaches each phase. Whenever
// the signal falls, it must end the program, killed by that signal: at once
// outside the loop (also after SDL has shut down, when a quit event would go
// into a queue nobody reads), through the loop's quit event inside it (and a
// second signal once the program waits after it): the program says when its
// loop reads a quit event, so that a quit that never came cannot pass for a
// kill. No crash, whatever SDL was doing at that moment. A signal that
// nothing acts on fails within seconds (kReactionBound), not at the bound.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <ostream>
#include <string>

#include "tests/support/casename.hpp"
#include "tests/support/childprocess.hpp"

namespace {

// How long the harness may stay silent after a signal, or after what it
// said since, before the signal counts as swallowed. A signal heeded ends it
// or moves it on within milliseconds (shutting SDL down, the slowest step
// after a quit, takes well under a second even on a loaded machine); only a
// signal that nobody acts on leaves it silent this long. Without it a
// swallowed signal would show only as a hang to the children's bound.
constexpr auto kReactionBound = std::chrono::seconds(10);

struct HarnessRun {
    int status = -1;       // the wait status; -1 when it still ran at the bound (or was silent too long)
    bool silent = false;   // it said nothing for kReactionBound after a signal
    std::string said;      // the lines it said, each followed by ";"
};

// Starts the harness, sends SIGTERM once it says `phase`, and again whenever
// it says "shut down" after a signal that it took as a quit event. At the
// loop the harness loops until a quit event, so that only the signal's quit
// event ends it (a signal that arrives late cannot find the loop over).
HarnessRun stopAt(const std::string& phase) {
    using Clock = std::chrono::steady_clock;
    HarnessRun run;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string mode = phase == "loop" ? "until-quit" : "frames";
    char* argv[] = {const_cast<char*>(FROSTRUN_QUIT_HARNESS), mode.data(), nullptr};
    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (started != 0) {
        ::close(out[0]);
        return run;
    }
    const Clock::time_point bound = Clock::now() + std::chrono::seconds(testsupport::kChildBoundSeconds);
    Clock::time_point reactBy = Clock::time_point::max();  // set by a signal
    bool sent = false;
    bool ended = false;
    std::string pending;
    char buffer[256];
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= reactBy) {
            run.silent = true;
            break;
        }
        if (now >= bound) break;
        pollfd readable{out[0], POLLIN, 0};
        if (::poll(&readable, 1, 100) <= 0) continue;
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = true;
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            run.said += line + ";";
            if (sent) reactBy = Clock::now() + kReactionBound;
            if ((!sent && line == phase) || (sent && line == "shut down")) {
                ::kill(pid, SIGTERM);
                sent = true;
                reactBy = Clock::now() + kReactionBound;
            }
        }
    }
    ::close(out[0]);
    // One that still runs is killed now (its deadline has passed).
    run.status = testsupport::waitBounded(pid, ended ? std::time(nullptr) + testsupport::kChildBoundSeconds : 0);
    return run;
}

enum class QuitEvent { Must, Never, Either };

struct Phase {
    const char* name;  // the line the harness says on reaching it
    QuitEvent quit;    // whether the signal sent then is the loop's quit event
};

void PrintTo(const Phase& phase, std::ostream* out) { *out << phase.name; }

// Before the loop a signal may still be on its way when the loop begins
// reading events: a quit event or a kill, either is right there.
const Phase kPhases[] = {
    {"set up", QuitEvent::Either}, {"window", QuitEvent::Either}, {"loop", QuitEvent::Must},
    {"loop ended", QuitEvent::Never}, {"shut down", QuitEvent::Never},
};

class QuitOnStopSignal : public testing::TestWithParam<Phase> {};

TEST_P(QuitOnStopSignal, AStopSignalEndsTheRun) {
    const Phase& phase = GetParam();
    constexpr int kRounds = 4;  // the signal falls at a different moment of the phase each time
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        SCOPED_TRACE(std::string("SIGTERM at \"") + phase.name + "\", round " + std::to_string(round));
        const HarnessRun run = stopAt(phase.name);
        EXPECT_FALSE(run.silent) << "silent for " << kReactionBound.count()
                                 << " s after a SIGTERM: the signal was swallowed; it said " << run.said;
        EXPECT_TRUE(run.status != -1 && WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGTERM)
            << "status " << run.status << " (-1: still running) after " << run.said;
        const bool quit = run.said.find(";quit;") != std::string::npos;
        if (phase.quit == QuitEvent::Must) {
            EXPECT_TRUE(quit) << "no quit event; it said " << run.said;
        } else if (phase.quit == QuitEvent::Never) {
            EXPECT_FALSE(quit) << "a quit event; it said " << run.said;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, QuitOnStopSignal, testing::ValuesIn(kPhases), testsupport::ByPrintedForm());

}  // namespace

#endif
