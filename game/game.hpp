// Game: the whole state of a run of Frostrun and the frame that advances it.
//
// One object holds everything the game changes: the counters, Pelko, the
// road, the score labels, the input state, the charge and the presents in
// flight, and the final score text. Its owner builds it once, then calls
// `frame` until the screen closes. Tests build one, seed the platform's
// random source, step it frame by frame and read its fields.
//
// The phases are not stored: they follow from `pelko.failed` and
// `pelko.failFrame` (see `phase`).
//
// Sections: [STATE] [PHASES] [FRAME] [STEPS] [PANEL ACTIONS]
#pragma once

#include <array>
#include <cstdint>

#include "cyclic/cyclicarray.hpp"
#include "game/atlas.hpp"
#include "game/finalscore.hpp"
#include "game/gift.hpp"
#include "game/input.hpp"
#include "game/pelko.hpp"
#include "game/presentfont.hpp"
#include "game/road.hpp"
#include "game/scorelabels.hpp"
#include "game/share.hpp"
#include "vela/window/windowevent.hpp"

namespace frostrun {

class Canvas;
class Screen;

enum class Phase { Playing, Crashing, GameOver };

inline constexpr std::uint32_t kGiftCapacity = 8;
using Gifts = cyclic::CyclicArray<Gift, kGiftCapacity>;

struct Game {
    // [STATE] ------------------------------------------------------------
    std::int32_t maxFps;          ///< frame-rate cap: the pace and the points per hit
    bool paused = false;
    Pelko pelko;
    Road road;
    std::int32_t score = 0;       ///< targets hit
    std::int32_t scoreNumber = 0; ///< points
    std::int32_t frames = 0;      ///< frames played while not paused
    /// Target images by [type][active].
    std::array<std::array<SpriteId, 2>, 2> targets{
        std::array<SpriteId, 2>{SpriteId::LowerTargetInactive, SpriteId::LowerTargetActive},
        std::array<SpriteId, 2>{SpriteId::UpperTargetInactive, SpriteId::UpperTargetActive}};
    PresentFont presentFont;      ///< big digits: hit counter and panel
    PresentFont particleFont;     ///< small digits: score labels
    ScoreLabels scoreParticles;
    SpriteId giftRect = SpriteId::Present;
    SpriteId gameOverText = SpriteId::GameOverText;
    SpriteId scoreText = SpriteId::ScoreText;
    SpriteId tweetButton = SpriteId::TweetButton;
    SpriteId retryButton = SpriteId::RetryButton;
    std::array<SpriteId, 5> aimHelper{SpriteId::Aim0, SpriteId::Aim1, SpriteId::Aim2,
                                      SpriteId::Aim3, SpriteId::Aim4};

    vela::WindowEvent event;      ///< the event being handled
    Input input;
    std::int32_t aimTime = 0;     ///< charge: 12 when idle, +1 per frame held
    std::int32_t aimFrame = 0;    ///< the aim marker's picture in this frame, 0 to 4
    Gifts gifts;                  ///< presents in flight
    /// The points at the last frame Pelko touched an obstacle; the panel shows
    /// it and the share link carries it.
    FinalScoreText finalScoreString;
    /// How the share button opens its link (a test puts a recorder here).
    UrlOpener opener;

    /// A fresh run at the cap `maxFps` (at least 1); the fonts are loaded.
    explicit Game(std::int32_t maxFps);

    // [PHASES] -----------------------------------------------------------
    Phase phase() const;

    // [FRAME] ------------------------------------------------------------
    /// One frame, its fifteen steps in order. Nothing after a close.
    void frame(Screen& screen, Canvas& canvas);

    // [STEPS] ------------------------------------------------------------
    /// 1. Every pending event to the input; a Quit closes the screen.
    void handleEvents(Screen& screen);
    /// 2. The grass colour under everything.
    static void clearToGrass(Screen& screen);
    /// 3. Counts the frame unless paused.
    void countFrame();
    /// 4. One time point per `maxFps` frames played alive.
    void scoreTimePoint();
    /// 5. Moves Pelko by the keys unless paused.
    void movePelko();
    /// 6. Charges while the button is held; throws on release when charged.
    void chargeAndThrow();
    /// 7. A touch of an obstacle crashes Pelko and fixes the final score text.
    void testCrash();
    /// 8. The road, its obstacles and houses (also scrolls and spawns them).
    void drawRoad(Canvas& canvas);
    /// 9. Score labels age, scroll and are drawn.
    void drawLabels(Canvas& canvas);
    /// 10. Pelko.
    void drawPelko(Canvas& canvas);
    /// 11. Presents in flight move, land and are drawn.
    void flyPresents(Canvas& canvas);
    /// 12. The aim marker, while playing.
    void drawAimMarker(Canvas& canvas);
    /// 13. The hit counter or the game-over panel.
    void drawUI(Canvas& canvas);
    /// 14. and 15. are the screen's `display` and `waitForNextFrame`.

    // [PANEL ACTIONS] ----------------------------------------------------
    /// A new run on the same window: counters, labels, Pelko and the road
    /// reset; pause, presents in flight, charge, input and the final score
    /// text stay.
    void clickRetry();
    /// Shares a copy of the final score text on a thread of its own.
    void clickTweet();

    /// Appends a present, dropping the oldest when 8 are in flight.
    void addGift(const Gift& gift);
};

}  // namespace frostrun
