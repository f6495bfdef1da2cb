// The frame of a run and its steps.
//
// Sections: [FRAME] [EVENTS] [PLAY] [DRAWING] [PANEL ACTIONS]
#include "game/game.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/canvas.hpp"
#include "game/screen.hpp"
#include "game/world.hpp"
#include "platform/exception.hpp"
#include "platform/openurl.hpp"

namespace frostrun {

namespace {

constexpr float kGrassR = 67.0f / 255.0f;
constexpr float kGrassG = 164.0f / 255.0f;
constexpr float kGrassB = 46.0f / 255.0f;
// After each release the charge returns to 12, so the first held frame makes it 13 and shows aim
// picture 1; from there 42 more held frames bring it to 55, the first charge that throws.
constexpr std::int32_t kIdleCharge = 12;
constexpr std::int32_t kThrowAbove = 54;     // a release throws from a charge of 55 on
// A charge of 30 shows picture 30 / 12 = 2; from a charge of 48 on, the picture stays at
// kLastAimPicture.
constexpr std::int32_t kChargePerPicture = 12;
constexpr std::int32_t kLastAimPicture = 4;
constexpr float kHandHeight = 40.0f;         // the hand is 40 units above the feet
// A present lands once its ground point is within 1 unit of its goal; kStepSquared is kStep
// squared, so the two always agree.
constexpr long double kLandingSquared = 1.0L;
constexpr long double kStepSquared = 0.64L;  // a step of 0.8 units
constexpr float kStep = 0.8f;
// failFrame rises by 1/192 per drawn frame, so the game-over panel appears roughly 173 drawn
// frames after the crash.
constexpr double kPanelFrom = 0.9;

}  // namespace

Game::Game(std::int32_t cap) : maxFps(cap), opener(&platform::openUrl) {
    // scoreTimePoint takes frames modulo this cap, so a cap of 0 would divide by zero.
    FR_ASSERT(cap >= 1, "the frame-rate cap must be at least 1; the options refuse lower values");
    presentFont.loadBig();
    particleFont.loadSmall();
}

Phase Game::phase() const {
    if (!pelko.failed) {
        return Phase::Playing;
    }
    // After a crash the phase stays Crashing until failFrame passes 0.9, when the panel is shown.
    return pelko.failFrame > kPanelFrom ? Phase::GameOver : Phase::Crashing;
}

// [FRAME] ----------------------------------------------------------------

void Game::frame(Screen& screen, Canvas& canvas) {
    handleEvents(screen);         // 1
    // A Quit handled in step 1 ends the frame here, so nothing is drawn, counted or waited for
    // after the close.
    if (!screen.open()) {
        return;
    }
    clearToGrass(screen);         // 2
    // The frame is counted before the time point is judged, so the point uses this frame's count;
    // the crash test follows movement and the throw, so it sees this frame's position; the drawing
    // steps run back to front, with the UI last and on top.
    countFrame();                 // 3
    scoreTimePoint();             // 4
    movePelko();                  // 5
    chargeAndThrow();             // 6
    testCrash();                  // 7
    drawRoad(canvas);             // 8
    drawLabels(canvas);           // 9
    drawPelko(canvas);            // 10
    flyPresents(canvas);          // 11
    drawAimMarker(canvas);        // 12
    drawUI(canvas);               // 13
    screen.display();             // 14
    screen.waitForNextFrame();    // 15
}

// [EVENTS] ---------------------------------------------------------------

void Game::handleEvents(Screen& screen) {
    // Checking open() first stops the reading of events once a Quit has closed the screen.
    while (screen.open() && screen.pollEvent(event)) {
        // The input sees the Quit event too, before the screen is closed.
        input.handleEvent(event, *this, screen.size());
        if (event.type == vela::WindowEvent::Type::Quit) {
            screen.close();
        }
    }
}

void Game::clearToGrass(Screen& screen) { screen.clear(kGrassR, kGrassG, kGrassB); }

// [PLAY] -----------------------------------------------------------------

void Game::countFrame() {
    if (!paused) {
        frames += 1;
    }
}

void Game::scoreTimePoint() {
    // frames does not advance while paused, so the paused check stops a count that rests on a
    // multiple of maxFps from scoring on every paused frame; with a cap of 240, one point per 240
    // frames played alive.
    if (!paused && !pelko.failed && frames % maxFps == 0) {
        scoreNumber += 1;
    }
}

void Game::movePelko() {
    if (!paused) {
        pelko.move(input.velocity);
    }
}

void Game::chargeAndThrow() {
    // Reset on each frame, so the marker shows picture 0 unless the button is held in this frame.
    aimFrame = 0;
    if (pelko.failed || paused) {
        return;
    }
    if (input.shooting) {
        aimTime += 1;
        aimFrame = std::min(aimTime / kChargePerPicture, kLastAimPicture);
        return;
    }
    // This path runs on every frame the button is not held, so idle frames also keep the charge at
    // 12.
    if (aimTime > kThrowAbove) {
        // The throw leaves from the hand, 40 units above Pelko's feet, toward the current aim
        // point.
        const math::vec2 end(pelko.x, pelko.y - kHandHeight);
        const float d = static_cast<float>((end - input.aim).magnitude());
        // A pointer reported at an infinite distance would give a present
        // that never lands; it is not thrown.
        if (d > 1.0f && std::isfinite(d)) {
            // The distance becomes origDist, which Gift::z divides by; requiring more than 1 keeps
            // it above zero.
            addGift(Gift{end, input.aim, d});
        }
    }
    aimTime = kIdleCharge;
}

void Game::addGift(const Gift& gift) {
    // With 8 presents in flight the oldest is dropped to make room, so a throw is never refused.
    if (gifts.length() >= gifts.capacity()) {
        gifts.popFront();
    }
    gifts.put(gift);
}

void Game::testCrash() {
    // Tested on every frame, also after the crash, so the final score text holds the points of the
    // last frame with a touch.
    if (pelko.hitsObstacle(road)) {
        pelko.failed = true;
        finalScoreString.set(scoreNumber);
    }
}

// [DRAWING] --------------------------------------------------------------

void Game::drawRoad(Canvas& canvas) { road.draw(*this, canvas); }

void Game::drawLabels(Canvas& canvas) { drawScoreLabels(*this, canvas); }

void Game::drawPelko(Canvas& canvas) { pelko.draw(*this, canvas, false); }

void Game::flyPresents(Canvas& canvas) {
    // Walked from the back; a landed present takes the last one's place, which
    // has been visited already, so nothing moves or is drawn twice.
    for (std::uint32_t i = gifts.length(); i-- > 0;) {
        // i-- > 0 tests before it decrements, so i runs from length − 1 down to 0, and an empty
        // list runs no pass.
        Gift& gift = gifts[i];
        if (!paused) {
            // Both points move by the street's scroll, so the present keeps its aim on the ground.
            const math::vec2 m = movement(*this);
            gift.start -= m;
            gift.goal -= m;
            if ((gift.start - gift.goal).magnitude_squared() <= kLandingSquared) {
                road.impact(*this, gift.goal.x(), gift.goal.y());
                // The last present fills the gap, so the order of the presents is not kept.
                gifts[i] = gifts.back();
                gifts.popBack();
                continue;
            }
            math::vec2 dir = gift.goal - gift.start;
            const long double lenSq = dir.magnitude_squared();
            // At most 0.8 units per frame: a remaining offset of (3, 4), length 5, becomes (0.48,
            // 0.64); a remaining offset of 0.8 or less is covered in one frame.
            if (lenSq > kStepSquared) {
                dir = dir / static_cast<float>(std::sqrt(lenSq)) * kStep;
            }
            gift.start += dir;
        }
        // The height is z × origDist × 0.2, so a throw over 50 units peaks 10 units above its
        // ground point half way.
        const long double height = static_cast<long double>(gift.z()) *
                                   static_cast<long double>(gift.origDist) * 0.2L;
        place(canvas, giftRect, gift.start.x(),
              static_cast<float>(static_cast<long double>(gift.start.y()) - height));
    }
}

void Game::drawAimMarker(Canvas& canvas) {
    // The marker is hidden after the crash and while paused.
    if (!pelko.failed && !paused) {
        place(canvas, aimHelper[static_cast<std::size_t>(aimFrame)], input.aim.x(), input.aim.y());
    }
}

void Game::drawUI(Canvas& canvas) {
    if (!pelko.failed) {
        canvas.push();
        canvas.translate(2.0f, 18.0f);
        presentFont.drawScore(canvas, score);
        canvas.pop();
        return;
    }
    // While Crashing, neither the hit counter nor the panel is drawn.
    if (pelko.failFrame <= kPanelFrom) {
        return;
    }
    canvas.push();
    canvas.translate(96.0f, 72.0f);
    canvas.draw(gameOverText);
    canvas.draw(scoreText);
    // The final score goes 8 units below the two texts.
    canvas.translate(0.0f, 8.0f);
    presentFont.draw(canvas, finalScoreString.text());
    canvas.pop();

    // These are the top-left corners of the hit rectangles in inTweetButton and inRetryButton.
    place(canvas, tweetButton, 24.0f, 96.0f);
    place(canvas, retryButton, 104.0f, 96.0f);
}

// [PANEL ACTIONS] --------------------------------------------------------

void Game::clickRetry() {
    score = 0;
    scoreNumber = 0;
    frames = 0;
    scoreParticles.clear();
    // pelko.reset clears failed, so the phase returns to Playing at once.
    pelko.reset();
    road.reset();
}

// The copy keeps the shared text unchanged if a later crash rewrites the buffer that text() views.
void Game::clickTweet() { startShare(std::string(finalScoreString.text()), opener); }

}  // namespace frostrun
