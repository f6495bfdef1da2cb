// Tests of CyclicArray: wrap-around, every misuse with its message and place,
// lengths, slices, equality, visits and range-for.
#include "cyclic/cyclicarray.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <ranges>
#include <string>
#include <vector>

#include "platform/report.hpp"
#include "tests/support/deathtest.hpp"

namespace {

using cyclic::CyclicArray;
using cyclic::CyclicRangeError;
using testing::ElementsAre;
using Ring = CyclicArray<int, 6>;

// A ring holding `values`, whose front is in slot `start`: it is filled to the
// start, popped back to empty, then given the values.
Ring ringAt(std::uint32_t start, std::initializer_list<int> values) {
    // The ring is filled to `start` and popped back to empty, which leaves its front at slot
    // `start`. The filler values −100 − i stay in slots 0 to start − 1, as later slot checks show
    // (for example −102 and −103). The caller keeps `start` and the value count within 6.
    Ring ring;
    for (std::uint32_t i = 0; i < start; ++i) {
        ring.put(-100 - static_cast<int>(i));
    }
    for (std::uint32_t i = 0; i < start; ++i) {
        ring.popFront();
    }
    for (int value : values) {
        ring.put(value);
    }
    return ring;
}

std::vector<int> elementsOf(const Ring& ring) {
    std::vector<int> out;
    // Range-for walks the ring in logical order, front to back, not in slot order.
    for (const int& value : ring) {
        out.push_back(value);
    }
    return out;
}

// The whole state of a ring, to show that a failing step changed nothing.
struct Snapshot {
    std::array<int, 6> slots;
    std::uint32_t start;
    std::uint32_t size;
    bool operator==(const Snapshot&) const = default;
};
// Takes the raw slots, the start and the size, so a comparison also catches changes to slots
// outside the elements.
Snapshot snapshotOf(const Ring& ring) { return {ring.array(), ring.start(), ring.size()}; }

TEST(CyclicArray, AppendsWrapAroundIntoFreedSlots) {
    Ring ring;
    for (int value = 0; value < 6; ++value) {
        ring.put(value);
    }
    // A seventh put on a six-slot ring throws rather than overwriting the oldest element.
    EXPECT_THROW(ring.put(6), CyclicRangeError);
    EXPECT_THAT(elementsOf(ring), ElementsAre(0, 1, 2, 3, 4, 5));

    ring.popFront();
    ring.popFront();
    ring.insertBack(6);
    ring += 7;

    EXPECT_EQ(ring.start(), 2u);
    EXPECT_EQ(ring.length(), 6u);
    EXPECT_EQ(ring.back(), 7);
    // After two pops the start is slot 2, so the appended 6 and 7 land in slots 0 and 1. Element 5
    // is slot (2 + 5) mod 6 = 1.
    EXPECT_EQ(&ring.back(), &ring.array()[1]);
    EXPECT_EQ(&ring[5], &ring.array()[1]);
    EXPECT_EQ(&ring.front(), &ring.array()[2]);
    EXPECT_THAT(ring.array(), ElementsAre(6, 7, 2, 3, 4, 5));
    EXPECT_THAT(elementsOf(ring), ElementsAre(2, 3, 4, 5, 6, 7));
}

TEST(CyclicArray, PopsFromBothEndsOfAWrappedBuffer) {
    Ring ring = ringAt(4, {1, 2, 3, 4});  // slots 4, 5, 0, 1
    // The ring holds 1..4 in slots 4, 5, 0 and 1. popBack drops the 4 from slot 1 and does not
    // move the start.
    ring.popBack();
    EXPECT_EQ(ring.back(), 3);
    EXPECT_EQ(ring.start(), 4u);
    ring.popFront();
    ring.popFront();
    // Two pops from the front move the start from 4 to (4 + 2) mod 6 = 0.
    EXPECT_EQ(ring.start(), 0u);
    EXPECT_EQ(ring.front(), 3);
    EXPECT_EQ(&ring.front(), &ring.back());
    ring.removeBack();
    EXPECT_TRUE(ring.empty());
    // Popping the last element leaves the start where it was. Only clear and length(0) reset it to
    // 0.
    EXPECT_EQ(ring.start(), 0u);
}

struct MisuseCase {
    const char* name;
    Ring ring;
    std::function<void(Ring&)> misuse;
    const char* message;
};

// Each case misuses its own copy of a prepared ring. It must throw CyclicRangeError with the exact
// message, name this header as the file, give a positive line, and leave the snapshot unchanged.
TEST(CyclicArray, EveryMisuseRaisesItsMessageAtItsCheckAndChangesNothing) {
    const Ring full = ringAt(3, {1, 2, 3, 4, 5, 6});
    const Ring wrapped = ringAt(4, {1, 2, 3, 4});
    const Ring empty = ringAt(3, {});
    const MisuseCase cases[] = {
        {"put on full", full, [](Ring& r) { r.put(7); }, "array capacity overflow"},
        {"insertBack on full", full, [](Ring& r) { r.insertBack(7); }, "array capacity overflow"},
        {"append operator on full", full, [](Ring& r) { r += 7; }, "array capacity overflow"},
        {"popFront on empty", empty, [](Ring& r) { r.popFront(); }, "trying to pop an empty array"},
        {"popBack on empty", empty, [](Ring& r) { r.popBack(); }, "trying to pop an empty array"},
        {"removeBack on empty", empty, [](Ring& r) { r.removeBack(); }, "trying to pop an empty array"},
        {"removeBack(1) on empty", empty, [](Ring& r) { r.removeBack(1); }, "trying to pop an empty array"},
        {"front on empty", empty, [](Ring& r) { r.front(); }, "trying to call front on empty array"},
        {"const front on empty", empty, [](Ring& r) { std::as_const(r).front(); },
         "trying to call front on empty array"},
        {"back on empty", empty, [](Ring& r) { r.back(); }, "trying to call back on empty array"},
        {"const back on empty", empty, [](Ring& r) { std::as_const(r).back(); },
         "trying to call back on empty array"},
        {"removeAny on empty", empty, [](Ring& r) { r.removeAny(); }, "trying to call back on empty array"},
        // Slot (start + 4) mod 6 exists, but element 4 does not.
        {"index at length", wrapped, [](Ring& r) { r[4] = 9; }, "out of range"},
        {"const index at length", wrapped, [](Ring& r) { (void)std::as_const(r)[4]; }, "out of range"},
        {"index far out", wrapped, [](Ring& r) { r[std::numeric_limits<std::uint32_t>::max()]; }, "out of range"},
        {"moveFront on empty", empty, [](Ring& r) { r.moveFront(); }, "trying to move in empty array"},
        {"moveBack on empty", empty, [](Ring& r) { r.moveBack(); }, "trying to move in empty array"},
        {"moveAt at length", wrapped, [](Ring& r) { r.moveAt(4); }, "trying to move outside range"},
        {"slice past length", wrapped, [](Ring& r) { r.slice(0, 5); }, "trying to slice over array size"},
        {"slice backwards", wrapped, [](Ring& r) { r.slice(3, 2); }, "trying to negative slice"},
        // The bound past the length is checked before the order of the bounds.
        {"backwards past length", wrapped, [](Ring& r) { r.validateRange(6, 5); },
         "trying to slice over array size"},
        {"length above capacity", wrapped, [](Ring& r) { r.length(7); },
         "trying to set length over array capacity"},
    };
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps one case's attempt from affecting the next.
        Ring ring = c.ring;
        const Snapshot before = snapshotOf(ring);
        try {
            c.misuse(ring);
            ADD_FAILURE() << "no error raised";
        } catch (const CyclicRangeError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_STREQ(error.typeName(), "CyclicRangeError");
            EXPECT_STREQ(error.file(), "cyclic/cyclicarray.hpp");
            EXPECT_GT(error.line(), 0);
        }
        EXPECT_EQ(snapshotOf(ring), before);
    }
}

