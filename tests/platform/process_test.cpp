// The process's owner: a capture that cannot be set up holds nothing, one
// whose standard error cannot be put back says so, SDL's log passes it, no
// child process, whoever starts it, gets the capture's pipe or the program's
// blocked signals, and a forked child ends with the process that forked it.
#include "platform/process.hpp"

#include <SDL_error.h>
#include <SDL_log.h>
#include <gtest/gtest.h>

#ifndef _WIN32

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.hpp"
#include "platform/exception.hpp"
#include "platform/openurl.hpp"
#include "platform/stderrcapture.hpp"
#include "tests/platform/afterpipe.hpp"
#include "tests/support/childprocess.hpp"
#include "tests/support/stderrfile.hpp"


namespace {

using platform::StandardErrorCapture;

// What the symbolic link `path` (a /proc entry) points at, "" if none.
std::string linkOf(const std::string& path) {
    char target[512];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

std::string readAll(int fd) {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

TEST(ProcessCapture, OneThatCannotBeSetUpHoldsNothing) {
    // With no descriptor free for its pipes the capture takes nothing; the
    // report on the same thread, and the next capture, must not wait for it.
    testsupport::StandardErrorFile outside;
    const int status = testsupport::inForkedChild([] {
        for (int fd = 3; fd < 1024; ++fd) ::close(fd);
        const rlimit three{3, 3};
        if (::setrlimit(RLIMIT_NOFILE, &three) != 0) return 10;
        {
            StandardErrorCapture refused;
            std::fputs("not taken\n", stderr);
            if (refused.finish().lines != 0) return 11;
        }
        StandardErrorCapture unfinished;  // ends unwinding, as in a decode that raises
        if (!platform::writeToStandardError("the report\n")) return 12;
        StandardErrorCapture next;
        return next.finish().lines == 0 ? 0 : 13;
    });
    EXPECT_EQ(status, 0) << "-1: the child hung";
    EXPECT_EQ(outside.text(), "not taken\nthe report\n");
}

TEST(ProcessCapture, AStandardErrorThatCannotComeBackIsFatal) {
    // Something closes the saved standard error behind the owner's back (as
    // libubsan's start did once): putting descriptor 2 back fails, and that
    // must be raised, not passed over with descriptor 2 left a dead pipe. The
    // captures' turn is given up all the same.
    testsupport::StandardErrorFile outside;
    const int status = testsupport::inForkedChild([] {
        const std::string real = linkOf("/proc/self/fd/2");
        StandardErrorCapture capture;
        int closed = 0;
        for (int fd = 3; fd < 1024; ++fd) {
            if (linkOf("/proc/self/fd/" + std::to_string(fd)) == real) closed += ::close(fd) == 0 ? 1 : 0;
        }
        if (closed == 0) return 10;
        try {
            capture.finish();
            return 11;  // silent
        } catch (const platform::FatalError&) {
        }
        StandardErrorCapture next;  // waits for ever if the turn was kept
        next.finish();
        return 0;
    });
    EXPECT_NE(status, -1) << "the child hung";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << " (exit 11: no error raised, 10: no saved standard error found)";
}

TEST(ProcessCapture, SdlsLogPassesItToTheRealStandardError) {
    // SDL's log is one of the program's own channels: its lines during a
    // capture reach the console at once, in SDL's own words, and are not the
    // capture's.
    testsupport::StandardErrorFile outside;
    const int status = testsupport::inForkedChild([] {
        platform::setUpProcess();
        StandardErrorCapture capture;
        SDL_Log("a line of SDL's log, number %d", 7);
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "a warning\n");
        SDL_LogSetPriority(SDL_LOG_CATEGORY_ERROR, SDL_LOG_PRIORITY_DEBUG);
        SDL_SetError("an error logged by SDL itself");
        return static_cast<int>(std::min<std::uint64_t>(capture.finish().lines, 100));
    });
    EXPECT_EQ(status, 0) << "-1: the child hung; otherwise the capture took this many lines: "
                         << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(outside.text(),
              "INFO: a line of SDL's log, number 7\n"
              "WARN: a warning\n"
              "DEBUG: an error logged by SDL itself\n");
}

// The pipes a started program holds on descriptors 3 to 19.
std::set<std::string> pipesInherited() {
    std::vector<std::string> argv = {"/usr/bin/readlink"};
    for (int fd = 3; fd < 20; ++fd) argv.push_back("/proc/self/fd/" + std::to_string(fd));
    std::set<std::string> pipes;
    const std::string lines = testsupport::runProgram(argv).output;
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        const std::string line = lines.substr(at, end - at);
        if (line.rfind("pipe:", 0) == 0) pipes.insert(line);
        at = end == std::string::npos ? lines.size() : end + 1;
    }
    return pipes;
}

TEST(ProcessCapture, ProgramsStartedMeanwhileHoldNoEndOfItsPipes) {
    // Programs started by other code while captures run on another thread:
    // none may keep a capture's pipe open (it would hold the capture, and
    // die of SIGPIPE later). What the test runner itself passes on is allowed.
    testsupport::StandardErrorFile outside;
    const std::set<std::string> before = pipesInherited();
    std::atomic<bool> done{false};
    std::thread captures([&done] {
        while (!done) {
            StandardErrorCapture capture;
            std::fputs("chatter\n", stderr);
            capture.finish();
        }
    });
    int holding = 0;
    constexpr int kPrograms = 600;
    for (int i = 0; i < kPrograms; ++i) {
        for (const std::string& pipe : pipesInherited()) {
            if (before.count(pipe) == 0) ++holding;
        }
    }
    done = true;
    captures.join();
    EXPECT_EQ(holding, 0) << "of " << kPrograms << " programs";
    EXPECT_EQ(outside.text(), "");
}

TEST(ProcessCapture, AProgramStartedTheMomentItsPipesAreMadeHoldsNoEnd) {
    // The worst moment of the race above, every time: another thread starts
    // a program right after each pipe of the capture is made, before the
    // capture's next step. Ends that close on exec only from that next step
    // on (pipe, then fcntl) would be inherited.
    testsupport::StandardErrorFile outside;
    const std::set<std::string> before = pipesInherited();
    std::vector<std::set<std::string>> held;  // by each program started
    int caught = 0;
    {
        testsupport::AfterPipe startAProgram([&held, &before](const int (&)[2]) {
            std::set<std::string> added;
            std::thread([&added, &before] {
                for (const std::string& pipe : pipesInherited()) {
                    if (before.count(pipe) == 0) added.insert(pipe);
                }
            }).join();
            held.push_back(added);
        });
        StandardErrorCapture capture;
        std::fputs("chatter\n", stderr);
        capture.finish();
        caught = startAProgram.caught();
    }
    ASSERT_GT(caught, 0) << "the capture made no pipe through pipe or pipe2";
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held[i].size(), 0u) << "pipes held by the program started after pipe " << i + 1 << " of "
                                      << caught << ", e.g. " << (held[i].empty() ? "" : *held[i].begin());
    }
    EXPECT_EQ(outside.text(), "");
}

