// XCF (GIMP's own format): the size after the signature; the colour maps
// among the image's properties, which SDL2_image's decoder reads before
// anything else and allocates whatever the file holds; and the work of its
// layers and channels, which the file may name any number of times each:
// every mention is decoded again, tiles and blending over the image
// included, so that a few bytes can ask for hours.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> xcfSize(Head head);
std::optional<DecodeCost> xcfCost(SDL_RWops* source, Head head);
/// The decoder's work over the layers and channels, read from the start of
/// the file at the current position; nothing when the image's properties
/// already end the decode (a colour map over its limit).
std::optional<DecodeWork> xcfWork(SDL_RWops* source, Head head);

}  // namespace vela::imageformats
