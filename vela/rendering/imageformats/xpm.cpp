// The XPM header reader; what it reads is told in xpm.hpp.
#include "vela/rendering/imageformats/xpm.hpp"

#include <SDL_rwops.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// The first quoted string of the file, from its first byte on, holds the
// values "<width> <height> <colours> <characters per pixel>", read by the C
// library's sscanf as the decoder reads them; all four must be positive.
std::optional<ImageSize> xpmSize(SDL_RWops* source) {
    std::string values;
    bool opened = false;
    std::array<char, 4096> chunk{};
    for (;;) {
        const std::size_t got = SDL_RWread(source, chunk.data(), 1, chunk.size());
        if (got == 0)
            return std::nullopt;  // no closing quote: the decoder fails too
        const char* from = chunk.data();
        const char* end = chunk.data() + got;
        if (!opened) {
            from = std::find(from, end, '"');
            if (from == end)
                continue;
            opened = true;
            ++from;
        }
        const char* quote = std::find(from, end, '"');
        values.append(from, quote);
        if (quote != end)
            break;
    }
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(values.c_str(), "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
        width <= 0 || height <= 0 || colours <= 0 || perPixel <= 0) {
        return std::nullopt;
    }
    return sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

}  // namespace vela::imageformats
