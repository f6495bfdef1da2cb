// PNG: the signature, then the IHDR chunk with the image's width and
// height; and the text libpng keeps from the chunks before the image data,
// as libpng 1.6 reads them in Debian 12's build; and the time an interlaced
// image's passes take beside its pixels.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageheader.hpp"

namespace vela::imageformats {

std::optional<ImageSize> pngSize(Head head);
std::optional<DecodeCost> pngTextCost(SDL_RWops* source);
/// The work of an interlaced (Adam7) image's passes, from IHDR; nothing for
/// one that is not interlaced.
std::optional<DecodeWork> pngInterlaceWork(Head head, std::optional<ImageSize> size);

}  // namespace vela::imageformats
