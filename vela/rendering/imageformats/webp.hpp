// WebP: RIFF, "WEBP", then the first chunk (VP8X, VP8 or VP8L), read as
// far as libwebp's feature parse reads it for the image's size.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> webpSize(Head head);

}  // namespace vela::imageformats
