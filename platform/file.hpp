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
/// `FileException` with the message "<path>: <the system's description>".
std::string readFile(const std::string& path);

/// `folder` and `name` joined by one directory separator ('/'; also accepts
/// a folder that already ends in one). An absolute `name` is returned as is.
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace platform
