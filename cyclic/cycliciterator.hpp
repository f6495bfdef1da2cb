// Walking the slots of a ring: the slot that holds a logical element, and the
// iterator that range-for uses over a ring buffer or a view of one.
//
// The iterator refers to slots it does not own (those of the buffer it came
// from); it is valid while that buffer lives and keeps its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

namespace cyclic {

/// The slot of logical element `index` in a ring of `capacity` slots whose
/// first element is in slot `start` (start < capacity, index < capacity).
/// Written without a sum that could overflow and without a division.
constexpr std::uint32_t slotOf(std::uint32_t start, std::uint32_t index, std::uint32_t capacity) noexcept {
    std::uint32_t untilEnd = capacity - start;
    return index < untilEnd ? start + index : index - untilEnd;
}

/// A bidirectional iterator over the elements of a ring, front to back.
/// `T` is const-qualified for read-only walks.
template <typename T>
class CyclicIterator {
public:
    using value_type = std::remove_cv_t<T>;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using pointer = T*;
    using iterator_category = std::bidirectional_iterator_tag;

    CyclicIterator() = default;
    /// `slots` points at the first of `capacity` slots owned by the ring.
    CyclicIterator(T* slots, std::uint32_t capacity, std::uint32_t start, std::uint32_t index) noexcept
        : _slots(slots), _capacity(capacity), _start(start), _index(index) {}

    T& operator*() const noexcept { return _slots[slotOf(_start, _index, _capacity)]; }
    T* operator->() const noexcept { return &**this; }

    CyclicIterator& operator++() noexcept {
        ++_index;
        return *this;
    }
    CyclicIterator operator++(int) noexcept {
        CyclicIterator before = *this;
        ++_index;
        return before;
    }
    CyclicIterator& operator--() noexcept {
        --_index;
        return *this;
    }
    CyclicIterator operator--(int) noexcept {
        CyclicIterator before = *this;
        --_index;
        return before;
    }

    /// Iterators of the same walk compare by their logical position.
    friend bool operator==(const CyclicIterator& a, const CyclicIterator& b) noexcept {
        return a._index == b._index;
    }

private:
    T* _slots = nullptr;  // not owned: the ring's slots
    std::uint32_t _capacity = 0;
    std::uint32_t _start = 0;
    std::uint32_t _index = 0;
};

}  // namespace cyclic
