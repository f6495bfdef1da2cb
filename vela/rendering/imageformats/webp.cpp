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

}  // namespace vela::imageformats
