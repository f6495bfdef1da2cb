// A program that does what the game's run does, phase by phase, and says
// which phase it has reached on standard output: the process set up, the
// window made (SDL started), the loop reading events with stop signals as a
// quit event (until a quit event, or a few hundred frames), the loop ended, the window and SDL shut down, and then a wait
// that only a signal ends. tests/vela/window/quitonstop_test.cpp sends stop
// signals at every phase: the program must be ended by them, never crash.
#include <SDL.h>
#include <unistd.h>

#include <cstring>

#include "platform/process.hpp"
#include "vela/window/quitonstop.hpp"
#include "vela/window/window.hpp"
#include "vela/window/windowflags.hpp"

namespace {

void say(const char* phase) {
    const std::size_t size = std::strlen(phase);
    if (::write(STDOUT_FILENO, phase, size) != static_cast<ssize_t>(size)) ::_exit(3);
}

}  // namespace

int main() {
    platform::setUpProcess();
    say("set up\n");
    {
        vela::Window window(64, 64, "harness", vela::WindowFlags::Hidden, 0);
        say("window\n");
        {
            const vela::QuitOnStopSignal quitOnStop;
            say("loop\n");
            // A few hundred frames, as if the window were then closed,
            // unless a quit event comes first.
            bool quit = false;
            for (int frame = 0; frame < 300 && !quit; ++frame) {
                SDL_Event event;
                while (SDL_PollEvent(&event) != 0) quit = quit || event.type == SDL_QUIT;
                SDL_Delay(1);
            }
        }
        say("loop ended\n");
    }
    SDL_Quit();
    say("shut down\n");
    for (;;) ::pause();
}
