#include "platform/messageboxtext.hpp"

#include <algorithm>
#include <vector>

#include "platform/utf8.hpp"

namespace platform {

namespace {

constexpr std::string_view kDashes = "----------------";
constexpr std::string_view kEllipsis = "...";

/// The byte offset after the first `count` code points of `text` (its size
/// when it has fewer).
std::size_t afterCodePoints(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
        decodeUtf8(text, pos);
    }
    return pos;
}

/// `line` broken into pieces of at most `columns` code points whose
/// concatenation is `line`: after the last blank that fits, else at the budget.
void wrap(std::string_view line, std::size_t columns, std::vector<std::string>& out) {
    do {
        std::size_t end = afterCodePoints(line, columns);
        if (end < line.size()) {
            const std::size_t blank = line.substr(0, end).find_last_of(' ');
            if (blank != std::string_view::npos && blank > 0) {
                end = blank + 1;  // the blank ends this piece
            }
        }
        out.emplace_back(line.substr(0, end));
        line.remove_prefix(end);
    } while (!line.empty());
}

/// `line` cut to `columns` code points, the last three of them "..." when it is longer.
std::string cut(std::string_view line, std::size_t columns) {
    if (afterCodePoints(line, columns) == line.size()) {
        return std::string(line);
    }
    return std::string(line.substr(0, afterCodePoints(line, columns - kEllipsis.size()))).append(kEllipsis);
}

}  // namespace

std::string fitToMessageBox(std::string_view report, std::size_t columns, std::size_t lines) {
    columns = std::max(columns, kEllipsis.size() + 1);
    lines = std::max<std::size_t>(lines, 2);
    std::vector<std::string> shaped;
    std::size_t firstLineEnd = 0;  // the pieces of the head's first line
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
        if (firstLineEnd == 0) {
            firstLineEnd = shaped.size();
        }
    }
    if (shaped.size() > lines) {
        // The closing "..." takes the last line, unless the first line's pieces fill them all.
        const std::size_t kept = firstLineEnd == lines ? lines : lines - 1;
        shaped.resize(kept);
        if (kept < lines) {
            shaped.emplace_back(kEllipsis);
        }
    }
    std::string out;
    for (const std::string& line : shaped) {
        out.append(line).push_back('\n');
    }
    return out;
}

}  // namespace platform
