// The engine's per-thread matrix stacks and their start values.
#include "vela/core/package.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <thread>

namespace {

// The calling thread's stacks are changed first, so the identity and unit projection seen in a new
// thread show that each thread starts from its own initial stacks, not from the caller's values.
TEST(MatrixStacks, EveryThreadStartsWithIdentityAndTheUnitProjection) {
    vela::matrixStack.set(math::mat4::translation(1, 2, 3));
    vela::projectionStack.set(math::mat4::identity());
    math::mat4 model;
    math::mat4 projection;
    std::size_t slots = 0;
    std::thread([&] {
        model = vela::matrixStack.top;
        projection = vela::projectionStack.top;
        slots = vela::matrixStack.stack.size();
    }).join();
    const math::mat4 unit = math::mat4::orthographic(0, 1, 1, 0, -1, 1);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(model.matrix[r][c], r == c ? 1.0f : 0.0f);
            EXPECT_EQ(projection.matrix[r][c], unit.matrix[r][c]);
        }
    }
    // Left 0, right 1, bottom 1 and top 0 give an x scale of 2/(1−0)=2 and a y scale of
    // 2/(0−1)=−2, so y runs downward.
    EXPECT_EQ(projection.matrix[0][0], 2.0f);
    EXPECT_EQ(projection.matrix[1][1], -2.0f);
    EXPECT_EQ(slots, 16u);
}
TEST(MatrixStacks, StacksBelongToTheirThread) {
    vela::matrixStack.push();
    std::uint32_t depthThere = 99;
    std::thread([&] {
        vela::matrixStack.push();
        vela::matrixStack.push();
        depthThere = vela::matrixStack._top_pos;
    }).join();
    EXPECT_EQ(depthThere, 2u);
    EXPECT_EQ(vela::matrixStack._top_pos, 1u);
    // Undoes the push above, so this thread's depth returns to where it was before the test.
    vela::matrixStack.pop();
}

}  // namespace
