// The TGA header reader; what it reads is told in tga.hpp.
#include "vela/rendering/imageformats/tga.hpp"

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// The 18-byte header has 16-bit little-endian width and height at 12 and 14.
std::optional<ImageSize> tgaSize(Head head) {
    if (head.size() < 18)
        return std::nullopt;
    return sizeOf(littleEndian(&head[12], 2), littleEndian(&head[14], 2));
}

}  // namespace vela::imageformats
