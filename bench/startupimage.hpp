// The start-up benchmark's proof that the game and its floor show the same
// first frame: a hash of the off-screen target's pixels, read back after the
// timed part of each child.
#pragma once

#include <glad/gl.h>

#include <cstdint>
#include <vector>

namespace frostrun::bench {

/// FNV-1a over the RGB rows of the bound framebuffer's `width` × `height`
/// pixels.
inline long long hashBoundFramebuffer(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char byte : pixels) hash = (hash ^ byte) * 1099511628211ULL;
    return static_cast<long long>(hash);
}

}  // namespace frostrun::bench
