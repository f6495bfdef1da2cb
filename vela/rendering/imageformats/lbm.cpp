// The LBM header reader; what it reads is told in lbm.hpp.
#include "vela/rendering/imageformats/lbm.hpp"

#include <SDL_rwops.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// "FORM", its length, "ILBM" or "PBM ", then chunks up to BODY; the last
// BMHD before it gives 16-bit big-endian sides. The decoder's chunk walk is
// followed to the letter: CMAP and CAMG count as read in full whatever they
// hold, odd lengths are padded, and a BMHD shorter than its 20 bytes makes
// the skip wrap around (all in 32-bit unsigned arithmetic).
std::optional<ImageSize> lbmSize(SDL_RWops* source) {
    if (!skip(source, 12))
        return std::nullopt;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    for (;;) {
        std::array<std::uint8_t, 8> chunk{};
        if (!readExactly(source, chunk.data(), chunk.size()))
            return std::nullopt;
        const auto is = [&](const char* id) { return std::memcmp(chunk.data(), id, 4) == 0; };
        std::uint32_t size = bigEndian(&chunk[4], 4);
        std::uint32_t loaded = 0;
        if (is("BMHD")) {
            std::array<std::uint8_t, 20> bmhd{};
            if (!readExactly(source, bmhd.data(), bmhd.size()))
                return std::nullopt;
            width = bigEndian(&bmhd[0], 2);
            height = bigEndian(&bmhd[2], 2);
            loaded = 20;
        } else if (is("CMAP")) {
            std::array<std::uint8_t, 256 * 3> colours{};
            if (size == 0 || size > colours.size() || !readExactly(source, colours.data(), size))
                return std::nullopt;  // an empty map too: the decoder's read of 0 bytes fails
            loaded = size;
        } else if (is("CAMG")) {
            if (!readExactly(source, chunk.data(), 4))
                return std::nullopt;
            loaded = size;
        } else if (is("BODY")) {
            return sizeOf((width + 15) & ~std::uint32_t{15}, height);
        }
        if ((size & 1) != 0)
            ++size;
        size -= loaded;
        if (size != 0)
            SDL_RWseek(source, size, RW_SEEK_CUR);
    }
}

}  // namespace vela::imageformats
