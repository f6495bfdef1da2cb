// Input: keys to velocity, pause on Escape's release, the pointer mapped
// onto the logical screen and the panel's button boxes.
#include "game/input.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "game/game.hpp"

namespace frostrun {
namespace {

using Type = vela::WindowEvent::Type;

// Builds a key event with only the type and key set; every other field keeps its WindowEvent
// default.
vela::WindowEvent keyEvent(Type type, int key) {
    vela::WindowEvent e;
    e.type = type;
    e.key = key;
    return e;
}

// Each case feeds its steps into a fresh game and checks the final velocity. Opposite keys cancel,
// so 'w' then 's' gives (0, 0), and releasing 's' brings back (0, -1). Upper-case 'W', 'x' and the
// large key code move nothing. Releasing a key that was never pressed leaves 'd' in effect.
TEST(Input, KeysGiveTheVelocity) {
    struct Step {
        Type type;
        int key;
    };
    struct Case {
        std::vector<Step> steps;
        float vx, vy;
    };
    const Case cases[] = {
        {{{Type::KeyPressed, 'w'}}, 0, -1},
        {{{Type::KeyPressed, 'w'}, {Type::KeyPressed, 's'}}, 0, 0},
        {{{Type::KeyPressed, 'w'}, {Type::KeyPressed, 's'}, {Type::KeyReleased, 's'}}, 0, -1},
        {{{Type::KeyPressed, 'a'}, {Type::KeyPressed, 's'}}, -1, 1},
        {{{Type::KeyPressed, 'd'}, {Type::KeyPressed, 'a'}, {Type::KeyReleased, 'a'}}, 1, 0},
        {{{Type::KeyPressed, 'W'}, {Type::KeyPressed, 'x'}, {Type::KeyPressed, 1073741906}}, 0, 0},
        {{{Type::KeyPressed, 'd'}, {Type::KeyReleased, 'x'}}, 1, 0},
    };
    for (const Case& c : cases) {
        Game game(240);
        for (const Step& s : c.steps) game.input.handleEvent(keyEvent(s.type, s.key), game, ViewSize{768, 512});
        EXPECT_EQ(game.input.velocity, math::vec2(c.vx, c.vy)) << "after " << c.steps.size() << " events";
    }
}

TEST(Input, EscapeTogglesPauseOnReleaseOnly) {
    Game game(240);
    const ViewSize view{768, 512};
    // 27 is the Escape code. The press alone leaves the pause flag as it is and only the release
    // flips it, so one full press and release pauses and a second one resumes.
    game.input.handleEvent(keyEvent(Type::KeyPressed, 27), game, view);
    EXPECT_FALSE(game.paused);
    game.input.handleEvent(keyEvent(Type::KeyReleased, 27), game, view);
    EXPECT_TRUE(game.paused);
    game.input.handleEvent(keyEvent(Type::KeyPressed, 27), game, view);
    EXPECT_TRUE(game.paused);
    game.input.handleEvent(keyEvent(Type::KeyReleased, 27), game, view);
    EXPECT_FALSE(game.paused);
    // Keys still follow while paused.
    game.paused = true;
    game.input.handleEvent(keyEvent(Type::KeyPressed, 'd'), game, view);
    EXPECT_EQ(game.input.velocity, math::vec2(1, 0));
}

// A 768 by 512 view maps onto a 192 by 128 logical screen, a factor of 4, so (384, 256) becomes
// (96, 64); a 384 by 256 view uses a factor of 2 instead. Points outside the window are not
// clamped: (-4, 1024) gives (-1, 256).
TEST(Input, PointerMapsOntoTheLogicalScreen) {
    struct Case {
        int x, y;
        ViewSize view;
        float lx, ly;
    };
    const Case cases[] = {
        {384, 256, {768, 512}, 96, 64},  {0, 0, {768, 512}, 0, 0},
        {768, 512, {768, 512}, 192, 128}, {384, 256, {384, 256}, 192, 128},
        {-4, 1024, {768, 512}, -1, 256},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toLogical(c.x, c.y, c.view), math::vec2(c.lx, c.ly)) << c.x << ", " << c.y;
        Game game(240);
        vela::WindowEvent e;
        e.type = Type::MouseMoved;
        e.x = c.x;
        e.y = c.y;
        // A MouseMoved event must store in aim the same point that toLogical returns for that
        // position.
        game.input.handleEvent(e, game, c.view);
        EXPECT_EQ(game.input.aim, math::vec2(c.lx, c.ly));
    }
}

// Going by the cases, both boxes include their edges. The tweet box spans x 24 to 88 and the retry
// box x 104 to 168, both over y 96 to 112. So 23.99 and 112.01 fall outside, and x 100 is in the
// gap between them. A NaN in either coordinate is in neither box.
TEST(Input, ButtonBoxesIncludeTheirBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y;
        bool tweet, retry;
    };
    const Case cases[] = {
        {24, 96, true, false},    {88, 112, true, false},   {23.99f, 100, false, false},
        {100, 100, false, false}, {104, 96, false, true},   {168, 112, false, true},
        {150, 112.01f, false, false}, {nan, 100, false, false}, {50, nan, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inTweetButton(math::vec2(c.x, c.y)), c.tweet) << c.x << ", " << c.y;
        EXPECT_EQ(inRetryButton(math::vec2(c.x, c.y)), c.retry) << c.x << ", " << c.y;
    }
}

// Button 3 starts nothing. Button 1 starts a charge only while Pelko has not failed, and a later
// wheel event leaves the charge on.
TEST(Input, PressStartsAChargeOnlyBeforeTheCrash) {
    Game game(240);
    vela::WindowEvent e;
    e.type = Type::MouseButtonPressed;
    e.mousebutton = 3;
    game.input.handleEvent(e, game, ViewSize{768, 512});
    EXPECT_FALSE(game.input.shooting);
    e.mousebutton = 1;
    game.pelko.failed = true;
    game.input.handleEvent(e, game, ViewSize{768, 512});
    EXPECT_FALSE(game.input.shooting);
    game.pelko.failed = false;
    game.input.handleEvent(e, game, ViewSize{768, 512});
    EXPECT_TRUE(game.input.shooting);
    e.type = Type::MouseWheelMoved;
    game.input.handleEvent(e, game, ViewSize{768, 512});
    EXPECT_TRUE(game.input.shooting);
}

}  // namespace
}  // namespace frostrun
