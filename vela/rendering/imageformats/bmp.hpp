// BMP: "BM", the 14-byte file header, then the info header with the
// image's sides, in the OS/2 form and every later one.
#pragma once

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> bmpSize(Head head);

}  // namespace vela::imageformats
