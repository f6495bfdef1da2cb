#include "vela/window/stopsignals.hpp"

#include <SDL.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <thread>
#endif

namespace vela {

namespace {

void pushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace

#ifdef _WIN32

namespace {

// Runs on a thread of its own. It hands the first Ctrl-C to the loop and
// then takes itself off the list, so that a second one gets the console's
// default action and ends the process.
BOOL WINAPI quitOnCtrlC(DWORD kind) {
    if (kind != CTRL_C_EVENT && kind != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    pushQuit();
    SetConsoleCtrlHandler(&quitOnCtrlC, FALSE);
    return TRUE;
}

}  // namespace

StopSignals::StopSignals() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }

StopSignals::~StopSignals() = default;

void StopSignals::deliverAsQuit() { SetConsoleCtrlHandler(&quitOnCtrlC, TRUE); }

#else

namespace {

// Ends the process by `signal`'s default action, as if it had never been
// blocked: the parent sees the process killed by that signal.
[[noreturn]] void endBy(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    std::_Exit(128 + signal);  // not reached: the default action of both is to terminate
}

void watch(sigset_t stops, std::shared_ptr<const std::atomic<bool>> quitByEvent) {
    bool quitPushed = false;
    for (;;) {
        int signal = 0;
        if (sigwait(&stops, &signal) != 0) {
            continue;
        }
        if (!quitByEvent->load() || quitPushed) {
            endBy(signal);
        }
        pushQuit();
        quitPushed = true;
    }
}

}  // namespace

StopSignals::StopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            sigaddset(&stops, signal);
        }
    }
    if (sigismember(&stops, SIGINT) == 0 && sigismember(&stops, SIGTERM) == 0) {
        return;  // both ignored: nothing to watch
    }
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    std::thread(watch, stops, _quitByEvent).detach();
}

StopSignals::~StopSignals() = default;

void StopSignals::deliverAsQuit() { _quitByEvent->store(true); }

#endif

}  // namespace vela
