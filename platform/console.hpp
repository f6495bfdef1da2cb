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
/// write to (no console attached, or the stream is closed). Reaches the real
/// standard error at once, also while a capture of descriptor 2 runs
/// (platform/process.hpp).
bool writeToStandardError(const std::string& text);

/// Writes `text` to standard output and flushes it. A failed write or flush
/// (a full disk, a closed stream) raises `Exception` with the message
/// "Couldn't write to standard output: <the system's description>".
void writeToStandardOutput(std::string_view text);

}  // namespace platform
