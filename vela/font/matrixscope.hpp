// MatrixScope: one level of the thread's model matrix stack for a drawer.
//
// It pushes `matrixStack` when made and, when it goes, pops back to the depth
// it found, also when the draw in between raised (a caller's program missing
// a uniform), so a text never leaves the stack deeper than it found it.
#pragma once

#include <cstdint>

#include "vela/core/package.hpp"

namespace vela {

class MatrixScope {
public:
    MatrixScope() : _depth(matrixStack._top_pos) { matrixStack.push(); }
    MatrixScope(const MatrixScope&) = delete;
    MatrixScope& operator=(const MatrixScope&) = delete;
    ~MatrixScope() {
        while (matrixStack._top_pos > _depth) matrixStack.pop();
    }

private:
    std::uint32_t _depth;
};

}  // namespace vela
