// Stop signals: Ctrl-C (SIGINT) and SIGTERM end the program at any moment.
//
// SDL's own handlers only queue a quit event, which nothing reads before the
// frame loop runs: a start-up stuck in a display server that never answers,
// or in a long decode, could then be ended by SIGKILL alone. So SDL is told
// to install none (its hint, before SDL_Init), and the program decides:
// while it starts up, a stop signal ends the process at once, as the
// signal's default action would; once `deliverAsQuit` has been called (the
// frame loop is about to read events), the first one becomes a quit event in
// SDL's queue, which the loop reads and ends the run normally with, and a
// second one ends the process at once. A stop signal that the parent process
// ignores stays ignored.
//
// On POSIX systems both signals are blocked in the constructing thread, and
// so in every thread started after it, and one watcher thread takes them
// with sigwait: nothing runs inside a signal handler. Construct it in the
// main thread before any other thread starts, and keep it for the whole run.
// On Windows the console's own Ctrl-C action ends the process during
// start-up, and a console handler (which Windows runs on a thread of its
// own) pushes the quit event afterwards.
#pragma once

#include <atomic>
#include <memory>

namespace vela {

class StopSignals {
public:
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    /// The watcher keeps what it shares and ends with the process.
    ~StopSignals();

    /// From here on the first stop signal pushes a quit event (SDL_QUIT)
    /// instead of ending the process; SDL must be initialised.
    void deliverAsQuit();

private:
    /// Set by `deliverAsQuit`; shared with the watcher, which outlives us.
    std::shared_ptr<std::atomic<bool>> _quitByEvent = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace vela
