// RectangleShape: the quad mesh, the factories and the draw.
#include "vela/rendering/rectangleshape.hpp"

#include <cstdint>

#include "platform/exception.hpp"
#include "vela/core/package.hpp"
#include "vela/rendering/irendertarget.hpp"
#include "vela/rendering/texture.hpp"

namespace vela {

// During construction this call reaches this class's create(), not a derived override.
RectangleShape::RectangleShape() { create(); }

RectangleShape::~RectangleShape() { RectangleShape::dispose(); }

// Each factory default-constructs a unit quad and sets its fields; the closing create() then
// disposes that mesh and builds one of the requested size.
RectangleShape RectangleShape::create(const math::vec2& position, const math::vec2& size) {
    RectangleShape shape;
    shape.position(position);
    shape.size() = size;
    shape.create();
    return shape;
}

RectangleShape RectangleShape::create(Texture& texture, const math::vec2& position, const math::vec2& size) {
    RectangleShape shape;
    shape.texture() = &texture;
    shape.position(position);
    shape.size() = size;
    shape.create();
    return shape;
}

RectangleShape RectangleShape::create(Texture& texture, const math::vec2& position, const math::vec2& size,
                                      const math::vec4& texCoords) {
    RectangleShape shape;
    shape.texture() = &texture;
    shape.position(position);
    shape.size() = size;
    shape.texCoords() = texCoords;
    shape.create();
    return shape;
}

void RectangleShape::create() {
    // Releasing the old mesh first keeps a rebuild after a size change from leaving its graphics
    // objects behind.
    _mesh.dispose();
    _mesh = Mesh();
    const float w = _size.x();
    const float h = _size.y();
    _mesh.addVertex(math::vec3(0.0f, 0.0f, 0.0f));
    _mesh.addVertex(math::vec3(w, 0.0f, 0.0f));
    _mesh.addVertex(math::vec3(w, h, 0.0f));
    _mesh.addVertex(math::vec3(0.0f, h, 0.0f));
    const float left = _texCoords.x();
    const float top = _texCoords.y();
    const float right = _texCoords.z();
    const float bottom = _texCoords.w();
    // With size (32, 16) and texCoords (0.5, 0, 1, 0.5), vertex (0, 0) takes (0.5, 0) and vertex
    // (32, 16) takes (1, 0.5).
    _mesh.addTexCoord(math::vec2(left, top));
    _mesh.addTexCoord(math::vec2(right, top));
    _mesh.addTexCoord(math::vec2(right, bottom));
    _mesh.addTexCoord(math::vec2(left, bottom));
    // Triangles 0-1-2 and 0-2-3 share the diagonal from vertex 0 to vertex 2.
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    _mesh.addIndices(kQuad);
    _mesh.create();
}

void RectangleShape::draw(IRenderTarget& target, ShaderProgram* shader) {
    FR_ASSERT(_mesh.valid(), "Mesh not valid!");
    // The transform is applied between push and pop, so later draws see the top matrix as it was
    // before this one.
    matrixStack.push();
    matrixStack.top = matrixStack.top * transform();
    // Unit 0 matches the sampler tex, which ShaderProgram::load() sets to 0.
    if (Texture* texture = this->texture()) texture->bind(0);
    target.draw(_mesh, shader);
    matrixStack.pop();
}

void RectangleShape::dispose() {
    if (_mesh.valid()) _mesh.dispose();
}

}  // namespace vela
