#include "tests/platform/afterpipe.hpp"

#ifndef _WIN32

#include <dlfcn.h>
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

namespace {

// Pipes that the sanitizer runtimes make for their own checks (and close at
// once) come from their shared libraries: only this program's own code counts.
bool madeByThisProgram(void* caller) {
    Dl_info where{};
    Dl_info self{};
    return dladdr(caller, &where) != 0 && dladdr(reinterpret_cast<void*>(&madeByThisProgram), &self) != 0 &&
           where.dli_fbase == self.dli_fbase;
}

int makePipe(int ends[2], int flags, void* caller) {
    const long made = syscall(SYS_pipe2, ends, flags);
    if (made == 0 && madeByThisProgram(caller)) {
        testsupport::afterPipeMade(*reinterpret_cast<int(*)[2]>(ends));
    }
    return static_cast<int>(made);
}

}  // namespace

extern "C" int pipe2(int ends[2], int flags) noexcept { return makePipe(ends, flags, __builtin_return_address(0)); }

extern "C" int pipe(int ends[2]) noexcept { return makePipe(ends, 0, __builtin_return_address(0)); }

#endif
