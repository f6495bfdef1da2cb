// The render target's own operations: clear and the two draws.
#include "vela/rendering/irendertarget.hpp"

#include <glad/gl.h>

#include "platform/exception.hpp"
#include "vela/core/package.hpp"
#include "vela/rendering/mesh.hpp"
#include "vela/rendering/shaderprogram.hpp"

namespace vela {

void IRenderTarget::clear(float r, float g, float b) {
    bind();
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void IRenderTarget::draw(IDrawable& drawable, ShaderProgram* shader) {
    bind();
    drawable.draw(*this, shader);
}

void IRenderTarget::draw(const Mesh& mesh, ShaderProgram* shader) {
    // Callers check this first (a shape stops with "Mesh not valid!"); the
    // check here keeps a stray call from reading an absent vertex array.
    FR_ASSERT(mesh.valid(), "Mesh not valid!");
    bind();
    if (shader == nullptr) shader = ShaderProgram::defaultShader();
    FR_ASSERT(shader != nullptr, "no shader program: ShaderProgram::load() builds the default one");
    shader->bind();
    shader->set("transform", matrixStack.top);
    shader->set("projection", projectionStack.top);
    const RenderableMesh& renderable = *mesh.renderable();
    glBindVertexArray(renderable.bufferID);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(renderable.indexLength), GL_UNSIGNED_INT, nullptr);
}

}  // namespace vela
