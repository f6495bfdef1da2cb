// The table of OpenGL entry points the engine calls, in the order they are
// checked. Add an entry here when engine code starts calling a new one.
#include "vela/rendering/glsymbols.hpp"

#include <glad/gl.h>

#include <string>

#include "platform/exception.hpp"

namespace vela {

namespace {

// One checked entry point: the name that goes into the error message, paired with a test of
// whether the loader filled in its pointer.
struct Symbol {
    std::string_view name;
    bool (*loaded)() noexcept;  // reads the loader's function-pointer variable
};

// #fn turns the GL name into a string literal and glad_##fn names the loader's pointer variable.
// For example, FR_GL_SYMBOL(glClear) yields the name "glClear" and tests glad_glClear. The lambda
// captures nothing, so it converts to the plain function pointer that `loaded` holds.
#define FR_GL_SYMBOL(fn) Symbol{#fn, []() noexcept { return glad_##fn != nullptr; }}

// Entries are checked in array order, and only the first missing one is reported, so a context
// lacking several entry points shows one name per run.
const Symbol kSymbols[] = {
    // State, clearing and drawing.
    FR_GL_SYMBOL(glGetError),
    FR_GL_SYMBOL(glGetIntegerv),
    FR_GL_SYMBOL(glEnable),
    FR_GL_SYMBOL(glBlendFunc),
    FR_GL_SYMBOL(glViewport),
    FR_GL_SYMBOL(glClearColor),
    FR_GL_SYMBOL(glClear),
    FR_GL_SYMBOL(glDrawElements),
    FR_GL_SYMBOL(glPixelStorei),
    // Vertex arrays and buffers.
    FR_GL_SYMBOL(glGenVertexArrays),
    FR_GL_SYMBOL(glBindVertexArray),
    FR_GL_SYMBOL(glDeleteVertexArrays),
    FR_GL_SYMBOL(glGenBuffers),
    FR_GL_SYMBOL(glBindBuffer),
    FR_GL_SYMBOL(glBufferData),
    FR_GL_SYMBOL(glDeleteBuffers),
    FR_GL_SYMBOL(glVertexAttribPointer),
    FR_GL_SYMBOL(glEnableVertexAttribArray),
    // Textures.
    FR_GL_SYMBOL(glGenTextures),
    FR_GL_SYMBOL(glBindTexture),
    FR_GL_SYMBOL(glActiveTexture),
    FR_GL_SYMBOL(glTexImage2D),
    FR_GL_SYMBOL(glTexParameteri),
    FR_GL_SYMBOL(glGenerateMipmap),
    FR_GL_SYMBOL(glDeleteTextures),
    // Shaders and programs.
    FR_GL_SYMBOL(glCreateShader),
    FR_GL_SYMBOL(glShaderSource),
    FR_GL_SYMBOL(glCompileShader),
    FR_GL_SYMBOL(glGetShaderiv),
    FR_GL_SYMBOL(glGetShaderInfoLog),
    FR_GL_SYMBOL(glCreateProgram),
    FR_GL_SYMBOL(glAttachShader),
    FR_GL_SYMBOL(glLinkProgram),
    FR_GL_SYMBOL(glUseProgram),
    FR_GL_SYMBOL(glGetUniformLocation),
    FR_GL_SYMBOL(glUniform1i),
    FR_GL_SYMBOL(glUniform1f),
    FR_GL_SYMBOL(glUniform2fv),
    FR_GL_SYMBOL(glUniform3fv),
    FR_GL_SYMBOL(glUniform4fv),
    FR_GL_SYMBOL(glUniformMatrix2fv),
    FR_GL_SYMBOL(glUniformMatrix3fv),
    FR_GL_SYMBOL(glUniformMatrix4fv),
    // The window's off-screen target.
    FR_GL_SYMBOL(glGenFramebuffers),
    FR_GL_SYMBOL(glBindFramebuffer),
    FR_GL_SYMBOL(glDeleteFramebuffers),
    FR_GL_SYMBOL(glFramebufferTexture),
    FR_GL_SYMBOL(glFramebufferRenderbuffer),
    FR_GL_SYMBOL(glCheckFramebufferStatus),
    FR_GL_SYMBOL(glDrawBuffers),
    FR_GL_SYMBOL(glGenRenderbuffers),
    FR_GL_SYMBOL(glBindRenderbuffer),
    FR_GL_SYMBOL(glRenderbufferStorage),
    FR_GL_SYMBOL(glDeleteRenderbuffers),
};

#undef FR_GL_SYMBOL

}  // namespace

// Returns an empty view when every entry is loaded. Each name views a string literal, so the
// returned view stays valid after the call.
std::string_view missingOpenGLSymbol() noexcept {
    for (const Symbol& symbol : kSymbols) {
        if (!symbol.loaded()) return symbol.name;
    }
    return {};
}

// If this runs before the loader has filled the pointers, they are all still null, and glGetError,
// the first entry, is the one reported.
void checkOpenGLSymbols() {
    const std::string_view missing = missingOpenGLSymbol();
    if (!missing.empty()) {
        // For example, a context without framebuffer texture attachment reports "Failed to load
        // OpenGL symbol [glFramebufferTexture]".
        throw platform::Exception("Failed to load OpenGL symbol [" + std::string(missing) + "]", FR_HERE);
    }
}

}  // namespace vela