TEST(CyclicArray, TheErrorIsFatalAndReportsItsPlaceAndMessage) {
    static_assert(std::is_base_of_v<platform::FatalError, CyclicRangeError>);
    // Deriving from FatalError and not from platform::Exception means handlers for
    // platform::Exception do not catch it.
    static_assert(!std::is_base_of_v<platform::Exception, CyclicRangeError>);
    Ring ring;
    try {
        ring.popFront();
        FAIL() << "no error raised";
    } catch (const platform::FatalError& error) {
        const std::string report = platform::formatReport(error);
        // The report starts with type@file(line), then the message, then a line of dashes. Only
        // that head is compared.
        const std::string head = "CyclicRangeError@cyclic/cyclicarray.hpp(" + std::to_string(error.line()) +
                                 "): trying to pop an empty array\n----------------\n";
        EXPECT_EQ(report.substr(0, head.size()), head);
        EXPECT_EQ(error.cause(), nullptr);
    }
}

// A whole program whose body misuses a ring: it ends through the report.
[[noreturn]] void runProgramThatMisusesARing() {
    char name[] = "frostrun";
    char* argv[] = {name, nullptr};
    // Runs a program body through runMain. The error thrown inside reaches the top level, which
    // prints the report and returns the exit status handed to std::exit.
    std::exit(platform::runMain(1, argv, [](std::vector<std::string>&) {
        CyclicArray<int, 8> gifts;
        gifts.back();
        return 0;
    }));
}

