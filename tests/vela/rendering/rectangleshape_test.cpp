// RectangleShape drawn into a real framebuffer and read back: placement,
// scale, rotation about the origin, texture rectangles and blending.
#include "vela/rendering/rectangleshape.hpp"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numbers>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/exception.hpp"
#include "tests/support/framebuffertarget.hpp"
#include "tests/support/glcontext.hpp"
#include "vela/core/package.hpp"
#include "vela/rendering/shaderprogram.hpp"
#include "vela/rendering/texture.hpp"

namespace {

using testsupport::FramebufferTarget;
using testsupport::GlTest;
using vela::RectangleShape;
using vela::Texture;

// Checked at compile time: a RectangleShape can be moved but never copied, and its move can't
// throw.
static_assert(!std::is_copy_constructible_v<RectangleShape> && std::is_nothrow_move_constructible_v<RectangleShape>);

using Pixel = std::array<std::uint8_t, 4>;
// Transparent black, which the tests read as a pixel nothing was drawn on.
constexpr Pixel kNothing{0, 0, 0, 0};

// The texel (column c, row r) of the generated textures: distinct per texel.
constexpr Pixel texel(int c, int r) {
    // Red grows with the column and green with the row. For example, texel(2,4) = (70, 130, 200,
    // 255), and column 7 gives red 220, still within a byte.
    return Pixel{static_cast<std::uint8_t>(30 * c + 10), static_cast<std::uint8_t>(30 * r + 10), 200, 255};
}

// A `size` × `size` texture of distinct texels, nearest filtering, row 0 first.
Texture distinctTexels(int size) {
    // RGBA, with rows of `size` texels each; the byte for channel i of (c, r) is at (r·size + c)·4
    // + i.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size * size) * 4);
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            const Pixel p = texel(c, r);
            for (std::size_t i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(r * size + c) * 4 + i] = p[i];
        }
    }
    Texture texture;
    // Nearest filtering gives each pixel exactly one texel, so the tests can compare with ==
    // instead of a tolerance.
    texture.minFilter = GL_NEAREST;
    texture.magFilter = GL_NEAREST;
    texture.create(static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size),
                   std::as_bytes(std::span(bytes)));
    return texture;
}

// Uses a 64 by 64 target and keeps a pointer to the shared white texture, which the fixture does
// not own.
class ShapeTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        vela::ShaderProgram::load();
        vela::Texture::load();
        vela::matrixStack.set(math::mat4::identity());
        _target.emplace(64, 64);
        _white = vela::Texture::white();
    }
    void TearDown() override {
        _target.reset();
        GlTest::TearDown();
    }
    FramebufferTarget& target() { return *_target; }

    // Every pixel of the target that is drawn (not transparent black) lies
    // in [x0, x1) × [y0, y1), and every pixel there is drawn.
    void expectCovers(int x0, int y0, int x1, int y1) {
        // An ASSERT failure here ends only this helper, at the first wrong pixel, not the calling
        // test.
        for (int y = 0; y < target().height(); ++y) {
            for (int x = 0; x < target().width(); ++x) {
                // A half-open box: x1 and y1 themselves lie outside.
                const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                ASSERT_EQ(target().pixel(x, y) != kNothing, inside) << "pixel " << x << "," << y;
            }
        }
    }

    Texture* _white = nullptr;

private:
    std::optional<FramebufferTarget> _target;
};

// A default shape is a 1 by 1 quad with full texture coordinates and no texture. Once given white,
// it covers the single pixel (0,0).
TEST_F(ShapeTest, ConstructorMakesAUnitQuad) {
    RectangleShape shape;
    EXPECT_TRUE(shape.valid());
    EXPECT_EQ(shape.size().x(), 1);
    EXPECT_EQ(shape.size().y(), 1);
    EXPECT_EQ(shape.texCoords().z(), 1);
    EXPECT_EQ(shape.texture(), nullptr);
    // texture() returns the pointer by reference, so assigning to it sets the shape's texture.
    shape.texture() = _white;
    target().draw(shape, nullptr);
    expectCovers(0, 0, 1, 1);
}

TEST_F(ShapeTest, FactoryQuadCoversItsPixelsExactly) {
    // Position (8,16) with size 16 gives [8,24) × [16,32).
    RectangleShape shape = RectangleShape::create(*_white, math::vec2(8, 16), math::vec2(16, 16));
    EXPECT_EQ(shape.texture(), _white);
    EXPECT_EQ(shape.position().x(), 8);
    EXPECT_EQ(shape.position().y(), 16);
    target().draw(shape, nullptr);
    expectCovers(8, 16, 24, 32);
    EXPECT_EQ(target().pixel(8, 16), (Pixel{255, 255, 255, 255}));
    // The draw pushes the model stack and pops it again, leaving the top at position 0.
    EXPECT_EQ(vela::matrixStack._top_pos, 0u);  // the draw left the stack as it found it
}

