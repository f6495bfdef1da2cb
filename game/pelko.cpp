// Pelko's movement, collision test and drawing.
#include "game/pelko.hpp"

#include <algorithm>
#include <cmath>

#include "game/canvas.hpp"
#include "game/game.hpp"
#include "game/road.hpp"

namespace frostrun {

namespace {
// From the crash, 192 drawn frames bring failFrame to 1.
constexpr double kFailStep = 1.0 / 192.0;
// 16 is 4 squared: the test circle of radius 4 becomes the ellipse once the x offset is halved.
constexpr long double kTouchSquared = 16.0L;
}  // namespace

math::vec2 mul(math::vec2 a, math::vec2 b) {
    return math::vec2(a.x() * b.x(), a.y() * b.y());
}

void Pelko::reset() {
    failFrame = 0.0;
    failed = false;
    x = kStartX;
    y = kStartY;
    legFrame = 0;
    skipFrame = 0;
}

void Pelko::move(math::vec2 velocity) {
    // With no key held, or after a crash, Pelko stays where it is.
    if (velocity.magnitude_squared() == 0.0L || failed) {
        return;
    }
    // At full key, Pelko moves 0.2 units sideways per frame; with W held at y 84, the clamp keeps
    // y at 84.
    x = static_cast<float>(std::clamp(static_cast<double>(x) + velocity.x() * 0.2, 0.0, 192.0));
    y = static_cast<float>(std::clamp(static_cast<double>(y) + velocity.y() * 0.4, 84.0, 130.0));
}

bool Pelko::hitsObstacle(const Road& road) const {
    for (const ActiveObstacle& obstacle : road.activeObstacles) {
        // Offsets are taken from the point one unit above Pelko's feet.
        const math::vec2 d = math::vec2(x, y) - math::vec2(0, 1) - obstacle.pos;
        const math::vec2 e = mul(d, math::vec2(0.5f, 1.0f));
        // An obstacle 7 units to the side gives e = (3.5, 0) and 12.25 < 16, a hit; at 8 units
        // e.x² is 16, which is not a hit.
        if (e.magnitude_squared() < kTouchSquared) {
            return true;
        }
    }
    return false;
}

void Pelko::draw(Game& game, Canvas& canvas, bool hint) {
    // 1. Crash progress (also while paused).
    if (failed && failFrame < 1.0) {
        failFrame += kFailStep;
    }

    // 2. Walk cycle.
    if (animation.update(game)) {
        // The six leg pictures and the four bob phases advance together on each tick of the walk
        // timer, so the bob is high on two of every four ticks.
        legFrame = (legFrame + 1) % 6;
        skipFrame = (skipFrame + 1) % 4;
    }
    const float bob = skipFrame >= 2 ? 1.0f : 0.0f;

    // 3. Hint image: the head mirrored top to bottom on the line y − bob.
    if (hint) {
        canvas.push();
        canvas.translate(x - 24.0f, y - bob);
        canvas.scale(1.0f, -1.0f);
        canvas.draw(head);
        canvas.pop();
    }

    // 4. The figure's origin.
    canvas.push();
    if (failed) {
        // At the crash n is 0 and bounce is 1, lifting the figure 8 units; near n = π (failFrame
        // about 0.4), bounce is about 1 / 4.14, or about 2 units, and later peaks shrink further.
        const double n = failFrame * 7.9;
        const double bounce = std::fabs(std::cos(n) / std::pow(n + 1.0, 0.9999));
        // The crashed figure's origin sits 32 units above y, 8 units lower than the running
        // figure's 40.
        canvas.translate(x - 24.0f,
                         static_cast<float>(static_cast<double>(y) - 32.0 - bounce * 8.0));
    } else {
        canvas.translate(x - 24.0f, y - 40.0f - bob);
    }

    // 5. Head.
    if (!hint) {
        canvas.draw(head);
    }

    // 6. Crashed pose, or the running pose with the present in the hand.
    if (failed) {
        canvas.draw(failedArms);
        canvas.draw(failedLegs);
    } else {
        // The present sits in the hand at (19, 8) from the figure's origin.
        place(canvas, game.giftRect, 19.0f, 8.0f);
        canvas.draw(arms);
        canvas.draw(legs[static_cast<std::size_t>(legFrame)]);
    }

    // 7.
    canvas.pop();
}

}  // namespace frostrun
