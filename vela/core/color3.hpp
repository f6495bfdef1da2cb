// Color3: an empty colour record of the engine core, kept for its name only.
//
// It has no fields and no operations; colours with channels are
// `vela::Color` (vela/rendering/color.hpp).
#pragma once

namespace vela {

class Color3 {};

}  // namespace vela