TEST_F(ShapeTest, ScalingScalesThePositionToo) {
    RectangleShape shape = RectangleShape::create(*_white, math::vec2(8, 16), math::vec2(16, 16));
    // The scale applies to the position as well: (8,16)·2 = (16,32), and the size 16·2 = 32 gives
    // [16,48) × [32,64).
    shape.scaling(math::vec2(2, 2));
    target().draw(shape, nullptr);
    expectCovers(16, 32, 48, 64);
}

TEST_F(ShapeTest, DrawsOnTopOfTheCurrentModelMatrix) {
    RectangleShape shape = RectangleShape::create(*_white, math::vec2(1, 2), math::vec2(4, 4));
    vela::matrixStack.push();
    // The shape's own transform goes on top of this translation: (1,2) + (20,10) with size 4 gives
    // [21,25) × [12,16).
    vela::matrixStack.top = vela::matrixStack.top * math::mat4::translation(20, 10, 0);
    target().draw(shape, nullptr);
    vela::matrixStack.pop();
    expectCovers(21, 12, 25, 16);
}

TEST_F(ShapeTest, RotationTurnsAboutTheOrigin) {
    // Two texels over 16 pixels make each texel an 8 by 8 block.
    Texture texture = distinctTexels(2);
    RectangleShape shape = RectangleShape::create(texture, math::vec2(32, 32), math::vec2(16, 16));
    // The origin (8,8) is the quad's centre. Placed on (32,32), the quad spans 24 to 40 both ways.
    shape.origin(math::vec2(8, 8));
    shape.rotation(std::numbers::pi_v<float> / 2);
    target().draw(shape, nullptr);
    // The origin, the quad's centre, lands on the position, and the quad
    // turns a quarter clockwise on screen (y points down): the top-left
    // texel goes to the top-right, the bottom-left one to the top-left.
    expectCovers(24, 24, 40, 40);
    // Each probe lies 4 pixels from the centre, inside one quadrant's 8 by 8 block.
    EXPECT_EQ(target().pixel(36, 28), texel(0, 0));
    EXPECT_EQ(target().pixel(36, 36), texel(1, 0));
    EXPECT_EQ(target().pixel(28, 36), texel(1, 1));
    EXPECT_EQ(target().pixel(28, 28), texel(0, 1));
}

TEST_F(ShapeTest, OriginIsPlacedOnThePosition) {
    RectangleShape shape = RectangleShape::create(*_white, math::vec2(20, 20), math::vec2(8, 4));
    // Origin (8,4) on position (20,20) puts the quad at [12,20) × [16,20).
    shape.origin(math::vec2(8, 4));  // the bottom-right corner
    target().draw(shape, nullptr);
    expectCovers(12, 16, 20, 20);
}

TEST_F(ShapeTest, TextureRectangleMapsTheCorners) {
    Texture texture = distinctTexels(8);
    // The vec4 holds u from 0.25 to 0.5 and v from 0.5 to 0.75.
    RectangleShape shape = RectangleShape::create(texture, math::vec2(0, 0), math::vec2(16, 16),
                                                  math::vec4(0.25f, 0.5f, 0.5f, 0.75f));
    target().draw(shape, nullptr);
    // u 0.25 to 0.5 spans texel columns 2 and 3, v 0.5 to 0.75 rows 4 and 5.
    EXPECT_EQ(target().pixel(0, 0), texel(2, 4));
    EXPECT_EQ(target().pixel(15, 0), texel(3, 4));
    EXPECT_EQ(target().pixel(0, 15), texel(2, 5));
    EXPECT_EQ(target().pixel(15, 15), texel(3, 5));
    // 16 pixels over two texels: pixels 0 to 7 get column 2 and row 4, and pixels 8 to 15 get
    // column 3 and row 5.
    EXPECT_EQ(target().pixel(7, 7), texel(2, 4));
    EXPECT_EQ(target().pixel(8, 8), texel(3, 5));
    expectCovers(0, 0, 16, 16);
}

