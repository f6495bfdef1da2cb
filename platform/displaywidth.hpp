// How many columns a code point takes in a fixed-width display.
//
// East Asian wide and fullwidth characters, and emoji shown as pictures, take
// two columns; combining marks and zero-width format characters take none;
// everything else takes one, and a tab moves to the next multiple of eight.
// The table follows Unicode 15.0's East Asian Width property (W and F, which
// include every emoji with the emoji presentation) and is our own, so the
// result does not depend on the process's locale as wcwidth does. Only the
// zero-width blocks that are certain are counted as none: a mark of another
// script counts one, which can only make a line seem wider than it is.
#pragma once

#include <cstddef>

namespace platform {

/// The columns of `cp` (0, 1 or 2). A tab counts 1 here; its width depends
/// on where it stands (see `columnAfter`). U+FE0F, which asks for the
/// picture form of the character before it, counts 1: a one-column symbol
/// becomes a two-column emoji.
int displayWidth(char32_t cp) noexcept;

/// The column after `cp` written at `column` (counted from 0): a tab moves
/// to the next multiple of 8, any other code point by its width.
std::size_t columnAfter(char32_t cp, std::size_t column) noexcept;

}  // namespace platform
