// The PNG header reader; what it reads is told in png.hpp.
#include "vela/rendering/imageformats/png.hpp"

#include <SDL_rwops.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// Signature, then the IHDR chunk (its length 13 and type), width and height
// as 32-bit big-endian numbers.
std::optional<ImageSize> pngSize(Head head) {
    static constexpr std::uint8_t kIhdr[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                               0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (head.size() < 24 || !std::equal(std::begin(kIhdr), std::end(kIhdr), head.begin()))
        return std::nullopt;
    return sizeOf(bigEndian(&head[16], 4), bigEndian(&head[20], 4));
}

// libpng reads the chunks before the first IDAT in png_read_info (SDL2_image
// never calls png_read_end, so the ones after it are not read) and keeps the
// text of each text chunk: tEXt and an uncompressed iTXt as long as its data,
// a zTXt and a compressed iTXt inflated, at most to PNG_USER_CHUNK_MALLOC_MAX
// (8000000 in Debian's build) and at most 1032 times its length (deflate's
// greatest expansion). It inflates each of those twice (measuring, then
// copying) and drops what would exceed the limit after that work. Text and
// sPLT chunks share the chunk cache of PNG_USER_CHUNK_CACHE_MAX (1000): it
// counts down and from the one that brings it to 1 on, they are skipped
// unread. A chunk running past the end of the file ends the decode there.
std::optional<DecodeCost> pngTextCost(SDL_RWops* source) {
    constexpr std::uint64_t kChunkMax = 8000000;
    constexpr std::uint64_t kInflateRatio = 1032;
    constexpr int kCachedChunks = 998;
    const Sint64 start = SDL_RWtell(source);
    const Sint64 size = SDL_RWsize(source);
    if (start < 0 || size < 0 || !skip(source, 8))
        return std::nullopt;
    std::uint64_t text = 0;
    int cached = 0;
    for (Sint64 at = start + 8;;) {
        std::array<std::uint8_t, 8> chunk{};
        if (!readExactly(source, chunk.data(), chunk.size()))
            break;
        const std::uint32_t length = bigEndian(chunk.data(), 4);
        const auto is = [&](const char* type) { return std::memcmp(&chunk[4], type, 4) == 0; };
        if (length > 0x7FFFFFFF || is("IDAT") || is("IEND") || at + 12 + Sint64{length} > size)
            break;
        if ((is("tEXt") || is("zTXt") || is("iTXt") || is("sPLT")) && cached++ < kCachedChunks) {
            bool compressed = is("zTXt");
            if (is("iTXt")) {  // keyword, its 0, then the compression flag
                std::array<std::uint8_t, 81> opening{};
                const std::size_t got = SDL_RWread(source, opening.data(), 1,
                                                   std::min<std::size_t>(length, opening.size()));
                const auto end = std::find(opening.begin(), opening.begin() + got, 0);
                compressed =
                    end - opening.begin() + 1 < static_cast<std::ptrdiff_t>(got) && end[1] != 0;
            }
            if (compressed)
                text += std::min(kChunkMax, times(length, kInflateRatio));
            else if (!is("sPLT"))
                text += length;
        }
        at += 12 + Sint64{length};
        if (SDL_RWseek(source, at, RW_SEEK_SET) < 0)
            break;
    }
    return DecodeCost{"its text chunks", text, kMaxPngTextBytes};
}

}  // namespace vela::imageformats
