// The QOI header reader; what it reads is told in qoi.hpp.
#include "vela/rendering/imageformats/qoi.hpp"

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// "qoif", then 32-bit big-endian width and height; the decoder wants the
// whole 14-byte header and an end marker, else it allocates nothing.
std::optional<ImageSize> qoiSize(Head head) {
    if (head.size() < 14)
        return std::nullopt;
    return sizeOf(bigEndian(&head[4], 4), bigEndian(&head[8], 4));
}

}  // namespace vela::imageformats