// What the link opener's program found as its descriptor 2.
std::string openerStandardError;

// A spawn function for the link opener that starts, with the opener's own
// file actions and attributes, a shell that prints what its descriptor 2 is.
int spawnDescriptorReport(pid_t* pid, const char*, const posix_spawn_file_actions_t* actions,
                          const posix_spawnattr_t* attributes, char* const[], char* const[]) {
    const std::string file = testing::TempDir() + "frostrun-opener-stderr.txt";
    const std::string script = "readlink /proc/$$/fd/2 >" + file;
    char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(script.c_str()),
                    nullptr};
    const int started = ::posix_spawn(pid, "/bin/sh", actions, attributes, argv, environ);
    int status = 0;
    if (started == 0) ::waitpid(*pid, &status, 0);
    *pid = -1;  // waited for here
    const int read = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    openerStandardError = read >= 0 ? readAll(read) : "nothing reported";
    if (read >= 0) ::close(read);
    ::unlink(file.c_str());
    return started;
}

TEST(ProcessCapture, TheLinkOpenerGetsTheRealStandardError) {
    testsupport::StandardErrorFile outside;
    const std::string real = linkOf("/proc/self/fd/2");
    {
        StandardErrorCapture capture;
        platform::openUrlWith("https://example.org/", &spawnDescriptorReport);
        capture.finish();
    }
    EXPECT_EQ(openerStandardError, real + "\n");
    EXPECT_EQ(outside.text(), "");
}

