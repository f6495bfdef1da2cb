// parseFnt: reads a bitmap-font descriptor in whichever form it is.
//
// The form is recognised from the first bytes alone: "BMF" and a version
// byte is the binary form (only version 3 is read), "<?xm" the XML form
// (refused), anything else of four or more bytes the text form.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "bmfont/font.hpp"
#include "bmfont/parseflags.hpp"

namespace bmfont {

/// The Font described by `data` (the whole content of a descriptor file).
/// Raises `InvalidFormatException` for a malformed descriptor, the general
/// `platform::Exception` for XML data and for page names overrunning a binary
/// pages block, and the platform's conversion and UTF-8 errors for bad values
/// of the text form. Nothing partial is returned on failure.
Font parseFnt(std::span<const std::uint8_t> data, ParseFlags flags = ParseFlags::none);

/// As above, for data held as characters (e.g. what `platform::readFile` returns).
Font parseFnt(std::string_view data, ParseFlags flags = ParseFlags::none);

}  // namespace bmfont
