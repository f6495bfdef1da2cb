// readPlainLine: the char and kerning lines of a text descriptor as writers
// give them, read in one pass with no tokens built.
//
// Nearly all lines of a large descriptor are such lines: key=number pairs in
// plain ASCII. A plain line is the line type, then pairs separated by blanks
// or tabs, each a known key of its line type, an equals sign and a number of
// the key's kind within its range (an optional minus sign on signed fields,
// 1 to 15 digits); then an ASCII line end or the end of the text. On a plain
// line these give the record that the general reader (tokenizer and key
// tables) builds from it. Every other line is left to the general reader,
// which reads it again from its start and raises what it finds, in the order
// it finds it; so this reader raises nothing.
#pragma once

#include <cstddef>
#include <string_view>

#include "bmfont/font.hpp"

namespace bmfont {

/// What `readPlainLine` returns for a line that is not plain.
inline constexpr std::size_t kNotPlain = std::string_view::npos;

/// Reads the pairs of the char line whose type ends just before `pos` in
/// `text` into `record` (which starts as the default glyph). Returns where the
/// next line starts (`text.size()` at the end), or `kNotPlain`, leaving
/// `record` partly written.
std::size_t readPlainLine(std::string_view text, std::size_t pos, Font::Char& record) noexcept;

/// As above, for a kerning line.
std::size_t readPlainLine(std::string_view text, std::size_t pos, Font::Kerning& record) noexcept;

}  // namespace bmfont
