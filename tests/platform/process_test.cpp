// The process's owner: a capture that cannot be set up holds nothing, one
// whose standard error cannot be put back says so, SDL's log passes it, no
// child process, whoever starts it, gets the capture's pipe or the program's
// blocked signals, the report's box ends with the process that forked it
// while other forked children outlive it, and the report waits for a slow
// reader and shows whole in the box when it is not written whole.
#include "platform/process.hpp"

#include <SDL_error.h>
#include <SDL_log.h>
#include <SDL_messagebox.h>
#include <gtest/gtest.h>

#ifndef _WIN32

#include <fcntl.h>
#include <spawn.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <ctime>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.hpp"
#include "platform/exception.hpp"
#include "platform/messageboxtext.hpp"
#include "platform/openurl.hpp"
#include "platform/report.hpp"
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

// A non-blocking pipe of one page, or a socket, full: its write end, its
// read end and what fills it.
struct FullChannel {
    int reader = -1;
    int writer = -1;
    std::string filler;
};

FullChannel fullChannel(bool socket) {
    FullChannel c;
    int ends[2];
    const bool made = socket ? ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0
                             : ::pipe2(ends, O_CLOEXEC) == 0;
    if (!made) return c;
    c.reader = ends[0];
    c.writer = ends[1];
    if (!socket) ::fcntl(c.writer, F_SETPIPE_SZ, 4096);
    ::fcntl(c.writer, F_SETFL, ::fcntl(c.writer, F_GETFL) | O_NONBLOCK);
    const std::string page(4096, 'f');
    for (ssize_t n; (n = ::write(c.writer, page.data(), page.size())) > 0;) c.filler.append(page, 0, n);
    return c;
}

// All that `fd` holds now, without waiting.
std::string takeWhatIsThere(int fd) {
    std::string out;
    char buffer[65536];
    for (pollfd readable{fd, POLLIN, 0}; ::poll(&readable, 1, 0) > 0 && (readable.revents & POLLIN) != 0;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

TEST(ProcessReport, WaitsForAReaderThatTakesSomeWithinItsPatience) {
    // A full non-blocking standard error whose reader takes a little now and
    // then, each time well within the patience but in all for longer than
    // it: the whole text goes. Linux gives a pipe's room back a page at a
    // time, so a reader taking 100 bytes gives no room at all; only its
    // unread bytes falling tell that it reads. A reader that takes nothing
    // gets a writer that gives up once the patience has passed. The product
    // waits 30 s; this patience is shorter, and the readers wait a third of
    // it between takes, the slack being for a loaded machine. The cases run
    // at once.
    using namespace std::chrono;
    constexpr milliseconds kPatience{6000};
    constexpr milliseconds kBetweenTakes = kPatience / 3;
    struct Case {
        const char* reader;
        bool socket;
        std::size_t take;  // bytes each time; 0: all there is
        int takes;         // before it reads all as it comes
    };
    const Case cases[] = {
        {"takes a page at a time", false, 4096, 4},
        {"takes 100 bytes at a time", false, 100, 4},
        {"drains a socket now and then", true, 0, 4},
        {"takes nothing", false, 0, 0},
    };
    struct Outcome {
        FullChannel channel;
        std::string text, received;
        bool written = false;
        steady_clock::duration waited{};
    };
    std::vector<Outcome> outcomes(std::size(cases));
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        readers.emplace_back([&c = cases[i], &o = outcomes[i], kPatience, kBetweenTakes] {
            o.channel = fullChannel(c.socket);
            if (o.channel.writer < 0) return;
            // More than the takes make room for: the writer waits past the last.
            const std::size_t size = (static_cast<std::size_t>(c.takes) + 1) * o.channel.filler.size() + 1;
            for (std::size_t n = 0; o.text.size() < size; ++n) {
                o.text += "line " + std::to_string(n) + " of the report\n";
            }
            std::atomic<bool> done{false};
            std::thread writer([&o, &done, kPatience] {
                const auto start = steady_clock::now();
                o.written = platform::writeWhole(o.channel.writer, o.text, kPatience);
                o.waited = steady_clock::now() - start;
                done = true;
            });
            for (int n = 0; n < c.takes; ++n) {
                std::this_thread::sleep_for(kBetweenTakes);
                if (c.take == 0) {
                    o.received += takeWhatIsThere(o.channel.reader);
                    continue;
                }
                std::string part(c.take, '\0');
                const ssize_t got = ::read(o.channel.reader, part.data(), part.size());
                o.received.append(part, 0, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
            }
            while (c.takes > 0 && !done) {
                pollfd readable{o.channel.reader, POLLIN, 0};
                ::poll(&readable, 1, 10);
                o.received += takeWhatIsThere(o.channel.reader);
            }
            writer.join();
            o.received += takeWhatIsThere(o.channel.reader);
            ::close(o.channel.reader);
            ::close(o.channel.writer);
        });
    }
    for (std::thread& reader : readers) reader.join();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Outcome& o = outcomes[i];
        ASSERT_FALSE(o.channel.filler.empty()) << c.reader << ": no channel";
        const bool reads = c.takes > 0;
        EXPECT_EQ(o.written, reads) << "a reader that " << c.reader << ": after "
                                    << duration_cast<milliseconds>(o.waited).count() << " ms";
        if (reads) {
            EXPECT_TRUE(o.received == o.channel.filler + o.text)
                << "a reader that " << c.reader << " got " << o.received.size() << " of "
                << o.channel.filler.size() + o.text.size() << " bytes";
        } else {
            EXPECT_GE(o.waited, kPatience) << "gave up without waiting";
        }
    }
}

// The message boxes this program shows: SDL's own call takes their text
// instead (no test here wants a real box).
int boxesShown = 0;
std::string shownInBox;

}  // namespace

