// Shader and ShaderProgram on a real context: sources, compile errors, the
// uniform cache and the eight uploads.
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <type_traits>

#include "platform/exception.hpp"
#include "platform/file.hpp"
#include "tests/support/glcallcounter.hpp"
#include "tests/support/glcontext.hpp"
#include "vela/rendering/shader.hpp"
#include "vela/rendering/shaderprogram.hpp"

namespace {

using testsupport::GlCallCounter;
using testsupport::GlTest;
using vela::Shader;
using vela::ShaderProgram;
using vela::ShaderType;

// Tests Shader and ShaderProgram against a live OpenGL context. A Shader is loaded (which creates
// the GL object and stores its source), then compiled once, and ShaderProgram::attach compiles any
// shader that is not yet compiled. ShaderProgram::load builds a per-thread default program, makes
// it current and registers its uniforms. The uniform cache maps each registered name to its
// location, and set refuses names that were never registered. GlCallCounter checks how many driver
// calls are made, and values written with set are read back from OpenGL with glGetUniform*.
static_assert(!std::is_copy_constructible_v<Shader> && std::is_nothrow_move_constructible_v<Shader>);
static_assert(!std::is_copy_constructible_v<ShaderProgram> && std::is_nothrow_move_constructible_v<ShaderProgram>);

// Each of the five named stages prints its own name, while any other numeric value, whether just
// past the range (5) or far outside it (255), prints as "cast(ShaderType)" followed by the number.
TEST(ShaderType, Text) {
    const struct {
        ShaderType type;
        const char* text;
    } cases[] = {
        {ShaderType::Vertex, "Vertex"},
        {ShaderType::TessControl, "TessControl"},
        {ShaderType::TessEvaluation, "TessEvaluation"},
        {ShaderType::Geometry, "Geometry"},
        {ShaderType::Fragment, "Fragment"},
        {static_cast<ShaderType>(5), "cast(ShaderType)5"},
        {static_cast<ShaderType>(255), "cast(ShaderType)255"},
    };
    for (const auto& c : cases) EXPECT_EQ(vela::toString(c.type), c.text);
}

// The full texts are compared, and the sizes are pinned as well, so any change to the engine's
// default shader text, including whitespace or tabs, fails here.
TEST(DefaultProgramSource, IsTheEnginesTextToTheByte) {
    const std::string vertex =
        "#version 330\n"
        "layout(location = 0) in vec3 in_position;\n"
        "layout(location = 1) in vec2 in_tex;\n"
        "\n"
        "uniform mat4 transform;\n"
        "uniform mat4 projection;\n"
        "\n"
        "out vec2 texCoord;\n"
        "\n"
        "void main()\n"
        "{\n"
        "\tgl_Position = projection * transform * vec4(in_position, 1);\n"
        "\n"
        "\ttexCoord = in_tex;\n"
        "}\n";
    const std::string fragment =
        "#version 330\n"
        "uniform sampler2D tex;\n"
        "\n"
        "in vec2 texCoord;\n"
        "\n"
        "layout(location = 0) out vec4 out_frag_color;\n"
        "\n"
        "void main()\n"
        "{\n"
        "\tout_frag_color = texture(tex, texCoord);\n"
        "}\n";
    EXPECT_EQ(std::string(ShaderProgram::vertexSource), vertex);
    EXPECT_EQ(std::string(ShaderProgram::fragmentSource), fragment);
    EXPECT_EQ(ShaderProgram::vertexSource.size(), 262u);
    EXPECT_EQ(ShaderProgram::fragmentSource.size(), 161u);
}

// Adds nothing to GlTest. It exists only so these cases carry their own fixture name.
class ShaderTest : public GlTest {};

// load creates the GL shader object, which makes the shader valid, but it does not compile.
// compile talks to the driver only the first time, and attach skips shaders that are already
// compiled.
TEST_F(ShaderTest, LoadThenCompileOnce) {
    Shader shader;
    EXPECT_FALSE(shader.valid());
    EXPECT_TRUE(shader.load(ShaderType::Fragment, ShaderProgram::fragmentSource));
    EXPECT_TRUE(shader.valid());
    EXPECT_FALSE(shader.compiled());
    EXPECT_EQ(shader.content(), ShaderProgram::fragmentSource);
    GLint kind = 0;
    glGetShaderiv(shader.id(), GL_SHADER_TYPE, &kind);
    EXPECT_EQ(kind, GL_FRAGMENT_SHADER);

    // Across the two compile calls and the attach below, the driver's compile entry point must be
    // reached exactly once.
    GlCallCounter<glad_glCompileShader> compiles;
    EXPECT_TRUE(shader.compile());
    EXPECT_TRUE(shader.compile());
    EXPECT_EQ(compiles.calls(), 1);
    EXPECT_TRUE(shader.compiled());

    ShaderProgram program;
    program.attach(shader);  // already compiled: not again
    EXPECT_EQ(compiles.calls(), 1);
}

// create loads and compiles in one step. The geometry source is a minimal points-in, points-out
// pass-through, enough to show the Geometry stage maps to GL_GEOMETRY_SHADER.
TEST_F(ShaderTest, CreateCompilesEveryStageKind) {
    const Shader vertex = Shader::create(ShaderType::Vertex, ShaderProgram::vertexSource);
    EXPECT_TRUE(vertex.compiled());
    GLint kind = 0;
    glGetShaderiv(vertex.id(), GL_SHADER_TYPE, &kind);
    EXPECT_EQ(kind, GL_VERTEX_SHADER);
    const Shader geometry = Shader::create(ShaderType::Geometry,
                                           "#version 330\nlayout(points) in;\nlayout(points, max_vertices = 1) out;\n"
                                           "void main() { gl_Position = gl_in[0].gl_Position; EmitVertex(); }\n");
    glGetShaderiv(geometry.id(), GL_SHADER_TYPE, &kind);
    EXPECT_EQ(kind, GL_GEOMETRY_SHADER);
}

// The source is stored before the type is checked, so after the throw content() still returns the
// text while valid() stays false. The message uses the same "cast(ShaderType)N" form as toString.
TEST_F(ShaderTest, UndefinedTypeRaisesAfterStoringTheSource) {
    Shader shader;
    try {
        shader.load(static_cast<ShaderType>(5), "source text");
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), "ShaderType cast(ShaderType)5 is not defined!");
    }
    EXPECT_EQ(shader.content(), "source text");
    EXPECT_FALSE(shader.valid());
}

