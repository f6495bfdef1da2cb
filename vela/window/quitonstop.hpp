// Stop signals as a quit event: while the frame loop reads events, Ctrl-C
// (SIGINT) or SIGTERM ends the run as closing the window does.
//
// The process's owner (platform/process.hpp) takes the stop signals on a
// watcher thread of its own and, outside such a scope, ends the process by
// them at once. While a `QuitOnStopSignal` lives, the first one instead pushes
// a quit event (SDL_QUIT) into SDL's queue, which the loop reads; a second one
// ends the process. Begin the scope once SDL is initialised and the loop is
// about to read events, and end it before the window and SDL shut down (its
// end waits for a push in flight): a stop signal that comes later, under the
// report's message box say, ends the process again instead of going into a
// queue nobody reads.
#pragma once

#include "platform/process.hpp"

namespace vela {

class QuitOnStopSignal {
public:
    QuitOnStopSignal();
    QuitOnStopSignal(const QuitOnStopSignal&) = delete;
    QuitOnStopSignal& operator=(const QuitOnStopSignal&) = delete;

private:
    platform::StopSignalDelivery _delivery;
};

}  // namespace vela
