// Where the sanitizers' reports go, in sanitizer builds (AddressSanitizer
// with UndefinedBehaviorSanitizer, built with GCC): each report reaches the
// file that the user's options name for its own sanitizer, or else the real
// standard error, also while descriptor 2 is a capture's pipe
// (platform/stderrcapture.hpp).
//
// This is settled as the program is loaded, before any capture and before
// any thread starts; nothing here is to be called by the program but the
// one step of the fork handler below (platform/process.cpp). In other builds
// it does nothing.
#pragma once

namespace platform {

/// In a forked child, after descriptor 2 has been made the real standard
/// error again: the reports that went to our own copies of standard error go
/// to descriptor 2 instead (a report file given a descriptor by another
/// process would be closed at the child's first report and replaced by a
/// file named after the report path).
void sanitizerReportsToStandardError() noexcept;

}  // namespace platform
