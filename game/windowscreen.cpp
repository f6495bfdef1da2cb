// The frame loop's screen on the engine window.
#include "game/windowscreen.hpp"

namespace frostrun {

// Each method forwards to the referenced engine window or limiter. The screen holds no state
// beyond those two references.
bool WindowScreen::open() const { return _window.open(); }

bool WindowScreen::pollEvent(vela::WindowEvent& event) { return _window.pollEvent(event); }

void WindowScreen::close() { _window.close(); }

ViewSize WindowScreen::size() const { return ViewSize{_window.width(), _window.height()}; }

void WindowScreen::clear(float r, float g, float b) { _window.clear(r, g, b); }

void WindowScreen::display() { _window.display(nullptr); }

// Pacing uses only the limiter; the window plays no part in it.
void WindowScreen::waitForNextFrame() { _limiter.wait(); }

}  // namespace frostrun
