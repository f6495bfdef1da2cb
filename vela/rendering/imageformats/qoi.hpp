// QOI: "qoif", then the image's width and height in the 14-byte header.
#pragma once

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> qoiSize(Head head);

}  // namespace vela::imageformats
