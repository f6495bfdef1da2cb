// The check that a path names a regular file before it is opened.
//
// Opening a FIFO for reading blocks until a writer comes, and a directory or
// a device is no image or descriptor: loaders call this first so that such a
// path ends in a report naming it instead of a hang or a puzzling decode
// error. A path that does not exist (or cannot be looked up) passes, so the
// loader's own open reports it as before.
#pragma once

#include <string>

namespace platform {

/// Raises `FileException` "<path> is not a regular file (it is <kind>)" when
/// `path`, symbolic links followed, names a directory, a FIFO, a device, a
/// socket or anything else that is not a regular file.
void requireRegularFile(const std::string& path);

}  // namespace platform
