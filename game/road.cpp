// The street's rules: houses and their random targets, landing tests, and
// the per-frame scroll, spawn, drop and draw in their fixed order.
#include "game/road.hpp"

#include <cmath>

#include "game/canvas.hpp"
#include "game/game.hpp"
#include "game/scorelabels.hpp"
#include "game/world.hpp"
#include "platform/random.hpp"

namespace frostrun {

namespace {

constexpr std::int32_t kTileCount = 7;  // the screen width plus one tile
constexpr float kTileWidth = 32.0f;
constexpr float kObstacleSpawnX = 224.0f;
constexpr float kObstacleLeaveX = -32.0f;
constexpr float kLastObstacleSpawnX = 188.0f;  // no new obstacle while the newest is beyond
constexpr float kNextHouseEdge = 190.0f;
constexpr long double kReachSquared = 256.0L;  // a target is hit below 16 units

std::int32_t randomIndex(std::size_t count) {
    return platform::uniform(0, static_cast<std::int32_t>(count));
}

}  // namespace

House::House(std::int32_t houseType) : type(houseType) {
    if (houseType == 3) {
        y = -32.0f;
    }
    if (platform::uniform(0, 10) == 0) {
        targets[0].active = true;
        targets[1].active = true;
    } else if (platform::uniform(0, 2) == 0) {
        targets[0].active = true;
    } else {
        targets[1].active = true;
    }
}

float Road::houseWidth(std::int32_t type) const {
    return spriteInfo(houseTypes[static_cast<std::size_t>(type)]).width;
}

void Road::reset() {
    houses.clear();
    activeObstacles.clear();
    x = 0.0f;
}

void Road::spawnRandomHouse() {
    const std::int32_t t = randomIndex(houseTypes.size());
    houses.put(House(t));
}

void Road::impact(Game& game, float px, float py) {
    const math::vec2 landing(px, py);
    for (House& house : houses) {
        for (Target& target : house.targets) {
            if (!target.active) {
                continue;
            }
            const math::vec2 p = target.position + math::vec2(house.x, house.y);
            bool hit = (p - landing).magnitude_squared() < kReachSquared;
            if (!hit && target.type == 0) {
                hit = (p - math::vec2(0, 16) - landing).magnitude_squared() < kReachSquared;
            }
            if (!hit) {
                continue;
            }
            target.active = false;
            game.score += 1;
            const std::int32_t points = game.maxFps * (target.type == 0 ? 1 : 2);
            game.scoreNumber += points;
            addScoreParticle(game.scoreParticles, landing, points);
        }
    }
}

void Road::draw(Game& game, Canvas& canvas) {
    // 1. Scroll.
    const math::vec2 m = movement(game);
    x += m.x();
    const float offX = std::fmod(x, kTileWidth);

    // 2. Road tiles.
    canvas.push();
    canvas.translate(-offX, 0.0f);
    for (std::int32_t i = 0; i < kTileCount; ++i) {
        canvas.draw(shape);
        canvas.translate(kTileWidth, 0.0f);
    }
    canvas.pop();

    // 3. Make room for an obstacle.
    if (activeObstacles.length() >= activeObstacles.capacity()) {
        activeObstacles.popFront();
    }

    // 4. Decide on a new obstacle.
    bool spawn = activeObstacles.empty();
    if (!spawn && activeObstacles.back().pos.x() < kLastObstacleSpawnX) {
        spawn = platform::uniform(0, 50) == 0;
    }

    // 5. Spawn it, at Pelko's height two times in three.
    if (spawn) {
        float y = game.pelko.y;
        if (platform::uniform(0, 3) == 0) {
            y = static_cast<float>(platform::uniform(92, 122));
        }
        const std::int32_t image = randomIndex(obstacles.size());
        activeObstacles.put(ActiveObstacle{math::vec2(kObstacleSpawnX, y), image});
    }

    // 6. Draw and move the obstacles, newest first.
    for (std::uint32_t i = activeObstacles.length(); i-- > 0;) {
        ActiveObstacle& obstacle = activeObstacles[i];
        place(canvas, obstacles[static_cast<std::size_t>(obstacle.image)], obstacle.pos.x(),
              obstacle.pos.y());
        obstacle.pos.x() -= m.x();
    }

    // 7. At most one obstacle leaves per frame.
    if (!activeObstacles.empty() && activeObstacles.front().pos.x() < kObstacleLeaveX) {
        activeObstacles.popFront();
    }

    // 8. The first house is only added in this frame, not drawn.
    if (houses.empty()) {
        const std::int32_t t = randomIndex(houseTypes.size());
        houses.put(House(t));
        return;
    }

    // 9. Make room for a house.
    if (houses.length() >= houses.capacity()) {
        houses.popFront();
    }

    // 10. Next house, once the newest has moved far enough in.
    const House& newest = houses.back();
    if (newest.x + houseWidth(newest.type) <= kNextHouseEdge) {
        const std::int32_t t = randomIndex(houseTypes.size());
        houses.put(House(t));
    }

    // 11. Move and draw the houses and their targets, newest first.
    for (std::uint32_t i = houses.length(); i-- > 0;) {
        House& house = houses[i];
        house.x -= m.x();
        canvas.push();
        canvas.translate(house.x, 0.0f);
        canvas.draw(houseTypes[static_cast<std::size_t>(house.type)]);
        canvas.translate(0.0f, house.y);
        for (const Target& target : house.targets) {
            const SpriteId image = game.targets[static_cast<std::size_t>(target.type)]
                                               [target.active ? 1 : 0];
            place(canvas, image, target.position.x(), target.position.y());
        }
        canvas.pop();
    }
}

}  // namespace frostrun
