// The WebP header reader; what it reads is told in webp.hpp.
#include "vela/rendering/imageformats/webp.hpp"

#include <SDL_rwops.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// RIFF, "WEBP", then the first chunk at 12 (its data at 20): VP8X holds the
// canvas (24-bit sides less one), which libwebp reports whatever follows; a
// lossy VP8 key frame holds 14-bit sides after its start code; lossless VP8L
// packs 14-bit sides less one after its signature byte, then the alpha bit
// and a 3-bit version of 0. libwebp's feature parse wants the chunk's data
// whole only as far as it reads: the 10 bytes of VP8X and of a VP8 frame
// header, the 5 of a VP8L one (a file of 25 bytes).
std::optional<ImageSize> webpSize(Head head) {
    if (head.size() < (head[15] == 'L' ? 25u : 30u))
        return std::nullopt;
    switch (head[15]) {
        case 'X':
            return sizeOf(littleEndian(&head[24], 3) + 1ull, littleEndian(&head[27], 3) + 1ull);
        case ' ':
            if ((head[20] & 1) != 0 || head[23] != 0x9D || head[24] != 0x01 || head[25] != 0x2A)
                return std::nullopt;
            return sizeOf(littleEndian(&head[26], 2) & 0x3FFF, littleEndian(&head[28], 2) & 0x3FFF);
        default: {  // 'L'
            if (head[20] != 0x2F || (head[24] >> 5) != 0)
                return std::nullopt;
            const std::uint32_t bits = littleEndian(&head[21], 4);
            return sizeOf((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
        }
    }
}

// libwebp's lossless decoder, timed here over images of one colour in
// codes of no bits (the least a pixel can take): 38 ns a pixel at 8192 x
// 8192, 50 to 80 at 16384 x 16384 on 8 shared cores; counted as 40, of
// which the 30 a pixel that the limit leaves every decoder's own pass
// (8 s for the largest image) are not counted.
constexpr std::uint64_t kLosslessPixelUnits = 40 - 30;

// libwebp finds the bitstream after VP8X as its optional chunks' walk does:
// each chunk (tag, 32-bit little-endian size, data padded to an even size)
// passed over up to the first VP8 or VP8L.
std::optional<DecodeWork> webpWork(SDL_RWops* source, Head head, std::optional<ImageSize> size) {
    if (!size || head.size() < 16)
        return std::nullopt;
    bool lossless = head[15] == 'L';
    if (head[15] == 'X') {
        if (!skip(source, 30))
            return std::nullopt;
        for (;;) {
            std::array<std::uint8_t, 8> chunk{};
            if (!readExactly(source, chunk.data(), chunk.size()))
                return std::nullopt;  // no bitstream: libwebp refuses it
            if (std::memcmp(chunk.data(), "VP8 ", 4) == 0 || std::memcmp(chunk.data(), "VP8L", 4) == 0) {
                lossless = chunk[3] == 'L';
                break;
            }
            const std::uint32_t length = littleEndian(&chunk[4], 4);
            if (length > 0xFFFFFFF6u || !skip(source, (Sint64{length} + 1) & ~Sint64{1}))
                return std::nullopt;
        }
    }
    if (!lossless)
        return std::nullopt;
    const std::uint64_t pixels = std::uint64_t{size->width} * size->height;
    return DecodeWork{"a lossless WEBP image of " + std::to_string(size->width) + " x " +
                          std::to_string(size->height) + " pixels",
                      pixels * kLosslessPixelUnits};
}

}  // namespace vela::imageformats
