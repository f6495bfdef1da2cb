// The frame loop stepped frame by frame: time points, charging and throwing,
// presents in flight, the crash and its phases, score labels, the panel,
// retry and share.
#include "game/game.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "game/world.hpp"
#include "platform/openurl.hpp"
#include "platform/random.hpp"
#include "recordingcanvas.hpp"
#include "scriptedscreen.hpp"

namespace frostrun {
namespace {

using testing::RecordingCanvas;
using testing::ScriptedScreen;
using Type = vela::WindowEvent::Type;

struct Stepper {
    Game game;
    ScriptedScreen screen;
    RecordingCanvas canvas;

    // The seed goes to the platform generator before any frame runs, so the road's houses and
    // obstacles come out the same in every run; `cap` is handed to Game and sets how many frames
    // alive earn one time point.
    explicit Stepper(int cap = 240, unsigned seed = 1) : game(cap) { platform::seedRandom(seed); }

    void frame() {
        // Resetting first leaves only this frame's draws in `drawn`, which the per-frame counts
        // such as presentsDrawn rely on.
        canvas.reset();
        game.frame(screen, canvas);
        // An ASSERT in a void helper only returns from frame(), so the calling test goes on with
        // its next frames after this failure.
        ASSERT_EQ(canvas.depth, 0) << "a drawer left the transform pushed";
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Counts the presents drawn in the last frame, including the one Pelko holds, so an empty ring
    // gives 1.
    std::size_t presentsDrawn() const { return canvas.of(SpriteId::Present).size(); }
    /// The window pixel that maps to logical (x, y) in the 768 × 512 window.
    void releaseAt(float x, float y, int button) {
        // Example: logical (120, 100) becomes pixel (480, 400).
        screen.mouse(Type::MouseButtonReleased, static_cast<int>(x * 4), static_cast<int>(y * 4), button);
    }
};

// A Quit already pending ends the frame before any clear, draw, present or wait, and the frame
// counter stays at zero.
TEST(FrameLoop, QuitClosesAndNothingIsDrawnOrPresented) {
    Stepper s;
    s.screen.pending.push_back(vela::WindowEvent{});
    s.screen.pending.back().type = Type::Quit;
    s.frame();
    EXPECT_FALSE(s.screen.open());
    EXPECT_EQ(s.screen.clears, 0);
    EXPECT_EQ(s.screen.displays, 0);
    EXPECT_EQ(s.screen.waits, 0);
    EXPECT_TRUE(s.canvas.drawn.empty());
    EXPECT_EQ(s.game.frames, 0);
}

// The clear colour is kGrass's 67, 164, 46 divided by 255; exact float equality holds because both
// sides do the same division.
TEST(FrameLoop, ClearsToGrassPresentsAndWaitsEveryFrame) {
    Stepper s;
    s.frames(3);
    EXPECT_EQ(s.screen.clears, 3);
    EXPECT_EQ(s.screen.displays, 3);
    EXPECT_EQ(s.screen.waits, 3);
    EXPECT_EQ(s.screen.lastClear[0], 67.0f / 255.0f);
    EXPECT_EQ(s.screen.lastClear[1], 164.0f / 255.0f);
    EXPECT_EQ(s.screen.lastClear[2], 46.0f / 255.0f);
    EXPECT_EQ(s.game.frames, 3);
}

TEST(FrameLoop, DrawsBackToFront) {
    Stepper s;
    s.frames(2);  // the first house shows from the second frame
    // Returns the index of the first drawing of `id`, or -1, so the comparisons below check
    // layering: road, then Pelko's head, then the aim marker, then the hit counter, with the
    // counter's last digit (0 at score 0) drawn last.
    auto firstIndex = [&](SpriteId id) {
        for (std::size_t i = 0; i < s.canvas.drawn.size(); ++i)
            if (s.canvas.drawn[i].sprite == id) return static_cast<long>(i);
        return -1L;
    };
    const long road = firstIndex(SpriteId::RoadTile);
    const long head = firstIndex(SpriteId::PelkoHead);
    const long aim = firstIndex(SpriteId::Aim0);
    const long counter = firstIndex(SpriteId::BigX);
    // A missing head, marker or counter gives -1 and fails the comparison that follows.
    ASSERT_GE(road, 0);
    EXPECT_LT(road, head);
    EXPECT_LT(head, aim);
    EXPECT_LT(aim, counter);
    EXPECT_EQ(s.canvas.drawn.back().sprite, SpriteId::BigDigit0);
}

// With cap 240, 239 frames give nothing and 240 give one point; cap 10 over 105 frames gives 10;
// cap 1 gives one point per frame.
TEST(TimePoints, OnePerCapFramesPlayedAlive) {
    struct Case {
        int cap, frames, points;
    };
    for (const Case c : {Case{240, 239, 0}, Case{240, 240, 1}, Case{240, 480, 2}, Case{10, 105, 10},
                         Case{1, 50, 50}}) {
        Stepper s(c.cap);
        s.frames(c.frames);
        // Points are only counted alive, so the run must not have crashed.
        ASSERT_FALSE(s.game.pelko.failed);
        EXPECT_EQ(s.game.scoreNumber, c.points) << "cap " << c.cap << ", " << c.frames << " frames";
    }
}

// Paused frames do not advance `frames`; crashed frames advance it (30) but add no points.
TEST(TimePoints, NoneWhilePausedOrCrashed) {
    Stepper s(10);
    s.game.paused = true;
    s.frames(30);
    EXPECT_EQ(s.game.frames, 0);
    EXPECT_EQ(s.game.scoreNumber, 0);
    s.game.paused = false;
    s.game.pelko.failed = true;
    s.frames(30);
    EXPECT_EQ(s.game.frames, 30);
    EXPECT_EQ(s.game.scoreNumber, 0);
}

// Holds the left button for `held` frames after an idle frame, then releases.
void chargeAndRelease(Stepper& s, int held) {
    // Pixel (600, 200) is logical (150, 50); the idle frame sets the charge to 12 and each held
    // frame adds one, so the release sees 12 + held.
    s.screen.mouse(Type::MouseMoved, 600, 200);
    s.frame();  // idle: the charge becomes 12
    ASSERT_EQ(s.game.aimTime, 12);
    s.screen.mouse(Type::MouseButtonPressed, 600, 200, 1);
    s.frames(held);
    s.screen.mouse(Type::MouseButtonReleased, 600, 200, 1);
    s.frame();
}

// Held 42 gives charge 54 and no present, 43 gives 55 and one, so 55 is the least charge that
// throws; either way the charge drops back to 12 and shooting ends.
TEST(Throwing, ReleaseThrowsFromACharge55) {
    for (const int held : {42, 43}) {
        Stepper s;
        chargeAndRelease(s, held);
        EXPECT_EQ(s.game.gifts.length(), held == 43 ? 1u : 0u) << "charge " << 12 + held;
        EXPECT_EQ(s.game.aimTime, 12);
        EXPECT_FALSE(s.game.input.shooting);
    }
}

TEST(Throwing, MarkerShowsTheChargeWhileHeld) {
    Stepper s;
    s.screen.mouse(Type::MouseMoved, 600, 200);
    s.frame();
    s.screen.mouse(Type::MouseButtonPressed, 600, 200, 1);
    // Expected aimFrame after 1, 11, 12, 24, 36 and 100 frames held; exactly one marker is drawn,
    // at the aim point (150, 50).
    const int pictures[] = {1, 1, 2, 3, 4, 4};
    const int heldFrames[] = {1, 11, 12, 24, 36, 100};
    int held = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        // Only the difference is run, so the held count accumulates across cases.
        s.frames(heldFrames[i] - held);
        held = heldFrames[i];
        EXPECT_EQ(s.game.aimFrame, pictures[i]) << "charge " << s.game.aimTime;
        const auto marker = s.canvas.inRange(SpriteId::Aim0, SpriteId::Aim4);
        ASSERT_EQ(marker.size(), 1u);
        EXPECT_EQ(marker[0].sprite, nthSprite(SpriteId::Aim0, pictures[i]));
        EXPECT_EQ(marker[0].at.tx, 150.0f);
        EXPECT_EQ(marker[0].at.ty, 50.0f);
    }
}

TEST(Throwing, NothingWithinOneUnitOfTheHand) {
    Stepper s;
    // Half a unit from the hand nothing is thrown, yet the charge still resets to 12.
    s.game.aimTime = 60;
    s.game.input.aim = math::vec2(32.5f, 67.0f);  // the hand is at (32, 67)
    s.game.chargeAndThrow();
    EXPECT_TRUE(s.game.gifts.empty());
    EXPECT_EQ(s.game.aimTime, 12);
}

// Nine throws with goals at x 40 to 48 go into an eight-slot ring: the first (40) is dropped,
// leaving 41 in front and 48 at the back.
TEST(Throwing, AnEightPresentRingDropsTheOldest) {
    Stepper s;
    for (int i = 0; i < 9; ++i) {
        s.game.aimTime = 60;
        s.game.input.aim = math::vec2(40.0f + static_cast<float>(i), 10.0f);
        s.game.chargeAndThrow();
    }
    ASSERT_EQ(s.game.gifts.length(), 8u);
    EXPECT_EQ(s.game.gifts.front().goal.x(), 41.0f);
    EXPECT_EQ(s.game.gifts.back().goal.x(), 48.0f);
}

TEST(Throwing, PointerFarOutsideTheWindowCannotOverflowTheRing) {
    Stepper s;
    // Extreme pointer positions, including the int limits; each round charges to 60 and runs a
    // frame, and the ring must never pass eight.
    const int positions[][2] = {{-2147483647, -2147483647}, {2147483647, 5}, {-1, -1}, {100000, 100000}};
    for (int round = 0; round < 12; ++round) {
        const auto& p = positions[round % 4];
        s.screen.mouse(Type::MouseMoved, p[0], p[1]);
        s.game.aimTime = 60;
        s.frame();
        ASSERT_LE(s.game.gifts.length(), 8u);
    }
    s.screen.view = ViewSize{0, 0};  // a window without size: NaN and infinite aims
    s.screen.mouse(Type::MouseMoved, 0, 10);
    s.game.aimTime = 60;
    s.frames(3);
    EXPECT_LE(s.game.gifts.length(), 8u);
}

TEST(Flight, EightyUnitsLandInTheHundredthFrameAndVanish) {
    Stepper s;
    s.game.aimTime = 60;
    // Two presents are drawn while this one flies (it and the one in hand), one after it lands; it
    // lands in frame 100.
    s.game.input.aim = math::vec2(112.0f, 67.0f);  // 80 units right of the hand
    int landed = 0;
    for (int frame = 1; frame <= 120 && landed == 0; ++frame) {
        s.frame();
        ASSERT_EQ(s.presentsDrawn(), s.game.gifts.empty() ? 1u : 2u) << "frame " << frame;
        if (s.game.gifts.empty()) landed = frame;
    }
    EXPECT_EQ(landed, 100);
    s.frames(5);
    EXPECT_EQ(s.presentsDrawn(), 1u);  // only the one in Pelko's hand
}

TEST(Flight, HighestHalfWayAndScrollingWithTheStreet) {
    Stepper s;
    // A gift from (20, 100) to (100, 100) with origDist 80; after 50 steps the goal has moved 50 ×
    // scroll left and z peaks at 1, drawing it 0.2 × 80 = 16 units higher, at y 84.
    s.game.gifts.put(Gift{math::vec2(20, 100), math::vec2(100, 100), 80.0f});
    s.game.paused = false;
    const float scroll = movement(s.game).x();
    for (int i = 0; i < 50; ++i) s.game.flyPresents(s.canvas);
    const Gift& g = s.game.gifts[0];
    EXPECT_NEAR(g.goal.x(), 100.0f - 50.0f * scroll, 1e-3f);
    EXPECT_NEAR(g.z(), 1.0f, 1e-3f);
    const auto drawn = s.canvas.of(SpriteId::Present);
    EXPECT_NEAR(drawn.back().at.ty, 100.0f - 0.2f * 80.0f, 0.05f);
}

TEST(Flight, ALandingPresentTakesTheLastOnesPlace) {
    Stepper s;
    // The middle gift is half a unit from its goal and lands in this step; the last gift takes its
    // slot, so origDist reads 80 then 100.
    s.game.gifts.put(Gift{math::vec2(10, 100), math::vec2(90, 100), 80.0f});
    s.game.gifts.put(Gift{math::vec2(50, 100), math::vec2(50.5f, 100), 20.0f});
    s.game.gifts.put(Gift{math::vec2(30, 100), math::vec2(130, 100), 100.0f});
    s.game.flyPresents(s.canvas);
    ASSERT_EQ(s.game.gifts.length(), 2u);
    EXPECT_EQ(s.game.gifts[0].origDist, 80.0f);
    EXPECT_EQ(s.game.gifts[1].origDist, 100.0f);
    // Visited back to front: the former 2 is drawn first, then the former 0.
    const auto drawn = s.canvas.of(SpriteId::Present);
    ASSERT_EQ(drawn.size(), 2u);
    // The former last gift starts at x 30 and moves right, so it is drawn right of 30; the former
    // first starts at 10, left of it.
    EXPECT_GT(drawn[0].at.tx, 30.0f);
    EXPECT_LT(drawn[1].at.tx, 30.0f);
}

TEST(Flight, PausedPresentsNeitherMoveNorLand) {
    Stepper s;
    s.game.paused = true;
    // While paused the gift keeps every field, and both it and the hand's present are still drawn.
    const Gift near{math::vec2(50, 100), math::vec2(50.5f, 100), 20.0f};
    s.game.gifts.put(near);
    s.frames(10);
    ASSERT_EQ(s.game.gifts.length(), 1u);
    EXPECT_EQ(s.game.gifts[0], near);
    EXPECT_EQ(s.presentsDrawn(), 2u);
}

TEST(Flight, ALandingScoresOnTheTargetsOfTheRoad) {
    Stepper s;
    // A house at x 100 with its second target active; a gift landing at (156, 40) scores on it,
    // adding one hit and the 480 points expected below.
    House house;
    house.x = 100.0f;
    house.targets[1].active = true;
    s.game.road.houses.put(house);
    s.game.gifts.put(Gift{math::vec2(156, 40.5f), math::vec2(156, 40), 20.0f});
    s.game.flyPresents(s.canvas);
    EXPECT_TRUE(s.game.gifts.empty());
    EXPECT_EQ(s.game.score, 1);
    EXPECT_EQ(s.game.scoreNumber, 480);
}

// Crashes Pelko in the next frame: an obstacle right at his feet.
void crashNextFrame(Stepper& s) {
    // An obstacle one unit above Pelko's position, so the next frame's collision check finds it.
    s.game.road.activeObstacles.put(ActiveObstacle{math::vec2(s.game.pelko.x, s.game.pelko.y - 1), 0});
}

// While Pelko touches an obstacle the final text follows scoreNumber each frame; once no obstacle
// touches, it stays fixed.
TEST(Crash, FixesTheFinalScoreTextWhileTouching) {
    Stepper s;
    s.game.scoreNumber = 1234;
    crashNextFrame(s);
    s.frame();
    EXPECT_TRUE(s.game.pelko.failed);
    EXPECT_EQ(s.game.finalScoreString.text(), "1234");
    // Points of a present that lands later show once Pelko still touches.
    s.game.scoreNumber = 1714;
    s.frame();
    EXPECT_EQ(s.game.finalScoreString.text(), "1714");
    // Not touching any more: the text stays.
    s.game.road.activeObstacles.clear();
    s.game.scoreNumber = 9;
    s.frame();
    EXPECT_EQ(s.game.finalScoreString.text(), "1714");
}

TEST(Crash, NegativeAndZeroPointsAsText) {
    FinalScoreText text;
    EXPECT_EQ(text.text(), "");
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    for (const auto& [points, want] : {std::pair{0, "0"}, std::pair{-5, "-5"}, std::pair{2147483647, "2147483647"},
                                       std::pair{-2147483647 - 1, "-2147483648"}}) {
        text.set(points);
        EXPECT_EQ(text.text(), want);
    }
}

// After the crash frame the phase is Crashing through frame 172 and GameOver from 173, when the
// panel appears; the road stops moving from frame 193; the hit counter shows only with the panel
// and the aim marker never.
TEST(Crash, PhasesPanelButtonsAndStandstillByFrame) {
    Stepper s;
    s.frames(5);
    crashNextFrame(s);
    float lastX = s.game.road.x;
    int panelFrom = 0, stillFrom = 0;
    for (int n = 1; n <= 200; ++n) {
        s.frame();
        const bool panel = !s.canvas.of(SpriteId::GameOverText).empty();
        if (panel && panelFrom == 0) panelFrom = n;
        // stillFrom is the first frame whose road.x equals the previous frame's.
        if (s.game.road.x == lastX && stillFrom == 0) stillFrom = n;
        lastX = s.game.road.x;
        EXPECT_EQ(s.game.phase(), n < 173 ? Phase::Crashing : Phase::GameOver) << "frame " << n;
        EXPECT_TRUE(s.canvas.of(SpriteId::BigX).empty() || panel) << "no hit counter after the crash";
        EXPECT_TRUE(s.canvas.inRange(SpriteId::Aim0, SpriteId::Aim4).empty());
    }
    EXPECT_EQ(panelFrom, 173);
    EXPECT_EQ(stillFrom, 193);
}

TEST(Crash, ButtonsActFromTheEventsOfThe192ndFrame) {
    // A release on retry in frame 191 is ignored; in frame 192 it starts a new run.
    for (const int frame : {191, 192}) {
        Stepper s;
        crashNextFrame(s);
        s.frames(frame - 1);
        s.releaseAt(120, 100, 1);  // on the retry button
        s.frame();
        EXPECT_EQ(s.game.pelko.failed, frame == 191) << "release in frame " << frame;
    }
}

TEST(Crash, PanelShowsTheTextAndBothButtons) {
    Stepper s;
    // 70 is drawn on the panel as a 7 at (96, 80) and a 0 at 108, one 12-unit advance apart.
    s.game.scoreNumber = 70;
    crashNextFrame(s);
    s.frames(180);
    ASSERT_EQ(s.game.phase(), Phase::GameOver);
    const auto over = s.canvas.of(SpriteId::GameOverText);
    const auto caption = s.canvas.of(SpriteId::ScoreText);
    const auto tweet = s.canvas.of(SpriteId::TweetButton);
    const auto retry = s.canvas.of(SpriteId::RetryButton);
    ASSERT_EQ(over.size(), 1u);
    ASSERT_EQ(caption.size(), 1u);
    ASSERT_EQ(tweet.size(), 1u);
    ASSERT_EQ(retry.size(), 1u);
    EXPECT_EQ(over[0].at.tx, 96.0f);
    EXPECT_EQ(over[0].at.ty, 72.0f);
    EXPECT_EQ(tweet[0].at.tx, 24.0f);
    EXPECT_EQ(tweet[0].at.ty, 96.0f);
    EXPECT_EQ(retry[0].at.tx, 104.0f);
    const auto seven = s.canvas.of(SpriteId::BigDigit7);
    const auto zero = s.canvas.of(SpriteId::BigDigit0);
    ASSERT_EQ(seven.size(), 1u);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(seven[0].at.tx, 96.0f);
    EXPECT_EQ(seven[0].at.ty, 80.0f);
    EXPECT_EQ(zero[0].at.tx, 108.0f);
}

TEST(Retry, StartsANewRunAndKeepsPauseChargeAndPresents) {
    Stepper s;
    s.frames(300);
    s.game.score = 3;
    s.game.scoreNumber = 900;
    s.game.finalScoreString.set(900);
    addScoreParticle(s.game.scoreParticles, math::vec2(1, 2), 240);
    s.game.pelko.failed = true;
    s.game.pelko.failFrame = 1.0;
    s.game.pelko.x = 70;
    s.game.paused = true;
    s.game.aimTime = 70;
    s.game.input.shooting = true;
    s.game.gifts.put(Gift{math::vec2(0, 0), math::vec2(50, 50), 70.0f});

    // clickRetry resets score, frames, labels, Pelko (failed cleared, x back to 32) and the road,
    // but keeps pause, charge, shooting, presents in flight and the final text.
    s.game.clickRetry();

    EXPECT_EQ(s.game.score, 0);
    EXPECT_EQ(s.game.scoreNumber, 0);
    EXPECT_EQ(s.game.frames, 0);
    EXPECT_TRUE(s.game.scoreParticles.empty());
    EXPECT_FALSE(s.game.pelko.failed);
    EXPECT_EQ(s.game.pelko.x, 32.0f);
    EXPECT_TRUE(s.game.road.houses.empty());
    EXPECT_TRUE(s.game.road.activeObstacles.empty());
    EXPECT_EQ(s.game.road.x, 0.0f);
    EXPECT_EQ(s.game.phase(), Phase::Playing);

    EXPECT_TRUE(s.game.paused);
    EXPECT_EQ(s.game.aimTime, 70);
    EXPECT_TRUE(s.game.input.shooting);
    EXPECT_EQ(s.game.gifts.length(), 1u);
    EXPECT_EQ(s.game.finalScoreString.text(), "900");
}

TEST(Retry, AChargeReleasedAtGameOverThrowsInTheFirstPlayingFrame) {
    Stepper s;
    s.screen.mouse(Type::MouseMoved, 600, 200);
    s.frame();
    s.screen.mouse(Type::MouseButtonPressed, 600, 200, 1);
    // Charge runs 12 + 50 = 62, plus one in the crash frame gives 63; after that it stands and
    // nothing is thrown while crashed.
    s.frames(50);
    crashNextFrame(s);
    s.frames(200);  // charged once more in the crash frame, then it stands
    EXPECT_EQ(s.game.aimTime, 63);
    EXPECT_TRUE(s.game.gifts.empty());
    s.screen.mouse(Type::MouseButtonReleased, 600, 200, 1);
    // Both releases are queued for the same frame; the right button (3) on retry still starts a
    // new run, and the held charge throws in that frame.
    s.releaseAt(130, 100, 3);  // right button on retry
    s.frame();
    EXPECT_FALSE(s.game.pelko.failed);
    EXPECT_EQ(s.game.gifts.length(), 1u);
    // Aimed at (150, 50), moved with the street in its first frame.
    EXPECT_EQ(s.game.gifts[0].goal, math::vec2(150.0f - movement(s.game).x(), 50.0f));
}

TEST(ScoreLabels, SeventeenQuickHitsLeaveSixteen) {
    ScoreLabels labels;
    // Seventeen labels into a sixteen-slot ring: the first is dropped, leaving 2 in front and 17
    // at the back.
    for (int i = 1; i <= 17; ++i) addScoreParticle(labels, math::vec2(10, 10), i);
    ASSERT_EQ(labels.length(), 16u);
    EXPECT_EQ(labels.front().text, 2);
    EXPECT_EQ(labels.back().text, 17);
}

// Each drawScoreLabels call moves the labels left by one scroll step and up 0.1, draws them 10
// units left of their x, and keeps each for 33 steps; added together, they still leave one per
// step, at steps 34 and 35.
TEST(ScoreLabels, LiveThirtyThreeFramesAndLeaveOneAFrame) {
    Stepper s;
    addScoreParticle(s.game.scoreParticles, math::vec2(100, 80), 240);
    addScoreParticle(s.game.scoreParticles, math::vec2(100, 80), 480);
    const float scroll = movement(s.game).x();
    int drawnFirst = 0;
    for (int step = 1; step <= 35; ++step) {
        s.canvas.reset();
        drawScoreLabels(s.game, s.canvas);
        const std::uint32_t want = step <= 33 ? 2u : step == 34 ? 1u : 0u;
        ASSERT_EQ(s.game.scoreParticles.length(), want) << "step " << step;
        if (step <= 33) {
            ++drawnFirst;
            const auto xs = s.canvas.of(SpriteId::SmallX);
            ASSERT_EQ(xs.size(), 2u);
            // Example: step 1 draws at x 100 − scroll − 10 and y 80, since the rise shows from the
            // next step.
            EXPECT_NEAR(xs[0].at.tx, 100.0f - static_cast<float>(step) * scroll - 10.0f, 1e-3f);
            EXPECT_NEAR(xs[0].at.ty, 80.0f - static_cast<float>(step - 1) * 0.1f, 1e-4f);
        }
    }
    EXPECT_EQ(drawnFirst, 33);
}

// While paused a label keeps its position but its frame count still reaches 10.
TEST(ScoreLabels, WhilePausedTheyRiseButStayInPlace) {
    Stepper s;
    s.game.paused = true;
    addScoreParticle(s.game.scoreParticles, math::vec2(100, 80), 240);
    for (int i = 0; i < 10; ++i) drawScoreLabels(s.game, s.canvas);
    EXPECT_EQ(s.game.scoreParticles[0].pos, math::vec2(100, 80));
    EXPECT_EQ(s.game.scoreParticles[0].frames, 10);
}

TEST(PresentFont, DrawScorePlacesOneDigitPerAdvance) {
    struct Case {
        int n;
        std::vector<std::pair<SpriteId, float>> want;
    };
    // drawScore draws BigX at 0, then the digits from the last one leftwards, each 12 units apart:
    // 1234 puts the 4 at 48 and the 1 at 12; 0 draws a single 0.
    const Case cases[] = {
        {0, {{SpriteId::BigX, 0}, {SpriteId::BigDigit0, 12}}},
        {10, {{SpriteId::BigX, 0}, {SpriteId::BigDigit0, 24}, {SpriteId::BigDigit1, 12}}},
        {1234,
         {{SpriteId::BigX, 0}, {SpriteId::BigDigit4, 48}, {SpriteId::BigDigit3, 36},
          {SpriteId::BigDigit2, 24}, {SpriteId::BigDigit1, 12}}},
    };
    PresentFont font;
    font.loadBig();
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        font.drawScore(canvas, c.n);
        ASSERT_EQ(canvas.drawn.size(), c.want.size()) << c.n;
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(canvas.drawn[i].sprite, c.want[i].first) << c.n << " glyph " << i;
            EXPECT_EQ(canvas.drawn[i].at.tx, c.want[i].second) << c.n << " glyph " << i;
        }
        EXPECT_EQ(canvas.depth, 0);
    }
}

