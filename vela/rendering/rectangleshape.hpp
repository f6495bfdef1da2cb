// RectangleShape: a textured quad of a given size whose corners take their
// texture coordinates from a rectangle of the texture.
//
// The quad spans (0, 0) to (size.x, size.y) in the shape's own units; its
// vertices run top-left, top-right, bottom-right, bottom-left under the
// window's y-down projection. The shape owns its Mesh (move-only; released
// in `dispose()` and the destructor) and refers to its texture without
// owning it (see Shape). Changing `size()` or `texCoords()` shows only after
// the next `create()`.
#pragma once

#include "math/vector.hpp"
#include "vela/core/idisposable.hpp"
#include "vela/core/iverifiable.hpp"
#include "vela/rendering/mesh.hpp"
#include "vela/rendering/shape.hpp"

namespace vela {

class RectangleShape : public Shape, public virtual IDisposable, public virtual IVerifiable {
public:
    /// A unit quad with the full texture rectangle, ready to draw.
    RectangleShape();
    RectangleShape(const RectangleShape&) = delete;
    RectangleShape& operator=(const RectangleShape&) = delete;
    RectangleShape(RectangleShape&&) noexcept = default;
    RectangleShape& operator=(RectangleShape&&) noexcept = default;
    /// Disposes the quad. A derived class whose `dispose` releases more must
    /// call it from its own destructor: here its part is already gone.
    ~RectangleShape() override;

    /// A quad at `position` of `size`, no texture.
    static RectangleShape create(const math::vec2& position, const math::vec2& size);
    /// A quad at `position` of `size` showing all of `texture` (not owned).
    static RectangleShape create(Texture& texture, const math::vec2& position, const math::vec2& size);
    /// A quad at `position` of `size` showing the rectangle (left, top,
    /// right, bottom) of `texture` (not owned): the game's sprite factory.
    static RectangleShape create(Texture& texture, const math::vec2& position, const math::vec2& size,
                                 const math::vec4& texCoords);

    /// Draws the quad with the shape's transform, its texture on unit 0 and
    /// `shader` (null: the default program). A disposed shape stops with the
    /// fatal "Mesh not valid!".
    void draw(IRenderTarget& target, ShaderProgram* shader) override;
    bool valid() const override { return _mesh.valid(); }
    /// Width and height of the quad, in model units.
    virtual math::vec2& size() noexcept { return _size; }
    /// The texture rectangle: x left, y top, z right, w bottom (0..1 spans the texture).
    virtual math::vec4& texCoords() noexcept { return _texCoords; }
    /// Releases the quad's graphics objects; `create()` builds them again.
    void dispose() override;
    /// Rebuilds the quad from `size()` and `texCoords()`.
    virtual void create();

protected:
    Mesh _mesh;
    math::vec4 _texCoords{0.0f, 0.0f, 1.0f, 1.0f};
    math::vec2 _size{1.0f, 1.0f};
};

}  // namespace vela
