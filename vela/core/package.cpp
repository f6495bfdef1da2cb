// The per-thread matrix stacks and their start values.
#include "vela/core/package.hpp"

#include <cstdint>

#include "platform/perthread.hpp"

namespace vela {

namespace {

constexpr std::uint32_t kStackSlots = 16;

math::MatrixStack makeModelStack() {
    math::MatrixStack stack(kStackSlots);
    // The identity at the root, so a drawer that multiplies the top on the right by its own matrix
    // gets exactly that matrix.
    stack.set(math::mat4::identity());
    return stack;
}

math::MatrixStack makeProjectionStack() {
    math::MatrixStack stack(kStackSlots);
    // Bottom is 1 and top is 0, so y grows downwards across the unit square.
    stack.set(math::mat4::orthographic(0, 1, 1, 0, -1, 1));
    return stack;
}

}  // namespace

// Each thread binds its own reference, so one thread's pushes never reach another's stack.
thread_local math::MatrixStack& matrixStack = platform::perThread<math::MatrixStack, makeModelStack>();
thread_local math::MatrixStack& projectionStack = platform::perThread<math::MatrixStack, makeProjectionStack>();

}  // namespace vela
