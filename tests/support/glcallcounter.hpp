// GlCallCounter: counts the calls of one OpenGL entry point while it lives.
//
// The loader keeps one function pointer per entry point (glad_glClear, ...);
// the counter swaps in a forwarder that counts and remembers the last
// arguments, and restores the pointer when it goes. One counter per entry
// point at a time.
#pragma once

#include <tuple>
#include <type_traits>

namespace testsupport {

template <auto& Pointer, typename Fn = std::remove_reference_t<decltype(Pointer)>>
class GlCallCounter;

template <auto& Pointer, typename R, typename... A>
class GlCallCounter<Pointer, R (*)(A...)> {
public:
    GlCallCounter() {
        _saved = Pointer;
        _calls = 0;
        Pointer = &forward;
    }
    GlCallCounter(const GlCallCounter&) = delete;
    GlCallCounter& operator=(const GlCallCounter&) = delete;
    ~GlCallCounter() { Pointer = _saved; }

    int calls() const noexcept { return _calls; }
    /// The arguments of the last call.
    const std::tuple<A...>& last() const noexcept { return _last; }

private:
    static R forward(A... args) {
        ++_calls;
        _last = std::tuple<A...>(args...);
        return _saved(args...);
    }

    static inline R (*_saved)(A...) = nullptr;
    static inline int _calls = 0;
    static inline std::tuple<A...> _last{};
};

}  // namespace testsupport
