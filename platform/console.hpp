// The process's console: its arguments as UTF-8 text, its standard output
// and its standard error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The command-line arguments as UTF-8 text, the program name first.
/// (On Windows they are taken from the wide command line, since the narrow
/// `argv` is in the console's code page.)
std::vector<std::string> commandLineArguments(int argc, char** argv);

/// Writes `text` to standard error; false when there is no standard error to
/// write to (no console attached, or the stream is closed). Waits for a
/// capture of standard error (platform/stderrcapture.hpp) to end first.
bool writeToStandardError(const std::string& text);

/// Writes `text` to standard output and flushes it. A failed write or flush
/// (a full disk, a closed stream) raises `Exception` with the message
/// "Couldn't write to standard output: <the system's description>".
void writeToStandardOutput(std::string_view text);

/// Sets up the standard streams at the start of the program and tells whether
/// standard error is there to write to. Output is byte-exact (Windows would
/// otherwise add a carriage return before every line feed). On POSIX:
///  - A closed standard error descriptor gets /dev/null in its place, so that
///    no file the program opens later takes that number and receives the
///    report. A closed standard output gets /dev/null opened for reading
///    only: no file takes that number either, and writing to it still fails
///    with EBADF, as on the closed descriptor.
///  - SIGPIPE is ignored: writing to a pipe whose reader has gone fails with
///    EPIPE instead of ending the process, so the report and the exit status
///    stay the program's own.
bool prepareStandardStreams() noexcept;

}  // namespace platform
