// Mesh and the render target's own operations on a real context: upload,
// release, re-upload, the indexed draw and clearing.
#include "vela/rendering/mesh.hpp"

#include <glad/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <thread>
#include <type_traits>

#include "platform/exception.hpp"
#include "tests/support/framebuffertarget.hpp"
#include "tests/support/glcallcounter.hpp"
#include "tests/support/glcontext.hpp"
#include "vela/core/package.hpp"
#include "vela/rendering/shaderprogram.hpp"
#include "vela/rendering/texture.hpp"

namespace {

using testsupport::FramebufferTarget;
using testsupport::GlCallCounter;
using testsupport::GlTest;
using vela::Mesh;

// Checked at compile time: a Mesh can be moved but never copied, and its move can't throw.
static_assert(!std::is_copy_constructible_v<Mesh> && std::is_nothrow_move_constructible_v<Mesh>);

using Pixel = std::array<std::uint8_t, 4>;
// Transparent black, read back wherever no fragment landed; the tests treat it as undrawn.
constexpr Pixel kNothing{0, 0, 0, 0};
// What the white texture yields through the default program, so it is what a drawn pixel reads.
constexpr Pixel kWhite{255, 255, 255, 255};

// A quad (x0, y0)-(x1, y1) in pixels: 4 vertices, 4 texture coordinates.
void addQuadVertices(Mesh& mesh, float x0, float y0, float x1, float y1) {
    // The corners go round in order (x0,y0), (x1,y0), (x1,y1), (x0,y1), so the indices {0, 1, 2,
    // 0, 2, 3} make two triangles covering the quad. For example, (2,3)-(6,7) fills pixel columns
    // 2 to 5 and rows 3 to 6.
    const std::array<math::vec3, 4> vertices = {math::vec3(x0, y0, 0), math::vec3(x1, y0, 0), math::vec3(x1, y1, 0),
                                                math::vec3(x0, y1, 0)};
    // One coordinate per corner, in the same order, so corner i samples the texture at the i-th
    // (u, v).
    const std::array<math::vec2, 4> coordinates = {math::vec2(0, 0), math::vec2(1, 0), math::vec2(1, 1),
                                                   math::vec2(0, 1)};
    mesh.addVertices(vertices);
    mesh.addTexCoords(coordinates);
}

// Each test gets the context GlTest sets up, the default program and textures loaded, an identity
// model matrix and a fresh 16 by 16 target.
class MeshTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A fatal failure in the base setup leaves no context to make GL calls on, so the rest is
        // skipped.
        if (HasFatalFailure()) return;
        vela::ShaderProgram::load();
        vela::Texture::load();
        // Resets the top of the model stack so that each test starts untranslated, whatever an
        // earlier test set there.
        vela::matrixStack.set(math::mat4::identity());
        // Kept in an optional so that the target is built only after the context exists and
        // destroyed before it is torn down.
        _target.emplace(16, 16);
        // With white on unit 0, every fragment a mesh draws comes out white, which is why the
        // pixel checks compare against kWhite.
        vela::Texture::white()->bind(0);  // every mesh draws white
    }
    void TearDown() override {
        // Released before the base tear-down, while the context GlTest set up still exists.
        _target.reset();
        GlTest::TearDown();
    }
    FramebufferTarget& target() { return *_target; }

private:
    std::optional<FramebufferTarget> _target;
};

// A default mesh has no GL objects and no renderable, and dispose on it is allowed and can be
// repeated.
TEST_F(MeshTest, NewMeshHoldsNothing) {
    Mesh mesh;
    EXPECT_FALSE(mesh.valid());
    EXPECT_FALSE(mesh.renderable().has_value());
    EXPECT_TRUE(mesh.vertices().empty());
    mesh.dispose();
    mesh.dispose();
    EXPECT_FALSE(mesh.valid());
}

// Single and span adds append to the same lists. Adding index 2 and then {0, 1} must give 2, 0, 1.
TEST_F(MeshTest, AddAppendsInOrder) {
    Mesh mesh;
    mesh.addVertex(math::vec3(1, 2, 3));
    const std::array<math::vec3, 2> more = {math::vec3(4, 5, 6), math::vec3(7, 8, 9)};
    mesh.addVertices(more);
    mesh.addIndex(2);
    const std::array<std::uint32_t, 2> indices = {0, 1};
    mesh.addIndices(indices);
    mesh.addTexCoord(math::vec2(0.5f, 0.25f));
    ASSERT_EQ(mesh.vertices().size(), 3u);
    EXPECT_EQ(mesh.vertices()[0].x(), 1);
    EXPECT_EQ(mesh.vertices()[2].z(), 9);
    EXPECT_THAT(std::vector<std::uint32_t>(mesh.indices().begin(), mesh.indices().end()),
                ::testing::ElementsAre(2u, 0u, 1u));
    ASSERT_EQ(mesh.texCoords().size(), 1u);
    EXPECT_EQ(mesh.texCoords()[0].y(), 0.25f);
}

