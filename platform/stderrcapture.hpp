// StandardErrorCapture: what the process writes to standard error for a
// while, taken aside.
//
// Some libraries write to standard error themselves (libpng its warnings and
// errors, libtiff a line for every unreadable strip, tens of thousands for
// one file), and give the program no way to stop them. The console belongs
// to the option help and the error report, so such a call runs inside a
// capture: for that time descriptor 2 is a pipe, a thread drains it (a chatty
// library never fills the pipe and blocks) and keeps the first bytes and the
// last line, and
// the descriptor is put back when the capture ends, by `finish` or by the
// destructor while an exception unwinds. Descriptor 2 and the captures' turn
// belong to the process's owner (platform/process.hpp): captures are taken
// one at a time, what the program writes through its own channels (the
// report, SDL's log) goes past a capture to the real standard error, and no
// child process sees the pipe. A capture that cannot be set up (no pipe, no
// thread, descriptor 2 closed or not open for writing) takes nothing and
// holds nothing, and the library's words go to descriptor 2 as before. On
// Windows, where none of the build's libraries writes there, a capture takes
// nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class StandardErrorCapture {
public:
    /// What was written during a capture.
    struct Result {
        std::string head;         // the first bytes written, at most kKeptBytes
        std::uint64_t lines = 0;  // lines written in all; a last line without a line feed counts
        // The last line written, without its line feed, its first kKeptBytes:
        // what a library says as it gives up, however much it wrote before.
        std::string lastLine;

        /// The first line, without its line end, cut to at most `maxBytes`
        /// bytes (at a UTF-8 character boundary, "..." marking the cut).
        std::string firstLine(std::size_t maxBytes) const;
    };

    static constexpr std::size_t kKeptBytes = 1024;

    /// Starts capturing; waits while another thread's capture runs.
    StandardErrorCapture();
    /// Ends the capture (as `finish`) if it still runs; standard error that
    /// cannot be put back then ends the process (std::terminate), since an
    /// exception may be unwinding.
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    /// Puts standard error back and returns what was written since the
    /// capture began; a second call returns nothing. Raises FatalError when
    /// standard error cannot be put back (see `restoreStandardError`).
    Result finish();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace platform