TEST(PresentFont, DrawAdvancesForEveryCharacter) {
    PresentFont font;
    font.loadSmall();
    // The small font advances 5 units per character: '+' is drawn with the SmallX sprite, and '-'
    // draws nothing but still advances, so the 1 lands at 20.
    EXPECT_EQ(font.offset, 5.0f);
    RecordingCanvas canvas;
    font.draw(canvas, "x+7-1");
    ASSERT_EQ(canvas.drawn.size(), 4u);
    EXPECT_EQ(canvas.drawn[0].sprite, SpriteId::SmallX);
    EXPECT_EQ(canvas.drawn[1].sprite, SpriteId::SmallX);
    EXPECT_EQ(canvas.drawn[2].sprite, SpriteId::SmallDigit7);
    EXPECT_EQ(canvas.drawn[3].sprite, SpriteId::SmallDigit1);
    EXPECT_EQ(canvas.drawn[1].at.tx, 5.0f);
    EXPECT_EQ(canvas.drawn[2].at.tx, 10.0f);
    EXPECT_EQ(canvas.drawn[3].at.tx, 20.0f);  // the minus sign leaves a gap
}

TEST(HitCounter, ShowsTheTargetsHitWhilePlaying) {
    Stepper s;
    s.game.score = 12;
    s.frame();
    const auto x = s.canvas.of(SpriteId::BigX);
    ASSERT_EQ(x.size(), 1u);
    // The counter starts at (2, 18), and its digits read left to right from 14 in 12-unit steps.
    EXPECT_EQ(x[0].at.tx, 2.0f);
    EXPECT_EQ(x[0].at.ty, 18.0f);
    EXPECT_EQ(s.canvas.of(SpriteId::BigDigit1)[0].at.tx, 14.0f);
    EXPECT_EQ(s.canvas.of(SpriteId::BigDigit2)[0].at.tx, 26.0f);
}

