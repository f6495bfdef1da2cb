// Shared pieces of the game's benchmarks: the real game drawing through its
// atlas canvas into an off-screen target of the window's size at scale 4 on
// a real GL context (llvmpipe here), a screen that finishes each frame's GL
// work instead of pacing (so frames run back to back) and feeds a fixed
// pattern of player input, and the busiest world the rules allow.
#pragma once

#include <glad/gl.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "game/atlascanvas.hpp"
#include "game/game.hpp"
#include "game/screen.hpp"
#include "math/matrix.hpp"
#include "platform/random.hpp"
#include "tests/support/framebuffertarget.hpp"
#include "tests/support/glcontext.hpp"
#include "vela/core/package.hpp"
#include "vela/rendering/shaderprogram.hpp"
#include "vela/rendering/texture.hpp"

namespace frostrun::bench {

inline constexpr float kScale = 4.0f;

/// Presents by finishing the frame's GL work; every 30 frames it hands out
/// the next event of a fixed cycle: steering, aiming, a held and released
/// button. Allocates nothing.
class BenchScreen final : public Screen {
public:
    explicit BenchScreen(vela::IRenderTarget& target) : _target(target) {
        using Type = vela::WindowEvent::Type;
        const std::array<std::pair<Type, int>, 8> steps{{{Type::MouseMoved, 0},
                                                          {Type::MouseButtonPressed, 1},
                                                          {Type::KeyPressed, 'w'},
                                                          {Type::KeyReleased, 'w'},
                                                          {Type::MouseButtonReleased, 1},
                                                          {Type::KeyPressed, 's'},
                                                          {Type::KeyReleased, 's'},
                                                          {Type::MouseMoved, 0}}};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            _script[i].type = steps[i].first;
            _script[i].key = steps[i].second;
            _script[i].x = 300 + static_cast<int>(i) * 40;
            _script[i].y = 60 + static_cast<int>(i) * 20;
        }
    }

    bool open() const override { return true; }
    bool pollEvent(vela::WindowEvent& event) override {
        if (_delivered || ++_frame % 30 != 0) {
            _delivered = false;
            return false;
        }
        event = _script[_next];
        _next = (_next + 1) % _script.size();
        _delivered = true;
        return true;
    }
    void close() override {}
    ViewSize size() const override { return ViewSize{768, 512}; }
    void clear(float r, float g, float b) override { _target.clear(r, g, b); }
    void display() override { glFinish(); }
    void waitForNextFrame() override {}

private:
    vela::IRenderTarget& _target;  // not owned
    std::array<vela::WindowEvent, 8> _script;
    std::size_t _next = 0;
    std::uint32_t _frame = 0;
    bool _delivered = false;
};

/// The drawing side of the game at scale 4 on a fresh GL context.
class BenchWorld {
public:
    BenchWorld() {
        std::string why;
        if (!testsupport::ensureGlContext(why)) {
            std::fprintf(stderr, "no GL context: %s\n", why.c_str());
            std::exit(1);
        }
        vela::ShaderProgram::load();
        vela::Texture::load();
        target.emplace(768, 512);
        atlas.emplace(std::string(FROSTRUN_SOURCE_DIR) + "/assets/textures.png", vela::TextureFilterMode::Nearest,
                      vela::TextureFilterMode::Nearest, vela::TextureClampMode::Repeat,
                      vela::TextureClampMode::Repeat);
        canvas.emplace(*target, *atlas);
        screen.emplace(*target);
        vela::matrixStack.set(math::mat4::scaling(kScale, kScale, 1.0f));
    }

    std::optional<testsupport::FramebufferTarget> target;
    std::optional<vela::Texture> atlas;
    std::optional<AtlasCanvas> canvas;
    std::optional<BenchScreen> screen;
};

/// Fills every ring of `game` to its capacity: 64 obstacles (none touching
/// Pelko), 6 houses with all targets active, 16 score labels, 8 presents.
inline void fillBusiest(Game& game) {
    for (std::uint32_t i = 0; i < 64; ++i) {
        game.road.activeObstacles.put(
            ActiveObstacle{math::vec2(90.0f + 2.0f * static_cast<float>(i), 88.0f + static_cast<float>(i % 8)),
                           static_cast<std::int32_t>(i % 2)});
    }
    for (std::int32_t i = 0; i < 6; ++i) {
        House house;
        house.type = i % 4;
        house.x = -200.0f + 82.0f * static_cast<float>(i);
        house.targets[0].active = true;
        house.targets[1].active = true;
        game.road.houses.put(house);
    }
    for (std::int32_t i = 0; i < 16; ++i) {
        addScoreParticle(game.scoreParticles, math::vec2(20.0f + 10.0f * static_cast<float>(i), 70.0f), 1234);
    }
    for (std::int32_t i = 0; i < 8; ++i) {
        game.gifts.put(Gift{math::vec2(32, 67), math::vec2(120.0f + static_cast<float>(i), 20), 90.0f});
    }
    game.score = 1234;
}

}  // namespace frostrun::bench
