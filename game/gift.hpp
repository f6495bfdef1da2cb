// Gift: one present in flight, from the hand to the aim point on the ground.
//
// Both points scroll with the street, so the present keeps its aim on the
// ground; it is drawn on a parabola over its ground point.
#pragma once

#include "math/vector.hpp"

namespace frostrun {

struct Gift {
    math::vec2 start;        ///< current ground point (the throw point at first)
    math::vec2 goal;         ///< landing point: the aim point at the throw
    float origDist = 0.0f;   ///< distance from start to goal at the throw, above 1

    /// Height factor: 0 at the throw point and at the goal, 1 half way.
    float z() const;

    friend bool operator==(const Gift&, const Gift&) = default;
};

}  // namespace frostrun
