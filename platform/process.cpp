#include "platform/process.hpp"

#include <SDL_hints.h>
#include <SDL_log.h>

#include <cstdio>
#include <mutex>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/exception.hpp"
#include "platform/sanitizerreports.hpp"
#endif

extern char** environ;

namespace platform {

namespace {

struct State {
    std::mutex delivery;  // held while a stop signal is delivered, and to change `deliver`
    void (*deliver)() = nullptr;
    bool delivered = false;  // the delivery has been called once since it began
#ifndef _WIN32
    std::mutex captureTurn;      // held by a capture from its diversion to its restoring
    std::mutex descriptors;      // held to swap descriptor 2, to read `saved`, to write the report
    std::atomic<int> saved{-1};  // the real standard error during a capture, else -1
    pid_t forking = 0;           // the process that forks, while `descriptors` is held around a fork
#endif
};

// Never destroyed: the watcher thread and the fork handler may use it while
// the process ends.
State& state() {
    static State* const instance = new State;
    return *instance;
}

}  // namespace

#ifdef _WIN32

namespace {

// Runs on a thread of its own. It hands the first Ctrl-C to the delivery and
// then takes itself off the list, so that a second one gets the console's
// default action and ends the process.
BOOL WINAPI deliverCtrlC(DWORD kind) {
    if (kind != CTRL_C_EVENT && kind != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.delivery);
    if (s.deliver == nullptr || s.delivered) {
        return FALSE;
    }
    s.delivered = true;
    s.deliver();
    SetConsoleCtrlHandler(&deliverCtrlC, FALSE);
    return TRUE;
}

}  // namespace

bool setUpProcess() noexcept {
    static const bool hasStandardError = [] {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The same bytes as everywhere else: no CR added before each line feed.
        if (_fileno(stdout) >= 0) _setmode(_fileno(stdout), _O_BINARY);
        if (_fileno(stderr) >= 0) _setmode(_fileno(stderr), _O_BINARY);
        HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
        return handle != nullptr && handle != INVALID_HANDLE_VALUE && _fileno(stderr) >= 0;
    }();
    return hasStandardError;
}

StopSignalDelivery::StopSignalDelivery(void (*deliver)()) noexcept {
    State& s = state();
    {
        const std::lock_guard<std::mutex> lock(s.delivery);
        s.deliver = deliver;
        s.delivered = false;
    }
    SetConsoleCtrlHandler(&deliverCtrlC, TRUE);
}

StopSignalDelivery::~StopSignalDelivery() {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.delivery);
    SetConsoleCtrlHandler(&deliverCtrlC, FALSE);
    s.deliver = nullptr;
}

bool writeToRealStandardError(std::string_view text) noexcept {
    // A program started without a console has no standard error handle, and
    // its C stream is not tied to a file (_fileno gives a negative number).
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || _fileno(stderr) < 0) {
        return false;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    return std::fflush(stderr) == 0 && std::ferror(stderr) == 0;
}

// No fork on Windows: the message box is the game's own window.
ChildrenEndWithThread::ChildrenEndWithThread() noexcept : _outer(false) {}
ChildrenEndWithThread::~ChildrenEndWithThread() = default;

#else

namespace {

/// Puts /dev/null, opened with `flags`, on the closed descriptor `fd`.
void fillClosedDescriptor(int fd, int flags) noexcept {
    if (fcntl(fd, F_GETFD) != -1) return;
    const int placeholder = open("/dev/null", flags | O_CLOEXEC);
    if (placeholder == fd) {
        fcntl(fd, F_SETFD, 0);  // a standard stream, inherited as usual
    } else if (placeholder >= 0) {
        dup2(placeholder, fd);
        close(placeholder);
    }
}

// Ends the process by `signal`'s default action, as if it had never been
// blocked: the parent sees the process killed by that signal.
[[noreturn]] void endBy(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    std::_Exit(128 + signal);  // not reached: the default action of both is to terminate
}

void watch(sigset_t stops) {
    State& s = state();
    for (;;) {
        int signal = 0;
        if (sigwait(&stops, &signal) != 0) {
            continue;
        }
        const std::lock_guard<std::mutex> lock(s.delivery);
        if (s.deliver == nullptr || s.delivered) {
            endBy(signal);
        }
        s.delivered = true;
        s.deliver();
    }
}

// Whether a child that this thread forks ends with it: set while the
// report's box shows (ChildrenEndWithThread).
thread_local bool childrenEndWithThread = false;

// Around every fork: no swap of descriptor 2 is half done, and the child
// starts as a program started from a shell would. On Linux the report's box
// also ends with the thread that forked it (SDL forks its message box from
// the thread that shows the report, which waits for the box): a game killed
// alone (by a task manager, say) would otherwise leave the box on the screen,
// its process re-parented to init. SIGKILL, since the child inherits what the
// game ignores (SIGTERM, when the game's own parent left it ignored). The
// parent may have gone before the request took effect: then the child ends
// here, which is why the parent is looked at only after the request. Every
// other forked child (a helper that a decoder or a library forks) lives on
// as it would without us, and programs started with posix_spawn run no fork
// handlers and outlive the game as usual (the link opener's browser).
void beforeFork() {
    State& s = state();
    s.descriptors.lock();
    s.forking = getpid();
}
void afterForkInParent() { state().descriptors.unlock(); }
void afterForkInChild() {
    State& s = state();
#ifdef __linux__
    if (childrenEndWithThread) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != s.forking) {
            std::_Exit(1);
        }
    }
