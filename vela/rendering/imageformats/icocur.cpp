// The ICO and CUR header reader; what it reads is told in icocur.hpp.
#include "vela/rendering/imageformats/icocur.hpp"

#include <SDL_rwops.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// The directory's entries, then the BITMAPINFOHEADER of the entry with the
// most colours (the first of them, 0 counting as 256) at its absolute offset:
// a width and twice the height (colour rows, then the mask's). The decoder
// reads every entry the count announces, field by field, whether the file
// holds it or not: a field cut by the end of the file keeps the bytes there
// are, and what lies beyond reads as 0 (so a cut entry still counts, with
// the low bytes of its offset).
std::optional<ImageSize> icoCurSize(SDL_RWops* source, Head head) {
    const std::uint32_t count = littleEndian(&head[4], 2);
    std::vector<std::uint8_t> entries(std::size_t{count} * 16);
    if (!skip(source, 6))
        return std::nullopt;
    SDL_RWread(source, entries.data(), 1, entries.size());
    int mostColours = 0;
    int offset = 0;  // a signed int in the decoder: an offset of 2 GiB and more fails to seek
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = &entries[i * 16];
        const int colours = entry[2] == 0 ? 256 : entry[2];
        if (colours > mostColours) {
            mostColours = colours;
            offset = static_cast<int>(littleEndian(entry + 12, 4));
        }
    }
    if (SDL_RWseek(source, offset, RW_SEEK_SET) < 0)
        return std::nullopt;
    const auto info = readOrZeros<12>(source);
    if (littleEndian(&info[0], 4) != 40)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(littleEndian(&info[4], 4));
    const auto height = static_cast<std::int32_t>(littleEndian(&info[8], 4));
    if (width < 0 || width > 0xFFFFFF || height < 0 || height > 0xFFFFFF)
        return std::nullopt;  // refused before allocating
    return sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height >> 1));
}

}  // namespace vela::imageformats
