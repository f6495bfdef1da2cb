/*
 * Builds Throwable's state: both constructors record the stack at the raise as raw frame
 * addresses. stackTrace later resolves these addresses through Boost.Stacktrace and drops the
 * leading frames that belong to building the throwable itself. The message is either an owned
 * string or a literal, and the literal takes precedence in message and what.
 */
#include "platform/exception.hpp"

#include <boost/stacktrace.hpp>
#include <sstream>

namespace platform {

Throwable::Throwable(std::string message, SourcePlace place, std::exception_ptr cause)
    : _owned(std::move(message)), _place(place), _cause(std::move(cause)) {
    captureStack();
}

Throwable::Throwable(Literal literal, SourcePlace place) noexcept
    : _literal(literal.text), _place(place) {
    captureStack();
}

void Throwable::captureStack() noexcept {
    // safe_dump_to writes raw frame addresses and allocates nothing.
    std::size_t frames = boost::stacktrace::safe_dump_to(_frames.data(), _frames.size());
    // safe_dump_to returns a frame count, but from_dump reads back a byte length, hence the
    // conversion.
    _frameBytes = frames * sizeof(boost::stacktrace::frame::native_frame_ptr_t);
}

std::string_view Throwable::message() const noexcept {
    return _literal != nullptr ? std::string_view(_literal) : std::string_view(_owned);
}

const char* Throwable::what() const noexcept {
    return _literal != nullptr ? _literal : _owned.c_str();
}

namespace {

// True for the frames of the throwable's own construction (the capture, with
// the stack library's own frames where it leaves them in, and the chain of
// exception constructors), which say nothing about the fault.
bool isConstructionFrame(const std::string& name) {
    if (name.rfind("boost::stacktrace::", 0) == 0 || name.find("captureStack") != std::string::npos ||
        name.find("Throwable::Throwable") != std::string::npos) {
        return true;
    }
    std::size_t paren = name.find('(');
    // Strips the parameter list and the qualifiers. For example,
    // "platform::AssertError::AssertError(char const*, ...)" leaves "AssertError" after the last
    // "::".
    std::string head = name.substr(0, paren);
    std::size_t colon = head.rfind("::");
    std::string function = colon == std::string::npos ? head : head.substr(colon + 2);
    auto endsWith = [&](std::string_view suffix) {
        return function.size() >= suffix.size() &&
               function.compare(function.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // Constructors in this hierarchy are named after their class, so a function ending in
    // Exception or Error is taken as one of them; ConvException's constructor is an example.
    return endsWith("Exception") || endsWith("Error");
}

}  // namespace

std::string Throwable::stackTrace() const {
    auto trace = boost::stacktrace::stacktrace::from_dump(_frames.data(), _frameBytes);
    std::ostringstream out;
    // Only the unbroken run of frames at the top is skipped; once another frame appears, later
    // frames with such names are kept.
    bool leading = true;
    for (const auto& frame : trace) {
        std::string name = frame.name();
        if (leading && isConstructionFrame(name)) {
            continue;
        }
        leading = false;
        std::string file = frame.source_file();
        out << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(frame.address()) << std::dec;
        out << ' ' << (name.empty() ? "???" : name);
        if (!file.empty()) {
            out << " at " << file << ':' << frame.source_line();
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace platform
