// ShaderProgram: attaching, linking, the uniform cache, the eight uploads
// and the per-thread default program.
#include "vela/rendering/shaderprogram.hpp"

#include <glad/gl.h>

#include <memory>
#include <utility>

#include "platform/exception.hpp"
#include "platform/file.hpp"
#include "platform/perthread.hpp"

namespace vela {

namespace {
std::unique_ptr<ShaderProgram> noProgram() { return nullptr; }
// Each thread's reference names its own slot from platform::perThread, seeded through noProgram,
// so a program loaded on one thread is not seen on another.
thread_local std::unique_ptr<ShaderProgram>& defaultProgram =
    platform::perThread<std::unique_ptr<ShaderProgram>, noProgram>();
}  // namespace

// The program object is created on construction, so a ShaderProgram can only be made while an
// OpenGL context is current.
ShaderProgram::ShaderProgram() : _program(glCreateProgram()) {}

// The moved-from program is left with id 0, so its valid() is false, and the uniform cache moves
// along with the name.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : _program(std::exchange(other._program, 0)), _properties(std::move(other._properties)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        _program = std::exchange(other._program, 0);
        _properties = std::move(other._properties);
    }
    return *this;
}

void ShaderProgram::attach(Shader& shader) {
    // Compiling here means a bad stage raises from attach, before it is attached.
    shader.compile();
    glAttachShader(_program, shader.id());
}

void ShaderProgram::link() {
    glLinkProgram(_program);
    bind();
}

void ShaderProgram::bind() { glUseProgram(_program); }

std::int32_t ShaderProgram::registerUniform(std::string_view uniform) {
    // The transparent hash and equal_to<> let find take the string_view directly; a std::string is
    // built only on a miss, giving glGetUniformLocation the zero-terminated name it needs.
    if (const auto found = _properties.find(uniform); found != _properties.end()) return found->second;
    const std::string name(uniform);
    // OpenGL assigns uniform locations at link time, so this belongs after link().
    const std::int32_t location = glGetUniformLocation(_program, name.c_str());
    _properties.emplace(name, location);
    return location;
}

std::int32_t ShaderProgram::location(std::string_view uniform) const {
    const auto found = _properties.find(uniform);
    if (found == _properties.end()) {
        throw platform::Exception("Uniform '" + std::string(uniform) + "' is not defined!", FR_HERE);
    }
    return found->second;
}

void ShaderProgram::set(std::string_view uniform, std::int32_t value) { glUniform1i(location(uniform), value); }

void ShaderProgram::set(std::string_view uniform, float value) { glUniform1f(location(uniform), value); }

void ShaderProgram::set(std::string_view uniform, const math::vec2& value) {
    glUniform2fv(location(uniform), 1, value.value_ptr());
}

void ShaderProgram::set(std::string_view uniform, const math::vec3& value) {
    glUniform3fv(location(uniform), 1, value.value_ptr());
}

void ShaderProgram::set(std::string_view uniform, const math::vec4& value) {
    glUniform4fv(location(uniform), 1, value.value_ptr());
}

void ShaderProgram::set(std::string_view uniform, const math::mat2& value) {
    glUniformMatrix2fv(location(uniform), 1, GL_TRUE, value.value_ptr());
}

void ShaderProgram::set(std::string_view uniform, const math::mat3& value) {
    glUniformMatrix3fv(location(uniform), 1, GL_TRUE, value.value_ptr());
}

void ShaderProgram::set(std::string_view uniform, const math::mat4& value) {
    glUniformMatrix4fv(location(uniform), 1, GL_TRUE, value.value_ptr());
}

void ShaderProgram::load() {
    // The variable holds the new program from here on, even if a stage fails.
    defaultProgram = std::make_unique<ShaderProgram>();
    ShaderProgram& program = *defaultProgram;
    Shader vertex;
    vertex.load(ShaderType::Vertex, vertexSource);
    Shader fragment;
    fragment.load(ShaderType::Fragment, fragmentSource);
    // attach compiles each stage, so a compile error raises here with defaultProgram already
    // holding the unlinked program.
    program.attach(vertex);
    program.attach(fragment);
    program.link();
    program.bind();
    // The three locations are cached after linking so that set() finds them; set("tex", 0) writes
    // into this program because bind() just made it current.
    program.registerUniform("tex");
    program.registerUniform("transform");
    program.registerUniform("projection");
    program.set("tex", 0);
}

ShaderProgram* ShaderProgram::defaultShader() noexcept { return defaultProgram.get(); }

ShaderProgram ShaderProgram::fromVertexFragmentFiles(const std::string& vertex, const std::string& fragment) {
    Shader vertexStage;
    // Both files are read before the program object is created, so a read failure leaves no GL
    // program behind.
    vertexStage.load(ShaderType::Vertex, platform::readFile(vertex));
    Shader fragmentStage;
    fragmentStage.load(ShaderType::Fragment, platform::readFile(fragment));
    ShaderProgram program;
    program.attach(vertexStage);
    program.attach(fragmentStage);
    program.link();
    // With nothing registered, each set() on the returned program raises until registerUniform()
    // has been called for that name.
    return program;
}

}  // namespace vela
