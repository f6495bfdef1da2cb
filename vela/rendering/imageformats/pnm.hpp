// PNM (P1 to P6): SDL2_image's number reader over the width, the height
// and, but for the bitmaps, the maximum value.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> pnmSize(SDL_RWops* source, Head head);

}  // namespace vela::imageformats
