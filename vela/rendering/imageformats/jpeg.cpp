// The JPEG header reader; what it reads is told in jpeg.hpp.
#include "vela/rendering/imageformats/jpeg.hpp"

#include <SDL_rwops.h>

#include <array>
#include <cstdint>
#include <optional>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// Whether SDL2_image takes the file for a JPEG: its test walks the markers
// from the start of image up to the start of scan (FF DA) or the end of
// image (FF D9), on the stream itself. Each marker must follow the previous
// segment at once (FF fill bytes may stand before it); D0 to D8 have no
// length; every other marker's 16-bit length must be skipped by a seek that
// lands where it should (a length below 2 never does). A file that fails
// the walk goes on to the later tests, SVG's among them.
bool isJpeg(SDL_RWops* source) {
    std::array<std::uint8_t, 2> marker{};
    if (!readExactly(source, marker.data(), 2) || marker[0] != 0xFF || marker[1] != 0xD8 ||
        !readExactly(source, marker.data(), 2))
        return false;
    for (;;) {
        if (marker[0] != 0xFF)
            return false;
        if (marker[1] == 0xFF) {  // a fill byte: the second FF starts the marker
            if (!readExactly(source, &marker[1], 1))
                return false;
            continue;
        }
        if (marker[1] == 0xD9)
            return true;
        if (marker[1] < 0xD0 || marker[1] > 0xD8) {
            std::array<std::uint8_t, 2> length{};
            if (!readExactly(source, length.data(), length.size()))
                return false;
            const std::uint32_t size = bigEndian(length.data(), 2);
            const Sint64 from = SDL_RWtell(source);
            // The test's own arithmetic: the offset in 32 bits, the landing
            // place in 64.
            const bool landed = SDL_RWseek(source, static_cast<std::uint32_t>(size - 2),
                                           RW_SEEK_CUR) == from + static_cast<Sint64>(size) - 2;
            if (marker[1] == 0xDA || !landed)
                return landed;
        }
        if (!readExactly(source, marker.data(), 2))
            return false;
    }
}

// libjpeg's own walk to the first start-of-frame, which holds precision,
// height and width: after the start of image it looks for each marker
// itself, passing over any bytes before an FF, FF fill bytes, and an FF 00
// pair (a stuffed zero, no marker), so it can find a frame header inside
// what the test above skipped as a segment. Segments carry a 16-bit
// big-endian length counting itself. DHT (C4), JPG (C8) and DAC (CC) share
// the frame markers' range; a second start of image, the end of image or a
// start of scan before a frame header is an error.
std::optional<ImageSize> jpegSize(SDL_RWops* source) {
    if (!skip(source, 2))
        return std::nullopt;
    ByteReader in(source);
    for (;;) {
        std::uint8_t marker = 0;
        do {
            do {
                if (!in.byte(marker))
                    return std::nullopt;
            } while (marker != 0xFF);
            do {
                if (!in.byte(marker))
                    return std::nullopt;
            } while (marker == 0xFF);
        } while (marker == 0x00);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // no length
        if (marker >= 0xD8 && marker <= 0xDA)
            return std::nullopt;
        std::array<std::uint8_t, 2> length{};
        if (!in.read(length.data(), length.size()))
            return std::nullopt;
        const std::uint32_t bytes = bigEndian(length.data(), 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            std::array<std::uint8_t, 5> frame{};
            if (!in.read(frame.data(), frame.size()))
                return std::nullopt;
            return sizeOf(bigEndian(&frame[3], 2), bigEndian(&frame[1], 2));
        }
        if (bytes > 2)
            in.skip(bytes - 2);
    }
}

}  // namespace vela::imageformats
