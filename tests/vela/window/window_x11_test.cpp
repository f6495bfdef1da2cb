// The window as a player sees it: SDL's X11 driver under a fresh Xvfb
// server. A size change made by the user (here: by the platform, not through
// the window's own setters) keeps the off-screen image and stretches it.
#include "vela/window/window.hpp"

#include "vela/rendering/rectangleshape.hpp"
#include "vela/rendering/texture.hpp"
#include "vela/window/windowflags.hpp"

#include <SDL.h>
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Pixel = std::array<std::uint8_t, 4>;

Pixel frontPixel(int x, int y, int height) {
    Pixel rgba{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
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
    window.display(nullptr);
    glFinish();

    const Pixel white{255, 255, 255, 255};
    const Pixel blue{0, 0, 255, 255};
    EXPECT_EQ(frontPixel(5, 5, 240), white);
    EXPECT_EQ(frontPixel(155, 115, 240), white);
    EXPECT_EQ(frontPixel(165, 5, 240), blue);
    EXPECT_EQ(frontPixel(5, 125, 240), blue);
    EXPECT_EQ(frontPixel(315, 235, 240), blue);
    window.close();
}

}  // namespace
