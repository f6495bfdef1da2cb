// Control characters of quoted text, escaped for messages.
//
// Messages quote what a user or a file gave (a command-line value, a
// descriptor's key or value). The control characters in it (C0, DEL and C1)
// must not reach the console raw: a NUL cuts the report short in some
// consoles and an escape byte starts a terminal sequence. They are written
// the way a C string literal and the descriptor library's list form write
// them: \0 \a \b \t \n \v \f \r, every other one as \x and two upper-case
// hexadecimal digits (a C1 character by its code point, U+0085 as \x85).
// Everything else, backslashes and malformed UTF-8 bytes included, stays
// as it is, so text without control characters is quoted unchanged.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// `text` with its control characters escaped.
std::string escapeControls(std::string_view text);

}  // namespace platform
