// The game's own start-up, as frostrun's main runs it with no options (scale
// 4, a 768 × 512 window), up to its first shown frame; run by
// frostrun_startup_bench, which times it against the floor
// (startup_floor.cpp). It links what the game links and nothing else.
#include <string>
#include <vector>

#include "bench/startupimage.hpp"
#include "bench/startupmarks.hpp"
#include "game/frostrun.hpp"
#include "game/options.hpp"

int main(int argc, char** argv) {
    frostrun::bench::StartupMarks marks(argc, argv);
    marks.mark("main");
    std::vector<std::string> args;
    frostrun::Options options = frostrun::parseOptions(args);
    frostrun::validateOptions(options);
    frostrun::Frostrun app(options, std::string(FROSTRUN_SOURCE_DIR) + "/assets/textures.png");
    marks.mark("started");
    app.frame();
    marks.mark("shown");
    app.window().bind();  // the off-screen target
    marks.value("image", frostrun::bench::hashBoundFramebuffer(768, 512));
    marks.reportAndExit();
}
