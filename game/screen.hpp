// Screen: the window side of the frame loop (events, clearing, presenting,
// pacing). The game's screen (windowscreen.hpp) is the engine window with
// its frame limiter; tests feed scripted events through one of their own.
#pragma once

#include "game/input.hpp"
#include "vela/window/windowevent.hpp"

namespace frostrun {

class Screen {
public:
    virtual ~Screen() = default;

    /// False once the window has been closed.
    virtual bool open() const = 0;
    /// Takes the next pending event into `event`; false when there is none.
    virtual bool pollEvent(vela::WindowEvent& event) = 0;
    /// Closes the window; nothing is drawn or presented afterwards.
    virtual void close() = 0;
    /// The window's current size in pixels.
    virtual ViewSize size() const = 0;
    /// Clears the frame's drawing to (r, g, b).
    virtual void clear(float r, float g, float b) = 0;
    /// Presents the frame.
    virtual void display() = 0;
    /// Sleeps until the next frame's deadline.
    virtual void waitForNextFrame() = 0;
};

}  // namespace frostrun
