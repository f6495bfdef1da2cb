// The binary descriptor form, version 3: reader and writer.
//
// Layout: "BMF", the version byte 3, then blocks, each a type byte (1 info,
// 2 common, 3 pages, 4 chars, 5 kerning pairs), a little-endian 32-bit
// payload size and the payload. The reader makes one pass and never reads
// past the data; it gives what a byte-at-a-time state machine with no look
// ahead gives, taking whole headers, records and names at a time. The writer
// (`Font::toBinary`) always writes all five blocks.
#pragma once

#include <cstdint>
#include <span>

#include "bmfont/font.hpp"
#include "bmfont/parseflags.hpp"

namespace bmfont {

/// Fills `font` from the whole binary descriptor `data` (its four header
/// bytes included; `parseFnt` has checked them). Data that ends early is no
/// error: the read keeps what is complete.
void readBinary(std::span<const std::uint8_t> data, ParseFlags flags, Font& font);

}  // namespace bmfont