#endif
    const int saved = s.saved.load();
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        s.saved = -1;
    }
    sanitizerReportsToStandardError();
    s.descriptors.unlock();
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
}

void watchStopSignals() noexcept {
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            sigaddset(&stops, signal);
        }
    }
    if (sigismember(&stops, SIGINT) == 0 && sigismember(&stops, SIGTERM) == 0) {
        return;  // both ignored: nothing to watch
    }
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    // Returns once the watcher runs: a thread still starting may hold a lock
    // of the allocator (AddressSanitizer's takes one as it sets a new thread
    // up), and a process forked just then would inherit it held and hang at
    // its first allocation of that size.
    try {
        std::promise<void> running;
        std::future<void> started = running.get_future();
        std::thread(
            [stops](std::promise<void> running) {
                running.set_value();
                watch(stops);
            },
            std::move(running))
            .detach();
        started.wait();
    } catch (const std::exception&) {  // no thread, or no memory for the wait
        pthread_sigmask(SIG_SETMASK, &before, nullptr);  // no watcher: the default actions stay
    }
}

// The decoders' own limits that the environment sets, each read at every
// decode: libjpeg's memory ceiling (in thousands of bytes, kJpegMemoryBytes
// rounded up), and the scan at which libtiff stops a JPEG-compressed tile or
// strip (it decodes those of fewer scans; a progressive JPEG has 6 to 10;
// libtiff's own 100 lets a 16384 x 16384 TIFF of progressive JPEG tiles take
// 10 s).
constexpr std::array<const char*, 2> kDecoderLimits = {"JPEGMEM=1140851",
                                                       "LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER=20"};
static_assert(1140851000 >= kJpegMemoryBytes && 1140850000 < kJpegMemoryBytes);

// Which of them hold our value, not the user's: set by `setUpProcess`
// before any other thread starts, read after.
std::array<bool, kDecoderLimits.size()>& ownDecoderLimits() noexcept {
    static std::array<bool, kDecoderLimits.size()> ours{};
    return ours;
}

// Sets each limit the user has not set.
void setDecoderLimits() noexcept {
    for (std::size_t i = 0; i < kDecoderLimits.size(); ++i) {
        const std::string_view limit = kDecoderLimits[i];
        const std::size_t equals = limit.find('=');
        const std::string name(limit.substr(0, equals));
        if (std::getenv(name.c_str()) != nullptr) continue;
        ownDecoderLimits()[i] = setenv(name.c_str(), kDecoderLimits[i] + equals + 1, 0) == 0;
    }
}

// Whether `entry` of the environment is one of our limits.
bool isOwnDecoderLimit(const char* entry) noexcept {
    for (std::size_t i = 0; i < kDecoderLimits.size(); ++i) {
        if (ownDecoderLimits()[i] && std::strcmp(entry, kDecoderLimits[i]) == 0) return true;
    }
    return false;
}