// The exception carries the driver's info log exactly, and the shader stays uncompiled, so a later
// attach tries the compile again and throws again.
TEST_F(ShaderTest, CompileFailureRaisesTheDriversLog) {
    Shader shader;
    shader.load(ShaderType::Vertex, "#version 330\nvoid main() { this is not glsl; }\n");
    std::string message;
    try {
        shader.compile();
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        message = std::string(e.message());
    }
    EXPECT_FALSE(shader.compiled());
    // The log as the driver gives it, without its terminating zero.
    GLint length = 0;
    // GL_INFO_LOG_LENGTH counts the terminating zero. The buffer is read at that length and then
    // cut by one, so that it matches a message that has no embedded zero.
    glGetShaderiv(shader.id(), GL_INFO_LOG_LENGTH, &length);
    ASSERT_GT(length, 1);
    std::string log(static_cast<std::size_t>(length), '\0');
    glGetShaderInfoLog(shader.id(), length, nullptr, log.data());
    log.resize(static_cast<std::size_t>(length) - 1);
    EXPECT_EQ(message, log);
    EXPECT_EQ(message.find('\0'), std::string::npos);
    EXPECT_NE(message.find("error"), std::string::npos) << message;

    // The failure propagates out of attach as well, and nothing is compiled.
    ShaderProgram program;
    EXPECT_THROW(program.attach(shader), platform::Exception);
    EXPECT_FALSE(shader.compiled());
}

// Each case starts with the default program built on the test's context.
class ProgramTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The default program is built only if the base SetUp left a usable context, so that no GL
        // calls run after a fatal failure there.
        if (!HasFatalFailure()) ShaderProgram::load();
    }
    // Valid only after load has run on this thread, since defaultShader() is per thread.
    ShaderProgram& program() { return *ShaderProgram::defaultShader(); }
};

