// The top-level error report.
//
// Only the program's entry catches: whatever escapes is written to standard
// error as
//     <type name>@<file>(<line>): <message>
//     ----------------
//     <stack trace>
// and the process ends with status 1. When it does not get there whole (a
// Windows program started without a console, a closed descriptor, a pipe
// whose reader has gone, also after taking a part, a full disk or a file size
// limit, a pipe whose reader takes nothing for 30 s) the whole text, fitted to
// the screen (platform/messageboxtext.hpp), is shown in a message box as well.
#pragma once

#include <exception>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// The report text for `error` (any exception; our own give their type name and place).
std::string formatReport(const std::exception& error);

/// The report text for an exception that is not a `std::exception`.
std::string formatUnknownReport();

/// Calls `body` with the command-line arguments as UTF-8 text (the program
/// name first) and returns its status; anything that escapes `body` is
/// reported as above and gives status 1.
int runMain(int argc, char** argv, const std::function<int(std::vector<std::string>&)>& body);

}  // namespace platform
