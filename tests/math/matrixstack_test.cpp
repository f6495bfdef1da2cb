/*
 * Tests MatrixStack, which keeps its current matrix in top and saves copies of it in the stack
 * vector, with _top_pos counting the saved slots. Push keeps top as it is, and pop brings back the
 * last saved value bit for bit. A push that finds every slot used adds realloc_interval slots, and
 * popping never shrinks the storage. An extra pop throws AssertError and changes nothing, and so
 * does a push that cannot grow.
 */
#include "math/matrixstack.hpp"

#include "platform/exception.hpp"
#include "platform/report.hpp"
#include "tests/math/mathtest.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using math::mat4;
using math::MatrixStack;
using mathtest::sameBits;

/// A distinct, non-trivial matrix for each depth.
mat4 marker(int depth) {
    // The x offset follows the depth and the angle grows by 0.1 per level, so markers of different
    // depths differ. The y offset of 0.5 keeps even marker(0) away from the identity, and depth +
    // 3 keeps the divisor nonzero for every depth from 0 up.
    return mat4::translation(static_cast<float>(depth), 0.5f, -1.0f / static_cast<float>(depth + 3)) *
           mat4::zrotation(0.1L * depth);
}

/// Pops once more than was pushed and returns the error.
platform::AssertError popFailure(MatrixStack& stack) {
    try {
        stack.pop();
    } catch (const platform::AssertError& error) {
        return error;
    }
    // Getting here means pop returned normally. The failure is recorded and an error built here is
    // returned, so the caller still gets a value and its own checks still run.
    ADD_FAILURE() << "pop on an empty stack did not fail";
    return platform::AssertError(FR_HERE);
}

TEST(MatrixStack, StartsWithTheIdentityAndDefaultSlots) {
    // The depth argument sets the number of slots up front; nothing is saved yet, and the growth
    // step defaults to 8.
    const MatrixStack stack(16);
    EXPECT_TRUE(sameBits(stack.top, mat4::identity()));
    EXPECT_EQ(stack.stack.size(), 16u);
    EXPECT_EQ(stack._top_pos, 0u);
    EXPECT_EQ(stack.realloc_interval, 8u);
    EXPECT_EQ(mathtest::bits(stack.stack[15].matrix[3][3]), 0x7FE00000u);
}

TEST(MatrixStack, PopRestoresThePushedTopBitForBit) {
    MatrixStack stack(16);
    stack.set(marker(1));
    stack.push();
    EXPECT_TRUE(sameBits(stack.top, marker(1)));  // push leaves top alone
    stack.set(marker(2));
    // Changing top after a push must not touch the saved copy; the pop below still brings back
    // marker(1).
    stack.top *= marker(3);
    mat4& restored = stack.pop();
    EXPECT_EQ(&restored, &stack.top);  // a reference to top, not a copy
    EXPECT_TRUE(sameBits(stack.top, marker(1)));
    EXPECT_EQ(stack._top_pos, 0u);

    stack.push(marker(4));
    EXPECT_TRUE(sameBits(stack.top, marker(4)));
    EXPECT_EQ(stack._top_pos, 1u);
    // push(m) saves the current top, marker(1), and then sets top to m, so one pop returns
    // marker(1).
    EXPECT_TRUE(sameBits(stack.pop(), marker(1)));
}

TEST(MatrixStack, SeventeenNestedPushesGrowToTwentyFourSlots) {
    MatrixStack stack(16);
    const mat4 first = marker(0);
    stack.set(first);
    // Each of the 17 pushes saves the previous marker. The 17th finds all 16 slots used and adds
    // realloc_interval (8) of them, giving 24.
    for (int depth = 1; depth <= 17; ++depth) stack.push(marker(depth));
    EXPECT_EQ(stack.stack.size(), 24u);
    EXPECT_EQ(stack._top_pos, 17u);
    // Pops come back in reverse: the pop after the push of marker(d + 1) restores marker(d).
    for (int depth = 16; depth >= 0; --depth) {
        stack.pop();
        ASSERT_TRUE(sameBits(stack.top, marker(depth))) << depth;
    }
    EXPECT_TRUE(sameBits(stack.top, first));

    // The 18th pop fails before anything changes.
    stack.top = marker(99);
    const platform::AssertError error = popFailure(stack);
    EXPECT_EQ(error.message(), "popped too often from matrix stack");
    EXPECT_STREQ(error.file(), "math/matrixstack.hpp");
    EXPECT_EQ(stack._top_pos, 0u);
    EXPECT_EQ(stack.stack.size(), 24u);
    EXPECT_TRUE(sameBits(stack.top, marker(99)));
    // The top-level report names the type, the place and the message.
    const std::string report = platform::formatReport(error);
    // rfind with start position 0 can only match at the front, so this checks that the report
    // begins with the type and file.
    EXPECT_EQ(report.rfind("AssertError@math/matrixstack.hpp(", 0), 0u) << report;
    EXPECT_NE(report.find("): popped too often from matrix stack\n"), std::string::npos) << report;
}

TEST(MatrixStack, GrowsInStepsAndNeverShrinks) {
    struct Case {
        std::uint32_t depth;
        int pushes;
        std::size_t slots;
    };
    // Each case is slots at start, pushes, and slots afterwards. For example, {16, 25, 32} grows
    // twice, from 16 to 24 at push 17 and from 24 to 32 at push 25, while {3, 4, 11} grows once,
    // from 3 to 11.
    const Case cases[] = {
        {16, 16, 16}, {16, 17, 24}, {16, 24, 24}, {16, 25, 32}, {16, 30, 32}, {0, 1, 8}, {0, 9, 16}, {3, 4, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " slots, " << c.pushes << " pushes");
        MatrixStack stack(c.depth);
        for (int i = 0; i < c.pushes; ++i) stack.push(marker(i));
        EXPECT_EQ(stack.stack.size(), c.slots);
        // Push i saved what was top before it: the identity for i == 0 and marker(i - 1)
        // otherwise. Popping in reverse must return exactly those.
        for (int i = c.pushes - 1; i >= 0; --i) ASSERT_TRUE(sameBits(stack.pop(), i == 0 ? mat4::identity() : marker(i - 1)));
        EXPECT_EQ(stack.stack.size(), c.slots);  // popping never shrinks it
        EXPECT_TRUE(sameBits(stack.top, mat4::identity()));
    }
}

TEST(MatrixStack, AZeroGrowthStepIsFatalInsteadOfOverrunning) {
    MatrixStack stack(1);
    // With a zero step, a push on a full stack cannot make room and must throw rather than write
    // past the end.
    stack.realloc_interval = 0;
    stack.push();  // the one slot
    try {
        stack.push();
        ADD_FAILURE() << "push without room did not fail";
    } catch (const platform::AssertError& error) {
        EXPECT_EQ(error.message(), "matrix stack cannot grow: realloc_interval is 0");
    }
    // The failing push leaves the count and the size as they were after the one push that
    // succeeded.
    EXPECT_EQ(stack._top_pos, 1u);
    EXPECT_EQ(stack.stack.size(), 1u);
}

}  // namespace