// Shows that load links the program, makes it current and registers exactly the three uniforms the
// default sources declare. The sampler starts at unit 0 and changes to 1 only once the program is
// bound and set is called.
TEST_F(ProgramTest, DefaultProgramIsBuiltAndCurrent) {
    ASSERT_NE(ShaderProgram::defaultShader(), nullptr);
    EXPECT_TRUE(program().valid());
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), program().id());
    GLint linked = 0;
    glGetProgramiv(program().id(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    for (const char* name : {"tex", "transform", "projection"}) {
        EXPECT_GE(program().registerUniform(name), 0) << name;
    }
    GLint tex = -1;
    glGetUniformiv(program().id(), program().registerUniform("tex"), &tex);
    EXPECT_EQ(tex, 0);
    program().bind();
    program().set("tex", 1);
    glGetUniformiv(program().id(), program().registerUniform("tex"), &tex);
    EXPECT_EQ(tex, 1);
}

// Each load builds a new GL program, so after the second call the default shader reports a
// different id.
TEST_F(ProgramTest, SecondLoadReplacesTheProgram) {
    const GLuint first = program().id();
    ShaderProgram::load();
    EXPECT_NE(program().id(), first);
}

// set looks names up only in the cache and never asks OpenGL. The empty name and names the program
// lacks all throw the same "Uniform '<name>' is not defined!" message, and the check comes before
// the upload for every value type, matrices and vectors included.
TEST_F(ProgramTest, UnregisteredNameRaises) {
    const struct {
        const char* name;
    } names[] = {{"texRect"}, {"color"}, {""}};
    for (const auto& n : names) {
        try {
            program().set(n.name, 1.0f);
            ADD_FAILURE() << "no exception for " << n.name;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), "Uniform '" + std::string(n.name) + "' is not defined!");
        }
    }
    EXPECT_THROW(program().set("texRect", math::mat4::identity()), platform::Exception);
    EXPECT_THROW(program().set("texRect", math::vec4(1, 2, 3, 4)), platform::Exception);
}

// A name the program lacks is still cached, with location -1, so a second registration costs no
// glGetUniformLocation call. set on that name then uploads to -1, which OpenGL ignores without
// raising an error.
TEST_F(ProgramTest, RegisteredNameTheProgramLacksIsCachedAsMinusOne) {
    GlCallCounter<glad_glGetUniformLocation> lookups;
    EXPECT_EQ(program().registerUniform("texRect"), -1);
    EXPECT_EQ(program().registerUniform("texRect"), -1);
    EXPECT_EQ(lookups.calls(), 1);
    program().bind();
    EXPECT_NO_THROW(program().set("texRect", math::vec4(0, 0, 1, 1)));
    EXPECT_NO_THROW(program().set("texRect", 3));
    // Cached names are not asked again either.
    const std::int32_t transform = program().registerUniform("transform");
    EXPECT_EQ(program().registerUniform("transform"), transform);
    EXPECT_EQ(lookups.calls(), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));  // -1 is ignored by OpenGL
}

// A program with one uniform of each uploaded type, read back from OpenGL.
constexpr const char* kAllTypesVertex =
    "#version 330\n"
    "uniform int i; uniform float f; uniform vec2 v2; uniform vec3 v3; uniform vec4 v4;\n"
    "uniform mat2 m2; uniform mat3 m3; uniform mat4 m4;\n"
    "out float sum;\n"
    "void main() {\n"
    "  sum = float(i) + f + v2.x + v3.x + v4.x + m2[0][0] + m3[0][0] + m4[0][0];\n"
    "  gl_Position = vec4(sum);\n"
    "}\n";
constexpr const char* kAllTypesFragment =
    "#version 330\nin float sum;\nout vec4 color;\nvoid main() { color = vec4(sum); }\n";

