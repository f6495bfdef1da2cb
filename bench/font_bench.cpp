// Text rendering costs: measuring with a bitmap font, drawing a bitmap text
// (one rectangle per glyph, every frame) beside a TrueType text (one quad,
// rendered only when its string changes), and what a TrueType render costs.
//
// Runs on SDL's offscreen driver: SDL_VIDEODRIVER=offscreen frostrun_font_bench
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <glad/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bmfont/font.hpp"
#include "vela/font/bmfont.hpp"
#include "vela/font/bmtext.hpp"
#include "vela/font/ttffont.hpp"
#include "vela/font/ttftext.hpp"
#include "vela/rendering/irendertarget.hpp"
#include "vela/rendering/shader.hpp"
#include "vela/rendering/shaderprogram.hpp"
#include "vela/rendering/texture.hpp"

namespace {

// The TrueType benchmarks load their face from this fixed system path at size 16, so they depend
// on that file being present.
const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// At 44 bytes this is also the item count per iteration; it contains "Fr", "ro", "ow", "wn" and
// "pr", so measuring and drawing meet the descriptor's kerning pairs.
const std::string kLine = "Frostrun: throw presents, dodge the snowmen!";

// The hidden window's own framebuffer as the render target.
class WindowTarget : public vela::IRenderTarget {
public:
    // Draws into framebuffer 0 with a viewport matching the 256 × 64 hidden window that main
    // creates.
    void bind() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 256, 64);
    }
    // The window's framebuffer has a fixed size, so resizing and creating do nothing here.
    void resize(int, int) override {}
    void create(int, int) override {}
    vela::Texture& texture() override { return _none; }

private:
    vela::Texture _none;
};

// Printable ASCII, 8 × 12 cells on one 128 × 128 page, a few kerning pairs.
bmfont::Font asciiDescriptor() {
    bmfont::Font font;
    font.type = bmfont::FontType::text;
    font.common.lineHeight = 14;
    font.common.scaleW = 128;
    font.common.scaleH = 128;
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        bmfont::Font::Char g;
        g.id = c;
        g.x = static_cast<std::uint16_t>((c - 0x20) % 16 * 8);
        g.y = static_cast<std::uint16_t>((c - 0x20) / 16 * 12);
        g.width = 7;
        g.height = 11;
        g.xadvance = 8;
        font.chars.push_back(g);
    }
    // Each pair's two ASCII characters become the first and second codes, with an amount of -1.
    for (const char* pair : {"AV", "Fr", "ro", "pr", "wn", "ow"}) {
        font.kernings.push_back({static_cast<std::uint32_t>(pair[0]), static_cast<std::uint32_t>(pair[1]), -1});
    }
    return font;
}

// The vertex shader stretches the unit quad by sizeRect.zw, moves it to sizeRect.xy, and maps
// in_tex into texRect. Every uniform the two shaders declare is registered by name after linking.
vela::ShaderProgram glyphProgram() {
    vela::Shader vertex = vela::Shader::create(vela::ShaderType::Vertex,
                                               "#version 330\n"
                                               "layout(location = 0) in vec3 in_position;\n"
                                               "layout(location = 1) in vec2 in_tex;\n"
                                               "uniform mat4 transform;\n"
                                               "uniform mat4 projection;\n"
                                               "uniform vec4 sizeRect;\n"
                                               "uniform vec4 texRect;\n"
                                               "out vec2 texCoord;\n"
                                               "void main() {\n"
                                               "\tgl_Position = projection * transform *\n"
                                               "\t\tvec4(sizeRect.xy + in_position.xy * sizeRect.zw, 0, 1);\n"
                                               "\ttexCoord = texRect.xy + in_tex * texRect.zw;\n"
                                               "}\n");
    vela::Shader fragment = vela::Shader::create(vela::ShaderType::Fragment,
                                                 "#version 330\n"
                                                 "uniform sampler2D tex;\n"
                                                 "in vec2 texCoord;\n"
                                                 "layout(location = 0) out vec4 color;\n"
                                                 "void main() { color = texture(tex, texCoord); }\n");
    vela::ShaderProgram program;
    program.attach(vertex);
    program.attach(fragment);
    program.link();
    for (const char* name : {"tex", "texRect", "sizeRect", "transform", "projection"}) program.registerUniform(name);
    return program;
}

void BM_BMFontMeasureText(benchmark::State& state) {
    vela::BMFont font("unused");
    // handle() replaces the font's descriptor with the generated ASCII one, so measuring uses
    // those glyphs and kernings.
    font.handle() = asciiDescriptor();
    for (auto _ : state) benchmark::DoNotOptimize(font.measureText(kLine, 1.0f));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLine.size()));
}
BENCHMARK(BM_BMFontMeasureText);

void BM_BMTextDraw(benchmark::State& state) {
    WindowTarget target;
    vela::BMFont font("unused");
    font.handle() = asciiDescriptor();
    vela::ShaderProgram program = glyphProgram();
    vela::BMText text(font);
    text.text(kLine);
    for (auto _ : state) {
        // glFinish makes each iteration wait for its glyph draws to complete, so GPU time counts
        // toward the measurement.
        target.draw(text, &program);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLine.size()));
}
BENCHMARK(BM_BMTextDraw);

void BM_TTFTextDraw(benchmark::State& state) {
    WindowTarget target;
    vela::TTFFont font;
    font.load(kDejaVuSans, 16);
    vela::TTFText text(font);
    text.text(kLine);
    for (auto _ : state) {
        text.text(kLine);  // the same string: no render
        // Draws with no program of its own, unlike the bitmap text, which is given the glyph
        // program.
        target.draw(text, nullptr);
        glFinish();
    }
}
BENCHMARK(BM_TTFTextDraw);

void BM_TTFTextRender(benchmark::State& state) {
    vela::TTFFont font;
    font.load(kDejaVuSans, 16);
    vela::TTFText text(font);
    const std::string other = kLine + "!";
    bool flip = false;
    for (auto _ : state) {
        // Alternating between two strings that differ by one trailing "!" means each call sets a
        // new string, so the text is rendered every iteration.
        text.text((flip = !flip) ? other : kLine);
        glFinish();
    }
}
BENCHMARK(BM_TTFTextRender);

}  // namespace

int main(int argc, char** argv) {
    // Video and TTF must both be up before any window, context or font is made; a failure in
    // either one ends the program.
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    // The window's size must match the viewport that WindowTarget::bind sets.
    SDL_Window* window = SDL_CreateWindow("font bench", 0, 0, 256, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // A context is attempted only when the window exists; gladLoadGL then resolves GL functions
    // through SDL, and every benchmark needs both.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr || gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress)) == 0) {
        std::fprintf(stderr, "no OpenGL 3.2 core context (SDL_VIDEODRIVER=offscreen?): %s\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    // Shader programs are loaded after the context exists and before any benchmark builds one.
    vela::ShaderProgram::load();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Teardown runs in the reverse order of setup: the context before its window, TTF before SDL.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return EXIT_SUCCESS;
}
