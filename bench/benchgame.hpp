// Shared pieces of the game's benchmarks: the real game on an off-screen
// window, a screen that presents without pacing (so frames run back to back)
// and feeds a fixed pattern of player input, and the busiest world the rules
// allow.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/frostrun.hpp"
#include "platform/random.hpp"

namespace frostrun::bench {

/// The atlas of the source tree.
inline std::string atlasPath() { return std::string(FROSTRUN_SOURCE_DIR) + "/assets/textures.png"; }

/// Presents on the real window without waiting; every `period` frames it
/// hands out the next event of a fixed cycle: steering, aiming, a held and
/// released button. Allocates nothing.
class BenchScreen final : public Screen {
public:
    explicit BenchScreen(vela::Window& window) : _window(window) {
        using Type = vela::WindowEvent::Type;
        auto key = [](Type type, int code) {
            vela::WindowEvent e;
            e.type = type;
            e.key = code;
            return e;
        };
        auto mouse = [](Type type, int x, int y, int button) {
            vela::WindowEvent e;
            e.type = type;
            e.x = x;
            e.y = y;
            e.mousebutton = button;
            return e;
        };
        _script = {key(Type::KeyPressed, 'w'),   key(Type::KeyReleased, 'w'),
                   mouse(Type::MouseMoved, 600, 150, 0), mouse(Type::MouseButtonPressed, 600, 150, 1),
                   key(Type::KeyPressed, 's'),   key(Type::KeyReleased, 's'),
                   mouse(Type::MouseButtonReleased, 600, 150, 1), key(Type::KeyPressed, 'd'),
                   key(Type::KeyReleased, 'd'),  mouse(Type::MouseMoved, 200, 300, 0)};
    }

    bool open() const override { return _window.open(); }
    bool pollEvent(vela::WindowEvent& event) override {
        if (_delivered || ++_frame % kPeriod != 0) {
            _delivered = false;
            return false;
        }
        event = _script[_next];
        _next = (_next + 1) % _script.size();
        _delivered = true;
        return true;
    }
    void close() override { _window.close(); }
    ViewSize size() const override { return ViewSize{_window.width(), _window.height()}; }
    void clear(float r, float g, float b) override { _window.clear(r, g, b); }
    void display() override { _window.display(nullptr); }
    void waitForNextFrame() override {}

private:
    static constexpr std::uint32_t kPeriod = 30;
    vela::Window& _window;  // not owned
    std::array<vela::WindowEvent, 10> _script;
    std::size_t _next = 0;
    std::uint32_t _frame = 0;
    bool _delivered = false;
};

/// Fills every ring of `game` to its capacity: 64 obstacles (none touching
/// Pelko), 6 houses with all targets active, 16 score labels, 8 presents.
inline void fillBusiest(Game& game) {
    for (std::uint32_t i = 0; i < 64; ++i) {
        game.road.activeObstacles.put(
            ActiveObstacle{math::vec2(100.0f + 2.0f * static_cast<float>(i), 90.0f + static_cast<float>(i % 8)),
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

/// Options of the benchmarks: scale 4, the default cap.
inline Options benchOptions() {
    Options options;
    options.scale = 4.0f;
    return options;
}

}  // namespace frostrun::bench
