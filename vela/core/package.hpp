// The engine's per-thread matrix stacks.
//
// `matrixStack` holds the model matrix of the next mesh draw and
// `projectionStack` its projection. Every thread gets its own pair, made on
// the thread's first use: 16 slots each, `matrixStack.top` the identity and
// `projectionStack.top` orthographic(0, 1, 1, 0, -1, 1), the unit square with
// y downwards. The window sets the projection to its pixels; drawers push
// `matrixStack`, multiply its top on the right by their own matrix and pop.
#pragma once

#include "math/matrix.hpp"
#include "math/matrixstack.hpp"

namespace vela {

extern thread_local math::MatrixStack& matrixStack;
extern thread_local math::MatrixStack& projectionStack;

}  // namespace vela
