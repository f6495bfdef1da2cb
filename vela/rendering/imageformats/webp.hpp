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

/// The most pixels a lossless WEBP may have: 16384 x 15872. libwebp's own
/// copy of the image (4 bytes a pixel and 17 rows more) then leaves 32 MiB of
/// `kMaxDecodeBytes` for the prefix-code tables and the transforms' data,
/// 1.6 times the most `cwebp -lossless` gave a photo of 16383 x 15872 at any
/// `-z` (12.5 MB at `-z 0`, 14.3 at 5 to 7, 20.4 at 8 and 9; they grow with
/// the pixels): the plain image whose copy alone fills the 1 GiB, 16384 x
/// 16366, would leave a photo no room.
inline constexpr std::uint64_t kMaxLosslessWebpRows = 15872;  // at the widest, 16384
inline constexpr std::uint64_t kMaxLosslessWebpPixels = std::uint64_t{16384} * kMaxLosslessWebpRows;

/// What libwebp allocates itself for a lossless image (alone, or the image
/// of a VP8X canvas), as its stream states it before the first pixel: its
/// copy of the image, the transforms' data, and the tables of the prefix-code
/// groups, sized by the colour cache. For a lossy image in a VP8X canvas
/// whose ALPH chunk holds a lossless stream, what that stream costs the same
/// way (its copy at 4 bytes a pixel, or 1 where libwebp decodes the alpha a
/// byte a pixel), with the alpha's planes and the lossy decoder's rows; not
/// the file, which the image library reads whole. Nothing for another lossy
/// image, or a stream the decoder fails before allocating. A lossless image
/// also sets `pixelLimit` to `kMaxLosslessWebpPixels`. Reads past the
/// transforms' data to the group image's size and leaves the position
/// anywhere.
std::optional<DecodeCost> webpCost(SDL_RWops* source, Head head, std::optional<PixelLimit>& pixelLimit);

}  // namespace vela::imageformats
