// The floor of the game's start-up: the least a program can do and still show
// the game's first frame, written straight on SDL2, SDL2_image and OpenGL.
// Run by frostrun_startup_bench, which times it against the game's own
// start-up (startup_game.cpp) in the same way.
//
// It does only what that start-up cannot skip: the video subsystem, a
// 768 × 512 window (the game's flags) with a 3.2 core context and vertical
// sync off, the OpenGL entry points, blending, one program compiled from the
// engine's default sources, the 1 × 1 white texture, the off-screen target
// (RGB colour texture and depth renderbuffer), the atlas as a texture, and
// one frame of the game's first-frame draws: the grass clear and the fifteen
// atlas sprites into the target, then the BlueViolet clear and the target's
// image over the window, and one swap. No error is checked beyond what keeps
// a broken run from being timed as a fast one.
#include <SDL.h>
#include <SDL_image.h>
#include <glad/gl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/startupimage.hpp"
#include "bench/startupmarks.hpp"
#include "vela/rendering/shaderprogram.hpp"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 512;
constexpr float kScale = 4.0f;
constexpr Uint32 kGameWindowFlags = 1540;  // shown and focused, as the game asks

// A sprite of the game's first frame at scale 4: its place and size in
// logical units and its cell edges on the atlas's 16 × 16 grid.
struct Sprite {
    float x, y, w, h;
    int left, top, right, bottom;
};

// The first frame of a new run, in the order the game draws it: the seven
// road tiles, the first obstacle (still beyond the right edge), Pelko's head,
// the present in his hands, his arms and legs, the aim marker, and the
// points ("x0" in the big digits).
constexpr std::array<Sprite, 15> kFirstFrame{{
    {-0.317375f, 64, 32, 64, 7, 0, 9, 4},
    {31.6825f, 64, 32, 64, 7, 0, 9, 4},
    {63.6825f, 64, 32, 64, 7, 0, 9, 4},
    {95.6825f, 64, 32, 64, 7, 0, 9, 4},
    {127.6825f, 64, 32, 64, 7, 0, 9, 4},
    {159.6825f, 64, 32, 64, 7, 0, 9, 4},
    {191.6825f, 64, 32, 64, 7, 0, 9, 4},
    {216, 99, 16, 16, 6, 2, 7, 3},
    {8, 67, 32, 32, 0, 0, 2, 2},
    {19, 59, 16, 16, 5, 0, 6, 1},
    {8, 67, 48, 32, 2, 0, 5, 2},
    {24, 98, 16, 16, 0, 2, 1, 3},
    {88, 56, 16, 16, 0, 3, 1, 4},
    {0, 2, 16, 16, 0, 15, 1, 16},
    {12, 2, 16, 16, 0, 5, 1, 6},
}};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "startup floor: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

// Row-major matrices, uploaded transposed, as the engine does.
using Matrix = std::array<float, 16>;

Matrix orthographic(float left, float right, float bottom, float top) {
    return {2 / (right - left), 0, 0, -(right + left) / (right - left),
            0, 2 / (top - bottom), 0, -(top + bottom) / (top - bottom),
            0, 0, -1, 0,
            0, 0, 0, 1};
}

Matrix placed(float x, float y, float scale) {
    return {scale, 0, 0, x * scale, 0, scale, 0, y * scale, 0, 0, 1, 0, 0, 0, 0, 1};
}

GLuint compile(GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) fail("a default shader does not compile");
    return shader;
}

GLuint texture(GLint format, int width, int height, GLenum pixelFormat, const void* pixels, GLint filter) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, pixelFormat, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return name;
}

// One vertex array of quads (positions, texture coordinates, indices), as
// many as `count`, each drawn alone by its offset in the index buffer.
GLuint quads(const float* positions, const float* coordinates, int count) {
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, count * 12 * 4, positions, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, count * 8 * 4, coordinates, GL_STATIC_DRAW);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(1);
    std::array<GLuint, 6 * kFirstFrame.size()> indices{};
    for (int q = 0; q < count; ++q) {
        const GLuint base = static_cast<GLuint>(q) * 4;
        const GLuint quad[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
        for (int i = 0; i < 6; ++i) indices[static_cast<std::size_t>(q * 6 + i)] = quad[i];
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, count * 6 * 4, indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return vertexArray;
}

}  // namespace

