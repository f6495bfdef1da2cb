// The application base loop, driven by a test subclass under SDL's offscreen
// video driver and dummy audio driver.
#include "vela/toolkit/game.hpp"

#include "platform/exception.hpp"
#include "vela/rendering/bitmap.hpp"
#include "vela/window/windowevent.hpp"
#include "vela/window/windowflags.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vela::WindowEvent;

// What the loop did, in order: "start", "load", "update", "draw", "event".
struct Trace {
    // Every hook appends its name here, so the whole sequence can be checked; "event" entries fall
    // between frames in numbers that vary from run to run.
    std::vector<std::string> calls;
    // One entry per update, so its size is the number of frames run so far; update passes that
    // size to onUpdate as the frame number.
    std::vector<float> deltas;
    std::vector<WindowEvent::Type> events;
    std::vector<int> keys;
    // Whether the window was open at each update, which shows the extra frame that runs after a
    // quit.
    std::vector<bool> openAtUpdate;
};

class TestGame : public vela::Game {
public:
    Trace trace;
    // Configuration seen in start, before anything is changed.
    int startWidth = -1;
    int startHeight = -1;
    std::string startTitle;
    std::uint32_t startFlags = 0;
    int startFps = -1;
    // These start out true so that a start that never ran fails the EXPECT_FALSE checks instead of
    // passing by default.
    bool startHadIcon = true;
    bool startHadWindow = true;
    // State seen in load.
    int loadWidth = -1;
    int loadHeight = -1;
    std::string loadTitle;
    bool loadHadLimiter = false;
    // Stays -1 when load finds no limiter, which ConfigurationFromStartIsUsed compares against for
    // the uncapped cases.
    int loadLimiterFps = -1;
    int loadIconWidth = -1;

    // Runs at the end of start, after the snapshot, so the start* fields keep the defaults while
    // the changes reach the window that load sees.
    std::function<void(TestGame&)> configure = [](TestGame&) {};
    /// Called from the update of frame `n` (counting from 1).
    std::function<void(TestGame&, int)> onUpdate = [](TestGame& game, int frame) {
        // With this default a run has three updates: frames 1 and 2, then the frame in which the
        // quit is seen.
        if (frame == 2) {
            game.window()->quit();
        }
    };

    using Game::flags;
    using Game::limiter;
    using Game::maxFPS;
    using Game::window;
    using Game::windowHeight;
    using Game::windowIcon;
    using Game::windowTitle;
    using Game::windowWidth;

protected:
    void start() override {
        trace.calls.push_back("start");
        startWidth = windowWidth();
        startHeight = windowHeight();
        startTitle = windowTitle();
        startFlags = flags();
        startFps = maxFPS();
        startHadIcon = windowIcon() != nullptr;
        startHadWindow = window() != nullptr;
        // Called after the snapshot on purpose; calling it first would make the start* fields show
        // the configured values.
        configure(*this);
    }
    void load() override {
        trace.calls.push_back("load");
        loadWidth = window()->width();
        loadHeight = window()->height();
        loadTitle = window()->title();
        loadHadLimiter = limiter() != nullptr;
        // The limiter is dereferenced only when present; an uncapped game has none.
        loadLimiterFps = limiter() ? limiter()->fps() : -1;
        loadIconWidth = windowIcon() ? windowIcon()->width() : -1;
    }
    void update(float delta) override {
        trace.calls.push_back("update");
        trace.deltas.push_back(delta);
        trace.openAtUpdate.push_back(window()->open());
        // The frame is counted after the push, so the first update passes 1.
        onUpdate(*this, static_cast<int>(trace.deltas.size()));
    }
    void draw() override {
        trace.calls.push_back("draw");
        window()->clear(0.0f, 0.5f, 0.0f);
    }
    void onEvent(WindowEvent event) override {
        trace.calls.push_back("event");
        trace.events.push_back(event.type);
        // Only key presses record a key, so keys stays in step with KeyPressed events alone.
        if (event.type == WindowEvent::Type::KeyPressed) {
            trace.keys.push_back(event.key);
        }
    }
};

// Puts a synthetic key press with only its keycode set into SDL's queue; it is called from inside
// run, where that queue is in use.
void pushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

