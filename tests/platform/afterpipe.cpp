#include "tests/platform/afterpipe.hpp"

#ifndef _WIN32

#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace testsupport {

namespace {

thread_local AfterPipe* watching = nullptr;  // the innermost AfterPipe of this thread

}  // namespace

AfterPipe::AfterPipe(std::function<void(const int (&ends)[2])> action)
    : _action(std::move(action)), _outer(watching) {
    watching = this;
}

AfterPipe::~AfterPipe() { watching = _outer; }

void afterPipeMade(const int (&ends)[2]) {
    AfterPipe* const watcher = watching;
    if (watcher == nullptr) return;
    watching = nullptr;  // the action's own pipes are not caught
    ++watcher->_caught;
    watcher->_action(ends);
    watching = watcher;
}

}  // namespace testsupport

extern "C" int pipe2(int ends[2], int flags) noexcept {
    const long made = syscall(SYS_pipe2, ends, flags);
    if (made == 0) {
        testsupport::afterPipeMade(*reinterpret_cast<int(*)[2]>(ends));
    }
    return static_cast<int>(made);
}

extern "C" int pipe(int ends[2]) noexcept { return pipe2(ends, 0); }

#endif
