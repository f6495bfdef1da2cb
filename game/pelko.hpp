// Pelko, the player character: moved by the keys inside the street band,
// tested against the obstacles with an ellipse, drawn running (walk cycle
// and a one-unit bob) or crashed (a damped bounce while `failFrame` rises).
#pragma once

#include <array>
#include <cstdint>

#include "game/animation.hpp"
#include "game/atlas.hpp"
#include "math/vector.hpp"

namespace frostrun {

struct Game;
struct Road;
class Canvas;

/// (a.x × b.x, a.y × b.y), each product in float.
math::vec2 mul(math::vec2 a, math::vec2 b);

struct Pelko {
    static constexpr float kStartX = 32.0f;
    static constexpr float kStartY = 107.0f;

    SpriteId head = SpriteId::PelkoHead;
    SpriteId arms = SpriteId::PelkoArms;
    std::array<SpriteId, 6> legs{SpriteId::Legs0, SpriteId::Legs1, SpriteId::Legs2,
                                 SpriteId::Legs3, SpriteId::Legs4, SpriteId::Legs5};
    SpriteId failedLegs = SpriteId::FailedLegs;
    SpriteId failedArms = SpriteId::FailedArms;
    std::int32_t legFrame = 0;   ///< walk-cycle frame, 0 to 5
    Animation animation;         ///< the walk-cycle timer
    std::int32_t skipFrame = 0;  ///< bob phase, 0 to 3 (one unit higher at 2 and 3)
    float x = kStartX;
    float y = kStartY;
    double failFrame = 0.0;      ///< crash progress: 0, then +1/192 per drawn frame up to 1
    bool failed = false;         ///< crashed into an obstacle

    /// Back at the start, not crashed (the walk timer keeps its time).
    void reset();

    /// Moves by the key velocity: 0.2 units sideways, 0.4 up or down per
    /// frame, clamped to x 0..192, y 84..130. Nothing after the crash.
    void move(math::vec2 velocity);

    /// True when an obstacle's anchor lies strictly inside the ellipse of
    /// half-width 8 and half-height 4 around (x, y − 1).
    bool hitsObstacle(const Road& road) const;

    /// Advances the crash progress and the walk cycle and draws the figure;
    /// with `hint`, the head is drawn mirrored below the figure's line
    /// instead of upright.
    void draw(Game& game, Canvas& canvas, bool hint);
};

}  // namespace frostrun
