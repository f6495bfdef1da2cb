// Score labels: adding, ageing, scrolling and drawing.
#include "game/scorelabels.hpp"

#include "game/canvas.hpp"
#include "game/game.hpp"
#include "game/world.hpp"

namespace frostrun {

namespace {
constexpr std::int32_t kLastDrawnAge = 32;
}

// A full ring loses its oldest label first, so `put` never meets a full ring.
void addScoreParticle(ScoreLabels& labels, math::vec2 pos, std::int32_t points) {
    if (labels.length() >= labels.capacity()) {
        labels.popFront();
    }
    labels.put(ParticleInfo{pos, points, 0});
}

void drawScoreLabels(Game& game, Canvas& canvas) {
    ScoreLabels& labels = game.scoreParticles;
    // Labels enter at age 0 in order, so the front is the oldest. At most one label leaves per
    // frame, once its frames exceed 32, after it has been drawn at ages 0 … 32.
    if (!labels.empty() && labels.front().frames > kLastDrawnAge) {
        labels.popFront();
    }
    const float scroll = movement(game).x();
    for (ParticleInfo& label : labels) {
        label.pos.x() -= scroll;
        canvas.push();
        // Moves y by −0.1 per frame of age, computed in double and then rounded. At age 20 the
        // label is drawn at pos.y − 2.
        const float rise = static_cast<float>(static_cast<double>(label.pos.y()) -
                                              static_cast<double>(label.frames) * 0.1);
        canvas.translate(label.pos.x() - 10.0f, rise);
        game.particleFont.drawScore(canvas, label.text);
        canvas.pop();
        label.frames += 1;
    }
}

}  // namespace frostrun
