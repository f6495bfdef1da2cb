// The error report shaped for a message box.
//
// Some message boxes (SDL's on X11) neither wrap nor scroll: a box is as wide
// as its longest line and as tall as its lines, centred on the screen, so a
// long line pushes the start of every line off the left edge. The report's
// frame names (demangled templates) run to hundreds of characters. Here the
// text is fitted to a budget of columns and lines before it is shown:
//  - the head (the lines before the line of dashes: "type@file(line):
//    message") is wrapped, losing nothing: a line breaks after the last blank
//    within the budget, or at the budget when there is none;
//  - the line of dashes and the stack trace are cut, each line to the budget
//    with "..." at its end;
//  - past the line budget the rest is dropped and a last line "..." always
//    says so; lines are dropped from the end, so the head's first line is
//    kept whole unless it alone fills the line budget.
// Columns count display width (platform/displaywidth.hpp: East Asian wide
// characters and emoji take two, a tab runs to the next multiple of eight,
// combining marks stay with their base), and no cut falls inside a UTF-8
// sequence. The ellipsis is three full stops: the X11 box's fonts may have no
// U+2026.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// The budget that fits a 1024 × 768 screen whatever font the box uses: 80
/// columns stay under 900 pixels with glyphs 11 pixels wide, 30 lines under
/// 700 pixels with lines 20 pixels high.
inline constexpr std::size_t kMessageBoxColumns = 80;
inline constexpr std::size_t kMessageBoxLines = 30;

/// `report` fitted to at most `columns` display columns a line (at least 4) and
/// at most `lines` lines (at least 2), as described above. Lines end in a
/// line feed, the last one included.
std::string fitToMessageBox(std::string_view report, std::size_t columns = kMessageBoxColumns,
                            std::size_t lines = kMessageBoxLines);

}  // namespace platform