extern "C" int SDL_ShowSimpleMessageBox(Uint32, const char*, const char* message, SDL_Window*) {
    ++boxesShown;
    shownInBox = message;
    return 0;
}

namespace {

// The report of an error that escapes the program, written to `fd` as
// standard error; the same text for every call (one place of call).
[[gnu::noinline]] void reportThrough(int fd) {
    std::fflush(stderr);
    if (::dup2(fd, STDERR_FILENO) < 0) std::_Exit(20);
    char name[] = "frostrun";
    char* argv[] = {name, nullptr};
    platform::runMain(1, argv, [](std::vector<std::string>&) -> int {
        throw platform::Exception("a message too long for one page: " + std::string(6000, 'x'), FR_HERE);
    });
}

TEST(ProcessReport, OneThatIsNotWrittenWholeShowsWholeInTheBox) {
    // A reader that has gone, a full disk, a file size limit: the report is
    // not there whole, however much of it went, and the player gets all of
    // it in the box. A file size limit raises SIGXFSZ too, which must not end
    // the program. Each case runs in a child of its own (the limit is the
    // process's), which first writes the same report to a file.
    const char* const cases[] = {
        "a file",
        "a pipe whose reader has gone",
        "a pipe whose reader takes a page and goes",
        "/dev/full",
        "a file at its size limit",
        "a file that reaches its size limit",
    };
    for (const std::string target : cases) {
        const int status = testsupport::inForkedChild([&target] {
            // As the game has it (a forked child starts with the default action).
            std::signal(SIGPIPE, SIG_IGN);
            const int realError = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
            char name[] = "/tmp/frostrun-report-XXXXXX";
            const int reference = ::mkstemp(name);
            ::unlink(name);
            int fd = -1;
            std::thread reader;
            if (target == "/dev/full") {
                fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            } else if (target.find("pipe") != std::string::npos) {
                int ends[2];
                if (::pipe2(ends, O_CLOEXEC) != 0) return 10;
                ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
                fd = ends[1];
                if (target.find("takes") == std::string::npos) {
                    ::close(ends[0]);
                } else {
                    // Goes once the report has put a part past that page in the pipe.
                    reader = std::thread([reader = ends[0]] {
                        char page[4096];
                        for (std::size_t got = 0; got < sizeof page;) {
                            const ssize_t n = ::read(reader, page, sizeof page - got);
                            if (n <= 0) break;
                            got += static_cast<std::size_t>(n);
                        }
                        for (int unread = 0; ::ioctl(reader, FIONREAD, &unread) == 0 && unread == 0;) {
                            ::usleep(1000);
                        }
                        ::close(reader);
                    });
                }
            } else {
                char file[] = "/tmp/frostrun-report-XXXXXX";
                fd = ::mkstemp(file);
                ::unlink(file);
                if (target.find("at its") != std::string::npos && ::write(fd, std::string(4096, 'f').data(), 4096) != 4096) {
                    return 11;
                }
            }
            if (fd < 0 || reference < 0 || realError < 0) return 12;
            for (const int to : {reference, fd}) {
                if (to == fd && target.find("limit") != std::string::npos) {
                    const rlimit limit{4096, 4096};
                    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 13;
                }
                reportThrough(to);
            }
            if (reader.joinable()) reader.join();
            ::dup2(realError, STDERR_FILENO);
            ::lseek(reference, 0, SEEK_SET);
            const std::string report = readAll(reference);
            if (report.size() <= 4096) return 14;
            if (boxesShown == 0) return 1;
            return boxesShown == 1 && shownInBox == platform::fitToMessageBox(report) ? 0 : 2;
        });
        const bool shown = target != "a file";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (shown ? 0 : 1))
            << target << ": " << (!WIFEXITED(status) ? "killed or hung (status " + std::to_string(status) + ")"
                                  : WEXITSTATUS(status) == 1 ? std::string("no box")
                                  : WEXITSTATUS(status) == 0 ? std::string("a box")
                                  : WEXITSTATUS(status) == 2 ? std::string("a box without the whole report")
                                                             : "set-up failed " + std::to_string(WEXITSTATUS(status)));
    }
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

// Waits until this process's parent is no longer `parent` (it was killed,
// and the process handed to the stand-in for init); ends the process with
// status `hung` after a minute.
void waitUntilOrphaned(pid_t parent, int hung) {
    for (const std::time_t bound = std::time(nullptr) + 60; ::getppid() == parent;) {
        if (std::time(nullptr) > bound) std::_Exit(hung);
        ::usleep(1000);
    }
}

// Set in the game before it forks the box: the box's request to die with
// the game (PR_SET_PDEATHSIG) first says so on `deathSignalAsked` and waits
// until the game has been killed. The worst moment for the game to die,
// made certain instead of left to chance.
bool holdDeathSignalRequest = false;
int deathSignalAsked = -1;

}  // namespace