TEST(CyclicArrayDeathTest, MisuseEndsTheProgramThroughTheTopLevelReport) {
    // The report must be at the very start of stderr, and the exit code must be 1.
    EXPECT_EXIT(runProgramThatMisusesARing(), testing::ExitedWithCode(1),
                "^CyclicRangeError@cyclic/cyclicarray\\.hpp\\(" FR_LINE_RE "\\): trying to call back on empty array\n"
                "----------------\n");
}

TEST(CyclicArray, RemoveBackPopsOneAtATimeAndNothingForNoCount) {
    // A zero or negative count pops nothing, down to the smallest int.
    for (int count : {0, -1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(count);
        Ring ring = ringAt(5, {1, 2});
        ring.removeBack(count);
        EXPECT_THAT(elementsOf(ring), ElementsAre(1, 2));
    }

    Ring ring = ringAt(5, {1, 2, 3});
    ring.removeBack(2);
    EXPECT_THAT(elementsOf(ring), ElementsAre(1));

    Ring two = ringAt(5, {1, 2});
    try {
        // Pops happen one at a time: with two elements, the first two pops succeed and the third
        // throws. Unlike the other misuse cases, this one leaves the ring changed.
        two.removeBack(3);
        FAIL() << "no error raised";
    } catch (const CyclicRangeError& error) {
        EXPECT_EQ(error.message(), "trying to pop an empty array");
    }
    // The two pops before the failing third have happened.
    EXPECT_TRUE(two.empty());
    // The ring was emptied by pops, so the start stays at 5.
    EXPECT_EQ(two.start(), 5u);
}

TEST(CyclicArray, RemoveAnyTakesTheBackOut) {
    Ring ring = ringAt(5, {1, 2, 3});
    // removeAny takes from the back and returns the removed value: 3 first, then 2.
    EXPECT_EQ(ring.removeAny(), 3);
    EXPECT_EQ(ring.removeAny(), 2);
    EXPECT_THAT(elementsOf(ring), ElementsAre(1));
}

TEST(CyclicArray, MovesCopyOutAndLeaveTheBufferAsItWas) {
    Ring ring = ringAt(4, {10, 20, 30, 40});
    const Snapshot before = snapshotOf(ring);
    EXPECT_EQ(ring.moveFront(), 10);
    EXPECT_EQ(ring.moveFront(), ring.front());
    EXPECT_EQ(ring.moveBack(), 40);
    // Element 2 of a ring starting at slot 4 is slot (4 + 2) mod 6 = 0.
    EXPECT_EQ(ring.moveAt(2), 30);  // slot 0
    EXPECT_EQ(snapshotOf(ring), before);

    // moveAt returns a copy, so changing it leaves the ring alone until it is written back through
    // the index.
    int copy = ring.moveAt(1);
    copy = 99;
    EXPECT_EQ(ring[1], 20);
    ring[1] = copy;
    // Element 1 is slot 5, so the assigned 99 appears there.
    EXPECT_EQ(ring.array()[5], 99);
}

TEST(CyclicArray, SliceOfAWrappedBufferIsUnwrapped) {
    const Ring ring = ringAt(4, {1, 2, 3, 4, 5});  // slots 4, 5, 0, 1, 2
    const Snapshot before = snapshotOf(ring);

    // The slice [1, 4) holds elements 2, 3 and 4, copied into a new ring whose start is slot 0, so
    // they lie in slots 0 to 2 in order.
    Ring middle = ring.slice(1, 4);
    EXPECT_EQ(middle.start(), 0u);
    EXPECT_EQ(middle.length(), 3u);
    EXPECT_EQ(middle.array()[0], 2);
    EXPECT_EQ(middle.array()[1], 3);
    EXPECT_EQ(middle.array()[2], 4);

    Ring whole = ring.slice(0, 5);
    EXPECT_THAT(elementsOf(whole), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(whole.start(), 0u);
    // Equal even though the start differs (0 against 4), since equality compares only the
    // sequences.
    EXPECT_EQ(whole, ring);

    // An empty slice at the length is allowed; only a bound past the length or a reversed pair
    // throws.
    Ring none = ring.slice(5, 5);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.start(), 0u);

    // The slice is a copy of its own.
    whole[0] = 50;
    EXPECT_EQ(ring[0], 1);
    EXPECT_EQ(snapshotOf(ring), before);
}

TEST(CyclicArray, CopiesAreWholeValues) {
    Ring ring = ringAt(4, {1, 2, 3});
    // dup, save and the copy constructor each copy the whole state: the slots, the start and the
    // size.
    for (const Ring& copy : {ring.dup(), ring.save(), Ring(ring)}) {
        EXPECT_EQ(snapshotOf(copy), snapshotOf(ring));
    }
    Ring copy = ring.dup();
    copy.popFront();
    copy[0] = 7;
    EXPECT_THAT(elementsOf(ring), ElementsAre(1, 2, 3));
}

TEST(CyclicArray, ClearEmptiesToSlotZeroAndKeepsTheSlots) {
    Ring ring = ringAt(3, {1, 2, 3});
    const auto slots = ring.array();
    ring.clear();
    EXPECT_TRUE(ring.empty());
    EXPECT_EQ(ring.start(), 0u);
    // clear resets the start and the size but leaves the slot contents in place. The next put then
    // overwrites slot 0.
    EXPECT_EQ(ring.array(), slots);
    ring.put(8);
    EXPECT_EQ(ring.array()[0], 8);
}

// An element whose default value shows where the buffer filled a new element.
struct Marked {
    int value = -1;
    bool operator==(const Marked&) const = default;
};

TEST(CyclicArray, SettingTheLength) {
    using Marks = CyclicArray<Marked, 6>;
    // Every slot is first given a non-default value (100 + i), and the start is then moved by
    // put/pop pairs that leave 200 + i in slots below it. Any slot still holding −1 was therefore
    // filled by the ring itself.
    auto marksAt = [](std::uint32_t start, std::initializer_list<int> values) {
        Marks marks;
        for (std::uint32_t i = 0; i < 6; ++i) {
            marks.put(Marked{100 + static_cast<int>(i)});  // every slot holds a non-default value
        }
        marks.clear();
        for (std::uint32_t i = 0; i < start; ++i) {
            marks.put(Marked{200 + static_cast<int>(i)});
            marks.popFront();
        }
        for (int value : values) {
            marks.put(Marked{value});
        }
        return marks;
    };

    Marks emptied = marksAt(3, {1, 2});
    // length(0) empties the ring and also resets the start to 0.
    EXPECT_EQ(emptied.length(0), 0u);
    EXPECT_EQ(emptied.start(), 0u);
    EXPECT_TRUE(emptied.empty());

    // Growing wraps past the last slot and fills only the new elements.
    Marks grown = marksAt(3, {1, 2});
    // Growing from 2 to 5 with start 3 fills the new elements 2 to 4 in slots 5, 0 and 1 with
    // default values.
    EXPECT_EQ(grown.length(5), 5u);
    EXPECT_EQ(grown.start(), 3u);
    EXPECT_EQ(grown[0].value, 1);
    EXPECT_EQ(grown[1].value, 2);
    for (std::uint32_t i = 2; i < 5; ++i) {
        EXPECT_EQ(grown[i].value, -1) << "element " << i;
    }
    // Slot 2 comes after the new back slot 1, so it keeps the 202 written by marksAt.
    EXPECT_EQ(grown.array()[2].value, 202);  // the slot past the new back is untouched

    // Shrinking keeps the start and leaves the dropped elements in their slots.
    Marks shrunk = marksAt(4, {1, 2, 3, 4});
    // Elements 1 to 4 sat in slots 4, 5, 0 and 1. Length 2 keeps slots 4 and 5, and slots 0 and 1
    // still hold the dropped 3 and 4.
    EXPECT_EQ(shrunk.length(2), 2u);
    EXPECT_EQ(shrunk.start(), 4u);
    EXPECT_EQ(shrunk.array()[0].value, 3);
    EXPECT_EQ(shrunk.array()[1].value, 4);
    // Growing again gives default values, not the dropped ones.
    shrunk.length(3);
    // Growing again writes a default value into slot 0 instead of reviving the 3.
    EXPECT_EQ(shrunk[2].value, -1);

    Marks full = marksAt(1, {});
    // With no elements, setting the length to the capacity fills all six elements with defaults.
    EXPECT_EQ(full.length(6), 6u);
    EXPECT_EQ(full.back().value, -1);
}

struct Reading {
    int id;
    float level;
    bool operator==(const Reading&) const = default;
};

TEST(CyclicArray, EqualityComparesTheSequencesOnly) {
    EXPECT_EQ(ringAt(0, {1, 2, 3}), ringAt(4, {1, 2, 3}));
    EXPECT_EQ(ringAt(2, {}), ringAt(5, {}));
    // Slots outside the elements play no part.
    Ring dirty = ringAt(0, {9, 9, 9, 9, 9});
    // The five 9s stay in the slots past the new length. Only the two overwritten elements count
    // in the comparison.
    dirty.length(2);
    dirty[0] = 1;
    dirty[1] = 2;
    EXPECT_EQ(dirty, ringAt(3, {1, 2}));

    EXPECT_NE(ringAt(0, {1, 2, 3}), ringAt(4, {1, 2}));
    EXPECT_NE(ringAt(0, {1, 2}), ringAt(4, {1, 2, 3}));
    EXPECT_NE(ringAt(1, {1, 2, 3}), ringAt(4, {1, 2, 4}));
    EXPECT_NE(ringAt(1, {1, 2, 3}), ringAt(4, {0, 2, 3}));

    CyclicArray<Reading, 4> readings;
    readings.put({1, 0.5f});
    readings.put({2, std::numeric_limits<float>::quiet_NaN()});
    const CyclicArray<Reading, 4> same = readings;
    // Elements are compared with their own ==, and a NaN level never equals itself, so even a ring
    // compared with itself is unequal.
    EXPECT_FALSE(readings == same);
    EXPECT_FALSE(readings == readings);
    readings.popBack();
    // Once the NaN element is popped, the remaining {1, 0.5} matches a one-element slice.
    EXPECT_TRUE(readings == same.slice(0, 1));
}

TEST(CyclicArray, VisitStopsOnTheFirstNonZeroResult) {
    Ring ring = ringAt(4, {1, 2, 3, 4});
    std::vector<int> seen;
    // visit calls the callback front to back and returns the first non-zero result. Here it stops
    // at the value 2 and returns 7.
    int result = ring.visit([&](int& value) {
        seen.push_back(value);
        return value == 2 ? 7 : 0;
    });
    EXPECT_EQ(result, 7);
    EXPECT_THAT(seen, ElementsAre(1, 2));

    seen.clear();
    EXPECT_EQ(ring.visit([&](int& value) {
        seen.push_back(value);
        return 0;
    }),
              0);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 4));

    // An empty ring never calls the callback and yields 0.
    EXPECT_EQ(ringAt(2, {}).visit([](int&) { return 1; }), 0);
}