TEST_F(ShapeTest, HalfTransparentTexelBlendsOverTheClearColour) {
    const std::array<std::uint8_t, 4> red{255, 0, 0, 128};
    Texture texture;
    texture.create(1, 1, std::as_bytes(std::span(red)));
    RectangleShape shape = RectangleShape::create(texture, math::vec2(0, 0), math::vec2(4, 4));
    // Blending is switched on only for this draw and switched off right after it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Clears to opaque blue, (0, 0, 255, 255), which the blended texel falls over.
    target().clear(0, 0, 1);
    target().draw(shape, nullptr);
    glDisable(GL_BLEND);
    const Pixel blended = target().pixel(1, 1);
    // a = 128/255: red = 255·a, blue = 255·(1 − a), alpha = a·a + 1·(1 − a).
    EXPECT_NEAR(blended[0], 128, 1);
    EXPECT_EQ(blended[1], 0);
    EXPECT_NEAR(blended[2], 127, 1);
    // Alpha: 128·128/255 + 255·127/255 ≈ 64 + 127 = 191.
    EXPECT_NEAR(blended[3], 191, 1);
    // Outside the 4 by 4 quad, the clear colour is left as it was.
    EXPECT_EQ(target().pixel(5, 5), (Pixel{0, 0, 255, 255}));
}

// A shape without a texture binds nothing, so it draws with what unit 0 already holds: here
// texel(0,0) = (10, 10, 200, 255).
TEST_F(ShapeTest, WithoutATextureUnitZeroKeepsWhatItHolds) {
    Texture texture = distinctTexels(1);
    texture.bind(0);
    RectangleShape shape = RectangleShape::create(math::vec2(2, 2), math::vec2(3, 3));
    EXPECT_EQ(shape.texture(), nullptr);
    target().draw(shape, nullptr);
    EXPECT_EQ(target().pixel(3, 3), texel(0, 0));
}

TEST_F(ShapeTest, SizeChangesShowOnlyAfterCreate) {
    RectangleShape shape = RectangleShape::create(*_white, math::vec2(0, 0), math::vec2(4, 4));
    // size() is a reference, but the mesh keeps its old 4 by 4 quad until create is called again.
    shape.size() = math::vec2(8, 8);
    target().draw(shape, nullptr);
    expectCovers(0, 0, 4, 4);
    shape.create();
    target().draw(shape, nullptr);
    expectCovers(0, 0, 8, 8);
}

// A disposed shape fails with "Mesh not valid!" and still leaves the model stack balanced. Calling
// create afterwards makes it drawable again.
TEST_F(ShapeTest, DisposedShapeStopsWithMeshNotValid) {
    RectangleShape shape = RectangleShape::create(*_white, math::vec2(0, 0), math::vec2(4, 4));
    shape.dispose();
    EXPECT_FALSE(shape.valid());
    shape.dispose();
    try {
        target().draw(shape, nullptr);
        FAIL() << "no error";
    } catch (const platform::AssertError& e) {
        EXPECT_EQ(e.message(), "Mesh not valid!");
    }
    EXPECT_EQ(vela::matrixStack._top_pos, 0u);
    EXPECT_TRUE(_white->valid());  // the shape never owned it
    shape.create();
    EXPECT_TRUE(shape.valid());
    target().draw(shape, nullptr);
    expectCovers(0, 0, 4, 4);
}

TEST_F(ShapeTest, NonFinitePositionStopsWithAssertionFailure) {
    // A NaN in the position makes the draw fail after it has pushed the model stack, and nothing
    // is drawn.
    RectangleShape shape = RectangleShape::create(*_white, math::vec2(NAN, 0), math::vec2(4, 4));
    try {
        target().draw(shape, nullptr);
        FAIL() << "no error";
    } catch (const platform::AssertError& e) {
        EXPECT_EQ(e.message(), "Assertion failure");
    }
    EXPECT_EQ(target().pixel(1, 1), kNothing);
    vela::matrixStack.pop();  // the fatal error came after the draw's push
}

// A program with no matrix uniforms registered makes the draw throw before anything reaches the
// target.
TEST_F(ShapeTest, ProgramWithoutTheMatricesRaisesAndDrawsNothing) {
    RectangleShape shape = RectangleShape::create(*_white, math::vec2(0, 0), math::vec2(4, 4));
    vela::ShaderProgram bare;
    vela::Shader vertex;
    vertex.load(vela::ShaderType::Vertex, vela::ShaderProgram::vertexSource);
    vela::Shader fragment;
    fragment.load(vela::ShaderType::Fragment, vela::ShaderProgram::fragmentSource);
    bare.attach(vertex);
    bare.attach(fragment);
    bare.link();
    EXPECT_THROW(target().draw(shape, &bare), platform::Exception);
    EXPECT_EQ(target().pixel(1, 1), kNothing);
    vela::matrixStack.pop();  // the failed draw left its push behind
}

}  // namespace
