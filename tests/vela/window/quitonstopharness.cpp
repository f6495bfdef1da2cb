// A program that does what the game's run does, phase by phase, and says
// which phase it has reached on standard output: the process set up, the
// window made (SDL started), the loop reading events with stop signals as a
// quit event (until a quit event, or a few hundred frames; with the argument
// `until-quit`, only a quit event ends it), "quit" when the loop reads that
// event, the loop ended, the window and SDL shut down, and then a wait that
// only a signal ends. tests/vela/window/quitonstop_test.cpp sends stop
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

int main(int argc, char** argv) {
    const bool untilQuit = argc > 1 && std::strcmp(argv[1], "until-quit") == 0;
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
            for (int frame = 0; (untilQuit || frame < 300) && !quit; ++frame) {
                SDL_Event event;
                while (SDL_PollEvent(&event) != 0) quit = quit || event.type == SDL_QUIT;
                SDL_Delay(1);
            }
            if (quit) say("quit\n");
        }
        say("loop ended\n");
    }
    SDL_Quit();
    say("shut down\n");
    for (;;) ::pause();
}
