// The world speed: how far the street scrolls in this frame.
//
// There is no time step: everything in the world moves by an amount per
// frame, and that amount grows with the frames played, falls with the crash
// progress and is 0 while paused.
#pragma once

#include "math/vector.hpp"

namespace frostrun {

struct Game;

/// This frame's world speed: 0 while paused or once the crash has run to
/// `failFrame` 0.999; otherwise pow(frames + 2000, 0.41) / 32, times
/// (1 − failFrame) during a crash.
double speed(const Game& game);

/// The distance the world scrolls left this frame: (0.45, 0) × speed, the
/// speed rounded to float first.
math::vec2 movement(const Game& game);

}  // namespace frostrun
