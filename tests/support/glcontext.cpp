// The process's test context, and keeping Mesa loaded for LeakSanitizer.
//
// Mesa unloads its driver libraries when the last context goes; allocations
// it keeps until exit then have no symbols, and the suppressions in
// tests/lsan.supp (matched by library name) cannot apply. Loading the
// libraries once more with RTLD_NODELETE, before anything else runs, keeps
// them mapped to the end.
#include "tests/support/glcontext.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <glad/gl.h>

#include <string>

namespace testsupport {

namespace {

__attribute__((constructor)) void keepMesaResident() {
    const char* const libraries[] = {
        "libEGL_mesa.so.0",
        "libGLX_mesa.so.0",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
    };
    for (const char* library : libraries) dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string failure;  // set once making it failed
};

Context& context() {
    static Context instance;
    return instance;
}

// Releases the context after the last test, before static destruction.
class ContextEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        Context& c = context();
        if (c.context != nullptr) SDL_GL_DeleteContext(c.context);
        if (c.window != nullptr) SDL_DestroyWindow(c.window);
        if (c.window != nullptr || c.context != nullptr) SDL_Quit();
        c.context = nullptr;
        c.window = nullptr;
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ContextEnvironment);

bool makeContext(Context& c) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        c.failure = std::string("SDL_Init: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    c.window = SDL_CreateWindow("gl test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (c.window == nullptr) {
        c.failure = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return false;
    }
    c.context = SDL_GL_CreateContext(c.window);
    if (c.context == nullptr) {
        c.failure = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
        return false;
    }
    if (gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress)) == 0) {
        c.failure = "gladLoadGL found no OpenGL";
        return false;
    }
    return true;
}

}  // namespace

bool ensureGlContext(std::string& why) {
    Context& c = context();
    if (c.context == nullptr && c.failure.empty() && !makeContext(c) && c.failure.empty()) {
        c.failure = "no context";
    }
    if (!c.failure.empty()) {
        why = c.failure;
        return false;
    }
    if (SDL_GL_MakeCurrent(c.window, c.context) != 0) {
        why = std::string("SDL_GL_MakeCurrent: ") + SDL_GetError();
        return false;
    }
    return true;
}

void GlTest::SetUp() {
    std::string why;
    ASSERT_TRUE(ensureGlContext(why)) << "no OpenGL 3.2 core context (is SDL_VIDEODRIVER=offscreen set?): " << why;
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

void GlTest::TearDown() {
    std::string why;
    if (!ensureGlContext(why)) return;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the test left an OpenGL error behind";
}

}  // namespace testsupport
