// TGA: the image's width and height in the 18-byte header. TGA has no
// signature: SDL2_image hands a file to its decoder only when named so.
#pragma once

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> tgaSize(Head head);

}  // namespace vela::imageformats
