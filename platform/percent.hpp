// Percent-encoding of URL query components.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Letters, digits and - _ . ! ~ * ' ( ) pass unchanged; every other byte of
/// the UTF-8 text becomes '%' and two upper-case hexadecimal digits.
std::string percentEncode(std::string_view text);

}  // namespace platform
