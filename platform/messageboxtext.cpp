#include "platform/messageboxtext.hpp"

#include <algorithm>
#include <vector>

#include "platform/displaywidth.hpp"
#include "platform/utf8.hpp"

namespace platform {

namespace {

constexpr std::string_view kDashes = "----------------";
constexpr std::string_view kEllipsis = "...";
constexpr const char* kBlanks = " \t";

/// The byte offset after the longest prefix of `text` that fits in
/// `columns` display columns (its size when all of it fits). Marks that take
/// no column stay with the character before them, and so does U+FE0F, which
/// widens it.
std::size_t fittingPrefix(std::string_view text, std::size_t columns) {
    constexpr char32_t kPicture = U'\uFE0F';
    std::size_t pos = 0;
    std::size_t column = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        column = columnAfter(decodeUtf8(text, next), column);
        if (std::size_t after = next; after < text.size() && decodeUtf8(text, after) == kPicture) {
            column = columnAfter(kPicture, column);
            next = after;
        }
        if (column > columns) break;
        pos = next;
    }
    return pos;
}

/// `line` broken into pieces of at most `columns` display columns whose
/// concatenation is `line`: after the last blank that fits, else at the
/// budget. A piece holds at least one code point (a tab wider than a narrow
/// budget).
void wrap(std::string_view line, std::size_t columns, std::vector<std::string>& out) {
    do {
        std::size_t end = fittingPrefix(line, columns);
        if (end == 0 && !line.empty()) {
            decodeUtf8(line, end);
        } else if (end < line.size()) {
            const std::size_t blank = line.substr(0, end).find_last_of(kBlanks);
            if (blank != std::string_view::npos && blank > 0) {
                end = blank + 1;  // the blank ends this piece
            }
        }
        out.emplace_back(line.substr(0, end));
        line.remove_prefix(end);
    } while (!line.empty());
}

/// `line` cut to `columns` display columns, the last three of them "..."
/// when it is wider.
std::string cut(std::string_view line, std::size_t columns) {
    if (fittingPrefix(line, columns) == line.size()) {
        return std::string(line);
    }
    return std::string(line.substr(0, fittingPrefix(line, columns - kEllipsis.size()))).append(kEllipsis);
}

}  // namespace

std::string fitToMessageBox(std::string_view report, std::size_t columns, std::size_t lines) {
    columns = std::max(columns, kEllipsis.size() + 1);
    lines = std::max<std::size_t>(lines, 2);
    std::vector<std::string> shaped;
    bool inHead = true;
    while (!report.empty()) {
        const std::size_t feed = report.find('\n');
        const std::string_view line = report.substr(0, feed);
        report.remove_prefix(feed == std::string_view::npos ? report.size() : feed + 1);
        inHead = inHead && line != kDashes;
        if (inHead) {
            wrap(line, columns, shaped);
        } else {
            shaped.push_back(cut(line, columns));
        }
    }
    if (shaped.size() > lines) {
        // Whatever is dropped, the closing "..." on the last line says so.
        shaped.resize(lines - 1);
        shaped.emplace_back(kEllipsis);
    }
    std::string out;
    for (const std::string& line : shaped) {
        out.append(line).push_back('\n');
    }
    return out;
}

}  // namespace platform
