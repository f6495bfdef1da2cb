// Pipes made by the code under test, caught the moment they are made (POSIX
// only). This program's own pipe and pipe2 take the place of the C library's
// (they make the pipe with the system call itself) and, while an `AfterPipe`
// lives on the calling thread, call its action right after each pipe that
// this program's own code makes (not a shared library), before the caller's
// next step: the worst moment for another thread to start
// a program, made certain instead of left to chance.
#pragma once

#ifndef _WIN32

#include <functional>

namespace testsupport {

class AfterPipe {
public:
    /// `action` gets the new ends; pipes it makes itself are not caught.
    explicit AfterPipe(std::function<void(const int (&ends)[2])> action);
    ~AfterPipe();
    AfterPipe(const AfterPipe&) = delete;
    AfterPipe& operator=(const AfterPipe&) = delete;

    /// How many pipes were caught.
    int caught() const { return _caught; }

private:
    friend void afterPipeMade(const int (&ends)[2]);
    std::function<void(const int (&ends)[2])> _action;
    AfterPipe* _outer;
    int _caught = 0;
};

}  // namespace testsupport

#endif
