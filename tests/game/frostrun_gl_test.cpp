// The real game's start-up on an off-screen window: the window's size from
// the scale, the display scale, the atlas and its failure, the first frame
// in the window's own pixels, and a close.
#include "game/frostrun.hpp"

#include <glad/gl.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "atlaspixels.hpp"
#include "platform/exception.hpp"
#include "platform/random.hpp"
#include "vela/core/package.hpp"

namespace frostrun {
namespace {

using testing::kAtlasFile;
using testing::Rgba;

Options withScale(float scale) {
    Options options;
    options.scale = scale;
    return options;
}

/// The window's off-screen image, top row first.
class Picture {
public:
    explicit Picture(vela::Window& window) : _width(window.width()), _height(window.height()) {
        window.bind();
        _rows.resize(static_cast<std::size_t>(_width * _height));
        glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _rows.data());
    }
    Rgba at(int x, int y) const { return _rows[static_cast<std::size_t>((_height - 1 - y) * _width + x)]; }

private:
    int _width, _height;
    std::vector<Rgba> _rows;  // bottom row first, as GL reads them
};

TEST(StartUp, WindowSizeAndDisplayScaleFollowTheScale) {
    struct Case {
        float scale;
        int width, height;
    };
    for (const Case c : {Case{4.0f, 768, 512}, Case{2.5f, 480, 320}, Case{1.3f, 249, 166}}) {
        Frostrun app(withScale(c.scale), kAtlasFile);
        EXPECT_EQ(app.window().width(), c.width) << c.scale;
        EXPECT_EQ(app.window().height(), c.height) << c.scale;
        const math::mat4 scaled = math::mat4::scaling(c.scale, c.scale, 1.0f);
        EXPECT_EQ(std::memcmp(vela::matrixStack.top.matrix, scaled.matrix, sizeof scaled.matrix), 0) << c.scale;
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

TEST(StartUp, AMissingAtlasRaisesThePlatformsMessage) {
    try {
        Frostrun app(withScale(1.0f), "no-such-folder/textures.png");
        FAIL() << "start-up went on without an atlas";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Couldn't open no-such-folder/textures.png");
    }
}

TEST(StartUp, FirstFrameInTheWindowAtScaleTwo) {
    platform::seedRandom(1);
    Frostrun app(withScale(2.0f), kAtlasFile);
    app.frame();
    const Picture picture(app.window());
    const testing::AtlasImage atlas;
    auto pixel = [&](int x, int y) { return picture.at(x, y); };
    // A sprite of 16 × 16 units covers 32 × 32 pixels at scale 2.
    EXPECT_GT(testing::spriteShows(pixel, atlas, SpriteId::BigX, 0, 2, 2.0f), 0.999);
    EXPECT_TRUE(picture.at(100, 80).sameColour(testing::kGrass));
    EXPECT_FALSE(picture.at(300, 200).sameColour(testing::kGrass));
}

TEST(Run, QuitClosesTheWindow) {
    Frostrun app(withScale(1.0f), kAtlasFile);
    app.window().quit();
    app.frame();
    EXPECT_FALSE(app.open());
}

}  // namespace
}  // namespace frostrun