// Takes the place of the C library's prctl in this program (the real request
// goes to the system call itself).
extern "C" int prctl(int option, ...) noexcept {
    va_list rest;
    va_start(rest, option);
    unsigned long arguments[4];
    for (unsigned long& argument : arguments) argument = va_arg(rest, unsigned long);
    va_end(rest);
    if (option == PR_SET_PDEATHSIG && holdDeathSignalRequest) {
        // The game is looked at before it is told: once told, it may be
        // killed at once, and the box would wait for its new parent instead.
        const pid_t box = ::getpid();
        const pid_t game = ::getppid();
        if (::write(deathSignalAsked, &box, sizeof box) != sizeof box) std::_Exit(2);
        waitUntilOrphaned(game, 3);
    }
    return static_cast<int>(::syscall(SYS_prctl, option, arguments[0], arguments[1], arguments[2], arguments[3]));
}

namespace {

// A game killed while a child of its own runs, under a stand-in for init
// (orphans below it come back to it), in a child of the test: `game` runs
// in a grandchild and tells the pid of its child on the descriptor it gets;
// then the game is killed by SIGKILL. Gives `judge`'s answer on the child's
// wait status (-1 when it outlived the game by 10 s, and was killed then)
// and on whatever else came on that descriptor.
int killTheGameUnderItsChild(const std::function<void(int told)>& game,
                             const std::function<int(int status, const std::string& rest)>& judge) {
    return testsupport::inForkedChild([&game, &judge] {
        if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) return 10;
        int told[2];
        if (::pipe2(told, O_CLOEXEC) != 0) return 11;
        const pid_t gamePid = ::fork();
        if (gamePid == 0) {
            game(told[1]);
            for (;;) ::pause();
        }
        ::close(told[1]);
        pid_t child = -1;
        const bool heard = gamePid > 0 && ::read(told[0], &child, sizeof child) == sizeof child;
        if (gamePid > 0) {
            ::kill(gamePid, SIGKILL);
            ::waitpid(gamePid, nullptr, 0);  // its orphans are this process's children by now
        }
        if (!heard) return 12;
        const int status = testsupport::waitBounded(child, std::time(nullptr) + 10);
        return judge(status, readAll(told[0]));
    });
}

