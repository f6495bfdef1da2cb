// The window as a player sees it: SDL's X11 driver under a fresh Xvfb
// server. A size change made by the user (here: by the platform, not through
// the window's own setters) keeps the off-screen image and stretches it, and
// the close button's request (sent as a window manager sends it) is heard.
#include "vela/window/window.hpp"

#include "tests/vela/window/x11closerequest.hpp"
#include "tests/vela/window/x11pixel.hpp"
#include "vela/rendering/rectangleshape.hpp"
#include "vela/rendering/texture.hpp"
#include "vela/window/windowflags.hpp"

#include <SDL.h>
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

unsigned long shownPixel(SDL_Window* window, int x, int y) {
    std::string error;
    const unsigned long pixel = shownX11Pixel(window, x, y, error);
    if (!error.empty()) {
        ADD_FAILURE() << error << " at (" << x << ", " << y << ")";
    }
    return pixel;
}

TEST(WindowOnX11, TheCloseButtonGivesCloseThenQuit) {
    vela::Window window(160, 80, "close", static_cast<std::uint32_t>(vela::WindowFlags::Default), 0);
    SDL_Window* platformWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(platformWindow, nullptr);
    std::string error;
    ASSERT_TRUE(sendX11CloseRequest(platformWindow, error)) << error;

    // One request: Close for the window, then Quit, as it was the only one.
    // The deadline is for a hang only.
    using Type = vela::WindowEvent::Type;
    std::vector<Type> closing;
    vela::WindowEvent event;
    const Uint64 deadline = SDL_GetTicks64() + 60000;
    while ((closing.empty() || closing.back() != Type::Quit) && SDL_GetTicks64() < deadline) {
        while (window.pollEvent(event)) {
            if (event.type == Type::Close || event.type == Type::Quit) {
                closing.push_back(event.type);
            }
        }
        SDL_Delay(5);
    }
    EXPECT_EQ(closing, (std::vector<Type>{Type::Close, Type::Quit}));
    window.close();
}

TEST(WindowOnX11, AUserResizeStretchesTheUnchangedImage) {
    const auto flags = static_cast<std::uint32_t>(vela::WindowFlags::Default) |
                       static_cast<std::uint32_t>(vela::WindowFlags::Resizable);
    vela::Window window(160, 80, "stretch", flags, 0);
    SDL_Window* platformWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(platformWindow, nullptr);

    SDL_SetWindowSize(platformWindow, 320, 240);
    vela::WindowEvent event;
    for (int tries = 0; tries < 200 && window.width() != 320; ++tries) {
        while (window.pollEvent(event)) {
        }
        SDL_Delay(5);
    }
    ASSERT_EQ(window.width(), 320);
    ASSERT_EQ(window.height(), 240);
    EXPECT_EQ(window.texture().width(), 160u);
    EXPECT_EQ(window.texture().height(), 80u);

    // Blue everywhere, white over the left half of the top half.
    window.clear(0.0f, 0.0f, 1.0f);
    vela::RectangleShape corner = vela::RectangleShape::create(*vela::Texture::white(), math::vec2{0.0f, 0.0f},
                                                               math::vec2{80.0f, 40.0f});
    window.draw(corner, nullptr);
    // The driver learns the drawable's new size at a swap, so the first frame
    // after a resize may still be drawn at the old size; the next one fills
    // the window.
    window.display(nullptr);
    window.display(nullptr);
    glFinish();

    struct Probe {
        int x;
        int y;
        unsigned long expected;
    };
    constexpr unsigned long white = 0xFFFFFF;
    constexpr unsigned long blue = 0x0000FF;
    for (const Probe& p : {Probe{5, 5, white}, Probe{155, 115, white}, Probe{165, 5, blue}, Probe{5, 125, blue},
                           Probe{315, 235, blue}}) {
        EXPECT_EQ(shownPixel(platformWindow, p.x, p.y), p.expected) << "at (" << p.x << ", " << p.y << ")";
    }
    window.close();
}

}  // namespace
