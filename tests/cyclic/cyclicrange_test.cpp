// Tests of CyclicRange: walks both ways over a wrapped buffer, the view's own
// position, references into the buffer's slots, and the view's misuses.
#include "cyclic/cyclicrange.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cyclic/cyclicarray.hpp"

namespace {

using cyclic::CyclicArray;
using cyclic::CyclicRange;
using cyclic::CyclicRangeError;
using testing::ElementsAre;

// The element type of the test buffer: `kind` tells elements apart by the order they were put, and
// `pos` is a value the tests change through views.
struct Obstacle {
    float pos = 0;
    int kind = 0;
};
using Road = CyclicArray<Obstacle, 6>;

// A road of `count` obstacles (kinds 1, 2, ...) whose front is in slot `start`.
Road roadAt(std::uint32_t start, int count) {
    Road road;
    // Each put-and-pop pair leaves the buffer empty but moves its front on by one slot, so the
    // elements put afterwards begin in slot `start`, as the slot checks below expect.
    for (std::uint32_t i = 0; i < start; ++i) {
        road.put({});
        road.popFront();
    }
    // Kind k gets pos 10·k, so roadAt(5, 3) holds pos 10, 20 and 30 in slots 5, 0 and 1 of the
    // six.
    for (int kind = 1; kind <= count; ++kind) {
        road.put({static_cast<float>(kind) * 10, kind});
    }
    return road;
}

// The slot of `element` in `road`.
std::ptrdiff_t slotIn(const Road& road, const Obstacle& element) { return &element - road.array().data(); }

TEST(CyclicRange, WalksAWrappedBufferBothWaysWithoutMovingIt) {
    // With six slots, four elements from slot 4 run to the end and wrap: 4, 5, then 0, 1.
    Road road = roadAt(4, 4);  // slots 4, 5, 0, 1

    std::vector<std::ptrdiff_t> forwards;
    // popFront narrows only the view; the checks at the end show the buffer still has all four
    // elements.
    for (CyclicRange<Obstacle> view = road.byRef(); !view.empty(); view.popFront()) {
        forwards.push_back(slotIn(road, view.front()));
    }
    EXPECT_THAT(forwards, ElementsAre(4, 5, 0, 1));

    std::vector<std::ptrdiff_t> backwards;
    CyclicRange<Obstacle> view = road.byRef();
    while (!view.empty()) {
        backwards.push_back(slotIn(road, view.back()));
        view.popBack();
    }
    EXPECT_THAT(backwards, ElementsAre(1, 0, 5, 4));

    // The exhausted view has length 0, while the buffer keeps its start of 4, its length of 4 and
    // both ends.
    EXPECT_EQ(view.length(), 0u);
    EXPECT_EQ(road.start(), 4u);
    EXPECT_EQ(road.length(), 4u);
    EXPECT_EQ(road.front().kind, 1);
    EXPECT_EQ(road.back().kind, 4);
}

TEST(CyclicRange, ChangesThroughTheViewChangeTheBuffer) {
    Road road = roadAt(5, 3);
    for (CyclicRange<Obstacle> view = road.byRef(); !view.empty(); view.popFront()) {
        view.front().pos -= 1.5f;
    }
    // road[i] counts from the buffer's front, so road[0] is slot 5 and the positions read 10 −
    // 1.5, 20 − 1.5 and 30 − 1.5.
    EXPECT_EQ(road[0].pos, 8.5f);
    EXPECT_EQ(road[1].pos, 18.5f);
    EXPECT_EQ(road[2].pos, 28.5f);

    CyclicRange<Obstacle> view = road.byRef();
    view[1].kind = 9;
    view.back().kind = 8;
    // The range-for walks the same slots through the view's begin and end, so every element's pos
    // is zeroed in the buffer.
    for (Obstacle& obstacle : view) {
        obstacle.pos = 0;
    }
    EXPECT_EQ(road[1].kind, 9);
    EXPECT_EQ(road[2].kind, 8);
    // road[2] shows both changes: kind 8 from view.back() and pos 0 from the loop.
    EXPECT_EQ(road[2].pos, 0.0f);
}

TEST(CyclicRange, FollowsTheBuffersSlotsButNotItsLaterPosition) {
    Road road = roadAt(3, 3);
    CyclicRange<Obstacle> view = road.byRef();
    road.popFront();
    road.put({70, 7});
    // The buffer's front is now slot 4, which is the view's second element, so this shows through
    // view[1]; the put went to slot 0, which lies outside the view's slots 3 to 5.
    road[0].kind = 5;

    // The view still starts at the old front and has three elements.
    EXPECT_EQ(view.length(), 3u);
    EXPECT_EQ(view.front().kind, 1);
    EXPECT_EQ(view[1].kind, 5);
    EXPECT_EQ(view.back().kind, 3);
}

TEST(CyclicRange, SavedCopiesKeepTheirOwnPosition) {
    Road road = roadAt(4, 4);
    CyclicRange<Obstacle> view = road.byRef();
    view.popFront();
    // The copy narrows without moving `view`, which still has kinds 2 to 4 while the copy keeps
    // only kind 3.
    CyclicRange<Obstacle> copy = view.save();
    copy.popFront();
    copy.popBack();
    EXPECT_EQ(copy.length(), 1u);
    EXPECT_EQ(copy.front().kind, 3);
    EXPECT_EQ(view.length(), 3u);
    EXPECT_EQ(view.front().kind, 2);
    EXPECT_EQ(view.back().kind, 4);
}

TEST(CyclicRange, IndexingCountsFromTheViewsFront) {
    Road road = roadAt(4, 4);
    CyclicRange<Obstacle> view = road.byRef();
    view.popFront();
    // After one popFront, the view's index 0 is the buffer's second element.
    EXPECT_EQ(&view[0], &road[1]);
    EXPECT_EQ(&view[view.length() - 1], &view.back());
    // The view holds kinds 2, 3 and 4 in slots 5, 0 and 1, so its index 2 lands in slot 1.
    EXPECT_EQ(slotIn(road, view[2]), 1);
}

TEST(CyclicRange, ReadOnlyBufferGivesReadOnlyView) {
    const Road road = roadAt(2, 3);
    CyclicRange<const Obstacle> view = road.byRef();
    // A const buffer yields a view whose accessors return const references.
    static_assert(std::is_same_v<decltype(view.front()), const Obstacle&>);
    static_assert(std::is_same_v<decltype(view[0]), const Obstacle&>);
    static_assert(std::ranges::bidirectional_range<CyclicRange<const Obstacle>>);
    std::vector<int> kinds;
    for (const Obstacle& obstacle : view) {
        kinds.push_back(obstacle.kind);
    }
    EXPECT_THAT(kinds, ElementsAre(1, 2, 3));
}

// One misuse case: `name` labels the trace, `elements` sizes the road, `misuse` acts on the view,
// and `message` is the expected error text.
struct ViewMisuse {
    const char* name;
    int elements;
    std::function<void(CyclicRange<Obstacle>&)> misuse;
    const char* message;
};

TEST(CyclicRange, EveryMisuseRaisesTheBuffersMessageAndChangesNothing) {
    const ViewMisuse cases[] = {
        {"front of empty", 0, [](CyclicRange<Obstacle>& v) { v.front(); }, "trying to call front on empty array"},
        {"back of empty", 0, [](CyclicRange<Obstacle>& v) { v.back(); }, "trying to call back on empty array"},
        {"popFront of empty", 0, [](CyclicRange<Obstacle>& v) { v.popFront(); }, "trying to pop an empty array"},
        {"popBack of empty", 0, [](CyclicRange<Obstacle>& v) { v.popBack(); }, "trying to pop an empty array"},
        {"index at length", 3, [](CyclicRange<Obstacle>& v) { v[3]; }, "out of range"},
        {"index past a pop", 3,
         [](CyclicRange<Obstacle>& v) {
             // After popBack the view has two elements, so index 2 is past its end even though the
             // buffer still holds three.
             v.popBack();
             v[2];
         },
         "out of range"},
    };
    for (const ViewMisuse& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at slot 5 makes every non-empty case wrap, as slots 5, 0 and 1.
        Road road = roadAt(5, c.elements);
        CyclicRange<Obstacle> view = road.byRef();
        EXPECT_EQ(view.empty(), c.elements == 0);
        try {
            c.misuse(view);
            // This is reached only when the misuse returns without throwing.
            ADD_FAILURE() << "no error raised";
        } catch (const CyclicRangeError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_STREQ(error.file(), "cyclic/cyclicrange.hpp");
        }
        // Neither the view's pops nor its failures change the buffer's own length.
        EXPECT_EQ(road.length(), static_cast<std::uint32_t>(c.elements));
    }
}

}  // namespace
