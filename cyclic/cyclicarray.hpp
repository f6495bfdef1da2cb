// CyclicArray: a fixed-capacity double-ended ring buffer stored in place.
//
// The N slots lie inside the value; element i (counted from the front) lives
// in slot (start + i) mod N. It is a plain value: copying it copies all slots,
// the start slot and the count. Slots outside the elements keep whatever they
// last held. No operation allocates; every misuse raises the fatal
// CyclicRangeError with a fixed message before anything changes.
//
// Sections:
//   [SECTION] SIZE        capacity, length, clear, empty
//   [SECTION] ENDS        appending, front/back, pops, removals
//   [SECTION] ELEMENTS    indexing, copies out, copies of the whole and slices
//   [SECTION] WALKS       equality, visits, range-for, views
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "cyclic/cycliciterator.hpp"
#include "cyclic/cyclicrange.hpp"
#include "cyclic/cyclicrangeerror.hpp"
#include "platform/exception.hpp"

namespace cyclic {

template <typename T, std::uint32_t N>
class CyclicArray {
    static_assert(N > 0, "a ring buffer needs at least one slot");

public:
    using value_type = T;
    using iterator = CyclicIterator<T>;
    using const_iterator = CyclicIterator<const T>;

    // [SECTION] SIZE

    static constexpr std::uint32_t capacity() noexcept { return N; }
    /// The number of elements; also the end for indices counted from the end.
    std::uint32_t length() const noexcept { return _size; }
    std::uint32_t size() const noexcept { return _size; }
    /// The slot that holds the front element.
    std::uint32_t start() const noexcept { return _start; }
    /// All N slots in slot order, the elements and the slots outside them.
    const std::array<T, N>& array() const noexcept { return _array; }

    /// Sets the number of elements. Growing fills the new elements with T's
    /// default value; shrinking keeps the start slot and leaves the dropped
    /// elements in their slots; 0 empties the buffer and returns the start to
    /// slot 0. A length above the capacity is refused.
    std::uint32_t length(std::uint32_t val) {
        FR_ASSERT(_size <= N);
        if (val > N) [[unlikely]] {
            throw CyclicRangeError("trying to set length over array capacity", FR_HERE);
        }
        if (val == 0) {
            clear();
            return 0;
        }
        for (std::uint32_t i = _size; i < val; ++i) {
            _array[slotOf(_start, i, N)] = T{};
        }
        _size = val;
        return val;
    }

    /// Empties the buffer; the slots keep their contents.
    void clear() noexcept {
        _start = 0;
        _size = 0;
    }

    bool empty() const noexcept { return _size == 0; }

    // [SECTION] ENDS

    /// Appends `value` behind the back element.
    void put(const T& value) {
        if (_size >= N) [[unlikely]] {
            throw CyclicRangeError("array capacity overflow", FR_HERE);
        }
        _array[slotOf(_start, _size, N)] = value;
        ++_size;
    }
    void insertBack(const T& value) { put(value); }
    CyclicArray& operator+=(const T& value) {
        put(value);
        return *this;
    }

    T& front() { return _array[frontSlot()]; }
    const T& front() const { return _array[frontSlot()]; }
    T& back() { return _array[backSlot()]; }
    const T& back() const { return _array[backSlot()]; }

    /// Drops the front element; the next element becomes the front.
    void popFront() {
        if (_size == 0) [[unlikely]] {
            throw CyclicRangeError("trying to pop an empty array", FR_HERE);
        }
        _start = slotOf(_start, 1, N);
        --_size;
    }

    /// Drops the back element.
    void popBack() {
        if (_size == 0) [[unlikely]] {
            throw CyclicRangeError("trying to pop an empty array", FR_HERE);
        }
        --_size;
    }
    void removeBack() { popBack(); }

    /// Pops `howMany` elements from the back one at a time, each with its
    /// check: running out raises after the elements before have gone.
    /// Nothing happens for a count of 0 or less.
    void removeBack(int howMany) {
        for (int i = 0; i < howMany; ++i) {
            popBack();
        }
    }

    /// Takes the back element out and returns it.
    T removeAny() {
        T last = back();
        removeBack();
        return last;
    }

    // [SECTION] ELEMENTS

    T& operator[](std::uint32_t i) { return _array[elementSlot(i)]; }
    const T& operator[](std::uint32_t i) const { return _array[elementSlot(i)]; }

    /// Copies of the front, back and element `i`; the buffer is unchanged.
    T moveFront() const {
        if (_size == 0) [[unlikely]] {
            throw CyclicRangeError("trying to move in empty array", FR_HERE);
        }
        return _array[_start];
    }
    T moveBack() const {
        if (_size == 0) [[unlikely]] {
            throw CyclicRangeError("trying to move in empty array", FR_HERE);
        }
        return _array[slotOf(_start, _size - 1, N)];
    }
    T moveAt(std::uint32_t i) const {
        if (i >= _size) [[unlikely]] {
            throw CyclicRangeError("trying to move outside range", FR_HERE);
        }
        return _array[slotOf(_start, i, N)];
    }

