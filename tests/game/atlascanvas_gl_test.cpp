// The real game drawn through the atlas canvas into an off-screen target
// under a real GL context, stepped frame by frame with a seeded random
// source; the pixels are compared with the atlas.
#include "game/atlascanvas.hpp"

#include <glad/gl.h>

#include <optional>

#include <gtest/gtest.h>

#include "atlaspixels.hpp"
#include "game/game.hpp"
#include "game/world.hpp"
#include "math/matrix.hpp"
#include "platform/random.hpp"
#include "scriptedscreen.hpp"
#include "tests/support/framebuffertarget.hpp"
#include "tests/support/glcontext.hpp"
#include "vela/core/package.hpp"
#include "vela/rendering/shaderprogram.hpp"

namespace frostrun {
namespace {

using testing::kAtlasFile;
using testing::Rgba;

constexpr float kScale = 2.0f;

/// The scripted screen, clearing the off-screen target as the window would.
class TargetScreen : public testing::ScriptedScreen {
public:
    explicit TargetScreen(vela::IRenderTarget& target) : _target(target) {}
    void clear(float r, float g, float b) override {
        ScriptedScreen::clear(r, g, b);
        _target.clear(r, g, b);
    }

private:
    vela::IRenderTarget& _target;  // not owned
};

class AtlasCanvasTest : public testsupport::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        vela::ShaderProgram::load();
        vela::Texture::load();
        // Blend as the game's window does, so that see-through texels show
        // what lies under them.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        _target.emplace(static_cast<int>(192 * kScale), static_cast<int>(128 * kScale));
        _atlas.emplace(kAtlasFile, vela::TextureFilterMode::Nearest, vela::TextureFilterMode::Nearest,
                       vela::TextureClampMode::Repeat, vela::TextureClampMode::Repeat);
        _canvas.emplace(*_target, *_atlas);
        _screen.emplace(*_target);
        vela::matrixStack.set(math::mat4::scaling(kScale, kScale, 1.0f));
        platform::seedRandom(17);
    }
    void TearDown() override {
        _screen.reset();
        _canvas.reset();
        _atlas.reset();
        _target.reset();
        vela::matrixStack.set(math::mat4::identity());
        GlTest::TearDown();
    }

    void frames(Game& game, int n) {
        for (int i = 0; i < n; ++i) game.frame(*_screen, *_canvas);
        ASSERT_EQ(vela::matrixStack._top_pos, 0u) << "a drawer left the matrix stack pushed";
    }
    Rgba pixel(int x, int y) {
        const auto p = _target->pixel(x, y);
        return Rgba{p[0], p[1], p[2], p[3]};
    }
    /// Whether the sprite shows at (left, top), compared in the columns
    /// `fromX` to `toX` and above `toY` that later sprites leave uncovered.
    double shows(SpriteId id, float left, float top, float fromX = 0, float toX = 0, float toY = 0) {
        return testing::spriteShows([this](int x, int y) { return pixel(x, y); }, _image, id, left, top, kScale,
                                    fromX, toX, toY);
    }
    int grassIn(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pixel(x, y).sameColour(testing::kGrass);
        return n;
    }

    std::optional<testsupport::FramebufferTarget> _target;
    std::optional<vela::Texture> _atlas;
    std::optional<AtlasCanvas> _canvas;
    std::optional<TargetScreen> _screen;
    testing::AtlasImage _image;
};

TEST_F(AtlasCanvasTest, CutsEverySpriteFromTheTable) {
    for (std::size_t i = 0; i < kSpriteCount; ++i) {
        const SpriteId id = static_cast<SpriteId>(i);
        vela::RectangleShape& sprite = _canvas->sprite(id);
        const SpriteInfo& info = spriteInfo(id);
        EXPECT_TRUE(sprite.valid()) << i;
        EXPECT_EQ(sprite.size(), math::vec2(info.width, info.height)) << i;
        EXPECT_EQ(sprite.position(), math::vec2(info.positionX, info.positionY)) << i;
        EXPECT_EQ(sprite.texCoords(), uv(info)) << i;
    }
}

TEST_F(AtlasCanvasTest, FirstFrameShowsGrassRoadPelkoAndTheHitCounter) {
    Game game(240);
    frames(game, 1);
    EXPECT_EQ(grassIn(40, 44, 120, 110), 80 * 66) << "nothing stands on the grass yet";
    EXPECT_EQ(grassIn(120, 132, 380, 256), 0) << "the road covers the lower half";
    // Glyphs are 16 wide and one advance (12) apart; the most significant
    // digit is drawn last and covers the x glyph's last 4 columns.
    EXPECT_GT(shows(SpriteId::BigX, 0, 2, 0, 12), 0.999);
    EXPECT_GT(shows(SpriteId::BigDigit0, 12, 2), 0.999);
    // Pelko's arms over his head at (x − 24, y − 40) = (8, 67); the legs
    // cover their last row.
    EXPECT_GT(shows(SpriteId::PelkoArms, 8, 67, 0, 0, 31), 0.999);
    EXPECT_GT(shows(SpriteId::Legs0, 24, 98), 0.999);
    EXPECT_GT(shows(SpriteId::Aim0, 88, 56), 0.999);
}