int main(int argc, char** argv) {
    frostrun::bench::StartupMarks marks(argc, argv);
    marks.mark("main");

    // Video only; the window and its context.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("SDL_Init");
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    SDL_Window* window = SDL_CreateWindow("Frostrun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          kGameWindowFlags | SDL_WINDOW_OPENGL);
    if (window == nullptr) fail("SDL_CreateWindow");
    if (SDL_GL_CreateContext(window) == nullptr) fail("SDL_GL_CreateContext");
    SDL_GL_SetSwapInterval(0);
    if (gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress)) == 0) fail("gladLoadGL");
    marks.mark("context");

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vela::ShaderProgram::vertexSource));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, vela::ShaderProgram::fragmentSource));
    glLinkProgram(program);
    glUseProgram(program);
    const GLint transform = glGetUniformLocation(program, "transform");
    const GLint projection = glGetUniformLocation(program, "projection");
    glUniform1i(glGetUniformLocation(program, "tex"), 0);
    marks.mark("program");

    const unsigned char white[4] = {255, 255, 255, 255};
    texture(GL_RGBA, 1, 1, GL_RGBA, white, GL_LINEAR);
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    const GLuint image = texture(GL_RGB, kWidth, kHeight, GL_RGB, nullptr, GL_NEAREST);
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, image, 0);
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &drawBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) fail("the off-screen target");
    marks.mark("target");

    SDL_Surface* loaded = IMG_Load((std::string(FROSTRUN_SOURCE_DIR) + "/assets/textures.png").c_str());
    if (loaded == nullptr) fail("IMG_Load");
    SDL_Surface* rgba = loaded->format->BytesPerPixel == 4 ? loaded
                                                          : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) fail("SDL_ConvertSurfaceFormat");
    const GLuint atlas = texture(GL_RGBA, rgba->w, rgba->h, GL_RGBA, rgba->pixels, GL_NEAREST);
    marks.mark("atlas");

    // The sprites' quads, each on its own four vertices, and the display
    // plane's unit quad.
    constexpr double kInset = 0.01 / 256;
    std::array<float, 12 * kFirstFrame.size()> positions{};
    std::array<float, 8 * kFirstFrame.size()> coordinates{};
    for (std::size_t i = 0; i < kFirstFrame.size(); ++i) {
        const Sprite& s = kFirstFrame[i];
        const float corners[12] = {0, 0, 0, s.w, 0, 0, s.w, s.h, 0, 0, s.h, 0};
        const auto l = static_cast<float>(s.left / 16.0 + kInset);
        const auto t = static_cast<float>(s.top / 16.0 + kInset);
        const auto r = static_cast<float>(s.right / 16.0 - kInset);
        const auto b = static_cast<float>(s.bottom / 16.0 - kInset);
        const float cells[8] = {l, t, r, t, r, b, l, b};
        for (int k = 0; k < 12; ++k) positions[i * 12 + static_cast<std::size_t>(k)] = corners[k];
        for (int k = 0; k < 8; ++k) coordinates[i * 8 + static_cast<std::size_t>(k)] = cells[k];
    }
    const GLuint sprites = quads(positions.data(), coordinates.data(), static_cast<int>(kFirstFrame.size()));
    const float unitSquare[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const float unitCoordinates[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const GLuint plane = quads(unitSquare, unitCoordinates, 1);

    // The first frame into the off-screen target.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(67.0f / 255.0f, 164.0f / 255.0f, 46.0f / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const Matrix pixels = orthographic(0, kWidth, kHeight, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glBindVertexArray(sprites);
    for (std::size_t i = 0; i < kFirstFrame.size(); ++i) {
        const Matrix model = placed(kFirstFrame[i].x, kFirstFrame[i].y, kScale);
        glUniformMatrix4fv(transform, 1, GL_TRUE, model.data());
        glUniformMatrix4fv(projection, 1, GL_TRUE, pixels.data());
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, reinterpret_cast<const void*>(i * 6 * sizeof(GLuint)));
    }

    // Presenting: the image over the whole window, then the swap.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(138.0f / 255.0f, 43.0f / 255.0f, 226.0f / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const Matrix identity = placed(0, 0, 1);
    const Matrix unit = orthographic(0, 1, 0, 1);
    glBindTexture(GL_TEXTURE_2D, image);
    glBindVertexArray(plane);
    glUniformMatrix4fv(transform, 1, GL_TRUE, identity.data());
    glUniformMatrix4fv(projection, 1, GL_TRUE, unit.data());
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    SDL_GL_SwapWindow(window);
    marks.mark("shown");
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    marks.value("image", frostrun::bench::hashBoundFramebuffer(kWidth, kHeight));
    marks.reportAndExit();
}
