// The engine's application base: a subclass supplies `start`, `load`,
// `update`, `draw` and `onEvent`, sets its configuration through the
// protected accessors, and `run` makes the window (every optional library
// bound), its icon and the frame limiter and runs the frame loop until the
// window is closed.
//
// A `Game` owns its window, its icon (with the default icon's pixels) and its
// limiter; `run` releases none of them when it returns.
#pragma once

#include "platform/clock.hpp"
#include "vela/core/fpslimiter.hpp"
#include "vela/rendering/bitmap.hpp"
#include "vela/window/window.hpp"
#include "vela/window/windowevent.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vela {

class ShaderProgram;

class Game {
public:
    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    virtual ~Game() = default;

    /// Runs the application: `start`, the window, the icon, the limiter,
    /// `load`, then one frame per loop until the window is closed.
    virtual void run();

protected:
    /// Window size in pixels (800 × 480 unless changed in `start`).
    virtual int& windowWidth() { return _width; }
    virtual int& windowHeight() { return _height; }
    /// The window icon; when still empty at `run`, the default icon is made.
    virtual std::unique_ptr<Bitmap>& windowIcon() { return _icon; }
    virtual std::string& windowTitle() { return _title; }
    /// Frame-rate cap; 0 or less runs unpaced.
    virtual int& maxFPS() { return _fps; }
    /// Window creation flags (`WindowFlags` bits).
    virtual std::uint32_t& flags() { return _flags; }
    /// The window made by `run` (null before).
    virtual Window* window() const { return _window.get(); }
    /// The program that presents each frame; null selects the default one.
    /// Not owned: the program must outlive the loop.
    virtual ShaderProgram*& postShader() { return _postShader; }
    /// The frame limiter made by `run` (null before, and when there is no cap).
    const FPSLimiter* limiter() const { return _limiter ? &*_limiter : nullptr; }

    /// Called first by `run`, before the window exists: set the configuration.
    virtual void start() = 0;
    /// Called once the window, its icon and the limiter exist: load resources.
    virtual void load() = 0;
    /// Once per frame, with the previous frame's duration in seconds (0 first).
    virtual void update(float delta) = 0;
    /// Once per frame after `update`: draw into the window.
    virtual void draw() = 0;
    /// Every event but `Quit`, which closes the window instead.
    virtual void onEvent(WindowEvent event) = 0;

private:
    void makeDefaultIcon();

    int _width = 800;
    int _height = 480;
    std::unique_ptr<Bitmap> _icon;
    std::unique_ptr<Window> _window;
    std::string _title = "Game";
    int _fps = 60;
    platform::Stopwatch _stopwatch;
    std::uint32_t _flags = 1540;  // WindowFlags::Default
    ShaderProgram* _postShader = nullptr;

    std::optional<FPSLimiter> _limiter;
    /// The default icon's pixels (0xAARRGGBB); the icon's surface lies over
    /// them, so they live as long as the game.
    std::array<std::uint32_t, 256> _iconPixels{};
};

}  // namespace vela
