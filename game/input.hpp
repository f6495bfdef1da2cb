// Input: the player's input state, updated from window events.
//
// W, A, S and D steer; the left mouse button charges and throws toward the
// pointer; releasing Escape pauses and resumes; at game over a button
// release on the panel's buttons shares the score or starts again.
#pragma once

#include <cstdint>

#include "math/vector.hpp"
#include "vela/window/windowevent.hpp"

namespace frostrun {

struct Game;

/// The window's current size in pixels.
struct ViewSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

/// A window pixel position on the logical 192 × 128 screen.
math::vec2 toLogical(std::int32_t x, std::int32_t y, ViewSize view);

/// The panel's buttons, bounds included.
bool inTweetButton(math::vec2 p);
bool inRetryButton(math::vec2 p);

struct Input {
    math::vec2 velocity{0, 0};  ///< (d − a, s − w)
    math::vec2 aim{96, 64};     ///< aim point on the logical screen
    bool shooting = false;      ///< the left button is held
    bool w = false;
    bool a = false;
    bool s = false;
    bool d = false;

    /// Updates the state from one event; may toggle `game.paused`, and at
    /// game over may share or retry.
    void handleEvent(const vela::WindowEvent& event, Game& game, ViewSize view);

private:
    void updateVelocity();
};

}  // namespace frostrun