TEST(ProcessCapture, AForkedChildStartsAsFromAShell) {
    // SDL forks to show its message box; the child must get the real
    // standard error, SIGPIPE's default action and nothing blocked.
    platform::setUpProcess();
    testsupport::StandardErrorFile outside;
    const std::string real = linkOf("/proc/self/fd/2");
    int report[2];
    ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
    int status = 0;
    {
        StandardErrorCapture capture;
        status = testsupport::inForkedChild([&report] {
            sigset_t blocked;
            pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
            struct sigaction pipeAction {};
            sigaction(SIGPIPE, nullptr, &pipeAction);
            const std::string seen = linkOf("/proc/self/fd/2") + "|" +
                                     (sigismember(&blocked, SIGINT) == 1 ? "SIGINT blocked|" : "") +
                                     (sigismember(&blocked, SIGTERM) == 1 ? "SIGTERM blocked|" : "") +
                                     (pipeAction.sa_handler == SIG_IGN ? "SIGPIPE ignored|" : "");
            return ::write(report[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size()) ? 0 : 1;
        });
        capture.finish();
    }
    ::close(report[1]);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readAll(report[0]), real + "|");
    ::close(report[0]);
    EXPECT_EQ(outside.text(), "");
}

TEST(ProcessCapture, AForkedChildEndsWithTheProcessThatForkedIt) {
    // SDL's message box is a forked child of the game. The game killed alone
    // (SIGKILL from a task manager, which no handler sees) must take the box
    // along rather than leave it to init. Here a first child stands in for
    // init (orphans below it come back to it), a second for the game, and
    // the game's own child for the box.
    platform::setUpProcess();
    const int status = testsupport::inForkedChild([] {
        if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) return 10;
        int told[2];
        if (::pipe2(told, O_CLOEXEC) != 0) return 11;
        const pid_t game = ::fork();
        if (game == 0) {
            if (::fork() == 0) {
                // The box says it runs once the fork handler is done with it;
                // the game killed before that would end it there instead.
                const pid_t box = ::getpid();
                if (::write(told[1], &box, sizeof box) != sizeof box) std::_Exit(1);
            }
            for (;;) ::pause();
        }
        ::close(told[1]);
        pid_t box = -1;
        const bool heard = game > 0 && ::read(told[0], &box, sizeof box) == sizeof box;
        if (game > 0) {
            ::kill(game, SIGKILL);
            ::waitpid(game, nullptr, 0);  // its orphans are this process's children by now
        }
        if (!heard) return 12;
        // It ends at once; the bound is for one that outlives the game.
        const int boxStatus = testsupport::waitBounded(box, std::time(nullptr) + 10);
        if (boxStatus == -1) return 13;
        return WIFSIGNALED(boxStatus) && WTERMSIG(boxStatus) == SIGKILL ? 0 : 14;
    });
    EXPECT_EQ(status, 0) << "wait status; 13 << 8: the box outlived the game (killed after 10 s), "
                            "14 << 8: it ended otherwise than by SIGKILL";
}

}  // namespace

#endif
