// WindowScreen: the frame loop's screen on the engine window and the frame
// limiter (both owned by the caller).
#pragma once

#include "game/screen.hpp"
#include "vela/core/fpslimiter.hpp"
#include "vela/window/window.hpp"

namespace frostrun {

class WindowScreen final : public Screen {
public:
    /// Neither is owned; both must outlive the screen.
    WindowScreen(vela::Window& window, vela::FPSLimiter& limiter) : _window(window), _limiter(limiter) {}

    bool open() const override;
    bool pollEvent(vela::WindowEvent& event) override;
    void close() override;
    ViewSize size() const override;
    void clear(float r, float g, float b) override;
    void display() override;
    void waitForNextFrame() override;

private:
    vela::Window& _window;       // not owned
    vela::FPSLimiter& _limiter;  // not owned
};

}  // namespace frostrun
