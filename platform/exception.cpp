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
    _frameBytes = frames * sizeof(boost::stacktrace::frame::native_frame_ptr_t);
}

std::string_view Throwable::message() const noexcept {
    return _literal != nullptr ? std::string_view(_literal) : std::string_view(_owned);
}

const char* Throwable::what() const noexcept {
    return _literal != nullptr ? _literal : _owned.c_str();
}

std::string Throwable::stackTrace() const {
    auto trace = boost::stacktrace::stacktrace::from_dump(_frames.data(), _frameBytes);
    std::ostringstream out;
    for (const auto& frame : trace) {
        std::string name = frame.name();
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