    /// A copy of the whole value (same slots, start and count).
    CyclicArray dup() const { return *this; }
    CyclicArray save() const { return *this; }

    /// Checks the bounds of a slice: `to` within the elements, `from` ≤ `to`.
    void validateRange(std::uint32_t from, std::uint32_t to) const {
        if (to > _size) [[unlikely]] {
            throw CyclicRangeError("trying to slice over array size", FR_HERE);
        }
        if (to < from) [[unlikely]] {
            throw CyclicRangeError("trying to negative slice", FR_HERE);
        }
    }

    /// A new buffer holding copies of elements [from, to), unwrapped: its start
    /// is slot 0 and its slot k holds element from + k.
    CyclicArray slice(std::uint32_t from, std::uint32_t to) const {
        validateRange(from, to);
        CyclicArray result;
        for (std::uint32_t k = 0; k < to - from; ++k) {
            result._array[k] = _array[slotOf(_start, from + k, N)];
        }
        result._size = to - from;
        return result;
    }

    // [SECTION] WALKS

    /// Equal when both hold equal sequences, whatever their start slots.
    friend bool operator==(const CyclicArray& a, const CyclicArray& b)
        requires std::equality_comparable<T>
    {
        if (a._size != b._size) {
            return false;
        }
        for (std::uint32_t i = 0; i < a._size; ++i) {
            if (!(a._array[slotOf(a._start, i, N)] == b._array[slotOf(b._start, i, N)])) {
                return false;
            }
        }
        return true;
    }

    /// Calls `body` on each element front to back, as body(element) or
    /// body(index, element). The count is read again before every call, so the
    /// body may shrink the buffer. A body returning int stops the walk with
    /// its first non-zero result, which is returned; otherwise the result is 0.
    template <typename Body>
    int visit(Body&& body) {
        return visitElements(*this, body);
    }
    template <typename Body>
    int visit(Body&& body) const {
        return visitElements(*this, body);
    }

    /// Range-for over references to the elements, front to back.
    iterator begin() noexcept { return iterator(_array.data(), N, _start, 0); }
    iterator end() noexcept { return iterator(_array.data(), N, _start, _size); }
    const_iterator begin() const noexcept { return const_iterator(_array.data(), N, _start, 0); }
    const_iterator end() const noexcept { return const_iterator(_array.data(), N, _start, _size); }

    /// A view of the elements by reference; it must not outlive this buffer.
    CyclicRange<T> byRef() noexcept { return CyclicRange<T>(std::span<T>(_array), _start, _size); }
    CyclicRange<const T> byRef() const noexcept {
        return CyclicRange<const T>(std::span<const T>(_array), _start, _size);
    }

private:
    std::uint32_t frontSlot() const {
        if (_size == 0) [[unlikely]] {
            throw CyclicRangeError("trying to call front on empty array", FR_HERE);
        }
        return _start;
    }
    std::uint32_t backSlot() const {
        if (_size == 0) [[unlikely]] {
            throw CyclicRangeError("trying to call back on empty array", FR_HERE);
        }
        return slotOf(_start, _size - 1, N);
    }
    std::uint32_t elementSlot(std::uint32_t i) const {
        if (i >= _size) [[unlikely]] {
            throw CyclicRangeError("out of range", FR_HERE);
        }
        return slotOf(_start, i, N);
    }

    template <typename Self, typename Body>
    static int visitElements(Self& self, Body& body) {
        using Element = std::conditional_t<std::is_const_v<Self>, const T, T>&;
        constexpr bool indexed = std::is_invocable_v<Body&, std::uint32_t, Element>;
        static_assert(indexed || std::is_invocable_v<Body&, Element>,
                      "the body takes (element) or (std::uint32_t index, element)");
        for (std::uint32_t i = 0; i < self._size; ++i) {
            Element element = self._array[slotOf(self._start, i, N)];
            auto call = [&]() -> decltype(auto) {
                if constexpr (indexed) {
                    return body(i, element);
                } else {
                    return body(element);
                }
            };
            using Result = decltype(call());
            if constexpr (std::is_void_v<Result>) {
                call();
            } else {
                static_assert(std::is_convertible_v<Result, int>, "the body returns void or int");
                if (int result = call(); result != 0) {
                    return result;
                }
            }
        }
        return 0;
    }

    std::array<T, N> _array{};
    std::uint32_t _start = 0;
    std::uint32_t _size = 0;
};

}  // namespace cyclic
