// Start-up and the run.
#include "game/frostrun.hpp"

#include "math/matrix.hpp"
#include "vela/core/package.hpp"
#include "vela/window/dynlibs.hpp"
#include "vela/window/quitonstop.hpp"
#include "vela/window/windowflags.hpp"

namespace frostrun {

namespace {

// The model matrix maps logical units onto window pixels; set once, and
// every drawer pushes and pops around its own translations.
vela::Texture loadAtlas(const std::string& file, const Options& options) {
    const vela::TextureFilterMode filter = atlasFilterFor(options);
    return vela::Texture(file, filter, filter, vela::TextureClampMode::Repeat, vela::TextureClampMode::Repeat);
}

Game startGame(const Options& options) {
    vela::matrixStack.set(math::mat4::scaling(options.scale, options.scale, 1.0f));
    return Game(options.maxFps);
}

}  // namespace

std::uint32_t windowFlagsFor(const Options& options) {
    return options.fullscreen ? (vela::WindowFlags::Default | vela::WindowFlags::FullscreenAuto)
                              : vela::WindowFlags::Default;
}

vela::TextureFilterMode atlasFilterFor(const Options& options) {
    return options.blurry ? vela::TextureFilterMode::Linear : vela::TextureFilterMode::Nearest;
}

Frostrun::Frostrun(const Options& options, const std::string& atlasFile)
    : _window(static_cast<int>(windowWidth(options.scale)), static_cast<int>(windowHeight(options.scale)),
              kWindowTitle, windowFlagsFor(options), vela::DynLibs::image),
      _fps(options.maxFps),
      _atlas(loadAtlas(atlasFile, options)),
      _canvas(_window, _atlas),
      _screen(_window, _fps),
      _game(startGame(options)) {}

bool Frostrun::open() const { return _window.open(); }

void Frostrun::frame() { _game.frame(_screen, _canvas); }

int run(const Options& options) {
    // Ctrl-C and SIGTERM end the start-up at once (platform/process.hpp), and
    // the run through the quit event while the loop reads events. The scope
    // ends before the window does, also when a frame raises: a stop signal
    // under the report's message box ends the process again.
    Frostrun game(options);
    {
        const vela::QuitOnStopSignal quitOnStop;
        while (game.open()) {
            game.frame();
        }
    }
    return 0;
}

}  // namespace frostrun
