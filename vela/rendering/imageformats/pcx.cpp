// The PCX header reader; what it reads is told in pcx.hpp.
#include "vela/rendering/imageformats/pcx.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// 16-bit little-endian inclusive bounds, signed: the width is Xmax - Xmin + 1.
std::optional<ImageSize> pcxSize(Head head) {
    const auto bound = [&](std::size_t at) {
        return static_cast<std::int16_t>(littleEndian(&head[at], 2));
    };
    const int width = bound(8) - bound(4) + 1;
    const int height = bound(10) - bound(6) + 1;
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

// The PCX decoder decodes each of the image's rows into a line of planes x
// bytes-per-line bytes (planes at 65, signed 16-bit bytes per line at 66),
// from run-length codes that, with a count of 0, go on without reading the
// file: its work is rows x line bytes, declared by the header alone. Only the
// depths it takes (1 bit in 1 to 4 planes, 8 bits in 1 or 3) get so far, and
// a line of negative length fails to allocate first.
std::optional<DecodeCost> pcxCost(Head head, std::optional<ImageSize> size) {
    const std::uint32_t bits = head[3], planes = head[65];
    const auto bytesPerLine = static_cast<std::int16_t>(littleEndian(&head[66], 2));
    if (!size || bytesPerLine < 0 ||
        !((bits == 1 && planes >= 1 && planes <= 4) || (bits == 8 && (planes == 1 || planes == 3))))
        return std::nullopt;
    const std::uint64_t line = std::uint64_t{planes} * static_cast<std::uint64_t>(bytesPerLine);
    return DecodeCost{"its scan lines", line * size->height, kMaxDecodeBytes};
}

}  // namespace vela::imageformats