TEST(CyclicArray, IndexedVisitGivesIndicesAndReferencesFrontToBack) {
    Ring ring = ringAt(4, {1, 2, 3, 4});
    std::vector<std::uint32_t> indices;
    ring.visit([&](std::uint32_t i, int& value) {
        indices.push_back(i);
        value *= 10;
    });
    EXPECT_THAT(indices, ElementsAre(0u, 1u, 2u, 3u));
    // With start 4, the values 10 and 20 lie in slots 4 and 5 and 30 and 40 in slots 0 and 1.
    // Slots 2 and 3 keep ringAt's fillers.
    EXPECT_THAT(ring.array(), ElementsAre(30, 40, -102, -103, 10, 20));

    const Ring& view = ring;
    int sum = 0;
    // A callback that returns nothing makes visit return 0 once it has walked every element.
    EXPECT_EQ(view.visit([&](std::uint32_t i, const int& value) { sum += static_cast<int>(i) * value; }), 0);
    EXPECT_EQ(sum, 0 * 10 + 1 * 20 + 2 * 30 + 3 * 40);
}

TEST(CyclicArray, VisitReadsTheLengthBeforeEveryCall) {
    Ring ring = ringAt(4, {1, 2, 3, 4, 5});
    std::vector<int> seen;
    // The length is read again before each call. With 5 elements, each call pops one: after the
    // third call the length is 2 and the next index is 3, so only 1, 2 and 3 are seen.
    ring.visit([&](int& value) {
        seen.push_back(value);
        ring.popBack();
    });
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
    EXPECT_THAT(elementsOf(ring), ElementsAre(1, 2));
}

TEST(CyclicArray, RangeForWalksReferencesFrontToBack) {
    static_assert(std::ranges::bidirectional_range<Ring>);
    static_assert(std::ranges::bidirectional_range<const Ring>);
    static_assert(std::is_same_v<decltype(*std::declval<const Ring&>().begin()), const int&>);

    Ring ring = ringAt(3, {1, 2, 3, 4, 5});
    for (int& value : ring) {
        value += 100;
    }
    // With start 3, the elements lie in slots 3, 4, 5, 0 and 1 and get 100 added. Slot 2 keeps its
    // filler −102.
    EXPECT_THAT(ring.array(), ElementsAre(104, 105, -102, 101, 102, 103));

    // Reverse iterators built from end and begin walk back to front, which needs the bidirectional
    // iterators asserted above.
    const std::vector<int> backwards(std::make_reverse_iterator(ring.end()), std::make_reverse_iterator(ring.begin()));
    EXPECT_THAT(backwards, ElementsAre(105, 104, 103, 102, 101));
    EXPECT_EQ(std::ranges::distance(ring), 5);
    EXPECT_TRUE(std::ranges::empty(ringAt(3, {})));
}

}  // namespace
