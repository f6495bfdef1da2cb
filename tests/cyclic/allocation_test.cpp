// A frame of ring-buffer and matrix-stack work allocates nothing once the
// stack has grown to its deepest nesting: this binary replaces the global
// allocation functions with counting ones and runs a busy sequence of ring
// operations (raising and catching the ring's fatal error among them) and
// nested pushes and pops of the matrix stack between two readings of the count.
#include <gtest/gtest.h>

#include <cstring>

#include "cyclic/cyclicarray.hpp"
#include "math/linalg.hpp"
#include "tests/support/countingnew.hpp"

namespace {

// Allocations so far in this process (the counting operator new is linked in).
std::size_t allocationCount() { return static_cast<std::size_t>(testsupport::heapAllocations()); }

// [SECTION] THE BUSY SEQUENCE

// Stand-ins for the game's ring elements, of the same kind: plain records of
// floats and integers.
struct Obstacle {
    float x = 0, y = 0;
    int kind = 0;
    bool operator==(const Obstacle&) const = default;
};
struct Label {
    float x = 0, y = 0;
    int points = 0;
    int age = 0;
};

// What the sequence saw, checked after the count is read.
struct Outcome {
    long checksum = 0;
    int errorsCaught = 0;
};

// One frame's worth of ring work, the way the game drives its rings: drop
// the oldest before appending to a full ring, walk views both ways, change
// elements through references, copy, slice, compare, and misuse once.
void ringFrame(int frame, cyclic::CyclicArray<Obstacle, 64>& obstacles, cyclic::CyclicArray<Label, 16>& labels,
               cyclic::CyclicArray<int, 6>& houses, cyclic::CyclicArray<Obstacle, 8>& gifts, Outcome& outcome) {
    if (obstacles.length() == obstacles.capacity()) {
        obstacles.popFront();
    }
    obstacles.put({static_cast<float>(frame), 3.0f, frame % 5});
    if (labels.length() == labels.capacity()) {
        labels.popFront();
    }
    labels += Label{1, 2, frame, 0};
    if (houses.length() == houses.capacity()) {
        houses.popFront();
    }
    houses.insertBack(frame);

    for (auto view = obstacles.byRef(); !view.empty(); view.popFront()) {
        view.front().x -= 0.5f;
    }
    for (auto view = obstacles.byRef(); !view.empty(); view.popBack()) {
        outcome.checksum += view.back().kind;
    }
    for (Label& label : labels) {
        ++label.age;
    }
    outcome.checksum += labels.visit([](std::uint32_t i, Label& label) { return label.age > 40 ? int(i) + 1 : 0; });

    gifts.put({1, 1, frame});
    if (gifts.length() > 5) {
        gifts.removeBack(2);
    }
    outcome.checksum += gifts.removeAny().kind;

    const auto copy = obstacles.dup();
    const auto tail = obstacles.slice(obstacles.length() / 2, obstacles.length());
    outcome.checksum += copy == obstacles ? 1 : 0;
    outcome.checksum += tail.moveFront().kind + tail.moveBack().kind + houses.moveAt(0) + houses[houses.length() - 1];
    auto scratch = houses.save();
    scratch.length(3);
    scratch.length(6);
    scratch.length(0);

    try {
        scratch.popFront();
    } catch (const cyclic::CyclicRangeError& error) {
        outcome.errorsCaught += error.message() == "trying to pop an empty array" ? 1 : 0;
    }
}

// One frame of drawing the rings the way the game places its sprites: push,
// multiply the top by a translation, read the transform, pop; the houses
// nest their targets one level deeper. Every `deepFrames`-th frame one drawer
// nests `deepest` levels.
constexpr std::uint32_t deepest = 30;
constexpr int deepFrames = 50;

void drawFrame(int frame, math::MatrixStack& stack, cyclic::CyclicArray<Obstacle, 64>& obstacles,
               cyclic::CyclicArray<int, 6>& houses, cyclic::CyclicArray<Label, 16>& labels, Outcome& outcome) {
    using math::mat4;
    stack.set(mat4::scaling(4, 4, 1));
    auto place = [&](float x, float y) {
        stack.push();
        stack.top *= mat4::translation(x, y, 0);
        outcome.checksum += static_cast<long>(stack.top.matrix[0][3]);
    };
    for (auto view = obstacles.byRef(); !view.empty(); view.popBack()) {
        place(view.back().x, view.back().y);
        stack.pop();
    }
    for (auto view = houses.byRef(); !view.empty(); view.popBack()) {
        place(static_cast<float>(view.back()), 10);
        for (int target = 0; target < 2; ++target) {
            place(static_cast<float>(target), 1);
            stack.pop();
        }
        stack.pop();
    }
    for (const Label& label : labels) {
        stack.push(mat4::translation(label.x, label.y - static_cast<float>(label.age), 0));
        outcome.checksum += static_cast<long>(stack.top.matrix[1][3]);
        stack.pop();
    }
    if (frame % deepFrames == 0) {
        for (std::uint32_t level = 0; level < deepest; ++level) {
            place(1, 0);
        }
        for (std::uint32_t level = 0; level < deepest; ++level) {
            stack.pop();
        }
    }
}

TEST(FrameAllocation, TheCounterSeesAllocations) {
    // The block escapes through a volatile pointer, so the allocation cannot
    // be optimised away.
    static int* volatile sink = nullptr;
    const std::size_t before = allocationCount();
    sink = new int[100];
    delete[] sink;
    EXPECT_EQ(allocationCount() - before, 1u);
}

TEST(FrameAllocation, RingOperationsAndTheirErrorAllocateNothing) {
    cyclic::CyclicArray<Obstacle, 64> obstacles;
    cyclic::CyclicArray<Label, 16> labels;
    cyclic::CyclicArray<int, 6> houses;
    cyclic::CyclicArray<Obstacle, 8> gifts;
    Outcome outcome;
    // Counted from the start: even the first raise in the process allocates
    // nothing through operator new.
    const std::size_t before = allocationCount();
    for (int frame = 0; frame < 500; ++frame) {
        ringFrame(frame, obstacles, labels, houses, gifts, outcome);
    }
    const std::size_t allocations = allocationCount() - before;

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(outcome.errorsCaught, 500);
    EXPECT_EQ(obstacles.length(), 64u);
    EXPECT_EQ(obstacles.front().kind, 436 % 5);
    EXPECT_EQ(obstacles.back().x, 499.0f - 0.5f);
    EXPECT_NE(outcome.checksum, 0);
}

TEST(FrameAllocation, RingsAndTheMatrixStackAllocateNothingAfterTheStacksGrowth) {
    cyclic::CyclicArray<Obstacle, 64> obstacles;
    cyclic::CyclicArray<Label, 16> labels;
    cyclic::CyclicArray<int, 6> houses;
    cyclic::CyclicArray<Obstacle, 8> gifts;
    math::MatrixStack stack(16);
    Outcome outcome;

    // The first frame nests deepest and grows the stack: 30 levels need 32 slots.
    const std::size_t beforeGrowth = allocationCount();
    ringFrame(0, obstacles, labels, houses, gifts, outcome);
    drawFrame(0, stack, obstacles, houses, labels, outcome);
    EXPECT_GT(allocationCount() - beforeGrowth, 0u);
    ASSERT_EQ(stack.stack.size(), 32u);

    const std::size_t before = allocationCount();
    for (int frame = 1; frame < 500; ++frame) {
        ringFrame(frame, obstacles, labels, houses, gifts, outcome);
        drawFrame(frame, stack, obstacles, houses, labels, outcome);
    }
    const std::size_t allocations = allocationCount() - before;

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(stack.stack.size(), 32u);
    // Every drawer left the stack as it found it.
    EXPECT_EQ(stack._top_pos, 0u);
    const math::mat4 model = math::mat4::scaling(4, 4, 1);
    EXPECT_EQ(std::memcmp(&stack.top, &model, sizeof model), 0);
    EXPECT_EQ(outcome.errorsCaught, 500);
    EXPECT_EQ(obstacles.length(), 64u);
    EXPECT_EQ(houses.length(), 6u);
}

}  // namespace
