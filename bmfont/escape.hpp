// escape: prepares a name for a quoted value of the text form.
#pragma once

#include <string>
#include <string_view>

namespace bmfont {

/// `s` with each backslash doubled, then each double quote preceded by a
/// backslash; nothing else changes.
std::string escape(std::string_view s);

}  // namespace bmfont
