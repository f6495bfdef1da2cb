// The process's console: its arguments as UTF-8 text and its standard error.
#pragma once

#include <string>
#include <vector>

namespace platform {

/// The command-line arguments as UTF-8 text, the program name first.
/// (On Windows they are taken from the wide command line, since the narrow
/// `argv` is in the console's code page.)
std::vector<std::string> commandLineArguments(int argc, char** argv);

/// Writes `text` to standard error; false when there is no standard error to
/// write to (no console attached, or the stream is closed).
bool writeToStandardError(const std::string& text);

/// Sets up the standard streams at the start of the program and tells whether
/// standard error is there to write to. Output is byte-exact (Windows would
/// otherwise add a carriage return before every line feed). A closed
/// standard error descriptor (POSIX) gets /dev/null in its place, so that no
/// file the program opens later takes that number and receives the report.
bool prepareStandardStreams() noexcept;

}  // namespace platform
