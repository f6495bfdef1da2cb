// The XCF header reader; what it reads is told in xcf.hpp.
#include "vela/rendering/imageformats/xcf.hpp"

#include <SDL_rwops.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// 32-bit big-endian width and height after the 14-byte signature; the
// decoder reads them as 0 past the end of the file.
std::optional<ImageSize> xcfSize(Head head) {
    std::array<std::uint8_t, 22> bytes{};
    std::copy_n(head.begin(), std::min(head.size(), bytes.size()), bytes.begin());
    return sizeOf(bigEndian(&bytes[14], 4), bigEndian(&bytes[18], 4));
}

// The XCF decoder reads the image's properties (id, length, data) up to the
// end property (id 0, also what it reads past the end of the file) before
// anything else. Each colour map (id 1) holds a count of colours and is read
// as that many times 3 bytes, allocated twice (read, then copied into the
// image's map) whatever the file holds. The decoder moves over a property by
// what it reads, which for offsets (9), opacity (6) and visibility (8) is a
// fixed size, for compression (17) and colour (16) at most the 24 bytes of
// its property record on a 64-bit build, and for the rest the length given.
std::optional<DecodeCost> xcfCost(SDL_RWops* source, Head head) {
    const bool versioned = head.size() >= 13 && head[9] == 'v' && std::isdigit(head[10]) &&
                           std::isdigit(head[11]) && std::isdigit(head[12]);
    const int version =
        versioned ? (head[10] - '0') * 100 + (head[11] - '0') * 10 + (head[12] - '0') : 0;
    if (!skip(source, version >= 4 ? 30 : 26))
        return std::nullopt;
    const auto next = [&] { return bigEndian(readOrZeros<4>(source).data(), 4); };
    std::uint64_t colourMap = 0;
    for (;;) {
        const std::uint32_t id = next();
        const std::uint32_t length = next();
        if (id == 0)
            break;
        Sint64 move = length;
        switch (id) {
            case 1: {
                const std::uint32_t colours = next();
                colourMap = std::max(colourMap, std::uint64_t{colours} * 3);
                if (colourMap > kMaxDecodeBytes)
                    return DecodeCost{"its colour map", colourMap, kMaxDecodeBytes};
                move = std::min<Sint64>(colours * 3, bytesLeft(source));  // what a read gets
                break;
            }
            case 9:
                move = 8;
                break;
            case 6:
            case 8:
                move = 4;
                break;
            case 16:
            case 17:
                move = std::min<Sint64>(length, 24);
                break;
            default:
                break;
        }
        if (move != 0 && SDL_RWseek(source, move, RW_SEEK_CUR) < 0)
            break;  // the decoder fails here
    }
    return DecodeCost{"its colour map", colourMap, kMaxDecodeBytes};
}

}  // namespace vela::imageformats
