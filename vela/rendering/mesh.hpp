// Mesh: the CPU-side lists of a triangle mesh and their upload into an
// OpenGL vertex array; RenderableMesh: the record of the uploaded objects.
//
// Vertex layout of every mesh: attribute 0 = positions (3 floats, buffer 0),
// attribute 1 = texture coordinates (2 floats, buffer 1), 32-bit indices in
// buffer 2, recorded in the vertex array. The `add` operations change only
// the lists; the graphics side sees them at the next `create()`.
// A mesh owns its uploaded objects: it is move-only and deletes them in
// `dispose()` and its destructor.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "math/vector.hpp"
#include "vela/core/idisposable.hpp"
#include "vela/core/iverifiable.hpp"

namespace vela {

class RenderableMesh {
public:
    /// `vbos` points to the three buffer names (positions, texture
    /// coordinates, indices); they are copied.
    RenderableMesh(std::uint32_t bufferID, const std::uint32_t* vbos, std::uint32_t indexLength) noexcept
        : bufferID(bufferID), vbos{vbos[0], vbos[1], vbos[2]}, indexLength(indexLength) {}

    /// The vertex-array object.
    std::uint32_t bufferID;
    /// Positions, texture coordinates, indices.
    std::array<std::uint32_t, 3> vbos;
    /// The element count of every draw of the mesh.
    std::uint32_t indexLength;
};

class Mesh : public virtual IDisposable, public virtual IVerifiable {
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    virtual ~Mesh();

    /// The lists themselves (views, not copies).
    virtual std::span<const math::vec3> vertices() const noexcept { return _vertices; }
    virtual std::span<const std::uint32_t> indices() const noexcept { return _indices; }
    virtual std::span<const math::vec2> texCoords() const noexcept { return _texCoords; }
    /// True from `create()` until `dispose()`.
    bool valid() const override { return _renderable.has_value(); }

    virtual void addVertex(const math::vec3& vertex);
    virtual void addVertices(std::span<const math::vec3> vertices);
    virtual void addIndex(std::uint32_t index);
    virtual void addIndices(std::span<const std::uint32_t> indices);
    virtual void addTexCoord(const math::vec2& texCoord);
    virtual void addTexCoords(std::span<const math::vec2> texCoords);

    /// Deletes the uploaded objects, if any; the lists stay.
    void dispose() override;
    /// Uploads the lists into a new vertex array with three buffers. A mesh
    /// that is already created releases its earlier objects first.
    virtual void create();

    /// The uploaded objects; empty until `create()` and after `dispose()`.
    const std::optional<RenderableMesh>& renderable() const noexcept { return _renderable; }

private:
    std::optional<RenderableMesh> _renderable;
    std::vector<math::vec3> _vertices;
    std::vector<math::vec3> _normals;  // declared for per-vertex normals; nothing fills or uploads it
    std::vector<math::vec2> _texCoords;
    std::vector<std::uint32_t> _indices;
};

}  // namespace vela
