// Patterns for the reports that death tests read.
//
// GoogleTest matches death-test output with POSIX extended regular
// expressions on Linux but with its own simple expressions on Windows, which
// have no bracket lists; `FR_LINE_RE` matches a source line number in both.
#pragma once

#ifdef _WIN32
#define FR_LINE_RE "\\d+"
#else
#define FR_LINE_RE "[0-9]+"
#endif
