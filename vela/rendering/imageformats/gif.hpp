// GIF: SDL2_image's decoder walks a byte at a time past the extensions to
// the frame it allocates; this reader takes the same walk.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> gifSize(SDL_RWops* source, Head head);

}  // namespace vela::imageformats
