// WebP: RIFF, "WEBP", then the first chunk (VP8X, VP8 or VP8L), read as
// far as libwebp's feature parse reads it for the image's size; and of a
// lossless stream (an image's, or a lossy image's alpha), what it states
// before its pixels.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> webpSize(Head head);

/// What libwebp allocates itself for a lossless image (alone, or the image
/// of a VP8X canvas), as its stream states it before the first pixel: its
/// copy of the image, the transforms' data, and the tables of the prefix-code
/// groups, sized by the colour cache. For a lossy image in a VP8X canvas
/// whose ALPH chunk holds a lossless stream, what that stream costs the same
/// way (its copy at 4 bytes a pixel, or 1 where libwebp decodes the alpha a
/// byte a pixel), with the alpha's planes and the lossy decoder's rows.
/// Nothing for another lossy image, or a stream the decoder fails before
/// allocating. Reads past the transforms' data to the group image's size
/// and leaves the position anywhere.
std::optional<DecodeCost> webpCost(SDL_RWops* source, Head head);

}  // namespace vela::imageformats
