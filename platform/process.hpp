// The process-wide state, in one place: descriptors 0 to 2, the signal
// dispositions and mask, the stop-signal watcher, the capture of descriptor 2
// and what a child process inherits. Nothing else touches them.
//
// Lifecycle:
//  1. `setUpProcess`, first thing in `main` (runMain does it), before any
//     other thread starts: a closed descriptor 0 to 2 gets /dev/null in its
//     place (no file the program opens later takes that number), SIGPIPE is
//     ignored (a write to a pipe whose reader has gone fails with EPIPE), SDL
//     is told to install no signal handlers of its own, SIGINT and SIGTERM
//     (unless the parent ignores them) are blocked in this thread, and so in
//     every thread started later, and one watcher thread takes them with
//     sigwait. A fork handler is installed for the children we do not start.
//     SDL's log is given an output function that writes through
//     `writeToRealStandardError` in the words of SDL's own ("INFO: ...").
//     (In sanitizer builds the sanitizers' reports are pointed at the real
//     standard error earlier still, as the program is loaded.)
//  2. Start-up: a stop signal ends the process at once, by that signal's
//     default action.
//  3. While a `StopSignalDelivery` lives (the frame loop reads events), the
//     first stop signal calls its delivery (under the owner's lock) instead,
//     and a second one ends the process. Ending the delivery waits for one in
//     flight; from then on a stop signal ends the process again (under the
//     report's message box, say).
//  4. Captures of descriptor 2 (platform/stderrcapture.hpp) are taken one at a
//     time; for their duration descriptor 2 is a pipe, and the real standard
//     error stays open above 2. What the program writes through its own
//     channels (`writeToRealStandardError`: the report, SDL's log) and the
//     sanitizers' reports go to the real standard error at once, from any
//     thread, also during a capture; bytes written straight to descriptor 2
//     by other code meanwhile are the capture's.
// The decoders' own limits: setUpProcess sets `JPEGMEM` (libjpeg reads it at
// each decompression start and refuses a decode whose buffers would take
// more) to `kJpegMemoryBytes`, and `LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER`
// (the scan at which libtiff stops a JPEG-compressed tile or strip) to 20,
// each unless the user has set it, before it starts any thread; a child
// started with `ChildStart` gets the environment without our values (with a
// user's, even one equal to ours).
// Every child process, whoever starts it, begins with SIGPIPE at its default
// action, an empty signal mask and the real standard error as descriptor 2:
// `ChildStart` gives posix_spawn the attributes and file actions for that,
// and the fork handler does the same in a forked child. A child forked while
// a `ChildrenEndWithThread` lives on the forking thread (SDL forks to show its
// X11 message box from the thread that shows the report) is also killed when
// that thread ends, so the game killed alone takes its box along; every other
// forked child outlives the game as usual. On Windows the standard streams are set to binary (no
// carriage return added before each line feed), there is no capture and no
// mask: the console's
// own Ctrl-C action ends the process during start-up, and a console handler
// calls the delivery during step 3.
#pragma once

#include <chrono>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <spawn.h>
#endif

namespace platform {

/// The most libjpeg may hold for one decode: the 1 GiB a decode may hold
/// beside its image (vela/rendering/imageheader.hpp) and 64 MiB for
/// libjpeg's own row buffers and tables.
inline constexpr unsigned long long kJpegMemoryBytes = (1ull << 30) + (64ull << 20);

/// Step 1 above; true when standard error was there to write to. Later calls
/// do nothing and give the first call's answer.
bool setUpProcess() noexcept;

/// Step 3 above: the first stop signal calls `deliver` while this lives.
class StopSignalDelivery {
public:
    explicit StopSignalDelivery(void (*deliver)()) noexcept;
    /// Revokes the delivery, waiting for one in flight.
    ~StopSignalDelivery();
    StopSignalDelivery(const StopSignalDelivery&) = delete;
    StopSignalDelivery& operator=(const StopSignalDelivery&) = delete;
};

/// Writes `text` to the real standard error at once, also during a capture,
/// all of it: on a non-blocking one that is full it waits for room. False
/// when the text did not get there whole: there is none to write to (closed,
/// no console), a write failed (a reader that has gone, a full disk, a file
/// size limit), also after a part was written, or its reader took nothing
/// for 30 seconds (see `writeWhole`).
bool writeToRealStandardError(std::string_view text) noexcept;

/// While one lives, a child process that this thread forks ends with the
/// thread, and so with the game (the report's message box; see above).
class ChildrenEndWithThread {
public:
    ChildrenEndWithThread() noexcept;
    ~ChildrenEndWithThread();
    ChildrenEndWithThread(const ChildrenEndWithThread&) = delete;
    ChildrenEndWithThread& operator=(const ChildrenEndWithThread&) = delete;

private:
    bool _outer;  // the thread's setting before
};

#ifndef _WIN32

/// What `writeToRealStandardError` does on its descriptor, with the patience
/// given (30 s there): writes all of `text` to `fd`, and on a non-blocking
/// pipe that is full waits for room as long as its reader takes some within
/// `patience`: a write that went, or the pipe's unread bytes falling (a
/// reader that takes less than a page gets no room back yet). False when the
/// reader took nothing for `patience` or a write failed.
bool writeWhole(int fd, std::string_view text, std::chrono::milliseconds patience) noexcept;

/// A pipe for a capture: both ends close on exec and lie above descriptor 2.
bool openCapturePipe(int (&ends)[2]) noexcept;

/// Puts `writer` on descriptor 2 for a capture, taking the captures' turn
/// (waiting while another thread's capture runs). Refused, holding nothing,
/// when descriptor 2 is closed or not open for writing, or cannot be saved.
bool divertStandardError(int writer) noexcept;
/// Puts the real standard error back and gives up the turn; only by the
/// thread whose `divertStandardError` succeeded. Raises FatalError, the turn
/// given up all the same, when descriptor 2 cannot be put back (the saved
/// standard error was closed behind the owner's back).
void restoreStandardError();

/// What posix_spawn needs for a child to start as described above. The real
/// standard error is duplicated here, so a capture that ends meanwhile does
/// not matter.
class ChildStart {
public:
    ChildStart() noexcept;
    ~ChildStart();
    ChildStart(const ChildStart&) = delete;
    ChildStart& operator=(const ChildStart&) = delete;

    const posix_spawnattr_t* attributes() const { return &_attributes; }
    const posix_spawn_file_actions_t* fileActions() const { return &_actions; }
    /// The environment to give posix_spawn.
    char* const* environment() const noexcept;

private:
    posix_spawnattr_t _attributes;
    posix_spawn_file_actions_t _actions;
    int _realError = -1;
    std::vector<char*> _environment;  // pointers into `environ`; empty: `environ` itself
};

#endif

}  // namespace platform
