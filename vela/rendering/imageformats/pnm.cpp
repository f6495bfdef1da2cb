// The PNM header reader; what it reads is told in pnm.hpp.
#include "vela/rendering/imageformats/pnm.hpp"

#include <SDL_rwops.h>

#include <cstdint>
#include <optional>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

namespace {

// The decoder's number: white space and "#" comments to the end of the line
// first, then digits up to a character that is not one; -1 for anything
// else, the end of the file, or a number of ten digits and more.
int pnmNumber(SDL_RWops* source) {
    std::uint8_t c = 0;
    do {
        if (!readExactly(source, &c, 1))
            return -1;
        if (c == '#') {
            do {
                if (!readExactly(source, &c, 1))
                    return -1;
            } while (c != '\r' && c != '\n');
        }
    } while (isSpace(c));
    if (c < '0' || c > '9')
        return -1;
    int number = 0;
    do {
        if (number >= INT32_MAX / 10)
            return -1;
        number = number * 10 + (c - '0');
        if (!readExactly(source, &c, 1))
            return -1;
    } while (c >= '0' && c <= '9');
    return number;
}

}  // namespace

// "P1" to "P6", width and height; all but the bitmaps (P1, P4) then give a
// maximum value of 1 to 255, checked before allocating.
std::optional<ImageSize> pnmSize(SDL_RWops* source, Head head) {
    if (!skip(source, 2))
        return std::nullopt;
    const int width = pnmNumber(source);
    const int height = pnmNumber(source);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    if (head[1] != '1' && head[1] != '4') {
        const int maxValue = pnmNumber(source);
        if (maxValue <= 0 || maxValue > 255)
            return std::nullopt;
    }
    return sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

}  // namespace vela::imageformats
