// The world: speed, landings on targets, obstacles and houses coming and going.
#include "game/road.hpp"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "game/game.hpp"
#include "game/world.hpp"
#include "platform/random.hpp"
#include "recordingcanvas.hpp"

namespace frostrun {
namespace {

using testing::RecordingCanvas;

// At 0 frames the speed is about 0.705, and after 24000 frames about 2.02.
TEST(Speed, GrowsWithTheFramesPlayed) {
    Game game(240);
    game.frames = 0;
    EXPECT_NEAR(speed(game), 0.705, 5e-4);
    game.frames = 24000;
    EXPECT_NEAR(speed(game), 2.02, 5e-3);
}

// Paused, both speed and movement are zero. After a crash the speed shrinks with failFrame: half
// at 0.5, still above zero at 0.998, and zero from 0.999.
TEST(Speed, StopsWhilePausedAndAfterTheCrash) {
    Game game(240);
    game.frames = 500;
    const double base = speed(game);
    ASSERT_GT(base, 0.0);

    game.paused = true;
    EXPECT_EQ(speed(game), 0.0);
    EXPECT_EQ(movement(game).x(), 0.0f);
    game.paused = false;

    game.pelko.failed = true;
    game.pelko.failFrame = 0.5;
    EXPECT_EQ(speed(game), base * 0.5);
    game.pelko.failFrame = 0.998;
    EXPECT_GT(speed(game), 0.0);
    game.pelko.failFrame = 0.999;
    EXPECT_EQ(speed(game), 0.0);
}

// Movement is the speed as a float times 0.45f, all along x; at the start that is about 0.317 per
// frame.
TEST(Movement, IsTheSpeedRoundedToFloatTimesNearlyAHalf) {
    Game game(240);
    game.frames = 1234;
    const math::vec2 m = movement(game);
    EXPECT_EQ(m.x(), 0.45f * static_cast<float>(speed(game)));
    EXPECT_EQ(m.y(), 0.0f);
}

// A house at x 100 with only the target of `type` active.
House houseWithTarget(int type) {
    House house;
    house.x = 100.0f;
    // Index 0 is the lower target and 1 the upper one.
    house.targets[static_cast<std::size_t>(type)].active = true;
    return house;
}

// A landing hits within 16 units of the target's point, with exactly 16 outside. The lower target
// also catches landings up to 31.9 above it; the upper one catches none from above. A hit scores
// 1, deactivates the target, adds 240 × (type + 1) points and leaves one particle at the landing
// point.
TEST(Impact, HitsWithinSixteenUnitsAndLowerTargetsAlsoFromAbove) {
    struct Case {
        int type;
        float dx, dy;  // landing relative to the target's point
        bool hit;
    };
    const Case cases[] = {
        {0, 0, 0, true},      {0, 16, 0, false},    {0, 15.9f, 0, true},
        {0, 0, -16, true},    {0, 0, -31.9f, true}, {0, 0, -32, false},
        {0, 0, 16, false},    {1, 0, 0, true},      {1, 0, -16, false},
        {1, -15.9f, 0, true}, {1, 0, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " at (" << c.dx << ", " << c.dy << ")");
        Game game(240);
        game.road.houses.put(houseWithTarget(c.type));
        const Target& target = game.road.houses[0].targets[static_cast<std::size_t>(c.type)];
        const float px = 100.0f + target.position.x() + c.dx;
        const float py = target.position.y() + c.dy;
        game.road.impact(game, px, py);
        EXPECT_EQ(game.score, c.hit ? 1 : 0);
        EXPECT_EQ(target.active, !c.hit);
        EXPECT_EQ(game.scoreNumber, c.hit ? 240 * (c.type + 1) : 0);
        ASSERT_EQ(game.scoreParticles.length(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(game.scoreParticles[0].text, 240 * (c.type + 1));
            EXPECT_EQ(game.scoreParticles[0].pos, math::vec2(px, py));
            EXPECT_EQ(game.scoreParticles[0].frames, 0);
        }
    }
}

// Points scale with the cap: the lower target gives cap × 1 and the upper cap × 2. Both together
// give 3 × cap, e.g. 180 at a cap of 60.
TEST(Impact, PointsFollowTheFrameRateCap) {
    for (const int cap : {240, 60, 1}) {
        Game game(cap);
        House house;
        house.x = 0.0f;
        house.targets[0].active = true;
        house.targets[1].active = true;
        game.road.houses.put(house);
        game.road.impact(game, 24, 64);
        game.road.impact(game, 56, 40);
        EXPECT_EQ(game.score, 2);
        EXPECT_EQ(game.scoreNumber, cap * 3) << "cap " << cap;
    }
}

// Both houses sit at x 100, so their lower targets share the point (124, 64) and one landing takes
// both. The second landing finds them inactive and scores nothing.
TEST(Impact, EveryTargetInReachScoresOnceOnly) {
    Game game(240);
    game.road.houses.put(houseWithTarget(0));
    game.road.houses.put(houseWithTarget(0));
    game.road.impact(game, 124, 64);
    EXPECT_EQ(game.score, 2);
    EXPECT_EQ(game.scoreNumber, 480);
    EXPECT_EQ(game.scoreParticles.length(), 2u);

    game.road.impact(game, 124, 64);
    EXPECT_EQ(game.score, 2);
    EXPECT_EQ(game.scoreParticles.length(), 2u);
}

TEST(Impact, HouseThreeCarriesItsTargetsHigher) {
    // A House built from a type starts at x 192, and only type 3 is raised by 32. Its targets rise
    // with it, so the lower target moves from y 64 to 32.
    platform::seedRandom(7);
    for (int type = 0; type < 4; ++type) {
        const House house(type);
        EXPECT_EQ(house.y, type == 3 ? -32.0f : 0.0f);
        EXPECT_EQ(house.x, 192.0f);
    }
    Game game(240);
    House high = houseWithTarget(0);
    high.type = 3;
    high.y = -32.0f;
    game.road.houses.put(high);
    game.road.impact(game, 124, 64);
    EXPECT_EQ(game.score, 0);
    game.road.impact(game, 124, 32);
    EXPECT_EQ(game.score, 1);
}

TEST(Impact, OnAnEmptyRoadChangesNothing) {
    Game game(240);
    game.road.impact(game, 96, 64);
    EXPECT_EQ(game.score, 0);
    EXPECT_TRUE(game.scoreParticles.empty());
}

// The house ring holds six. A seventh spawn throws CyclicRangeError and leaves the ring unchanged.
TEST(Road, SpawnRandomHouseAppendsAndRefusesAFullRing) {
    platform::seedRandom(21);
    Road road;
    for (int i = 0; i < 6; ++i) road.spawnRandomHouse();
    ASSERT_EQ(road.houses.length(), 6u);
    for (const House& house : road.houses) {
        EXPECT_GE(house.type, 0);
        EXPECT_LT(house.type, 4);
        EXPECT_EQ(house.x, 192.0f);
    }
    EXPECT_THROW(road.spawnRandomHouse(), cyclic::CyclicRangeError);
    EXPECT_EQ(road.houses.length(), 6u);
}

TEST(Road, ResetEmptiesTheRingsAndTheScroll) {
    Road road;
    road.x = 12.5f;
    road.houses.put(House{});
    road.activeObstacles.put(ActiveObstacle{math::vec2(1, 2), 1});
    road.reset();
    EXPECT_TRUE(road.houses.empty());
    EXPECT_TRUE(road.activeObstacles.empty());
    EXPECT_EQ(road.x, 0.0f);
}

// Every new house has at least one active target. With a fixed seed over 2000 houses, about 10%
// have both and the rest split about evenly between lower only and upper only; the tolerances
// allow for random spread.
TEST(House, NeverStartsWithoutAnActiveTarget) {
    platform::seedRandom(12345);
    int both = 0, lower = 0, upper = 0;
    for (int i = 0; i < 2000; ++i) {
        const House house(i % 4);
        const bool l = house.targets[0].active, u = house.targets[1].active;
        ASSERT_TRUE(l || u);
        both += l && u;
        lower += l && !u;
        upper += u && !l;
    }
    EXPECT_NEAR(both, 200, 60);
    EXPECT_NEAR(lower, 900, 120);
    EXPECT_NEAR(upper, 900, 120);
}

// A road that can be drawn without spawning houses: one house far right.
void keepHousesQuiet(Road& road) {
    House house;
    house.x = 150.0f;
    road.houses.put(house);
}

// Paused, nothing moves, so the obstacle's x stays as set. At exactly -32 it stays in the ring; at
// -32.001 it is dropped and the obstacle at 200 becomes the front.
TEST(RoadDraw, OldestObstacleLeavesOnlyPastMinus32) {
    struct Case {
        float x;
        bool leaves;
    };
    for (const Case c : {Case{-32.0f, false}, Case{-32.001f, true}}) {
        Game game(240);
        game.paused = true;  // nothing moves
        keepHousesQuiet(game.road);
        game.road.activeObstacles.put(ActiveObstacle{math::vec2(c.x, 100.0f), 0});
        game.road.activeObstacles.put(ActiveObstacle{math::vec2(200.0f, 100.0f), 1});
        RecordingCanvas canvas;
        game.road.draw(game, canvas);
        EXPECT_EQ(game.road.activeObstacles.front().pos.x(), c.leaves ? 200.0f : c.x);
    }
}

// Only one obstacle leaves per draw, so two obstacles past the edge need two consecutive frames to
// go.
TEST(RoadDraw, ObstaclesPastTheEdgeLeaveOnConsecutiveFrames) {
    Game game(240);
    game.paused = true;
    keepHousesQuiet(game.road);
    game.road.activeObstacles.put(ActiveObstacle{math::vec2(-40.0f, 100.0f), 0});
    game.road.activeObstacles.put(ActiveObstacle{math::vec2(-35.0f, 100.0f), 0});
    game.road.activeObstacles.put(ActiveObstacle{math::vec2(200.0f, 100.0f), 0});
    RecordingCanvas canvas;
    game.road.draw(game, canvas);
    EXPECT_EQ(game.road.activeObstacles.front().pos.x(), -35.0f);
    game.road.draw(game, canvas);
    EXPECT_EQ(game.road.activeObstacles.front().pos.x(), 200.0f);
}

// While the newest obstacle sits at 188, a draw takes no random numbers; at 187.9 it does, which
// shows as a changed generator state.
TEST(RoadDraw, NoRandomDrawWhileTheNewestObstacleIsAt188) {
    struct Case {
        float newestX;
        bool draws;
    };
    for (const Case c : {Case{188.0f, false}, Case{187.9f, true}}) {
        Game game(240);
        game.paused = true;
        keepHousesQuiet(game.road);
        game.road.activeObstacles.put(ActiveObstacle{math::vec2(c.newestX, 100.0f), 0});
        platform::seedRandom(99);
        // A copy of the generator right after seeding; comparing it after the draw shows whether
        // any number was taken.
        const std::mt19937 before = platform::randomGenerator();
        RecordingCanvas canvas;
        game.road.draw(game, canvas);
        EXPECT_EQ(platform::randomGenerator() != before, c.draws) << "newest at " << c.newestX;
    }
}

// An empty obstacle ring gets an obstacle in the same draw. It is drawn at x 224 and then moved
// left by this frame's movement. Its y is either Pelko's y or a whole number from 92 up to but not
// including 122.
TEST(RoadDraw, AnEmptyRoadSpawnsAnObstacleAtOnce) {
    platform::seedRandom(5);
    Game game(240);
    RecordingCanvas canvas;
    game.road.draw(game, canvas);
    ASSERT_EQ(game.road.activeObstacles.length(), 1u);
    const ActiveObstacle& o = game.road.activeObstacles[0];
    // Drawn at 224 before this frame's move, then moved.
    EXPECT_EQ(o.pos.x(), 224.0f - movement(game).x());
    EXPECT_TRUE(o.pos.y() == game.pelko.y || (o.pos.y() >= 92.0f && o.pos.y() < 122.0f));
    EXPECT_EQ(std::floor(o.pos.y()), o.pos.y());
    const auto drawn = canvas.inRange(SpriteId::Obstacle0, SpriteId::Obstacle1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].at.tx, 224.0f);
}

TEST(RoadDraw, FirstFrameAfterResetAddsAHouseTheSecondDrawsIt) {
    platform::seedRandom(3);
    Game game(240);
    game.frames = 100;
    RecordingCanvas canvas;
    game.road.x = 55.0f;
    // The first draw after reset adds a house at 192 without drawing any house or target. The next
    // draw shows it, already moved by one frame, with its two target sprites.
    game.road.reset();
    EXPECT_EQ(game.road.x, 0.0f);

    game.road.draw(game, canvas);
    EXPECT_TRUE(canvas.inRange(SpriteId::House0, SpriteId::House3).empty());
    EXPECT_TRUE(canvas.inRange(SpriteId::LowerTargetInactive, SpriteId::UpperTargetActive).empty());
    ASSERT_EQ(game.road.houses.length(), 1u);
    EXPECT_EQ(game.road.houses[0].x, 192.0f);

    canvas.reset();
    game.road.draw(game, canvas);
    const auto houses = canvas.inRange(SpriteId::House0, SpriteId::House3);
    ASSERT_EQ(houses.size(), 1u);
    EXPECT_EQ(houses[0].at.tx, 192.0f - movement(game).x());
    EXPECT_EQ(houses[0].at.ty, 0.0f);
    EXPECT_EQ(canvas.inRange(SpriteId::LowerTargetInactive, SpriteId::UpperTargetActive).size(), 2u);
}

// Seven tiles 32 units apart start at minus the scroll remainder. With x 40 and a movement of
// about 0.317, the remainder is about 8.32, so the tiles sit at -8.32, 23.68 and so on.
TEST(RoadDraw, SevenTilesFollowTheScroll) {
    Game game(240);
    game.frames = 0;
    game.road.x = 40.0f;  // one tile and 8 units scrolled before this frame
    keepHousesQuiet(game.road);
    RecordingCanvas canvas;
    game.road.draw(game, canvas);
    const auto tiles = canvas.of(SpriteId::RoadTile);
    ASSERT_EQ(tiles.size(), 7u);
    const float offX = std::fmod(40.0f + movement(game).x(), 32.0f);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_FLOAT_EQ(tiles[i].at.tx, -offX + 32.0f * static_cast<float>(i));
    }
    EXPECT_EQ(canvas.depth, 0);
}

// Over 20000 frames of rising speed, the house ring never exceeds six and the obstacle ring never
// exceeds 64.
TEST(RoadDraw, RingsNeverOverflow) {
    platform::seedRandom(11);
    Game game(240);
    RecordingCanvas canvas;
    for (int frame = 0; frame < 20000; ++frame) {
        game.frames = frame;
        game.road.draw(game, canvas);
        canvas.reset();
        ASSERT_LE(game.road.houses.length(), 6u);
        ASSERT_LE(game.road.activeObstacles.length(), 64u);
    }
    EXPECT_GE(game.road.houses.length(), 5u);  // 5 after making room, 6 when one came
    // Consecutive houses keep at least 2 units apart.
    for (std::uint32_t i = 1; i < game.road.houses.length(); ++i) {
        const House& a = game.road.houses[i - 1];
        // Each house must start at least 2 units past the previous start plus 80, allowing for
        // float rounding.
        EXPECT_GE(game.road.houses[i].x - (a.x + 80.0f), 2.0f - 1e-3f);
    }
}

}  // namespace
}  // namespace frostrun