// SDL's log, in the words of SDL's own output ("INFO: <message>", a line
// each), written through the owner: past a capture to the real standard
// error. SDL_LogSetOutputFunction only stores the function (SDL 2.26), so it
// may be installed before SDL_Init, and SDL_Quit leaves it in place.
void SDLCALL writeSdlLog(void*, int, SDL_LogPriority priority, const char* message) {
    static constexpr const char* kPrefixes[] = {"", "VERBOSE", "DEBUG", "INFO", "WARN", "ERROR", "CRITICAL"};
    static_assert(std::size(kPrefixes) == SDL_NUM_LOG_PRIORITIES);
    const std::size_t index = priority > 0 && priority < SDL_NUM_LOG_PRIORITIES ? priority : 0;
    try {
        writeToRealStandardError(std::string(kPrefixes[index]) + ": " + message + "\n");
    } catch (const std::bad_alloc&) {
        // a line of the log lost, not the program
    }
}

int aboveStandardStreams(int fd) noexcept {
    if (fd > STDERR_FILENO) return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    return moved;
}

}  // namespace

bool setUpProcess() noexcept {
    static const bool hasStandardError = [] {
        const bool there = fcntl(STDERR_FILENO, F_GETFD) != -1;
        // Standard input and output get /dev/null opened the other way:
        // reading and writing them still fail with EBADF, as on the closed
        // descriptor.
        fillClosedDescriptor(STDIN_FILENO, O_WRONLY);
        fillClosedDescriptor(STDOUT_FILENO, O_RDONLY);
        fillClosedDescriptor(STDERR_FILENO, O_WRONLY);
        std::signal(SIGPIPE, SIG_IGN);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        setDecoderLimits();
        SDL_LogSetOutputFunction(&writeSdlLog, nullptr);
        pthread_atfork(&beforeFork, &afterForkInParent, &afterForkInChild);
        watchStopSignals();
        return there;
    }();
    return hasStandardError;
}

StopSignalDelivery::StopSignalDelivery(void (*deliver)()) noexcept {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.delivery);
    s.deliver = deliver;
    s.delivered = false;
}

StopSignalDelivery::~StopSignalDelivery() {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.delivery);  // waits for a delivery in flight
    s.deliver = nullptr;
}

// How long a report waits on a non-blocking standard error whose reader
// takes nothing: a parent that reads late (a second, say) or slowly (100
// bytes a second) gets the whole text; one that never reads gets the text up
// to where the pipe filled, and the player gets the box. Long enough for any
// reader that is there at all, short enough that a game which has failed
// still ends.
constexpr std::chrono::seconds kPatienceWithoutRoom{30};

// How often a writer waiting for room looks whether the reader took any.
constexpr std::chrono::milliseconds kLookAgain{200};

bool writeToRealStandardError(std::string_view text) noexcept {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.descriptors);
    const int saved = s.saved.load();
    const int fd = saved >= 0 ? saved : STDERR_FILENO;
    if (fcntl(fd, F_GETFD) == -1) {
        return false;
    }
    return writeWhole(fd, text, kPatienceWithoutRoom);
}

bool writeWhole(int fd, std::string_view text, std::chrono::milliseconds patience) noexcept {
    // A parent may hand over a pipe with O_NONBLOCK set (it belongs to the
    // shared file description): a full pipe then refuses the write with
    // EAGAIN, or takes part of it, instead of waiting for the reader. Linux
    // gives a full pipe's room back a page at a time, so a reader that takes
    // less than a page in a while leaves no room all that while: what tells
    // that it reads is the pipe's unread bytes falling.
    struct stat about {};
    const bool isPipe = fstat(fd, &about) == 0 && S_ISFIFO(about.st_mode);
    const auto unread = [fd, isPipe] {
        int bytes = 0;
        return isPipe && ioctl(fd, FIONREAD, &bytes) == 0 ? bytes : -1;
    };
    // Past a file size limit the write fails with EFBIG, as on a full disk,
    // and raises SIGXFSZ, whose default action would end the game before the
    // box: held off on this thread, and taken back if it came.
    sigset_t fileSize;
    sigemptyset(&fileSize);
    sigaddset(&fileSize, SIGXFSZ);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &fileSize, &before);
    using Clock = std::chrono::steady_clock;
    std::size_t done = 0;
    int lastUnread = unread();
    Clock::time_point giveUp = Clock::now() + patience;
    bool whole = true;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            giveUp = Clock::now() + patience;
            lastUnread = unread();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int now = unread();
            if (now >= 0 && now < lastUnread) giveUp = Clock::now() + patience;  // the reader took some
            lastUnread = now;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUp - Clock::now());
            if (left.count() <= 0) {
                whole = false;  // nobody reads: the report is not seen there
                break;
            }
            pollfd room{fd, POLLOUT, 0};
            poll(&room, 1, static_cast<int>(std::min(left, kLookAgain).count()));  // the next write tells
            continue;
        }
        // Closed for good (a reader that has gone, a full disk, a file size
        // limit): the report is not seen there whole, whatever part went.
        if (n < 0 && errno == EFBIG && sigismember(&before, SIGXFSZ) == 0) {
            const timespec none{};
            sigtimedwait(&fileSize, nullptr, &none);
        }
        whole = false;
        break;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return whole;
}

