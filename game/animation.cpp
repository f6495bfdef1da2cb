// The walk-cycle timer.
#include "game/animation.hpp"

#include "game/game.hpp"
#include "game/world.hpp"

namespace frostrun {

bool Animation::update(const Game& game) {
    time += speed(game);
    // The default 0.04 seconds gives a threshold near 9.6, and a step needs `time` strictly above
    // it.
    if (time > static_cast<double>(seconds) * 240.0) {
        time = 0.0;
        return true;
    }
    return false;
}

}  // namespace frostrun