// The shaders are only loaded here, so attach compiles them before link. Bind comes before any
// set, because uniform uploads go to the current program.
TEST_F(ProgramTest, EightUploadsMatricesTransposed) {
    Shader vertex;
    vertex.load(ShaderType::Vertex, kAllTypesVertex);
    Shader fragment;
    fragment.load(ShaderType::Fragment, kAllTypesFragment);
    ShaderProgram p;
    p.attach(vertex);
    p.attach(fragment);
    p.link();
    for (const char* name : {"i", "f", "v2", "v3", "v4", "m2", "m3", "m4"}) {
        ASSERT_GE(p.registerUniform(name), 0) << name;
    }
    p.bind();
    p.set("i", 42);
    p.set("f", 2.5f);
    p.set("v2", math::vec2(1, 2));
    p.set("v3", math::vec3(3, 4, 5));
    p.set("v4", math::vec4(6, 7, 8, 9));
    math::mat2 m2;
    math::mat3 m3;
    math::mat4 m4;
    // Fills element (r, c) with base + 10 × r + c, with base 0, 100 and 200. For example, m3 (1,
    // 2) holds 112 and m4 (3, 0) holds 230.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (r < 2 && c < 2) m2.matrix[r][c] = static_cast<float>(10 * r + c);
            if (r < 3 && c < 3) m3.matrix[r][c] = static_cast<float>(100 + 10 * r + c);
            m4.matrix[r][c] = static_cast<float>(200 + 10 * r + c);
        }
    }
    p.set("m2", m2);
    p.set("m3", m3);
    p.set("m4", m4);

    GLint i = 0;
    glGetUniformiv(p.id(), p.registerUniform("i"), &i);
    EXPECT_EQ(i, 42);
    std::array<float, 16> got{};
    glGetUniformfv(p.id(), p.registerUniform("f"), got.data());
    EXPECT_EQ(got[0], 2.5f);
    glGetUniformfv(p.id(), p.registerUniform("v2"), got.data());
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 2);
    glGetUniformfv(p.id(), p.registerUniform("v3"), got.data());
    // Only the last component of each vector is checked, which is enough to show all of its
    // components were uploaded.
    EXPECT_EQ(got[2], 5);
    glGetUniformfv(p.id(), p.registerUniform("v4"), got.data());
    EXPECT_EQ(got[3], 9);
    // OpenGL hands matrices back column by column: element (r, c) of our
    // row-by-row matrix must sit at c × n + r.
    const struct {
        const char* name;
        int n;
        float base;
    } matrices[] = {{"m2", 2, 0}, {"m3", 3, 100}, {"m4", 4, 200}};
    for (const auto& m : matrices) {
        got.fill(-1);
        glGetUniformfv(p.id(), p.registerUniform(m.name), got.data());
        for (int r = 0; r < m.n; ++r) {
            for (int c = 0; c < m.n; ++c) {
                // Worked example: m3 (r = 1, c = 2), which holds 112, must be read back at index 2
                // × 3 + 1 = 7.
                EXPECT_EQ(got[static_cast<std::size_t>(c * m.n + r)], m.base + 10 * r + c) << m.name << " " << r << c;
            }
        }
    }
}

// The folder name combines the run's random seed with the fixture's address, so parallel runs do
// not collide. The files are written in binary mode, so their bytes equal the default sources.
TEST_F(ProgramTest, FromVertexFragmentFiles) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("shaders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    const std::string vertexPath = (folder / "a.vert").string();
    const std::string fragmentPath = (folder / "a.frag").string();
    std::ofstream(vertexPath, std::ios::binary) << ShaderProgram::vertexSource;
    std::ofstream(fragmentPath, std::ios::binary) << ShaderProgram::fragmentSource;

    ShaderProgram p = ShaderProgram::fromVertexFragmentFiles(vertexPath, fragmentPath);
    GLint linked = 0;
    glGetProgramiv(p.id(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), p.id());
    // The loaded program is linked and current, but unlike load this path registers no uniforms,
    // so even transform is refused.
    EXPECT_THROW(p.set("transform", math::mat4::identity()), platform::Exception);  // nothing registered

    EXPECT_THROW(ShaderProgram::fromVertexFragmentFiles((folder / "missing.vert").string(), fragmentPath),
                 platform::FileException);
    // Opening the stream truncates the existing file, so only the broken source remains and the
    // compile failure surfaces through fromVertexFragmentFiles.
    std::ofstream(vertexPath, std::ios::binary) << "#version 330\nvoid main() { nonsense }\n";
    EXPECT_THROW(ShaderProgram::fromVertexFragmentFiles(vertexPath, fragmentPath), platform::Exception);
    std::filesystem::remove_all(folder);
}

// other starts non-null, so the null result proves the other thread ran and found no default
// program, because each thread has its own.
TEST_F(ProgramTest, OtherThreadsHaveNoDefaultProgram) {
    ShaderProgram* other = program().valid() ? &program() : nullptr;
    std::thread([&] { other = ShaderProgram::defaultShader(); }).join();
    EXPECT_EQ(other, nullptr);
}

}  // namespace
