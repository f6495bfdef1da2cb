// SharedLibrary: a library bound at run time, and the entry points taken
// from it (POSIX: dlopen and dlsym).
//
// The window binds the optional libraries this way, so that a program that
// never asks for them never maps them (nor what only they pull in). The
// handle is never closed: nothing shuts the libraries down, and entry points
// taken from it stay valid for the whole run. A library that the program
// also links is the same one: opening it by its file name finds it loaded.
#pragma once

#include <span>
#include <string>

namespace vela {

class SharedLibrary {
public:
    /// One file name tried, and why the system could not load it (empty
    /// when it gave no reason).
    struct Attempt {
        std::string fileName;
        std::string reason;
    };

    /// Opens the first of `fileNames` that the system loads. When none does,
    /// raises `platform::Exception` with `failureMessage` of every attempt.
    static SharedLibrary open(std::span<const char* const> fileNames);

    /// "Failed to load one or more shared libraries:" and, for each attempt,
    /// a line feed, a tab, the file name, " - " and the reason ("Unknown"
    /// when there is none).
    static std::string failureMessage(std::span<const Attempt> attempts);

    /// The entry point `name`, as a pointer to a function of type `Function`
    /// (which the caller must get right). A missing one raises
    /// `platform::Exception` naming it and the library.
    template <typename Function>
    Function* entryPoint(const char* name) const {
        return reinterpret_cast<Function*>(symbol(name));
    }

    /// The file name that was opened.
    const std::string& fileName() const noexcept { return _fileName; }

private:
    SharedLibrary(void* handle, std::string fileName) : _handle(handle), _fileName(std::move(fileName)) {}
    void* symbol(const char* name) const;

    void* _handle;  // owned by the system's loader; never closed
    std::string _fileName;
};

}  // namespace vela