TEST_F(AtlasCanvasTest, HitCounterDigitsOneAdvanceApart) {
    struct Case {
        int score;
        std::vector<SpriteId> digits;
    };
    const Case cases[] = {{0, {SpriteId::BigDigit0}},
                          {10, {SpriteId::BigDigit1, SpriteId::BigDigit0}},
                          {1234, {SpriteId::BigDigit1, SpriteId::BigDigit2, SpriteId::BigDigit3, SpriteId::BigDigit4}}};
    for (const Case& c : cases) {
        Game game(240);
        game.score = c.score;
        frames(game, 1);
        // Digits are drawn from the least significant leftwards: each covers
        // the first 4 columns of the one to its right.
        EXPECT_GT(shows(SpriteId::BigX, 0, 2, 0, 12), 0.999) << c.score;
        for (std::size_t j = 0; j < c.digits.size(); ++j) {
            const float fromX = j == 0 ? 0.0f : 4.0f;
            EXPECT_GT(shows(c.digits[j], 12.0f * static_cast<float>(j + 1), 2, fromX), 0.999)
                << c.score << " digit " << j;
        }
        // Each glyph's dark band fills its advance, from 2 right of the x
        // glyph's left edge to the last digit's end: no grass shows between.
        const int scale = static_cast<int>(kScale);
        const int end = 2 + 12 * static_cast<int>(c.digits.size() + 1);
        EXPECT_EQ(grassIn(2 * scale, 2 * scale, end * scale, 18 * scale), 0) << c.score;
    }
}

TEST_F(AtlasCanvasTest, ScoreLabelInTheSmallFont) {
    Game game(240);
    game.paused = true;  // the label rises but keeps its place
    addScoreParticle(game.scoreParticles, math::vec2(100, 40), 480);
    frames(game, 1);
    // Pen at (90, 40): the x glyph 6 above it, digits from 10 above, 5 apart.
    // Small glyphs are 6 wide and 5 apart, drawn from the right.
    EXPECT_GT(shows(SpriteId::SmallX, 90, 34, 0, 5), 0.999);
    EXPECT_GT(shows(SpriteId::SmallDigit4, 95, 30), 0.999);
    EXPECT_GT(shows(SpriteId::SmallDigit8, 100, 30, 1), 0.999);
    EXPECT_GT(shows(SpriteId::SmallDigit0, 105, 30, 1), 0.999);
}

TEST_F(AtlasCanvasTest, GameOverPanelWithThePoints) {
    Game game(240);
    game.scoreNumber = 1234;
    game.road.activeObstacles.put(ActiveObstacle{math::vec2(game.pelko.x, game.pelko.y - 1), 0});
    frames(game, 200);
    ASSERT_EQ(game.phase(), Phase::GameOver);
    EXPECT_GT(shows(SpriteId::GameOverText, 40, 40), 0.999);
    EXPECT_GT(shows(SpriteId::ScoreText, 32, 64), 0.999);
    EXPECT_GT(shows(SpriteId::TweetButton, 24, 96), 0.999);
    EXPECT_GT(shows(SpriteId::RetryButton, 104, 96), 0.999);
    const SpriteId digits[] = {SpriteId::BigDigit1, SpriteId::BigDigit2, SpriteId::BigDigit3, SpriteId::BigDigit4};
    for (int k = 0; k < 4; ++k) {
        // The panel's text is drawn left to right: the next digit covers
        // this one's last 4 columns.
        EXPECT_GT(shows(digits[k], 94.0f + 12.0f * static_cast<float>(k), 64, 0, k < 3 ? 12.0f : 0.0f), 0.999) << k;
    }
    EXPECT_LT(shows(SpriteId::BigX, 0, 2), 0.5) << "no hit counter at game over";
}

TEST_F(AtlasCanvasTest, PausedFramesDrawTheSamePicture) {
    Game game(240);
    frames(game, 300);
    game.paused = true;
    frames(game, 1);
    std::vector<Rgba> first;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 384; ++x) first.push_back(pixel(x, y));
    frames(game, 5);
    int changed = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 384; ++x) changed += !pixel(x, y).sameColour(first[static_cast<std::size_t>(y * 384 + x)]);
    EXPECT_EQ(changed, 0);
}

}  // namespace
}  // namespace frostrun
