// The BMP header reader; what it reads is told in bmp.hpp.
#include "vela/rendering/imageformats/bmp.hpp"

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// "BM", then after the 14-byte file header the info header: 16-bit sides in
// the 12-byte OS/2 form, signed 32-bit ones in every later form (a negative
// height is a top-down image).
std::optional<ImageSize> bmpSize(Head head) {
    if (head.size() < 26)
        return std::nullopt;
    const std::uint32_t infoSize = littleEndian(&head[14], 4);
    if (infoSize == 12)
        return sizeOf(littleEndian(&head[18], 2), littleEndian(&head[20], 2));
    if (infoSize < 16)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(littleEndian(&head[18], 4));
    const auto height = static_cast<std::int32_t>(littleEndian(&head[22], 4));
    if (width < 0)
        return std::nullopt;
    return sizeOf(static_cast<std::uint64_t>(width),
                  static_cast<std::uint64_t>(std::llabs(height)));
}

}  // namespace vela::imageformats
