// Drawing the atlas sprites on the engine's matrix stack.
#include "game/atlascanvas.hpp"

#include "math/matrix.hpp"
#include "vela/core/package.hpp"

namespace frostrun {

AtlasCanvas::AtlasCanvas(vela::IRenderTarget& target, vela::Texture& atlas) : _target(target) {
    // Pushed in table order, so each sprite's vector index equals its SpriteId, which `draw` and
    // `sprite` rely on.
    _sprites.reserve(kSpriteCount);
    for (const SpriteInfo& info : spriteTable) {
        _sprites.push_back(vela::RectangleShape::create(atlas, math::vec2(info.positionX, info.positionY),
                                                        math::vec2(info.width, info.height), uv(info)));
    }
}

void AtlasCanvas::push() { vela::matrixStack.push(); }

void AtlasCanvas::pop() { vela::matrixStack.pop(); }

void AtlasCanvas::translate(float x, float y) {
    // Multiplying on the right applies the translation before the transforms already on the stack,
    // so it moves in the current local frame.
    vela::matrixStack.top = vela::matrixStack.top * math::mat4::translation(x, y, 0.0f);
}

void AtlasCanvas::scale(float x, float y) {
    vela::matrixStack.top = vela::matrixStack.top * math::mat4::scaling(x, y, 1.0f);
}

void AtlasCanvas::draw(SpriteId sprite) { _target.draw(_sprites[static_cast<std::size_t>(sprite)], nullptr); }

}  // namespace frostrun
