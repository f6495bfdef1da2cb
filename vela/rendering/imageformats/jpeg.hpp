// JPEG: SDL2_image's test, walking the markers up to the start of scan,
// and libjpeg's own walk of the markers: the image's size, and what its
// scans cost the decoder in memory and time.
#pragma once

#include <SDL_rwops.h>

#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

bool isJpeg(SDL_RWops* source);
/// The frame's size, and for a frame libjpeg decodes the work of its scans
/// and, when it has more than one scan, the bytes of its coefficients.
ImageHeader jpegHeader(SDL_RWops* source);

}  // namespace vela::imageformats
