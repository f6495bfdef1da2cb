// The street: obstacles on it, houses beside it with their targets, and the
// one operation per frame that scrolls, spawns, drops and draws all of them.
//
// `Road` owns its two rings in place; its images are sprite ids of the atlas
// (the game owns the sprites for the whole run).
#pragma once

#include <array>
#include <cstdint>

#include "cyclic/cyclicarray.hpp"
#include "game/atlas.hpp"
#include "math/vector.hpp"

namespace frostrun {

struct Game;
class Canvas;

/// One obstacle on the street.
struct ActiveObstacle {
    math::vec2 pos;          ///< anchor on the logical screen (NaN until set)
    std::int32_t image = 0;  ///< index into `Road::obstacles`

    friend bool operator==(const ActiveObstacle&, const ActiveObstacle&) = default;
};

/// One delivery target of a house.
struct Target {
    std::int32_t type = 0;  ///< 0 the lower target, 1 the upper one (scores double)
    math::vec2 position;    ///< anchor relative to the house's origin
    bool active = false;    ///< still waiting for a present

    friend bool operator==(const Target&, const Target&) = default;
};

/// One house. The image stands at (x, 0); its targets at (x, y) + position.
struct House {
    std::int32_t type = 0;  ///< index into `Road::houseTypes`
    float x = 192.0f;       ///< left edge on the logical screen
    float y = 0.0f;         ///< vertical offset of the targets
    std::array<Target, 2> targets{Target{0, math::vec2(24, 64), false},
                                  Target{1, math::vec2(56, 40), false}};

    House() = default;

    /// A house of image `type` with its targets chosen at random: both
    /// active one time in ten, otherwise the lower or the upper one with
    /// equal chance. Image 3 carries its targets 32 units higher.
    explicit House(std::int32_t type);

    friend bool operator==(const House&, const House&) = default;
};

struct Road {
    static constexpr std::uint32_t kObstacleCapacity = 64;
    static constexpr std::uint32_t kHouseCapacity = 6;

    SpriteId shape = SpriteId::RoadTile;  ///< the road tile, 32 wide
    std::array<SpriteId, 2> obstacles{SpriteId::Obstacle0, SpriteId::Obstacle1};
    std::array<SpriteId, 4> houseTypes{SpriteId::House0, SpriteId::House1, SpriteId::House2,
                                       SpriteId::House3};
    float x = 0.0f;  ///< distance scrolled since the last reset
    cyclic::CyclicArray<ActiveObstacle, kObstacleCapacity> activeObstacles;  ///< oldest first
    cyclic::CyclicArray<House, kHouseCapacity> houses;                       ///< oldest first

    /// No obstacles, no houses, scroll 0.
    void reset();

    /// Appends a house of a random image; on a full ring the ring's capacity
    /// error ends the program.
    void spawnRandomHouse();

    /// A present landed at (x, y): every active target within 16 units (a
    /// lower one also 16 units above its point) is hit and scores.
    void impact(Game& game, float x, float y);

    /// Once per frame: scrolls, draws the tiles, spawns, draws and moves the
    /// obstacles, drops the oldest, spawns and draws the houses.
    void draw(Game& game, Canvas& canvas);

    /// Width of house image `type` in logical units.
    float houseWidth(std::int32_t type) const;
};

}  // namespace frostrun
