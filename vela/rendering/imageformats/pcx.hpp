// PCX: the header's inclusive bounds give the size; its planes and bytes
// per line give the scan lines the decoder works through, declared by the
// header alone.
#pragma once

#include <optional>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> pcxSize(Head head);
std::optional<DecodeCost> pcxCost(Head head, std::optional<ImageSize> size);

}  // namespace vela::imageformats
