// Per-thread values whose destructors run safely when their thread ends.
//
// `perThread<T, make>()` is this thread's T, made by `make()` on the thread's
// first call and destroyed when the thread ends (the main thread's at exit).
//
// Why not a plain `thread_local T`: mingw-w64's g++ keeps thread-local
// variables in emulated storage, and in a thread started with std::thread
// that storage is released before the destructors of the thread's
// thread_local objects run, so they run on freed memory. Here, on Windows,
// each value lives on the heap in a fibre-local slot whose callback destroys
// it; elsewhere it is an ordinary function-local thread_local.
// A `thread_local T&` bound to `perThread<...>()` has no destructor and is
// safe on every platform.
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

#ifdef _WIN32
namespace detail {

/// One fibre-local slot; `destroy` is called with each thread's non-null value at its end.
class ThreadSlot {
public:
    explicit ThreadSlot(void (*destroy)(void*));
    ThreadSlot(const ThreadSlot&) = delete;
    ThreadSlot& operator=(const ThreadSlot&) = delete;
    void* get() const noexcept;
    void set(void* value) const;

private:
    std::uint32_t _index;
};

}  // namespace detail
#endif

template <typename T, T (*make)()>
T& perThread() {
#ifdef _WIN32
    static const detail::ThreadSlot slot([](void* value) { delete static_cast<T*>(value); });
    if (void* value = slot.get()) return *static_cast<T*>(value);
    std::unique_ptr<T> value(new T(make()));
    slot.set(value.get());
    return *value.release();
#else
    thread_local T value = make();
    return value;
#endif
}

}  // namespace platform
