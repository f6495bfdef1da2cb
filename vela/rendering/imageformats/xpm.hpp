// XPM: the first quoted string of the file holds the image's values, read
// by the C library's sscanf as SDL2_image's decoder reads them; and the
// work of the decoder's colour look-ups, which walk a chain of the colours
// sharing a hash bucket for every pixel: colours made to share one make a
// file of 1 MB take minutes.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> xpmSize(SDL_RWops* source);
/// The decoder's work over the file at the current position, read as the
/// decoder reads it; nothing when the decoder refuses the values.
std::optional<DecodeWork> xpmWork(SDL_RWops* source);

}  // namespace vela::imageformats
