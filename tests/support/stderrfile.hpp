// Standard error sent to a file for a while, for tests that check what a
// piece of code writes there (POSIX only).
//
// Descriptor 2 itself is redirected, not only the C stream, so whatever
// writes to it (a library's fprintf, a plain write) lands in the file. The
// real standard error comes back when the object ends.
#pragma once

#ifndef _WIN32

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

class StandardErrorFile {
public:
    StandardErrorFile() {
        std::fflush(stderr);
        char name[] = "/tmp/frostrun-stderr-XXXXXX";
        _file = ::mkstemp(name);
        ::unlink(name);
        _saved = ::dup(STDERR_FILENO);
        if (_file < 0 || _saved < 0 || ::dup2(_file, STDERR_FILENO) < 0) std::abort();
    }
    ~StandardErrorFile() {
        restore();
        ::close(_file);
    }
    StandardErrorFile(const StandardErrorFile&) = delete;
    StandardErrorFile& operator=(const StandardErrorFile&) = delete;

    /// Puts the real standard error back (once) and returns what the file holds.
    std::string text() {
        restore();
        std::string out;
        char buffer[4096];
        ::lseek(_file, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(_file, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
        return out;
    }

private:
    void restore() {
        if (_saved < 0) return;
        std::fflush(stderr);
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
        _saved = -1;
    }
    int _file = -1;
    int _saved = -1;
};

}  // namespace testsupport

#endif