std::size_t countOf(const std::vector<std::string>& calls, const std::string& name) {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), name));
}

// Runs with no configuration at all and checks the values start sees against what load finds after
// the window is created.
TEST(Game, DefaultsGiveAnIconedCappedWindow) {
    TestGame game;
    game.run();

    EXPECT_EQ(game.startWidth, 800);
    EXPECT_EQ(game.startHeight, 480);
    EXPECT_EQ(game.startTitle, "Game");
    // The flags are checked against both the literal number and the enum constant, so a change to
    // either one shows up.
    EXPECT_EQ(game.startFlags, 1540u);
    EXPECT_EQ(game.startFlags, static_cast<std::uint32_t>(vela::WindowFlags::Default));
    EXPECT_EQ(game.startFps, 60);
    EXPECT_FALSE(game.startHadIcon);
    // No icon and no window exist during start; both appear by load, as the later checks show.
    EXPECT_FALSE(game.startHadWindow);

    EXPECT_EQ(game.loadWidth, 800);
    EXPECT_EQ(game.loadHeight, 480);
    EXPECT_EQ(game.loadTitle, "Game");
    EXPECT_TRUE(game.loadHadLimiter);
    EXPECT_EQ(game.loadLimiterFps, 60);
    EXPECT_EQ(game.loadIconWidth, 16);
    ASSERT_NE(game.window(), nullptr);
    // Once run returns, the quit has closed the window.
    EXPECT_FALSE(game.window()->open());
}

TEST(Game, DefaultIconHasItsFrameAndAGreyEmblem) {
    TestGame game;
    game.run();
    const std::unique_ptr<vela::Bitmap>& icon = game.windowIcon();
    ASSERT_TRUE(icon && icon->valid());
    ASSERT_EQ(icon->width(), 16);
    ASSERT_EQ(icon->height(), 16);
    // Four bytes per pixel, so each getPixelRGBA call reads one whole RGBA value.
    ASSERT_EQ(icon->surface()->format->BytesPerPixel, 4);

    using RGBA = std::array<std::uint8_t, 4>;
    const RGBA clear{255, 255, 255, 0};
    const RGBA white{255, 255, 255, 255};
    int strokes = 0;
    int field = 0;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            SCOPED_TRACE(testing::Message() << "pixel (" << column << ", " << row << ")");
            const RGBA pixel = icon->getPixelRGBA(column, row);
            const bool edge = column == 0 || column == 15;
            // Row 0, rows 14 and 15, and the ends of rows 1 and 13 are transparent; for example,
            // (0,1) is clear, (1,1) is white frame, (0,5) is white frame and (5,5) lies in the
            // grey interior.
            if (row == 0 || row >= 14 || ((row == 1 || row == 13) && edge)) {
                EXPECT_EQ(pixel, clear);
            } else if (row == 1 || row == 13 || edge) {
                EXPECT_EQ(pixel, white);
            } else {
                EXPECT_EQ(pixel[3], 255);
                EXPECT_EQ(pixel[0], pixel[1]);
                EXPECT_EQ(pixel[1], pixel[2]);
                EXPECT_LE(pixel[0], 0xCC);
                (pixel[0] < 0x80 ? strokes : field) += 1;
            }
        }
    }
    EXPECT_GT(strokes, 0);
    EXPECT_GT(field, strokes) << "dark strokes on a light field";
}

