// The matrix stack: a current matrix, `top`, and a growable array of saved
// copies of it.
//
// A drawer saves the current transform with `push`, changes `top` in place
// (typically top = top × m), draws, and restores it with `pop`. The array of
// slots only grows, `realloc_interval` slots at a time, so a frame loop that
// nests to the same depth every frame allocates nothing after its first frame.
// The stack owns its slots; it has no lock and belongs to one thread.
#pragma once

#include "math/matrix.hpp"
#include "platform/exception.hpp"

#include <cstdint>
#include <vector>

namespace math {

template <typename M>
class BasicMatrixStack {
public:
    /// The current matrix; users read it and change it in place between a
    /// push and a pop.
    M top = M::identity();
    /// The slots for saved copies; its length is the number of slots, not the
    /// number of saved copies. Slots at and above `_top_pos` are never read
    /// before they are written again.
    std::vector<M> stack;
    /// The number of saved copies: slots 0 … _top_pos − 1, the latest last.
    std::uint32_t _top_pos = 0;
    /// The number of slots added when a push finds every slot in use.
    std::uint32_t realloc_interval = 8;

    /// A stack with `depth` slots, each holding the default (all-NaN) matrix.
    explicit BasicMatrixStack(std::uint32_t depth) : stack(depth) {}

    /// `top` = matrix; the saved copies are unchanged.
    void set(const M& matrix) noexcept { top = matrix; }

    /// Saves a copy of `top`, lengthening the array by `realloc_interval`
    /// slots when every slot is in use. `top` is unchanged.
    void push() {
        if (_top_pos >= stack.size()) {
            FR_ASSERT(realloc_interval >= 1, "matrix stack cannot grow: realloc_interval is 0");
            // Exactly one growth step: no spare capacity beyond the slots.
            stack.reserve(stack.size() + realloc_interval);
            stack.resize(stack.size() + realloc_interval);
        }
        stack[_top_pos] = top;
        ++_top_pos;
    }

    /// `push()`, then `top` = matrix.
    void push(const M& matrix) {
        push();
        top = matrix;
    }

    /// Restores the most recently saved copy into `top` and returns `top`.
    /// Popping with nothing saved is the fatal "popped too often from matrix
    /// stack", raised before anything changes.
    M& pop() {
        FR_ASSERT(_top_pos >= 1, "popped too often from matrix stack");
        --_top_pos;
        top = stack[_top_pos];
        return top;
    }
};

/// The engine's matrix stack over `mat4`.
using MatrixStack = BasicMatrixStack<mat4>;

}  // namespace math
