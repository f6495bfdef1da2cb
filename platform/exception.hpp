// Error families of the whole system.
//
// Two separate families share one base, `Throwable`:
//  - `Exception`: recoverable failures (a file that cannot be read, a shader
//    that does not compile, a malformed descriptor). Callers may catch it.
//  - `FatalError`: programming errors (a failed assertion, ring-buffer misuse,
//    popping an empty matrix stack). Nothing catches it but `main`'s report;
//    `catch (Exception&)` never swallows one.
//
// Every throwable records the source place of its raise (repository-relative,
// see cmake/FrostrunTarget.cmake) and the raw return addresses of the stack at
// that moment; the addresses are resolved to names only when a report is
// printed. A fatal error may carry a message that is a string literal, so that
// raising it allocates nothing of its own.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace platform {

/// A place in the source code: the file (relative to the repository root) and line.
struct SourcePlace {
    const char* file = "";
    int line = 0;
};

#define FR_HERE (::platform::SourcePlace{__FILE__, __LINE__})

class Throwable : public std::exception {
public:
    /// The message and `what()` text.
    std::string_view message() const noexcept;
    const char* what() const noexcept override;
    const char* file() const noexcept { return _place.file; }
    int line() const noexcept { return _place.line; }
    SourcePlace place() const noexcept { return _place; }

    /// The type's name as reports show it ("Exception", "AssertError", ...).
    virtual const char* typeName() const noexcept = 0;

    /// The error that led to this one, if any (null otherwise).
    const std::exception_ptr& cause() const noexcept { return _cause; }

    /// The stack at the raise, one frame a line, resolved now (this allocates).
    std::string stackTrace() const;

protected:
    /// Owns a copy of `message`.
    Throwable(std::string message, SourcePlace place, std::exception_ptr cause);
    /// Refers to `literal`, which must live for the whole run; allocates nothing.
    struct Literal {
        const char* text;
    };
    Throwable(Literal literal, SourcePlace place) noexcept;

private:
    void captureStack() noexcept;

    std::string _owned;
    const char* _literal = nullptr;
    SourcePlace _place;
    std::exception_ptr _cause;
    std::array<std::byte, 64 * sizeof(void*)> _frames{};
    std::size_t _frameBytes = 0;
};

/// The recoverable family, and the system's general exception.
class Exception : public Throwable {
public:
    Exception(std::string message, SourcePlace place, std::exception_ptr cause = nullptr)
        : Throwable(std::move(message), place, std::move(cause)) {}
    const char* typeName() const noexcept override { return "Exception"; }
};

/// The fatal family: programming errors. Never derived from `Exception`.
class FatalError : public Throwable {
public:
    FatalError(std::string message, SourcePlace place) : Throwable(std::move(message), place, nullptr) {}
    const char* typeName() const noexcept override { return "FatalError"; }

protected:
    FatalError(Literal literal, SourcePlace place) noexcept : Throwable(literal, place) {}
};

/// A failed assertion; "Assertion failure" unless the check gives its own message.
class AssertError : public FatalError {
public:
    explicit AssertError(SourcePlace place) noexcept : FatalError(Literal{"Assertion failure"}, place) {}
    /// `message` must be a string literal (it is referred to, not copied).
    AssertError(const char* message, SourcePlace place) noexcept : FatalError(Literal{message}, place) {}
    const char* typeName() const noexcept override { return "AssertError"; }
};

}  // namespace platform

/// Fatal assertion: raises `AssertError` at this place when `cond` is false.
/// An optional second argument is a string literal naming what went wrong.
#define FR_ASSERT(cond, ...)                                          \
    do {                                                              \
        if (!(cond)) [[unlikely]] {                                   \
            throw ::platform::AssertError(__VA_ARGS__ __VA_OPT__(, ) FR_HERE); \
        }                                                             \
    } while (false)
