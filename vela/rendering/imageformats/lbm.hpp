// LBM (IFF ILBM and PBM): SDL2_image's chunk walk up to BODY, the last
// BMHD before it giving the size, followed to the letter.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> lbmSize(SDL_RWops* source);

}  // namespace vela::imageformats
