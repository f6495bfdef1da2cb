/*
 * Opens a library from a list of candidate file names and looks up its entry points, turning each
 * failure into a platform::Exception that names the files and the system's reasons.
 */
#include "vela/window/sharedlibrary.hpp"

#include "platform/exception.hpp"

#include <dlfcn.h>

#include <utility>
#include <vector>

namespace vela {

SharedLibrary SharedLibrary::open(std::span<const char* const> fileNames) {
    std::vector<Attempt> attempts;
    for (const char* fileName : fileNames) {
        // RTLD_NOW resolves every symbol at open, so a library with a missing dependency fails
        // here rather than at a later call.
        if (void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL)) {
            return SharedLibrary(handle, fileName);
        }
        // Read at once: the next dlopen would replace this reason.
        const char* reason = dlerror();
        attempts.push_back(Attempt{fileName, reason != nullptr ? reason : ""});
    }
    throw platform::Exception(failureMessage(attempts), FR_HERE);
}

std::string SharedLibrary::failureMessage(std::span<const Attempt> attempts) {
    std::string message = "Failed to load one or more shared libraries:";
    for (const Attempt& attempt : attempts) {
        message += "\n\t" + attempt.fileName + " - " + (attempt.reason.empty() ? "Unknown" : attempt.reason);
    }
    return message;
}

void* SharedLibrary::symbol(const char* name) const {
    dlerror();  // a null entry point is only an error when dlerror says so
    void* address = dlsym(_handle, name);
    if (address == nullptr && dlerror() != nullptr) {
        throw platform::Exception(std::string("Failed to load symbol ") + name + " from shared library " + _fileName,
                                  FR_HERE);
    }
    return address;
}

}  // namespace vela
