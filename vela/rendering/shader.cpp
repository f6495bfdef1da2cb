// Shader: source hand-over, compilation and its error log.
#include "vela/rendering/shader.hpp"

#include <glad/gl.h>

#include <utility>
#include <vector>

#include "platform/exception.hpp"

namespace vela {

namespace {
// Tessellation stages are OpenGL 4.0; the 3.2 core loader does not name them.
constexpr GLenum kTessControlShader = 0x8E88;
constexpr GLenum kTessEvaluationShader = 0x8E87;
}  // namespace

std::string toString(ShaderType type) {
    switch (type) {
        case ShaderType::Vertex: return "Vertex";
        case ShaderType::TessControl: return "TessControl";
        case ShaderType::TessEvaluation: return "TessEvaluation";
        case ShaderType::Geometry: return "Geometry";
        case ShaderType::Fragment: return "Fragment";
    }
    // Only a value outside the enum gets here, e.g. static_cast<ShaderType>(7) gives
    // cast(ShaderType)7.
    return "cast(ShaderType)" + std::to_string(static_cast<unsigned>(type));
}

// The source object is left with id 0 and uncompiled, so only this one holds the GL name.
Shader::Shader(Shader&& other) noexcept
    : _id(std::exchange(other._id, 0)),
      _content(std::move(other._content)),
      _compiled(std::exchange(other._compiled, false)) {}

Shader& Shader::operator=(Shader&& other) noexcept {
    if (this != &other) {
        _id = std::exchange(other._id, 0);
        _content = std::move(other._content);
        _compiled = std::exchange(other._compiled, false);
    }
    return *this;
}

// A compile failure raises out of here, so no Shader is returned for bad source.
Shader Shader::create(ShaderType type, std::string_view content) {
    Shader shader;
    shader.load(type, content);
    shader.compile();
    return shader;
}

bool Shader::load(ShaderType type, std::string_view content) {
    _content = std::string(content);
    // kind stays 0 only when no case matches type, which is what the check below tests.
    GLenum kind = 0;
    switch (type) {
        case ShaderType::Vertex: kind = GL_VERTEX_SHADER; break;
        case ShaderType::TessControl: kind = kTessControlShader; break;
        case ShaderType::TessEvaluation: kind = kTessEvaluationShader; break;
        case ShaderType::Geometry: kind = GL_GEOMETRY_SHADER; break;
        case ShaderType::Fragment: kind = GL_FRAGMENT_SHADER; break;
    }
    if (kind == 0) throw platform::Exception("ShaderType " + toString(type) + " is not defined!", FR_HERE);
    _id = glCreateShader(kind);
    // The explicit length means OpenGL reads exactly the stored characters, with no reliance on a
    // terminating zero.
    const GLchar* source = _content.data();
    const auto length = static_cast<GLint>(_content.size());
    glShaderSource(_id, 1, &source, &length);
    return true;
}

bool Shader::compile() {
    // Already-compiled shaders return at once, so attach may call compile on any stage without
    // recompiling it.
    if (_compiled) return true;
    glCompileShader(_id);
    GLint status = 0;
    glGetShaderiv(_id, GL_COMPILE_STATUS, &status);
    if (status == 0) {
        GLint length = 0;  // counts the terminating zero
        glGetShaderiv(_id, GL_INFO_LOG_LENGTH, &length);
        // At least one element is allocated so data() points at a buffer even for an empty log;
        // the message uses written, e.g. a reported length of 42 yields 41 characters, the
        // terminator excluded.
        std::vector<GLchar> log(static_cast<std::size_t>(length > 0 ? length : 1));
        GLsizei written = 0;
        glGetShaderInfoLog(_id, static_cast<GLsizei>(log.size()), &written, log.data());
        throw platform::Exception(std::string(log.data(), static_cast<std::size_t>(written)), FR_HERE);
    }
    _compiled = true;
    return true;
}

}  // namespace vela
