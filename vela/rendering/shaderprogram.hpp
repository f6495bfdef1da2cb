// ShaderProgram: one linked GLSL program with its uniform-location cache,
// and the per-thread default program every draw without a program uses.
//
// Calling order: construct, `attach` each stage, `link`, `registerUniform`
// each uniform that will be set, then per use `bind` and any `set`. `set`
// writes into whatever program is current; it does not bind.
// Program objects are never released (no `dispose()`); the class is
// move-only so that no two instances claim one GL name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "math/matrix.hpp"
#include "math/vector.hpp"
#include "vela/core/iverifiable.hpp"
#include "vela/rendering/shader.hpp"

namespace vela {

class ShaderProgram : public virtual IVerifiable {
public:
    /// The default program's vertex stage: positions at location 0, texture
    /// coordinates at location 1, transformed by projection × transform.
    static constexpr std::string_view vertexSource =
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
    /// The default program's fragment stage: the texel of unit "tex", untinted.
    static constexpr std::string_view fragmentSource =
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

    /// A new, empty program object.
    ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    virtual ~ShaderProgram() = default;

    /// Compiles the stage if it is not yet (a failure raises its log) and
    /// attaches it.
    virtual void attach(Shader& shader);
    /// Links and makes the program current. Link failures are not reported.
    virtual void link();
    virtual void bind();
    /// The location of `uniform`, asked of OpenGL once and cached, -1
    /// included (setting such a name later does nothing).
    virtual std::int32_t registerUniform(std::string_view uniform);

    // Upload to the cached location in the current program; a name never
    // registered raises "Uniform '<name>' is not defined!". Matrices are
    // stored row by row, so they go up with the transpose flag set.
    virtual void set(std::string_view uniform, std::int32_t value);
    virtual void set(std::string_view uniform, float value);
    virtual void set(std::string_view uniform, const math::vec2& value);
    virtual void set(std::string_view uniform, const math::vec3& value);
    virtual void set(std::string_view uniform, const math::vec4& value);
    virtual void set(std::string_view uniform, const math::mat2& value);
    virtual void set(std::string_view uniform, const math::mat3& value);
    virtual void set(std::string_view uniform, const math::mat4& value);

    virtual std::uint32_t id() const noexcept { return _program; }
    bool valid() const override { return _program != 0; }

    /// Builds the calling thread's default program from the two sources
    /// above, registers "tex", "transform" and "projection" and sets "tex" to 0.
    static void load();
    /// The calling thread's default program; null before `load()`. It lives
    /// until the thread ends.
    static ShaderProgram* defaultShader() noexcept;
    /// A program linked from the vertex and fragment source files; no
    /// uniform registered. File and compile errors propagate.
    static ShaderProgram fromVertexFragmentFiles(const std::string& vertex, const std::string& fragment);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };

    std::int32_t location(std::string_view uniform) const;

    std::uint32_t _program = 0;
    std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> _properties;
};

}  // namespace vela
