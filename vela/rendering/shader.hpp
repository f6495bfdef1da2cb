// Shader: one GLSL stage, loaded from source text and compiled once.
//
// Shader objects are never released: they stay until the GL context ends,
// so a Shader has `valid()` but no `dispose()`. It is move-only all the same,
// so that no two instances ever claim one GL name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vela/core/iverifiable.hpp"

namespace vela {

/// The stage a shader object is made for.
enum class ShaderType : std::uint8_t {
    Vertex = 0,
    TessControl = 1,
    TessEvaluation = 2,
    Geometry = 3,
    Fragment = 4,
};

/// The member's name ("Vertex", ...), or "cast(ShaderType)" and the value in
/// decimal for a value that is no member.
std::string toString(ShaderType type);

class Shader : public virtual IVerifiable {
public:
    Shader() = default;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;
    virtual ~Shader() = default;

    /// `load` then `compile`.
    static Shader create(ShaderType type, std::string_view content);

    /// Stores the source, makes a shader object of the type and hands it the
    /// source (not compiled). A type that is no member raises
    /// "ShaderType cast(ShaderType)<n> is not defined!" after storing the source.
    virtual bool load(ShaderType type, std::string_view content);
    /// Compiles once; a failure raises with the compiler's log as the message
    /// and leaves the shader uncompiled, so a later call tries again.
    virtual bool compile();
    virtual std::uint32_t id() const noexcept { return _id; }
    bool valid() const override { return _id != 0; }

    /// The source text last given to `load`.
    const std::string& content() const noexcept { return _content; }
    bool compiled() const noexcept { return _compiled; }

private:
    std::uint32_t _id = 0;
    std::string _content;
    bool _compiled = false;
};

}  // namespace vela
