// The XV header reader; what it reads is told in xv.hpp.
#include "vela/rendering/imageformats/xv.hpp"

#include <SDL_rwops.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

namespace {

// The XV decoder's line reader: up to 1023 characters, carriage returns
// dropped, into one buffer kept across lines (so a short line is compared
// with what the longer one before it left behind, as in the decoder).
class XvLines {
public:
    explicit XvLines(SDL_RWops* source) : _source(source) {}
    bool next() {
        std::size_t at = 0;
        while (at < _line.size()) {
            char c = 0;
            if (!readExactly(_source, &c, 1))
                return false;
            if (c == '\n') {
                _line[at] = '\0';
                return true;
            }
            if (c != '\r')
                _line[at++] = c;
        }
        return false;
    }
    bool startsWith(const char* text) const {
        return std::memcmp(_line.data(), text, std::strlen(text)) == 0;
    }
    const char* text() const { return _line.data(); }

private:
    SDL_RWops* _source;
    std::array<char, 1024> _line{};
};

}  // namespace

// "P7 332", comment lines up to "#END_OF_COMMENTS" (or "#BUILTIN:", an image
// without data), then "<width> <height> <maximum value>". Whether a file is
// XV at all is this same walk, so a header it cannot follow is not XV.
bool xvSize(SDL_RWops* source, std::optional<ImageSize>& size) {
    XvLines lines(source);
    if (!lines.next() || !lines.startsWith("P7 332"))
        return false;
    while (lines.next()) {
        if (lines.startsWith("#BUILTIN:"))
            return false;
        if (lines.startsWith("#END_OF_COMMENTS")) {
            int width = 0, height = 0;
            if (!lines.next())
                return false;
            std::sscanf(lines.text(), "%d %d", &width, &height);
            if (width < 0 || height < 0)
                return false;
            size = sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
            return true;
        }
    }
    return false;
}

}  // namespace vela::imageformats
