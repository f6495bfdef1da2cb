// Shape: the abstract drawable Transformable with a texture.
//
// A shape refers to a texture it does not own (all the game's sprites share
// one atlas): the texture must outlive every shape that refers to it.
#pragma once

#include "vela/core/transformable.hpp"
#include "vela/rendering/idrawable.hpp"

namespace vela {

class Texture;

class Shape : public Transformable, public virtual IDrawable {
public:
    void draw(IRenderTarget& target, ShaderProgram* shader) override = 0;
    /// The texture reference itself, read and assigned through it
    /// (`shape.texture() = &atlas;`); null draws with whatever unit 0 holds.
    virtual Texture*& texture() noexcept { return _texture; }

protected:
    Texture* _texture = nullptr;  // not owned: the texture must outlive this shape
};

}  // namespace vela
