// Score labels: the points of a hit, rising from the landing point in the
// small digit font for 33 frames while they scroll with the street.
#pragma once

#include <cstdint>

#include "cyclic/cyclicarray.hpp"
#include "math/vector.hpp"

namespace frostrun {

struct Game;
class Canvas;

/// One floating score label.
struct ParticleInfo {
    math::vec2 pos;              ///< the landing point; scrolls with the street
    std::int32_t text = 0;       ///< the points to show
    std::int32_t frames = 0;     ///< age in frames, 0 when added

    friend bool operator==(const ParticleInfo&, const ParticleInfo&) = default;
};

inline constexpr std::uint32_t kScoreLabelCapacity = 16;
using ScoreLabels = cyclic::CyclicArray<ParticleInfo, kScoreLabelCapacity>;

/// Adds a label of `points` at `pos`, dropping the oldest when 16 are alive.
void addScoreParticle(ScoreLabels& labels, math::vec2 pos, std::int32_t points);

/// The score-label step of a frame: the oldest label leaves once it has
/// been drawn 33 times; the others scroll, are drawn and age by one.
void drawScoreLabels(Game& game, Canvas& canvas);

}  // namespace frostrun
