// The size an image file declares in its header, read before decoding it.
//
// Decoding allocates the whole image at once: a few megabytes of file can
// declare gigabytes of pixels. Reading the first bytes of the formats the
// image loader takes most (PNG, BMP, GIF, JPEG) tells the size first, so the
// loader can refuse an image before any large allocation. Other formats (TGA,
// and whatever else SDL2_image reads) give no answer here; their size is
// known only once decoded.
#pragma once

#include <SDL_rwops.h>

#include <cstdint>
#include <optional>

namespace vela {

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// The width and height the image at the current position of `source`
/// declares, or nothing for a format this reader does not know, a header it
/// cannot follow or a declared side of 0. Reads only header bytes (for JPEG
/// it skips the segments before the frame header) and puts the position back.
/// For GIF it is the larger of the screen and the first frame on each axis.
std::optional<ImageSize> readImageSize(SDL_RWops* source);

}  // namespace vela
