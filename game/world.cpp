// The world speed and the scroll vector.
#include "game/world.hpp"

#include <cmath>

#include "game/game.hpp"

namespace frostrun {

double speed(const Game& game) {
    if (game.paused) {
        return 0.0;
    }
    const Pelko& pelko = game.pelko;
    // From progress 0.999 on, the speed is exactly 0 instead of a small remainder.
    if (pelko.failed && pelko.failFrame >= 0.999) {
        return 0.0;
    }
    // Example: at frame 0, pow(2000, 0.41) ≈ 22.56, so base ≈ 0.705. `movement` then scrolls about
    // 0.317 units per frame.
    const double base = std::pow(static_cast<double>(game.frames) + 2000.0, 0.41) / 32.0;
    return pelko.failed ? base * (1.0 - pelko.failFrame) : base;
}

math::vec2 movement(const Game& game) {
    return math::vec2(0.45f, 0.0f) * static_cast<float>(speed(game));
}

}  // namespace frostrun