TEST(ProcessCapture, TheReportsBoxEndsWithTheProcessThatForkedIt) {
    // SDL's message box is a forked child of the game. The game killed alone
    // (SIGKILL from a task manager, which no handler sees) must take the box
    // along rather than leave it to init, also when it dies while the box
    // asks for that. The box is forked while the report shows.
    platform::setUpProcess();
    struct Case {
        const char* killed;
        bool duringTheRequest;
    };
    for (const Case& c : {Case{"once the fork handler is done", false}, Case{"during the box's request", true}}) {
        const int status = killTheGameUnderItsChild(
            [&c](int told) {
                deathSignalAsked = told;
                holdDeathSignalRequest = c.duringTheRequest;
                const platform::ChildrenEndWithThread showingTheReport;
                if (::fork() == 0) {
                    // The box says it runs once the fork handler is done with it;
                    // the game killed before that would end it there instead.
                    const pid_t box = ::getpid();
                    if (!c.duringTheRequest && ::write(told, &box, sizeof box) != sizeof box) std::_Exit(1);
                    for (;;) ::pause();
                }
            },
            [&c](int box, const std::string&) {
                if (box == -1) return 13;
                const bool killed = WIFSIGNALED(box) && WTERMSIG(box) == SIGKILL;
                const bool endedByTheHandler = WIFEXITED(box) && WEXITSTATUS(box) == 1;
                return killed || (c.duringTheRequest && endedByTheHandler) ? 0 : 14;
            });
        EXPECT_EQ(status, 0) << "the game killed " << c.killed
                             << ": wait status; 13 << 8: the box outlived the game (killed after 10 s), "
                                "14 << 8: it ended otherwise than by SIGKILL or the fork handler";
    }
}

TEST(ProcessCapture, OtherForkedChildrenOutliveTheGame) {
    // A helper that a decoder or a library forks is none of the box: it
    // lives on when the thread that forked it ends and when the game is
    // killed, also while another thread shows the report's box, and writes
    // its line after the game has gone. It waits for the game's end, not
    // for a time.
    platform::setUpProcess();
    struct Case {
        const char* when;
        bool boxOnAnotherThread;
    };
    static const std::string kLine = "the helper's line";
    for (const Case& c : {Case{"nothing else happens", false}, Case{"the main thread shows the box", true}}) {
        const int status = killTheGameUnderItsChild(
            [&c](int told) {
                std::optional<platform::ChildrenEndWithThread> box;
                if (c.boxOnAnotherThread) box.emplace();
                std::thread([told] {
                    const pid_t game = ::getpid();
                    if (::fork() != 0) return;
                    const pid_t helper = ::getpid();
                    if (::write(told, &helper, sizeof helper) != sizeof helper) std::_Exit(1);
                    waitUntilOrphaned(game, 2);
                    std::_Exit(::write(told, kLine.data(), kLine.size()) == static_cast<ssize_t>(kLine.size()) ? 0 : 3);
                }).join();
            },
            [](int helper, const std::string& rest) {
                if (helper == -1) return 13;
                if (!WIFEXITED(helper) || WEXITSTATUS(helper) != 0) return 14;
                return rest == kLine ? 0 : 15;
            });
        EXPECT_EQ(status, 0) << "when " << c.when
                             << ": wait status; 14 << 8: the helper was killed or failed, 15 << 8: its line "
                                "did not come, 13 << 8: it hung";
    }
}

}  // namespace

#endif
