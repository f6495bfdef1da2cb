// AtlasCanvas: the game's canvas. It cuts every sprite of the table from the
// atlas texture once, and draws them into the window through the engine's
// draw protocol: the transform is the top of the engine's `matrixStack`.
#pragma once

#include <vector>

#include "game/canvas.hpp"
#include "vela/rendering/irendertarget.hpp"
#include "vela/rendering/rectangleshape.hpp"
#include "vela/rendering/texture.hpp"

namespace frostrun {

class AtlasCanvas final : public Canvas {
public:
    /// Cuts the sprites from `atlas`, in table order. Neither `target` nor
    /// `atlas` is owned; both must outlive the canvas.
    AtlasCanvas(vela::IRenderTarget& target, vela::Texture& atlas);

    void push() override;
    void pop() override;
    void translate(float x, float y) override;
    void scale(float x, float y) override;
    void draw(SpriteId sprite) override;

    /// The sprite cut for `id`.
    vela::RectangleShape& sprite(SpriteId id) { return _sprites[static_cast<std::size_t>(id)]; }

private:
    vela::IRenderTarget& _target;                // not owned: the window
    std::vector<vela::RectangleShape> _sprites;  // one per SpriteId; they refer to the atlas
};

}  // namespace frostrun
