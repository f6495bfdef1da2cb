// JPEG: SDL2_image's test, walking the markers up to the start of scan,
// and libjpeg's own walk to the first start-of-frame with the image's size.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageheader.hpp"

namespace vela::imageformats {

bool isJpeg(SDL_RWops* source);
std::optional<ImageSize> jpegSize(SDL_RWops* source);

}  // namespace vela::imageformats
