// Counts heap allocations (this binary replaces the global operator new) to
// show that a busy drawing sequence allocates nothing once the matrix stack
// has reached its deepest nesting, and that the math itself never allocates.
#include "math/linalg.hpp"
#include "tests/support/countingnew.hpp"

#include <gtest/gtest.h>

namespace {

using math::mat4;
using math::vec2;

/// One frame of a drawer: nested pushes to `depth`, a transform per level.
float drawFrame(math::MatrixStack& stack, int depth) {
    float checksum = 0.0f;
    for (int i = 0; i < depth; ++i) {
        stack.push();
        stack.top *= mat4::translation(static_cast<float>(i), 2.0f, 0.0f) * mat4::zrotation(0.01L * i) *
                     mat4::scaling(1.5f, 1.5f, 1.0f);
        const vec2 p = vec2(stack.top.matrix[0][3], stack.top.matrix[1][3]) / 2.0f;
        checksum += static_cast<float>(p.magnitude());
    }
    for (int i = 0; i < depth; ++i) stack.pop();
    return checksum;
}

TEST(Allocation, NoneAfterTheStackHasGrown) {
    math::MatrixStack stack(16);
    const long before = testsupport::heapAllocations();
    drawFrame(stack, 40);  // grows 16 -> 40 slots
    EXPECT_GT(testsupport::heapAllocations(), before);  // the counter sees the growth
    ASSERT_EQ(stack.stack.size(), 40u);

    const long grown = testsupport::heapAllocations();
    float checksum = 0.0f;
    for (int frame = 0; frame < 200; ++frame) checksum += drawFrame(stack, 1 + frame % 40);
    mat4 inverse = stack.top.inverse();
    inverse.invert(inverse);
    checksum += inverse.det() + mat4::orthographic(0, 800, 480, 0, -1, 1).matrix[0][0];
    EXPECT_EQ(testsupport::heapAllocations(), grown);
    EXPECT_TRUE(std::isfinite(checksum));
    EXPECT_EQ(stack._top_pos, 0u);
}

}  // namespace