// Share: the opener is swapped for one that records the link.
struct OpenedLinks {
    // The test thread and the thread that calls the opener share this record, so the mutex guards
    // links and the condition wakes waiters.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> links;
};
OpenedLinks& opened() {
    // A function-local static, so recordLink, used as a plain function pointer, can reach it.
    static OpenedLinks o;
    return o;
}
void recordLink(const std::string& url) {
    std::lock_guard lock(opened().mutex);
    opened().links.push_back(url);
    opened().changed.notify_all();
}
std::vector<std::string> waitForLinks(std::size_t count) {
    std::unique_lock lock(opened().mutex);
    // Waits up to 60 seconds for `count` links and returns whatever arrived, leaving the size
    // check to the caller.
    opened().changed.wait_for(lock, std::chrono::seconds(60), [&] { return opened().links.size() >= count; });
    return opened().links;
}

const char* const kLink1234 =
    "https://twitter.com/intent/tweet?hashtags=Frostrun&text="
    "I%20just%20scored%201234%20points%20in%20Frostrun!%20https%3A%2F%2Ffrostrun.example.org%2F";

TEST(Share, MessageAndPercentEncodedLink) {
    EXPECT_EQ(shareMessage("1234"), "I just scored 1234 points in Frostrun! https://frostrun.example.org/");
    EXPECT_EQ(shareLink("1234"), kLink1234);
    // With an empty score the link is the 1234 link with "1234" cut out.
    EXPECT_EQ(shareLink(""), std::string(kLink1234).replace(std::string(kLink1234).find("1234"), 4, ""));
}

