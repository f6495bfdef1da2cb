// The GIF header reader; what it reads is told in gif.hpp.
#include "vela/rendering/imageformats/gif.hpp"

#include <SDL_rwops.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

namespace {

// One sub-block of an extension: its count, then that many bytes; -1 at the
// end of the file.
int gifSubBlock(ByteReader& in) {
    std::uint8_t count = 0;
    if (!in.byte(count))
        return -1;
    in.skip(count);
    return count;
}

}  // namespace

// The decoder's own walk to the frame it decodes. After the screen (16-bit
// little-endian sides) and the global colour table it reads a byte at a
// time: ';' ends the file, '!' starts an extension, ',' a frame, and any
// other byte is passed over. An extension's sub-blocks are read up to an
// empty one, but a Graphic Control Extension (F9) first reads one sub-block
// whatever its count, so after an empty first one the next byte is taken as
// a count. A frame (its sides at 4 and 6 of the descriptor, then a local
// colour table, then the LZW code size) is allocated at its own size, not
// the screen's, and decoded; the decoder moves past one of a code size
// above 12 or of a side of 0 (no pixels: dropped) without allocating, and
// goes on from the byte after the code size, reading the frame's data as
// stray bytes. A frame cut before its code size fails to decode; its size
// is given all the same. The walk reads counts and skips data: it never
// inflates anything.
std::optional<ImageSize> gifSize(SDL_RWops* source, Head head) {
    if (head.size() < 13 || !skip(source, 13))
        return std::nullopt;
    ByteReader in(source);
    if ((head[10] & 0x80) != 0)
        in.skip(3 * (std::size_t{2} << (head[10] & 7)));
    for (;;) {
        std::uint8_t introducer = 0;
        if (!in.byte(introducer) || introducer == ';')
            return std::nullopt;
        if (introducer == '!') {
            std::uint8_t label = 0;
            if (!in.byte(label))
                return std::nullopt;
            if (label == 0xF9)
                gifSubBlock(in);
            while (gifSubBlock(in) > 0) {
            }
            continue;
        }
        if (introducer != ',')
            continue;
        std::array<std::uint8_t, 9> frame{};
        if (!in.read(frame.data(), frame.size()))
            return std::nullopt;
        if ((frame[8] & 0x80) != 0)
            in.skip(3 * (std::size_t{2} << (frame[8] & 7)));
        const std::uint32_t width = littleEndian(&frame[4], 2);
        const std::uint32_t height = littleEndian(&frame[6], 2);
        std::uint8_t codeSize = 0;
        if (!in.byte(codeSize))
            return sizeOf(width, height);
        if (codeSize <= 12 && width != 0 && height != 0)
            return sizeOf(width, height);
    }
}

}  // namespace vela::imageformats