TEST(Game, QuitClosesTheWindowRunsOneMoreFrameAndNeverReachesOnEvent) {
    TestGame game;
    // The quit comes in frame 3, and the key is pushed right after it, so the key lands in the
    // same poll as the Quit.
    game.onUpdate = [](TestGame& g, int frame) {
        if (frame == 3) {
            g.window()->quit();
            pushKey(SDLK_w);  // polled after the Quit, in the same frame
        }
    };
    game.run();

    const Trace& t = game.trace;
    ASSERT_EQ(t.deltas.size(), 4u) << "frames 1 to 3, then the frame of the Quit";
    EXPECT_EQ(countOf(t.calls, "draw"), 4u);
    // The fourth frame still runs, but with the window already closed.
    EXPECT_EQ(t.openAtUpdate, (std::vector<bool>{true, true, true, false}));
    // The Quit that ends the loop is handled inside the loop and never reaches onEvent.
    for (WindowEvent::Type type : t.events) {
        EXPECT_NE(type, WindowEvent::Type::Quit);
    }
    // The key pushed after the quit still reaches onEvent, exactly once.
    EXPECT_EQ(t.keys, (std::vector<int>{SDLK_w}));

    // start and load once, then update and draw alternate.
    ASSERT_GE(t.calls.size(), 2u);
    EXPECT_EQ(t.calls[0], "start");
    EXPECT_EQ(t.calls[1], "load");
    // Events are filtered out here, so only the update/draw alternation is compared.
    std::vector<std::string> frames;
    for (std::size_t i = 2; i < t.calls.size(); ++i) {
        if (t.calls[i] != "event") {
            frames.push_back(t.calls[i]);
        }
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"update", "draw", "update", "draw", "update", "draw", "update",
                                                "draw"}));
}

TEST(Game, FirstDeltaIsZeroThenThePreviousFrameInSeconds) {
    TestGame game;
    game.onUpdate = [](TestGame& g, int frame) {
        if (frame == 4) {
            g.window()->quit();
        }
    };
    game.run();
    const std::vector<float>& deltas = game.trace.deltas;
    ASSERT_EQ(deltas.size(), 5u);
    // The first frame has no previous frame, so its delta is exactly 0.
    EXPECT_EQ(deltas[0], 0.0f);
    for (std::size_t i = 1; i < deltas.size(); ++i) {
        EXPECT_TRUE(std::isfinite(deltas[i]));
        EXPECT_GT(deltas[i], 0.0f) << "frame " << i + 1;
        // Frames in this test are far shorter than 10 seconds, so a delta given in milliseconds or
        // raw ticks would break this bound.
        EXPECT_LT(deltas[i], 10.0f) << "seconds, not ticks or milliseconds";
    }
}

TEST(Game, ConfigurationFromStartIsUsed) {
    struct Case {
        const char* name;
        int fps;
        bool limiter;
    };
    // An fps of zero or below means no limiter is created; 1000 gives a limiter that reports 1000.
    for (const Case& c : {Case{"no cap", 0, false}, Case{"negative cap", -5, false}, Case{"cap 1000", 1000, true}}) {
        SCOPED_TRACE(c.name);
        TestGame game;
        auto icon = std::make_unique<vela::Bitmap>(8, 8, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u);
        vela::Bitmap* given = icon.get();
        // The icon is captured by reference and moved into the game during start; fps is copied so
        // each case keeps its own value.
        game.configure = [&, fps = c.fps](TestGame& g) {
            g.maxFPS() = fps;
            g.windowWidth() = 320;
            g.windowHeight() = 200;
            g.windowTitle() = "Configured";
            g.windowIcon() = std::move(icon);
        };
        game.run();
        EXPECT_EQ(game.loadHadLimiter, c.limiter);
        EXPECT_EQ(game.loadLimiterFps, c.limiter ? c.fps : -1);
        EXPECT_EQ(game.loadWidth, 320);
        EXPECT_EQ(game.loadHeight, 200);
        EXPECT_EQ(game.loadTitle, "Configured");
        EXPECT_EQ(game.windowIcon().get(), given) << "the subclass's icon, not the default";
        EXPECT_EQ(game.loadIconWidth, 8);
        // The default onUpdate is used: a quit in frame 2 plus one more frame.
        EXPECT_EQ(game.trace.deltas.size(), 3u);
    }
}

TEST(Game, FailuresOfTheSubclassLeaveRun) {
    TestGame game;
    // Throws in the very first update, before any quit has been asked for.
    game.onUpdate = [](TestGame&, int) { throw platform::Exception("broken update", FR_HERE); };
    try {
        game.run();
        ADD_FAILURE() << "run swallowed the exception";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(error.message(), "broken update");
    }
    // A single update shows that run stopped at the first throw and did not keep looping.
    EXPECT_EQ(game.trace.deltas.size(), 1u);
    // The exception left run before the usual quit, so the test closes the window itself.
    game.window()->close();
}

}  // namespace
