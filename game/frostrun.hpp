// Frostrun's start-up and its run: everything the game draws with is made
// once, in a fixed order (window, frame limiter, atlas, sprites, display
// scale), then frames run until the window is closed.
#pragma once

#include <cstdint>
#include <string>

#include "game/atlascanvas.hpp"
#include "game/game.hpp"
#include "game/options.hpp"
#include "game/windowscreen.hpp"
#include "vela/core/fpslimiter.hpp"
#include "vela/rendering/texture.hpp"
#include "vela/window/window.hpp"

namespace frostrun {

/// The atlas file, read from the working directory.
inline constexpr const char* kAtlasFile = "textures.png";
/// The window's title.
inline constexpr const char* kWindowTitle = "Frostrun";

/// `WindowFlags::Default`, full screen at the desktop resolution on request.
std::uint32_t windowFlagsFor(const Options& options);

/// Nearest-neighbour filtering of the atlas, linear with `blurry`.
vela::TextureFilterMode atlasFilterFor(const Options& options);

/// A running game: the window and everything drawn into it, and the run's state.
class Frostrun {
public:
    /// Start-up. A missing or unreadable atlas raises the platform's message
    /// (after the window has opened).
    explicit Frostrun(const Options& options, const std::string& atlasFile = kAtlasFile);

    /// False once the window has been closed.
    bool open() const;
    /// One frame of the loop.
    void frame();

    Game& game() { return _game; }
    vela::Window& window() { return _window; }
    AtlasCanvas& canvas() { return _canvas; }

private:
    vela::Window _window;
    vela::FPSLimiter _fps;
    vela::Texture _atlas;
    AtlasCanvas _canvas;  // the sprites, cut from `_atlas`
    WindowScreen _screen;
    Game _game;
};

/// Starts the game with the parsed options and runs it until the window is
/// closed; returns the exit status 0. Ctrl-C or SIGTERM during start-up
/// ends the process at once by that signal; during the run it closes the
/// window as a quit event does (vela/window/quitonstop.hpp).
int run(const Options& options);

}  // namespace frostrun
