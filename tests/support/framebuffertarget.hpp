// FramebufferTarget: a render target over an off-screen framebuffer with an
// RGBA colour texture, for drawing tests that read the pixels back.
//
// Like the window's off-screen image, `create` sets the thread's projection
// to the target's pixels (origin top left, y downwards); `pixel(x, y)` uses
// the same coordinates, so a test reads back what it drew where it drew it.
#pragma once

#include <array>
#include <cstdint>

#include "vela/rendering/irendertarget.hpp"
#include "vela/rendering/texture.hpp"

namespace testsupport {

class FramebufferTarget : public vela::IRenderTarget {
public:
    /// A target of `width` × `height` pixels, cleared to transparent black.
    FramebufferTarget(int width, int height);
    FramebufferTarget(const FramebufferTarget&) = delete;
    FramebufferTarget& operator=(const FramebufferTarget&) = delete;
    ~FramebufferTarget();

    void bind() override;
    void resize(int width, int height) override;
    void create(int width, int height) override;
    vela::Texture& texture() override { return _texture; }

    /// The RGBA bytes of the pixel at (x, y), y downwards from the top row.
    std::array<std::uint8_t, 4> pixel(int x, int y);
    /// How many times `bind()` was called.
    int binds() const noexcept { return _binds; }
    int width() const noexcept { return _width; }
    int height() const noexcept { return _height; }

private:
    void release();

    std::uint32_t _fbo = 0;
    vela::Texture _texture;
    int _width = 0;
    int _height = 0;
    int _binds = 0;
};

}  // namespace testsupport
