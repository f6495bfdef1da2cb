// Animation: a frame timer driven by the world speed (Pelko's walk cycle).
#pragma once

namespace frostrun {

struct Game;

struct Animation {
    /// The step period: a step is due once `time` exceeds `seconds` × 240.
    float seconds = 0.04f;
    /// The world speed accumulated since the last step.
    double time = 0.0;

    /// Adds this frame's world speed; true (and `time` back to 0) when the
    /// sum exceeds the period. The factor 240 is fixed, not the frame cap, and
    /// the excess over the period is dropped.
    bool update(const Game& game);
};

}  // namespace frostrun
