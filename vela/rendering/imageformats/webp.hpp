// WebP: RIFF, "WEBP", then the first chunk (VP8X, VP8 or VP8L), read as
// far as libwebp's feature parse reads it for the image's size; and the
// time of a lossless image, which libwebp decodes at tens of nanoseconds a
// pixel whatever the file holds: 28 bytes of 16384 x 16384 took 13 to 22 s.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageheader.hpp"

namespace vela::imageformats {

std::optional<ImageSize> webpSize(Head head);
/// The decoding work of a lossless image (VP8L, alone or after VP8X and
/// its chunks), read from the file at the current position; nothing for a
/// lossy one or a file libwebp refuses before decoding.
std::optional<DecodeWork> webpWork(SDL_RWops* source, Head head, std::optional<ImageSize> size);

}  // namespace vela::imageformats