// create records positions as attribute 0 (three floats) and texture coordinates as attribute 1
// (two floats), each in its own static buffer, with the index buffer as the third.
TEST_F(MeshTest, CreateUploadsTheExactLayout) {
    Mesh mesh;
    addQuadVertices(mesh, 2, 3, 6, 7);
    const std::array<std::uint32_t, 6> quad = {0, 1, 2, 0, 2, 3};
    mesh.addIndices(quad);
    mesh.create();
    ASSERT_TRUE(mesh.valid());
    const vela::RenderableMesh& r = *mesh.renderable();
    EXPECT_EQ(r.indexLength, 6u);
    EXPECT_TRUE(glIsVertexArray(r.bufferID));
    glBindVertexArray(r.bufferID);
    const struct {
        GLuint attribute;
        GLint size;
        std::uint32_t buffer;
        GLint bytes;
    } attributes[] = {{0, 3, r.vbos[0], 4 * 12}, {1, 2, r.vbos[1], 4 * 8}};
    for (const auto& a : attributes) {
        GLint value = 0;
        glGetVertexAttribiv(a.attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
        EXPECT_EQ(value, GL_TRUE);
        glGetVertexAttribiv(a.attribute, GL_VERTEX_ATTRIB_ARRAY_SIZE, &value);
        EXPECT_EQ(value, a.size);
        glGetVertexAttribiv(a.attribute, GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
        EXPECT_EQ(value, GL_FLOAT);
        glGetVertexAttribiv(a.attribute, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
        EXPECT_EQ(static_cast<std::uint32_t>(value), a.buffer);
        // GL_BUFFER_SIZE and GL_BUFFER_USAGE are read from the current array binding, so each
        // buffer must be bound first.
        glBindBuffer(GL_ARRAY_BUFFER, a.buffer);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &value);
        EXPECT_EQ(value, a.bytes);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &value);
        EXPECT_EQ(value, GL_STATIC_DRAW);
    }
    GLint elements = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);  // recorded in the vertex array
    EXPECT_EQ(static_cast<std::uint32_t>(elements), r.vbos[2]);
    glBindVertexArray(0);
}

TEST_F(MeshTest, DrawsIndexedTrianglesWithTheDefaultProgram) {
    Mesh mesh;
    addQuadVertices(mesh, 2, 3, 6, 7);
    const std::array<std::uint32_t, 6> quad = {0, 1, 2, 0, 2, 3};
    mesh.addIndices(quad);
    mesh.create();
    // Clears the current program, so the check below proves that a draw with a null shader bound
    // the default one.
    glUseProgram(0);
    target().draw(mesh, nullptr);
    // The quad (2,3)-(6,7) fills columns 2 to 5 and rows 3 to 6. Pixels (6,6) and (1,3) lie just
    // outside its right and left edges.
    EXPECT_EQ(target().pixel(2, 3), kWhite);
    EXPECT_EQ(target().pixel(5, 6), kWhite);
    EXPECT_EQ(target().pixel(6, 6), kNothing);
    EXPECT_EQ(target().pixel(1, 3), kNothing);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), vela::ShaderProgram::defaultShader()->id());
    EXPECT_EQ(target().binds(), 1);
}

// A draw uses the top of the model stack and the top of the projection stack.
TEST_F(MeshTest, DrawUsesTheTopsOfBothStacks) {
    Mesh mesh;
    addQuadVertices(mesh, 0, 0, 2, 2);
    const std::array<std::uint32_t, 6> quad = {0, 1, 2, 0, 2, 3};
    mesh.addIndices(quad);
    mesh.create();
    vela::matrixStack.push();
    // A translation by (10,4) moves the quad from 0..2 to 10..12 and 4..6. So (10,4) and (11,5)
    // are white, and (0,0) stays empty.
    vela::matrixStack.set(math::mat4::translation(10, 4, 0));
    target().draw(mesh, nullptr);
    vela::matrixStack.pop();
    EXPECT_EQ(target().pixel(10, 4), kWhite);
    EXPECT_EQ(target().pixel(11, 5), kWhite);
    EXPECT_EQ(target().pixel(0, 0), kNothing);

    // A projection of half the pixels doubles everything.
    vela::projectionStack.push();
    // Eight units now span the 16 pixels, so one unit covers two pixels. The quad's 0..2 becomes
    // pixels 0..3: (3,3) is drawn and (4,4) is not.
    vela::projectionStack.set(math::mat4::orthographic(0, 8, 8, 0, -1, 1));
    target().draw(mesh, nullptr);
    vela::projectionStack.pop();
    EXPECT_EQ(target().pixel(3, 3), kWhite);
    EXPECT_EQ(target().pixel(4, 4), kNothing);
}

