// Pelko: movement and its clamps, the collision ellipse, the crash progress
// and the figure's drawing.
#include "game/pelko.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "game/game.hpp"
#include "recordingcanvas.hpp"

namespace frostrun {
namespace {

using testing::RecordingCanvas;

// Each unit of velocity moves 0.2 across and 0.4 down, so (1, 1) from (32, 107) reaches (32.2,
// 107.4). The position is clamped to x 0 to 192 and y 84 to 130, and a move from a corner into
// both limits stays put.
TEST(PelkoMove, StepsAndClamps) {
    struct Case {
        float x, y, vx, vy, wantX, wantY;
    };
    const Case cases[] = {
        {32, 107, 1, 1, 32.2f, 107.4f},
        {32, 107, 0, 0, 32, 107},
        {32, 107, -1, -1, 31.8f, 106.6f},
        {0.1f, 107, -1, 0, 0, 107},
        {32, 129.8f, 0, 1, 32, 130},
        {191.9f, 84.1f, 1, -1, 192, 84},
        {0, 84, -1, -1, 0, 84},
    };
    for (const Case& c : cases) {
        Pelko pelko;
        pelko.x = c.x;
        pelko.y = c.y;
        pelko.move(math::vec2(c.vx, c.vy));
        EXPECT_EQ(pelko.x, c.wantX) << "from (" << c.x << ", " << c.y << ") by (" << c.vx << ", " << c.vy << ")";
        EXPECT_EQ(pelko.y, c.wantY) << "from (" << c.x << ", " << c.y << ") by (" << c.vx << ", " << c.vy << ")";
    }
}

// A failed Pelko ignores movement and stays at the start position (32, 107).
TEST(PelkoMove, NothingAfterTheCrash) {
    Pelko pelko;
    pelko.failed = true;
    pelko.move(math::vec2(1, 1));
    EXPECT_EQ(pelko.x, 32.0f);
    EXPECT_EQ(pelko.y, 107.0f);
}

// A hit needs the obstacle strictly inside an ellipse centred one unit above Pelko, with
// half-widths 8 across and 4 up and down. (5.6, 2.7) gives 0.49 + 0.46 = 0.95 and hits; (5.7, 2.9)
// gives 0.51 + 0.53 = 1.03 and misses. The far obstacle put first shows that later obstacles in
// the ring are still checked.
TEST(PelkoHits, ObstaclesStrictlyInsideTheEllipse) {
    struct Case {
        float dx, dy;  // obstacle relative to (x, y - 1)
        bool hit;
    };
    const Case cases[] = {
        {0, 0, true},  {8, 0, false},   {-8, 0, false}, {7.9f, 0, true}, {-7.9f, 0, true},
        {0, 4, false}, {0, -4, false},  {0, 3.9f, true}, {5.7f, 2.9f, false}, {5.6f, 2.7f, true},
    };
    for (const Case& c : cases) {
        Pelko pelko;
        Road road;
        road.activeObstacles.put(ActiveObstacle{math::vec2(300, 300), 0});
        road.activeObstacles.put(ActiveObstacle{math::vec2(pelko.x + c.dx, pelko.y - 1 + c.dy), 0});
        EXPECT_EQ(pelko.hitsObstacle(road), c.hit) << "offset (" << c.dx << ", " << c.dy << ")";
    }
    EXPECT_FALSE(Pelko{}.hitsObstacle(Road{}));
}

// reset restores the start position and clears the crash, leg and skip state, but keeps
// animation.time.
TEST(PelkoReset, ReturnsToTheStartButKeepsTheWalkTimer) {
    Pelko pelko;
    pelko.x = 80;
    pelko.y = 90;
    pelko.failed = true;
    pelko.failFrame = 0.7;
    pelko.legFrame = 4;
    pelko.skipFrame = 3;
    pelko.animation.time = 5.5;
    pelko.reset();
    EXPECT_EQ(pelko.x, 32.0f);
    EXPECT_EQ(pelko.y, 107.0f);
    EXPECT_FALSE(pelko.failed);
    EXPECT_EQ(pelko.failFrame, 0.0);
    EXPECT_EQ(pelko.legFrame, 0);
    EXPECT_EQ(pelko.skipFrame, 0);
    EXPECT_EQ(pelko.animation.time, 5.5);
}

// From the start position the head is drawn at (x - 24, y - 40) = (8, 67) and the present at (27,
// 75), in the order head, present, arms, legs. A depth of 0 means every push was popped.
TEST(PelkoDraw, RunningFigureCarriesThePresent) {
    Game game(240);
    RecordingCanvas canvas;
    game.pelko.draw(game, canvas, false);
    ASSERT_EQ(canvas.drawn.size(), 4u);
    EXPECT_EQ(canvas.drawn[0].sprite, SpriteId::PelkoHead);
    EXPECT_EQ(canvas.drawn[1].sprite, SpriteId::Present);
    EXPECT_EQ(canvas.drawn[2].sprite, SpriteId::PelkoArms);
    EXPECT_EQ(canvas.drawn[3].sprite, SpriteId::Legs0);
    EXPECT_EQ(canvas.drawn[0].at.tx, 8.0f);
    EXPECT_EQ(canvas.drawn[0].at.ty, 67.0f);
    EXPECT_EQ(canvas.drawn[1].at.tx, 27.0f);
    EXPECT_EQ(canvas.drawn[1].at.ty, 75.0f);
    EXPECT_EQ(canvas.depth, 0);
}

TEST(PelkoDraw, WalkCycleStepsWithTheWorldSpeedAndBobs) {
    Game game(240);
    RecordingCanvas canvas;
    // About 14 frames per step at the start: 0.705 per frame against 9.6.
    int steps = 0;
    // Each draw adds the world speed of 0.705 to the timer. After 14 frames it reaches 9.87, the
    // first total above 9.6, so legFrame steps in frames 14, 28, 42 and 56.
    for (int frame = 1; frame <= 60; ++frame) {
        const int before = game.pelko.legFrame;
        canvas.reset();
        game.pelko.draw(game, canvas, false);
        if (game.pelko.legFrame != before) {
            ++steps;
            EXPECT_EQ(frame % 14, 0) << "step in frame " << frame;
        }
        // The head rises one unit while skipFrame is 2 or more, and the legs sprite follows
        // legFrame.
        const float bob = game.pelko.skipFrame >= 2 ? 1.0f : 0.0f;
        EXPECT_EQ(canvas.drawn[0].at.ty, 107.0f - 40.0f - bob);
        EXPECT_EQ(canvas.drawn[3].sprite, nthSprite(SpriteId::Legs0, game.pelko.legFrame));
    }
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(game.pelko.skipFrame, 0);
}

// The first crashed draw advances failFrame by 1/192 and draws crash arms and legs without the
// present. The head sits 8 × 0.96 units above its resting height of 75, at about 67.3.
TEST(PelkoDraw, FirstCrashedFrameStartsTheBounce) {
    Game game(240);
    game.pelko.failed = true;
    RecordingCanvas canvas;
    game.pelko.draw(game, canvas, false);
    EXPECT_EQ(game.pelko.failFrame, 1.0 / 192.0);
    ASSERT_EQ(canvas.drawn.size(), 3u);
    EXPECT_EQ(canvas.drawn[0].sprite, SpriteId::PelkoHead);
    EXPECT_EQ(canvas.drawn[1].sprite, SpriteId::FailedArms);
    EXPECT_EQ(canvas.drawn[2].sprite, SpriteId::FailedLegs);
    const float bounce = (107.0f - 32.0f - canvas.drawn[0].at.ty) / 8.0f;
    EXPECT_NEAR(bounce, 0.96, 0.005);
}

// failFrame grows by 1/192 per draw even while paused: 172 draws give 0.896, 173 give 0.901, 191
// give 0.995, and 192 reach 1. After that it stays below 1 + 1/192.
TEST(PelkoDraw, CrashProgressStopsAtOneAndGoesOnWhilePaused) {
    Game game(240);
    game.pelko.failed = true;
    game.paused = true;
    RecordingCanvas canvas;
    for (int i = 1; i <= 200; ++i) {
        game.pelko.draw(game, canvas, false);
        const double f = game.pelko.failFrame;
        if (i == 172) {
            EXPECT_LE(f, 0.9);
        } else if (i == 173) {
            EXPECT_GT(f, 0.9);
        } else if (i == 190) {
            EXPECT_LT(f, 0.99);
        } else if (i == 191) {
            EXPECT_GE(f, 0.99);
            EXPECT_LT(f, 1.0);
        } else if (i == 192) {
            EXPECT_GE(f, 1.0);
        }
    }
    EXPECT_LT(game.pelko.failFrame, 1.0 + 1.0 / 192.0);
    // Paused: the world speed is 0, so the walk cycle stood still.
    EXPECT_EQ(game.pelko.legFrame, 0);
    EXPECT_EQ(game.pelko.animation.time, 0.0);
    // At rest near 32 units above the feet.
    canvas.reset();
    game.pelko.draw(game, canvas, false);
    EXPECT_NEAR(canvas.drawn[0].at.ty, 107.0f - 32.0f, 0.2f);
}

TEST(PelkoDraw, HintMirrorsTheHeadInsteadOfTheUprightOne) {
    Game game(240);
    RecordingCanvas canvas;
    game.pelko.draw(game, canvas, true);
    const auto heads = canvas.of(SpriteId::PelkoHead);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].at.sy, -1.0f);
    EXPECT_EQ(heads[0].at.tx, 8.0f);
    EXPECT_EQ(heads[0].at.ty, 107.0f);
    EXPECT_EQ(canvas.of(SpriteId::PelkoArms).size(), 1u);
    EXPECT_EQ(canvas.of(SpriteId::Present).size(), 1u);
}

}  // namespace
}  // namespace frostrun

