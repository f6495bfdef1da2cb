/*
 * Routes stop signals to a pushed SDL_QUIT event while this object lives, so the loop ends the
 * run.
 */
#include "vela/window/quitonstop.hpp"

#include <SDL.h>

namespace vela {

namespace {

void pushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace

QuitOnStopSignal::QuitOnStopSignal() : _delivery(&pushQuit) {}

}  // namespace vela
