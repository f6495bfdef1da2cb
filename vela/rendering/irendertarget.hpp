// IRenderTarget: a destination of draws, and the draw protocol's bottom.
//
// Implementers provide `bind`, `create`, `resize` and `texture`; the target
// itself provides `clear` and the two `draw` operations, which no implementer
// replaces. Every mesh draw takes the model matrix from the top of the
// thread's `matrixStack` and the projection from the top of `projectionStack`.
#pragma once

#include "vela/rendering/idrawable.hpp"

namespace vela {

class Mesh;
class ShaderProgram;
class Texture;

class IRenderTarget {
public:
    /// Makes this target the destination of the following GL draws.
    virtual void bind() = 0;
    /// Replaces the target's images by images of the new size in pixels.
    virtual void resize(int width, int height) = 0;
    /// Makes the target's images of the given size in pixels.
    virtual void create(int width, int height) = 0;
    /// The target's colour image.
    virtual Texture& texture() = 0;

    /// Binds the target and clears its colour (only) to (r, g, b, 1).
    void clear(float r, float g, float b);
    /// Binds the target and asks `drawable` to draw itself into it with
    /// `shader` as given (null stays null).
    void draw(IDrawable& drawable, ShaderProgram* shader);
    /// Binds the target and draws the created `mesh` as indexed triangles
    /// with `shader` (null: the thread's default program) and the tops of the
    /// two matrix stacks as "transform" and "projection".
    void draw(const Mesh& mesh, ShaderProgram* shader);

protected:
    IRenderTarget() = default;
    IRenderTarget(const IRenderTarget&) = default;
    IRenderTarget& operator=(const IRenderTarget&) = default;
    ~IRenderTarget() = default;
};

}  // namespace vela
