// The height of a present in flight.
#include "game/gift.hpp"

namespace frostrun {

float Gift::z() const {
    const float curDist = static_cast<float>((start - goal).magnitude());
    const float percent = curDist / origDist;
    const float t = percent * 2.0f - 1.0f;
    return 1.0f - t * t;
}

}  // namespace frostrun