TEST(Share, TheGameOpensLinksThroughThePlatform) {
    EXPECT_EQ(Game(240).opener, &platform::openUrl);
}

#ifndef _WIN32
// The link goes to the desktop's opener as one argument of an argument
// vector: no shell ever sees its text.
TEST(Share, TheLinkReachesTheOpenerAsOneArgument) {
    // Static because only a lambda without captures converts to the function-pointer opener;
    // returning 1 reports that the spawn failed.
    static std::vector<std::string> seen;
    seen.clear();
    platform::openUrlWith(shareLink("1234"), [](pid_t*, const char* file, const posix_spawn_file_actions_t*,
                                                const posix_spawnattr_t*, char* const argv[], char* const[]) {
        seen.push_back(file);
        for (int i = 0; argv[i] != nullptr; ++i) seen.push_back(argv[i]);
        return 1;  // "could not start": nothing to wait for
    });
    // The program name appears twice, as the file and as argv[0], followed by the link as the only
    // argument.
    EXPECT_EQ(seen, (std::vector<std::string>{"xdg-open", "xdg-open", kLink1234}));
}
#else
// The link goes to the shell's "open" verb as the file to open, with no
// owner window, parameters or directory, shown normally.
TEST(Share, TheLinkReachesShellExecuteAsTheFileToOpen) {
    // Static for the same reason as above: the lambda must not capture.
    static std::vector<std::wstring> seen;
    static bool plain = false;
    seen.clear();
    platform::openUrlWith(shareLink("1234"), [](HWND__* owner, const wchar_t* verb, const wchar_t* file,
                                                const wchar_t* parameters, const wchar_t* directory,
                                                int show) -> HINSTANCE__* {
        seen = {verb, file};
        plain = owner == nullptr && parameters == nullptr && directory == nullptr && show == 1;  // SW_SHOWNORMAL
        // ShellExecute signals success with a value above 32, and 42 is such a value.
        return reinterpret_cast<HINSTANCE__*>(42);
    });
    const std::string link = kLink1234;
    // The link is widened one char per wide character, which is correct for an ASCII string.
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"open", std::wstring(link.begin(), link.end())}));
    EXPECT_TRUE(plain);
}
#endif

