// XV thumbnails: SDL2_image's line reader through the comment lines to the
// size line; the same walk tells whether a file is XV at all.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

bool xvSize(SDL_RWops* source, std::optional<ImageSize>& size);

}  // namespace vela::imageformats