ChildrenEndWithThread::ChildrenEndWithThread() noexcept : _outer(childrenEndWithThread) {
    childrenEndWithThread = true;
}

ChildrenEndWithThread::~ChildrenEndWithThread() { childrenEndWithThread = _outer; }

bool openCapturePipe(int (&ends)[2]) noexcept {
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    ends[0] = aboveStandardStreams(ends[0]);
    ends[1] = aboveStandardStreams(ends[1]);
    if (ends[0] >= 0 && ends[1] >= 0) return true;
    for (int& fd : ends) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    return false;
}

bool divertStandardError(int writer) noexcept {
    State& s = state();
    std::unique_lock<std::mutex> turn(s.captureTurn);
    const std::lock_guard<std::mutex> lock(s.descriptors);
    // Closed, or a file that took number 2 for reading: not ours to replace.
    const int flags = fcntl(STDERR_FILENO, F_GETFL);
    if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) return false;
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (saved < 0) return false;
    std::fflush(stderr);
    if (dup2(writer, STDERR_FILENO) < 0) {
        close(saved);
        return false;
    }
    s.saved = saved;
    turn.release();  // held until `restoreStandardError`
    return true;
}

void restoreStandardError() {
    State& s = state();
    int failure = 0;
    {
        const std::lock_guard<std::mutex> lock(s.descriptors);
        const int saved = s.saved.load();
        if (saved < 0) return;
        std::fflush(stderr);
        while (dup2(saved, STDERR_FILENO) < 0) {
            if (errno != EINTR) {
                failure = errno;
                break;
            }
        }
        s.saved = -1;
        if (failure != EBADF) close(saved);  // closed already: its number may be someone else's now
        std::clearerr(stderr);  // a write the pipe refused is no error of the stream's
    }
    s.captureTurn.unlock();
    // The saved standard error was closed behind the owner's back (or the
    // system refused the swap): a fault of this process, not a failure a
    // caller can handle, and one that must not pass unseen, since descriptor
    // 2 stays the capture's pipe and every later word written there is lost.
    // So it is a FatalError, which only the top-level report catches; that
    // report then finds no standard error and shows in a message box.
    if (failure != 0) {
        throw FatalError("standard error could not be put back after a capture: " +
                             std::generic_category().message(failure),
                         FR_HERE);
    }
}

ChildStart::ChildStart() noexcept {
    // The default action of SIGPIPE back and nothing blocked, as if started
    // from a shell.
    posix_spawnattr_init(&_attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&_attributes, &defaults);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    posix_spawnattr_setsigmask(&_attributes, &unblocked);
    posix_spawnattr_setflags(&_attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_init(&_actions);
    {
        State& s = state();
        const std::lock_guard<std::mutex> lock(s.descriptors);
        const int saved = s.saved.load();
        _realError = fcntl(saved >= 0 ? saved : STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    }
    if (_realError >= 0) {
        posix_spawn_file_actions_adddup2(&_actions, _realError, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&_actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // The environment without our decoder limits (a user's stay). Out of
    // memory for the list, the child gets no environment rather than ours.
    const auto& own = ownDecoderLimits();
    if (std::find(own.begin(), own.end(), true) != own.end()) {
        try {
            for (char** entry = environ; *entry != nullptr; ++entry) {
                if (!isOwnDecoderLimit(*entry)) _environment.push_back(*entry);
            }
            _environment.push_back(nullptr);
        } catch (...) {
            _environment.assign(1, nullptr);
        }
    }
}

char* const* ChildStart::environment() const noexcept {
    return _environment.empty() ? environ : _environment.data();
}

ChildStart::~ChildStart() {
    posix_spawn_file_actions_destroy(&_actions);
    posix_spawnattr_destroy(&_attributes);
    if (_realError >= 0) close(_realError);
}

#endif

}  // namespace platform