TEST(Share, ButtonsAtGameOver) {
    struct Case {
        float x, y;
        int button;
        double failFrame;
        bool tweets, retries;
    };
    // Buttons answer only from failFrame 0.99 (0.9899 is ignored); the middle button (2) also
    // retries; (100, 100) falls between the buttons and (169, 100) right of retry.
    const Case cases[] = {
        {24, 96, 1, 0.99, true, false},   {88, 112, 1, 1.0, true, false},
        {56, 104, 3, 1.0, true, false},   {100, 100, 1, 1.0, false, false},
        {104, 96, 1, 1.0, false, true},   {168, 112, 2, 1.0, false, true},
        {24, 96, 1, 0.9899, false, false}, {169, 100, 1, 1.0, false, false},
    };
    {
        std::lock_guard lock(opened().mutex);
        opened().links.clear();
    }
    std::size_t expectedLinks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ") button " << c.button);
        Game game(240);
        game.opener = &recordLink;
        game.pelko.failed = true;
        game.pelko.failFrame = c.failFrame;
        game.scoreNumber = 5;
        game.finalScoreString.set(1234);
        game.input.shooting = true;
        vela::WindowEvent e;
        e.type = Type::MouseButtonReleased;
        e.x = static_cast<int>(c.x * 4);
        e.y = static_cast<int>(c.y * 4);
        e.mousebutton = c.button;
        game.input.handleEvent(e, game, ViewSize{768, 512});
        // Only a left-button release ends the charge.
        EXPECT_EQ(game.input.shooting, c.button != 1);
        EXPECT_EQ(game.pelko.failed, !c.retries);
        EXPECT_EQ(game.scoreNumber, c.retries ? 0 : 5);
        if (c.tweets) {
            ++expectedLinks;
            // The link is built from the final text (1234), not from scoreNumber (5); it may
            // arrive from another thread, so the test waits for it.
            const auto links = waitForLinks(expectedLinks);
            ASSERT_EQ(links.size(), expectedLinks);
            EXPECT_EQ(links.back(), kLink1234);
        }
    }
}

TEST(Share, TheThreadWorksOnItsOwnCopy) {
    {
        std::lock_guard lock(opened().mutex);
        opened().links.clear();
    }
    Game game(240);
    game.opener = &recordLink;
    game.finalScoreString.set(1234);
    game.clickTweet();
    // Rewritten right after clickTweet, yet the recorded link still carries 1234.
    game.finalScoreString.set(99);  // the main thread may rewrite it at once
    const auto links = waitForLinks(1);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], kLink1234);
}

}  // namespace
}  // namespace frostrun
