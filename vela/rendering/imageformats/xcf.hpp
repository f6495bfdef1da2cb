// XCF (GIMP's own format): the size after the signature, and the colour
// maps among the image's properties, which SDL2_image's decoder reads
// before anything else and allocates whatever the file holds.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageheader.hpp"

namespace vela::imageformats {

std::optional<ImageSize> xcfSize(Head head);
std::optional<DecodeCost> xcfCost(SDL_RWops* source, Head head);

}  // namespace vela::imageformats
