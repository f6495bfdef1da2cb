// The game's own frame allocates nothing: 10,000 frames of play (steering,
// aiming, throwing, hits, crashes and retries) with every operator new of
// the process counted. The canvas and screen here allocate nothing either.
#include <array>

#include <gtest/gtest.h>

#include "game/canvas.hpp"
#include "game/game.hpp"
#include "game/screen.hpp"
#include "platform/random.hpp"
#include "tests/support/countingnew.hpp"

namespace frostrun {
namespace {

// Transforms are ignored and only draws are counted, which the test uses to show that the frames
// really drew.
class CountingCanvas final : public Canvas {
public:
    long draws = 0;
    void push() override {}
    void pop() override {}
    void translate(float, float) override {}
    void scale(float, float) override {}
    void draw(SpriteId) override { ++draws; }
};

/// Hands out one event of a fixed cycle every few frames.
class CycleScreen final : public Screen {
public:
    CycleScreen() {
        using Type = vela::WindowEvent::Type;
        // Each pair is an event type and the value stored as its key.
        const std::array<std::pair<Type, int>, 8> steps{{{Type::MouseMoved, 0},
                                                          {Type::MouseButtonPressed, 1},
                                                          {Type::KeyPressed, 'w'},
                                                          {Type::KeyReleased, 'w'},
                                                          {Type::MouseButtonReleased, 1},
                                                          {Type::KeyPressed, 's'},
                                                          {Type::KeyReleased, 's'},
                                                          {Type::MouseButtonReleased, 3}}};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            _script[i].type = steps[i].first;
            _script[i].key = steps[i].second;
            // Each step gets its own position, for example step 7 at (540, 330).
            _script[i].x = 400 + static_cast<int>(i) * 20;
            _script[i].y = 120 + static_cast<int>(i) * 30;
        }
    }
    bool open() const override { return true; }
    bool pollEvent(vela::WindowEvent& event) override {
        // `_frame` counts only calls made while no event is outstanding, because the ||
        // short-circuits. The call after a handed event returns false without counting, so one
        // event comes out on every 25th counted call.
        if (_handed || ++_frame % 25 != 0) {
            _handed = false;
            return false;
        }
        // The script repeats, cycling through its eight steps.
        event = _script[_next++ % _script.size()];
        _handed = true;
        return true;
    }
    void close() override {}
    ViewSize size() const override { return ViewSize{768, 512}; }
    void clear(float, float, float) override {}
    void display() override {}
    void waitForNextFrame() override {}

private:
    std::array<vela::WindowEvent, 8> _script;
    std::size_t _next = 0;
    long _frame = 0;
    bool _handed = false;
};

TEST(FrameAllocations, NoneOverTenThousandFramesOfPlay) {
    // A fixed seed makes the 10,000 frames repeat identically from run to run.
    platform::seedRandom(2024);
    Game game(240);
    CycleScreen screen;
    CountingCanvas canvas;
    int crashes = 0;
    // The baseline is taken after the game, screen and canvas are built, so only allocations made
    // by the frames are counted.
    const long before = testsupport::heapAllocations();
    for (int frame = 0; frame < 10000; ++frame) {
        game.frame(screen, canvas);
        // A failFrame of 1.0 or more is counted as a crash, and the game is retried so that play
        // continues.
        if (game.pelko.failFrame >= 1.0) {
            ++crashes;
            game.clickRetry();
        }
    }
    EXPECT_EQ(testsupport::heapAllocations() - before, 0);
    EXPECT_GT(crashes, 0) << "the run should cover crashes and retries";
    EXPECT_GT(game.scoreNumber + crashes, 0);
    // This requires more than 20 draws per frame on average.
    EXPECT_GT(canvas.draws, 10000 * 20);
}

}  // namespace
}  // namespace frostrun
