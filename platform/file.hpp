// Whole files and paths.
#pragma once

#include <string>
#include <string_view>

#include "platform/exception.hpp"

namespace platform {

/// A file that cannot be opened or read.
class FileException : public Exception {
public:
    using Exception::Exception;
    const char* typeName() const noexcept override { return "FileException"; }
};

/// The whole content of the file at `path`, as bytes. A failure raises
/// `FileException` with the message "<path>: <the system's description>";
/// a path that is no regular file (a folder, a FIFO, a device) is refused
/// before it is opened, as `requireRegularFile` says.
std::string readFile(const std::string& path);

/// `folder` and `name` joined by the platform's directory separator ('/';
/// '\\' on Windows), so that paths in messages have the platform's own form.
/// A folder that already ends in a separator gets no second one (on Windows
/// either '/' or '\\'). An absolute `name` (on Windows also one with a drive
/// letter) is returned as is.
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace platform
