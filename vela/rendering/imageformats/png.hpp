// PNG: the signature, then the IHDR chunk with the image's width and
// height; and the text libpng keeps from the chunks before the image data,
// as libpng 1.6 reads them in Debian 12's build.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> pngSize(Head head);
std::optional<DecodeCost> pngTextCost(SDL_RWops* source);

}  // namespace vela::imageformats
