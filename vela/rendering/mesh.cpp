// Mesh: list building, upload and release of the vertex array.
#include "vela/rendering/mesh.hpp"

#include <glad/gl.h>

#include <algorithm>
#include <utility>

#include "platform/exception.hpp"

namespace vela {

// The byte counts passed to glBufferData below (12 per position, 8 per coordinate) and the
// attribute stride of 0 both rely on these lists being packed floats with no padding.
static_assert(sizeof(math::vec3) == 12 && sizeof(math::vec2) == 8, "vertex lists must be dense floats");

// std::exchange leaves the source's optional empty, so its destructor finds it not valid and does
// not delete the objects this mesh now owns.
Mesh::Mesh(Mesh&& other) noexcept
    : _renderable(std::exchange(other._renderable, std::nullopt)),
      _vertices(std::move(other._vertices)),
      _normals(std::move(other._normals)),
      _texCoords(std::move(other._texCoords)),
      _indices(std::move(other._indices)) {}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        // Deletes this mesh's own vertex array and buffers before taking the other's, so they are
        // not lost; the self-check keeps a self-move from deleting the objects it is about to
        // keep.
        dispose();
        _renderable = std::exchange(other._renderable, std::nullopt);
        _vertices = std::move(other._vertices);
        _normals = std::move(other._normals);
        _texCoords = std::move(other._texCoords);
        _indices = std::move(other._indices);
    }
    return *this;
}

// Runs Mesh's own dispose: a derived class's part is already gone here.
Mesh::~Mesh() { dispose(); }

void Mesh::addVertex(const math::vec3& vertex) { _vertices.push_back(vertex); }

void Mesh::addVertices(std::span<const math::vec3> vertices) {
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
}

void Mesh::addIndex(std::uint32_t index) { _indices.push_back(index); }

void Mesh::addIndices(std::span<const std::uint32_t> indices) {
    _indices.insert(_indices.end(), indices.begin(), indices.end());
}

void Mesh::addTexCoord(const math::vec2& texCoord) { _texCoords.push_back(texCoord); }

void Mesh::addTexCoords(std::span<const math::vec2> texCoords) {
    _texCoords.insert(_texCoords.end(), texCoords.begin(), texCoords.end());
}

void Mesh::dispose() {
    // A mesh never created, or already disposed, has no names to delete, so repeated calls do
    // nothing.
    if (!valid()) return;
    glDeleteBuffers(3, _renderable->vbos.data());
    glDeleteVertexArrays(1, &_renderable->bufferID);
    _renderable.reset();
}

void Mesh::create() {
    // Releases any earlier upload so each create leaves one vertex array with three buffers.
    dispose();
    const std::span<const math::vec3> positions = vertices();
    const std::span<const math::vec2> coordinates = texCoords();
    const std::span<const std::uint32_t> elements = indices();
    // OpenGL would read vertex data past the end of a buffer for such an index.
    const std::size_t usable = std::min(positions.size(), coordinates.size());
    FR_ASSERT(std::all_of(elements.begin(), elements.end(), [&](std::uint32_t i) { return i < usable; }),
              "a mesh index is beyond its vertices or texture coordinates");

    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    std::uint32_t buffers[3] = {0, 0, 0};
    glGenBuffers(3, buffers);

    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    // For example, 4 positions upload 48 bytes.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * 12), positions.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);

    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(coordinates.size() * 8), coordinates.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(1);

    // Binding the element buffer while the vertex array is bound records it in that array, which
    // the draw relies on.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(elements.size() * 4), elements.data(),
                 GL_STATIC_DRAW);

    // Unbinding here keeps later buffer binds from changing this array's element buffer.
    glBindVertexArray(0);
    // The index count becomes the element count of every draw.
    _renderable.emplace(vertexArray, buffers, static_cast<std::uint32_t>(elements.size()));
}

}  // namespace vela
