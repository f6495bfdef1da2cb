// ICO and CUR: the directory's entries, then the bitmap info header of the
// entry SDL2_image's decoder chooses, read as it reads them.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> icoCurSize(SDL_RWops* source, Head head);

}  // namespace vela::imageformats
