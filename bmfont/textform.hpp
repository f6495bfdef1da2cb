// The text descriptor form: reader and writer.
//
// One record per line: a line type ("info", "common", "page", "chars",
// "char", "kernings", "kerning") and key=value arguments (see arguments.hpp).
// The writer (`Font::toString`) writes one LF-terminated line per record.
#pragma once

#include <string_view>

#include "bmfont/font.hpp"
#include "bmfont/parseflags.hpp"

namespace bmfont {

/// Fills `font` from the text descriptor `text`. Raises
/// `InvalidFormatException` for a malformed line or key, and the platform's
/// `ConvException` / `UTFException` for a bad number or a malformed UTF-8
/// sequence met while trimming.
void readText(std::string_view text, ParseFlags flags, Font& font);

}  // namespace bmfont
