// XPM: the first quoted string of the file holds the image's values, read
// by the C library's sscanf as SDL2_image's decoder reads them.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageheader.hpp"

namespace vela::imageformats {

std::optional<ImageSize> xpmSize(SDL_RWops* source);

}  // namespace vela::imageformats
