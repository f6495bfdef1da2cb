// The real game on an off-screen window: start-up (window size, atlas,
// sprites, display scale), frames stepped with a seeded random source and
// checked in the pixels of the window's off-screen image.
#include "game/frostrun.hpp"

#include <glad/gl.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exception.hpp"
#include "platform/random.hpp"
#include "vela/core/package.hpp"
#include "vela/rendering/bitmap.hpp"

namespace frostrun {
namespace {

const std::string kAtlas = std::string(FROSTRUN_SOURCE_DIR) + "/assets/textures.png";

Options withScale(float scale) {
    Options options;
    options.scale = scale;
    return options;
}

struct Rgba {
    std::uint8_t r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

/// The window's off-screen image, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    Rgba at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Picture readBack(vela::Window& window) {
    window.bind();
    Picture p;
    p.width = window.width();
    p.height = window.height();
    std::vector<Rgba> rows(static_cast<std::size_t>(p.width * p.height));
    glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    p.pixels.resize(rows.size());
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            p.pixels[static_cast<std::size_t>(y * p.width + x)] =
                rows[static_cast<std::size_t>((p.height - 1 - y) * p.width + x)];
        }
    }
    return p;
}

/// The atlas image's pixels, for comparing what the game draws with its source.
struct AtlasImage {
    vela::Bitmap bitmap = vela::Bitmap::load(kAtlas);
    Rgba texel(int x, int y) const {
        SDL_Surface* s = bitmap.surface();
        Uint32 value = 0;
        std::memcpy(&value, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        Rgba c{};
        SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

/// Share of the opaque texels of a 16-grid sprite (placed with its top-left
/// corner at `left`, `top` in logical units) that show unchanged.
double spriteShows(const Picture& picture, const AtlasImage& atlas, SpriteId id, float left, float top,
                   float scale) {
    const SpriteInfo& info = spriteInfo(id);
    const int cell = atlas.bitmap.surface()->w / 16;
    int seen = 0, matched = 0;
    for (int sy = static_cast<int>(top * scale); sy < static_cast<int>((top + info.height) * scale); ++sy) {
        for (int sx = static_cast<int>(left * scale); sx < static_cast<int>((left + info.width) * scale); ++sx) {
            const float u = (static_cast<float>(sx) + 0.5f) / scale - left;
            const float v = (static_cast<float>(sy) + 0.5f) / scale - top;
            const Rgba t = atlas.texel(info.cells.left * cell + static_cast<int>(u * static_cast<float>(cell) / 16.0f),
                                       info.cells.top * cell + static_cast<int>(v * static_cast<float>(cell) / 16.0f));
            if (t.a != 255) continue;
            ++seen;
            const Rgba s = picture.at(sx, sy);
            matched += s.r == t.r && s.g == t.g && s.b == t.b;
        }
    }
    return seen == 0 ? 0.0 : static_cast<double>(matched) / seen;
}

TEST(StartUp, WindowSizeFollowsTheScale) {
    struct Case {
        float scale;
        int width, height;
    };
    for (const Case c : {Case{4.0f, 768, 512}, Case{2.5f, 480, 320}, Case{1.3f, 249, 166}}) {
        Frostrun app(withScale(c.scale), kAtlas);
        EXPECT_EQ(app.window().width(), c.width) << c.scale;
        EXPECT_EQ(app.window().height(), c.height) << c.scale;
        EXPECT_EQ(vela::matrixStack.top, math::mat4::scaling(c.scale, c.scale, 1.0f));
    }
}

TEST(StartUp, DerivedFlagsAndFilter) {
    Options options;
    EXPECT_EQ(windowFlagsFor(options), 1540u);
    EXPECT_EQ(atlasFilterFor(options), vela::TextureFilterMode::Nearest);
    options.fullscreen = true;
    options.blurry = true;
    EXPECT_EQ(windowFlagsFor(options), 5637u);
    EXPECT_EQ(atlasFilterFor(options), vela::TextureFilterMode::Linear);
}

TEST(StartUp, SpritesAreCutFromTheTable) {
    Frostrun app(withScale(2.0f), kAtlas);
    for (std::size_t i = 0; i < kSpriteCount; ++i) {
        const SpriteId id = static_cast<SpriteId>(i);
        vela::RectangleShape& sprite = app.canvas().sprite(id);
        const SpriteInfo& info = spriteInfo(id);
        EXPECT_TRUE(sprite.valid());
        EXPECT_EQ(sprite.size(), math::vec2(info.width, info.height)) << i;
        EXPECT_EQ(sprite.position(), math::vec2(info.positionX, info.positionY)) << i;
        EXPECT_EQ(sprite.texCoords(), uv(info)) << i;
    }
}

TEST(StartUp, AMissingAtlasRaisesThePlatformsMessage) {
    try {
        Frostrun app(withScale(1.0f), "no-such-folder/textures.png");
        FAIL() << "start-up went on without an atlas";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Couldn't open no-such-folder/textures.png");
    }
}

TEST(Frames, FirstFrameShowsGrassRoadAndHitCounter) {
    platform::seedRandom(1);
    Frostrun app(withScale(2.0f), kAtlas);
    app.frame();
    const Picture p = readBack(app.window());
    const AtlasImage atlas;
    ASSERT_EQ(p.width, 384);
    const Rgba grass{67, 164, 46, 255};
    int grassCount = 0, roadGrass = 0;
    for (int y = 44; y < 110; ++y)
        for (int x = 40; x < 120; ++x) grassCount += p.at(x, y) == grass;
    for (int y = 132; y < 256; ++y)
        for (int x = 120; x < 380; ++x) roadGrass += p.at(x, y) == grass;
    EXPECT_EQ(grassCount, 80 * 66) << "nothing stands on the grass in the first frame";
    EXPECT_EQ(roadGrass, 0) << "the road tiles cover the lower half";
    EXPECT_GT(spriteShows(p, atlas, SpriteId::BigX, 0, 2, 2.0f), 0.999);
    EXPECT_GT(spriteShows(p, atlas, SpriteId::BigDigit0, 12, 2, 2.0f), 0.999);
}

TEST(Frames, HitCounterDigitsInThePixels) {
    struct Case {
        int score;
        std::vector<SpriteId> digits;
    };
    const Case cases[] = {{10, {SpriteId::BigDigit1, SpriteId::BigDigit0}},
                          {1234, {SpriteId::BigDigit1, SpriteId::BigDigit2, SpriteId::BigDigit3, SpriteId::BigDigit4}}};
    const AtlasImage atlas;
    for (const Case& c : cases) {
        platform::seedRandom(2);
        Frostrun app(withScale(2.0f), kAtlas);
        app.game().score = c.score;
        app.frame();
        const Picture p = readBack(app.window());
        for (std::size_t j = 0; j < c.digits.size(); ++j) {
            const float left = 12.0f * static_cast<float>(j + 1);
            EXPECT_GT(spriteShows(p, atlas, c.digits[j], left, 2, 2.0f), 0.999) << c.score << " digit " << j;
        }
    }
}

TEST(Frames, GameOverPanelAfterACrash) {
    platform::seedRandom(3);
    Frostrun app(withScale(2.0f), kAtlas);
    Game& game = app.game();
    game.scoreNumber = 1234;
    game.road.activeObstacles.put(ActiveObstacle{math::vec2(game.pelko.x, game.pelko.y - 1), 0});
    for (int i = 0; i < 200; ++i) app.frame();
    ASSERT_EQ(game.phase(), Phase::GameOver);
    const Picture p = readBack(app.window());
    const AtlasImage atlas;
    EXPECT_GT(spriteShows(p, atlas, SpriteId::TweetButton, 24, 96, 2.0f), 0.999);
    EXPECT_GT(spriteShows(p, atlas, SpriteId::RetryButton, 104, 96, 2.0f), 0.999);
    EXPECT_GT(spriteShows(p, atlas, SpriteId::GameOverText, 40, 40, 2.0f), 0.999);
    // "1234" after the score caption: one digit every 12 units from (96, 80).
    EXPECT_GT(spriteShows(p, atlas, SpriteId::BigDigit1, 94, 64, 2.0f), 0.999);
    EXPECT_GT(spriteShows(p, atlas, SpriteId::BigDigit4, 130, 64, 2.0f), 0.999);
    EXPECT_LT(spriteShows(p, atlas, SpriteId::BigX, 0, 2, 2.0f), 0.5) << "no hit counter at game over";
}

TEST(Frames, QuitClosesTheWindowWithoutDrawing) {
    Frostrun app(withScale(1.0f), kAtlas);
    app.window().quit();
    app.frame();
    EXPECT_FALSE(app.open());
}

}  // namespace
}  // namespace frostrun