TEST_F(MeshTest, OneDrawIsOneBindTwoMatricesOneArrayAndOneCall) {
    Mesh mesh;
    addQuadVertices(mesh, 0, 0, 2, 2);
    const std::array<std::uint32_t, 6> quad = {0, 1, 2, 0, 2, 3};
    mesh.addIndices(quad);
    mesh.create();
    // The counters are made after create, so the upload's own GL calls are not counted.
    GlCallCounter<glad_glUseProgram> programs;
    GlCallCounter<glad_glUniformMatrix4fv> matrices;
    GlCallCounter<glad_glBindVertexArray> arrays;
    GlCallCounter<glad_glDrawElements> draws;
    target().draw(mesh, nullptr);
    target().draw(mesh, nullptr);
    EXPECT_EQ(programs.calls(), 2);  // the program is bound on every draw
    // Two matrices, transform and projection, are uploaded per draw, making 4 for the two draws.
    EXPECT_EQ(matrices.calls(), 4);
    EXPECT_EQ(std::get<2>(matrices.last()), GL_TRUE);  // uploaded transposed
    EXPECT_EQ(arrays.calls(), 2);
    EXPECT_EQ(std::get<0>(arrays.last()), mesh.renderable()->bufferID);
    EXPECT_EQ(draws.calls(), 2);
    EXPECT_EQ(std::get<0>(draws.last()), static_cast<GLenum>(GL_TRIANGLES));
    EXPECT_EQ(std::get<1>(draws.last()), 6);
    EXPECT_EQ(std::get<2>(draws.last()), static_cast<GLenum>(GL_UNSIGNED_INT));
    // A null offset means the indices are read from the start of the element buffer recorded in
    // the vertex array.
    EXPECT_EQ(std::get<3>(draws.last()), nullptr);
}

// create on empty lists still makes GL objects, and drawing with a count of 0 must not throw.
TEST_F(MeshTest, EmptyListsMakeAValidMeshThatDrawsNothing) {
    Mesh empty;
    empty.create();
    EXPECT_TRUE(empty.valid());
    EXPECT_EQ(empty.renderable()->indexLength, 0u);
    target().draw(empty, nullptr);

    Mesh noIndices;
    addQuadVertices(noIndices, 0, 0, 16, 16);
    noIndices.create();
    GlCallCounter<glad_glDrawElements> draws;
    target().draw(noIndices, nullptr);
    EXPECT_EQ(draws.calls(), 1);
    EXPECT_EQ(std::get<1>(draws.last()), 0);  // count 0
    EXPECT_EQ(target().pixel(8, 8), kNothing);
}

TEST_F(MeshTest, AppendedElementsWaitForTheNextCreate) {
    Mesh mesh;
    addQuadVertices(mesh, 0, 0, 4, 4);
    const std::array<std::uint32_t, 3> first = {0, 1, 2};  // the upper-right half
    mesh.addIndices(first);
    mesh.create();
    const std::array<std::uint32_t, 3> second = {0, 2, 3};  // the lower-left half
    mesh.addIndices(second);
    target().draw(mesh, nullptr);
    // create takes a snapshot of the lists, so the draw still uses the 3 indices uploaded before
    // the second add.
    EXPECT_EQ(mesh.renderable()->indexLength, 3u);
    // In the quad 0..4, (3,0) lies in the triangle 0,1,2 and (0,3) in the triangle 0,2,3.
    EXPECT_EQ(target().pixel(3, 0), kWhite);
    EXPECT_EQ(target().pixel(0, 3), kNothing);

    // After dispose, the next create uploads all 6 indices now in the list.
    mesh.dispose();
    mesh.create();
    target().draw(mesh, nullptr);
    EXPECT_EQ(mesh.renderable()->indexLength, 6u);
    EXPECT_EQ(target().pixel(0, 3), kWhite);
}

