// FramebufferTarget: the framebuffer, its colour texture and pixel read-back.
#include "tests/support/framebuffertarget.hpp"

#include <glad/gl.h>

#include <stdexcept>

#include "math/matrix.hpp"
#include "vela/core/package.hpp"

namespace testsupport {

// create leaves this framebuffer bound, so the clear to transparent black lands on the new colour
// texture.
FramebufferTarget::FramebufferTarget(int width, int height) {
    create(width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

FramebufferTarget::~FramebufferTarget() { release(); }

// The default framebuffer is bound before the delete so that nothing stays bound to a deleted
// name. Zeroing _fbo makes a second call, such as from the destructor after resize, skip the
// delete.
void FramebufferTarget::release() {
    if (_fbo != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &_fbo);
        _fbo = 0;
    }
    _texture.dispose();
}

// Nearest filtering makes sampling the texture return exact texels. The orthographic projection
// with top 0 and bottom height puts y = 0 on the top row. An incomplete framebuffer throws before
// the viewport or projection change.
void FramebufferTarget::create(int width, int height) {
    _width = width;
    _height = height;
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    _texture.minFilter = GL_NEAREST;
    _texture.magFilter = GL_NEAREST;
    _texture.create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), GL_RGBA, {});
    glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, _texture.id(), 0);
    const GLenum buffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &buffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("test framebuffer is not complete");
    }
    glViewport(0, 0, width, height);
    vela::projectionStack.set(math::mat4::orthographic(0, static_cast<float>(width), static_cast<float>(height), 0,
                                                       -1, 1));
}

// Both the framebuffer and its texture are released before they are remade at the new size, and
// the projection is set again for that size.
void FramebufferTarget::resize(int width, int height) {
    release();
    create(width, height);
}

void FramebufferTarget::bind() {
    ++_binds;
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _width, _height);
}

// For a height of 64, y = 0 reads GL row 63 and y = 63 reads row 0; out-of-range coordinates throw
// before any GL call.
std::array<std::uint8_t, 4> FramebufferTarget::pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) throw std::out_of_range("pixel outside the target");
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    // With a pack alignment of 1, the row layout matches the four-byte array exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::array<std::uint8_t, 4> rgba{};
    // The projection puts y = 0 on the framebuffer's last row (GL rows count
    // upwards from the bottom).
    glReadPixels(x, _height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

}  // namespace testsupport
