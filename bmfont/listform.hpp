// The list form of strings, as error messages show a key and its value:
// ["key", "value"].
//
// Each string stands between double quotes; graphical characters (the
// Unicode general categories L, M, N, P, S and Zs) stand as they are, a
// double quote or backslash with a backslash before it; the usual control
// characters as \n \r \t \a \b \f \v \0; any other character as \xHH, \uHHHH
// or \UHHHHHHHH. A string that is not valid UTF-8, or holds U+FFFE or
// U+FFFF, is shown as its bytes instead: x"66 6F"c.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace bmfont {

/// Whether `c` belongs to one of the general categories L, M, N, P, S, Zs.
bool isGraphical(char32_t c) noexcept;

/// One string in its quoted (or byte) form.
std::string quotedForm(std::string_view s);

/// The strings as a bracketed list of their quoted forms, separated by ", ".
std::string listForm(std::initializer_list<std::string_view> items);

}  // namespace bmfont
