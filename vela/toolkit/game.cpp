// The application base loop and its default window icon.
#include "vela/toolkit/game.hpp"

#include "vela/window/dynlibs.hpp"

#include <cstddef>
#include <string_view>

namespace vela {

namespace {

// The default icon, 16 × 16 pixels of 0xAARRGGBB: a transparent border, an
// opaque white frame, and inside it a dark "V" on a light-grey field.
constexpr std::uint32_t kClear = 0x00FFFFFF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kField = 0xFFCCCCCC;
constexpr std::uint32_t kStroke = 0xFF333333;

// Rows 2 to 12, columns 1 to 14: '#' is a stroke, '.' the field.
constexpr std::array<std::string_view, 11> kEmblem = {
    "..............",
    "..##......##..",
    "..##......##..",
    "...##....##...",
    "...##....##...",
    "....##..##....",
    "....##..##....",
    ".....####.....",
    ".....####.....",
    "......##......",
    "..............",
};

// Works from the outside in: rows 0, 14 and 15 are clear, rows 1 and 13 are white except their
// clear corner columns, columns 0 and 15 are white, and the rest reads kEmblem. Example: (3, 3)
// reads kEmblem[1][2], a '#', so kStroke.
std::uint32_t defaultIconPixel(int row, int column) {
    const bool edgeColumn = column == 0 || column == 15;
    if (row == 0 || row >= 14) {
        return kClear;
    }
    if (row == 1 || row == 13) {
        return edgeColumn ? kClear : kWhite;
    }
    if (edgeColumn) {
        return kWhite;
    }
    const char cell = kEmblem[static_cast<std::size_t>(row - 2)][static_cast<std::size_t>(column - 1)];
    return cell == '#' ? kStroke : kField;
}

}  // namespace

// Fills _iconPixels row by row at index row * 16 + column; the masks then pick red, green, blue
// and alpha out of each 32-bit 0xAARRGGBB word.
void Game::makeDefaultIcon() {
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            _iconPixels[static_cast<std::size_t>(row * 16 + column)] = defaultIconPixel(row, column);
        }
    }
    _icon = std::make_unique<Bitmap>(_iconPixels.data(), 16, 16, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                     static_cast<std::int32_t>(0xFF000000u));
}

// start runs before the window is made, so the size, title, flags and icon it sets take effect;
// the default icon is made only when start left none.
void Game::run() {
    start();
    _window = std::make_unique<Window>(_width, _height, _title, _flags, DynLibs::all);
    if (!_icon) {
        makeDefaultIcon();
    }
    _window->setIcon(*_icon);
    if (_fps > 0) {
        _limiter.emplace(_fps);
    }
    load();

    WindowEvent event;
    float delta = 0.0f;
    while (_window->open()) {
        // delta spans from here to after the limiter's wait, so it includes the pacing; the first
        // update gets 0.
        _stopwatch.reset();
        while (_window->pollEvent(event)) {
            // After close the rest of this frame still runs: display returns at once on the closed
            // window, and open then ends the loop.
            if (event.type == WindowEvent::Type::Quit) {
                _window->close();
            } else {
                onEvent(event);
            }
        }
        update(delta);
        draw();
        _window->display(_postShader);
        if (_limiter) {
            _limiter->wait();
        }
        delta = static_cast<float>(_stopwatch.elapsedSeconds());
    }
}

}  // namespace vela
