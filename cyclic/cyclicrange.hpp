// CyclicRange: a view of a ring buffer's elements by reference.
//
// Made only by `CyclicArray::byRef()`. It refers to the buffer's slots (it owns
// nothing and must not outlive the buffer) and keeps its own first slot and
// count, so popping the view walks it without moving the buffer. Element
// values changed through the view are changed in the buffer. A view over
// `const T` is read-only.
#pragma once

#include <cstdint>
#include <span>

#include "cyclic/cycliciterator.hpp"
#include "cyclic/cyclicrangeerror.hpp"

namespace cyclic {

template <typename T, std::uint32_t N>
class CyclicArray;

template <typename T>
class CyclicRange {
public:
    using iterator = CyclicIterator<T>;

    bool empty() const noexcept { return _size == 0; }
    /// The number of elements left in the view.
    std::uint32_t length() const noexcept { return _size; }

    /// The view's first element, in the buffer's slot.
    T& front() const {
        if (_size == 0) [[unlikely]] {
            throw CyclicRangeError("trying to call front on empty array", FR_HERE);
        }
        return _array[_start];
    }

    /// The view's last element, in the buffer's slot.
    T& back() const {
        if (_size == 0) [[unlikely]] {
            throw CyclicRangeError("trying to call back on empty array", FR_HERE);
        }
        return _array[slotOf(_start, _size - 1, capacity())];
    }

    /// Drops the view's first element (the buffer keeps it).
    void popFront() {
        if (_size == 0) [[unlikely]] {
            throw CyclicRangeError("trying to pop an empty array", FR_HERE);
        }
        _start = slotOf(_start, 1, capacity());
        --_size;
    }

    /// Drops the view's last element (the buffer keeps it).
    void popBack() {
        if (_size == 0) [[unlikely]] {
            throw CyclicRangeError("trying to pop an empty array", FR_HERE);
        }
        --_size;
    }

    /// Element `i` of the view, in the buffer's slot.
    T& operator[](std::uint32_t i) const {
        if (i >= _size) [[unlikely]] {
            throw CyclicRangeError("out of range", FR_HERE);
        }
        return _array[slotOf(_start, i, capacity())];
    }

    /// A copy of the view with its own position.
    CyclicRange save() const noexcept { return *this; }

    /// Range-for over the view's elements, front to back.
    iterator begin() const noexcept { return iterator(_array.data(), capacity(), _start, 0); }
    iterator end() const noexcept { return iterator(_array.data(), capacity(), _start, _size); }

private:
    template <typename U, std::uint32_t M>
    friend class CyclicArray;

    CyclicRange(std::span<T> array, std::uint32_t start, std::uint32_t size) noexcept
        : _array(array), _start(start), _size(size) {}

    std::uint32_t capacity() const noexcept { return static_cast<std::uint32_t>(_array.size()); }

    std::span<T> _array;  // not owned: all slots of the buffer the view was made from
    std::uint32_t _start;
    std::uint32_t _size;
};

}  // namespace cyclic