namespace frostrun {
namespace {

TEST(Animation, FiresOnlyAboveItsPeriodAndDropsTheExcess) {
    Game game(240);
    Animation animation;
    // The period is in world-speed units, the animation's seconds times 240, which the comment
    // below gives as 9.6.
    const double period = static_cast<double>(animation.seconds) * 240.0;
    game.paused = true;  // a speed of 0: the time stays as set
    animation.time = period;
    // Paused, the world adds 0, and a timer exactly at the period does not fire. Unpaused, it adds
    // 0.705, passes the period and returns to zero instead of keeping the excess.
    EXPECT_FALSE(animation.update(game));
    EXPECT_EQ(animation.time, period);
    game.paused = false;
    EXPECT_TRUE(animation.update(game));
    EXPECT_EQ(animation.time, 0.0);
    // The frame cap does not change the period: 9 + 0.705 exceeds 9.6 at any cap.
    for (const int cap : {1, 60, 300}) {
        Game capped(cap);
        // 8.8 + 0.705 = 9.505 stays under 9.6, and the second update reaches 10.21 and fires, at
        // caps of 1, 60 and 300 alike.
        animation.time = 8.8;
        EXPECT_FALSE(animation.update(capped)) << cap;
        EXPECT_TRUE(animation.update(capped)) << cap;
    }
}

}  // namespace
}  // namespace frostrun