TEST_F(MeshTest, DisposeKeepsTheListsForTheNextCreate) {
    Mesh mesh;
    addQuadVertices(mesh, 0, 0, 4, 4);
    const std::array<std::uint32_t, 6> quad = {0, 1, 2, 0, 2, 3};
    mesh.addIndices(quad);
    mesh.create();
    // A copy of the handles is kept, so that the deleted names can still be queried after dispose.
    const vela::RenderableMesh before = *mesh.renderable();
    mesh.dispose();
    EXPECT_FALSE(mesh.valid());
    EXPECT_FALSE(glIsVertexArray(before.bufferID));
    for (const std::uint32_t buffer : before.vbos) EXPECT_FALSE(glIsBuffer(buffer));
    EXPECT_EQ(mesh.vertices().size(), 4u);
    mesh.dispose();

    mesh.create();
    EXPECT_TRUE(mesh.valid());
    target().draw(mesh, nullptr);
    EXPECT_EQ(target().pixel(2, 2), kWhite);
}

// With 4 vertices the valid indices are 0 to 3, so index 4 fails an assertion in create and no GL
// objects are kept. Drawing a mesh that was never created also asserts.
TEST_F(MeshTest, IndexBeyondTheVerticesStops) {
    Mesh mesh;
    addQuadVertices(mesh, 0, 0, 4, 4);
    const std::array<std::uint32_t, 3> bad = {0, 1, 4};
    mesh.addIndices(bad);
    EXPECT_THROW(mesh.create(), platform::AssertError);
    EXPECT_FALSE(mesh.valid());
    Mesh notCreated;
    EXPECT_THROW(target().draw(notCreated, nullptr), platform::AssertError);
}

// The program is linked from the default sources but registers no uniforms. The draw checks
// 'transform' before 'projection' and throws naming the first one missing. With both registered,
// it binds that program once.
TEST_F(MeshTest, MissingUniformsRaiseInTheirOrder) {
    Mesh mesh;
    addQuadVertices(mesh, 0, 0, 4, 4);
    mesh.create();
    vela::ShaderProgram bare;
    vela::Shader vertex;
    vertex.load(vela::ShaderType::Vertex, vela::ShaderProgram::vertexSource);
    vela::Shader fragment;
    fragment.load(vela::ShaderType::Fragment, vela::ShaderProgram::fragmentSource);
    bare.attach(vertex);
    bare.attach(fragment);
    bare.link();
    try {
        target().draw(mesh, &bare);
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), "Uniform 'transform' is not defined!");
    }
    bare.registerUniform("transform");
    try {
        target().draw(mesh, &bare);
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), "Uniform 'projection' is not defined!");
    }
    bare.registerUniform("projection");
    GlCallCounter<glad_glUseProgram> uses;
    target().draw(mesh, &bare);
    EXPECT_EQ(uses.calls(), 1);
    EXPECT_EQ(std::get<0>(uses.last()), bare.id());
}

// Records the target and shader each call receives, so the test can compare them with what it
// passed to the target.
class RecordingDrawable : public virtual vela::IDrawable {
public:
    void draw(vela::IRenderTarget& target, vela::ShaderProgram* shader) override {
        targets.push_back(&target);
        shaders.push_back(shader);
    }
    std::vector<vela::IRenderTarget*> targets;
    std::vector<vela::ShaderProgram*> shaders;
};

// Drawing any drawable binds the target once per call and hands on the target itself and the
// shader exactly as given, null included.
TEST_F(MeshTest, DrawOfADrawableBindsAndPassesTheShaderUnchanged) {
    RecordingDrawable drawable;
    target().draw(drawable, nullptr);
    target().draw(drawable, vela::ShaderProgram::defaultShader());
    EXPECT_EQ(target().binds(), 2);
    EXPECT_THAT(drawable.targets, ::testing::ElementsAre(&target(), &target()));
    EXPECT_THAT(drawable.shaders, ::testing::ElementsAre(nullptr, vela::ShaderProgram::defaultShader()));
}

TEST_F(MeshTest, ClearSetsOpaqueColourAndOnlyTheColourBuffer) {
    GlCallCounter<glad_glClear> clears;
    // clear takes floats from 0 to 1. The read-back must give back exactly 67, 164, 46 with alpha
    // 255, and glClear must receive only the colour bit.
    target().clear(67 / 255.0f, 164 / 255.0f, 46 / 255.0f);
    EXPECT_EQ(clears.calls(), 1);
    EXPECT_EQ(std::get<0>(clears.last()), static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT));
    EXPECT_EQ(target().pixel(0, 0), (Pixel{67, 164, 46, 255}));
    EXPECT_EQ(target().pixel(15, 15), (Pixel{67, 164, 46, 255}));
    EXPECT_EQ(target().binds(), 1);
}

}  // namespace
