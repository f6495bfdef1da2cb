// Cutting a text into lines at line feeds, as both kinds of font measure and
// lay out multi-line text.
//
// The line feeds (U+000A) belong to no line. An empty text gives no lines; a
// text ending in a line feed gives an empty last line; two line feeds in a
// row give an empty line between them. Other line ends (CR, U+2028, ...) are
// ordinary characters here.
#pragma once

#include <string_view>
#include <vector>

namespace vela {

/// The lines of `text`, viewing into it.
inline std::vector<std::string_view> splitAtLineFeeds(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
}

}  // namespace vela
