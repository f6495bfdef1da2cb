// The window under SDL's offscreen driver: a real OpenGL 3.2 core context on
// Mesa without an X server. Each test opens its own window and closes it
// before the next one opens (names of one context must never be deleted
// through another).
#include "vela/window/window.hpp"

#include "math/matrix.hpp"
#include "platform/exception.hpp"
#include "platform/report.hpp"
#include "vela/core/package.hpp"
#include "vela/rendering/rectangleshape.hpp"
#include "vela/rendering/shader.hpp"
#include "vela/rendering/shaderprogram.hpp"
#include "vela/rendering/texture.hpp"
#include "vela/window/dynlibs.hpp"
#include "vela/window/windowflags.hpp"
#include "tests/support/deathtest.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <type_traits>
#include <vector>

namespace {

using vela::DynLibs;
using vela::Window;
using vela::WindowEvent;

// The raw value that the Window constructors take for their flags, shared by every test.
constexpr std::uint32_t kFlags = static_cast<std::uint32_t>(vela::WindowFlags::Default);

// Copying is ruled out at compile time and moving must not throw; the move test further down
// relies on the move.
static_assert(!std::is_copy_constructible_v<Window>);
static_assert(!std::is_copy_assignable_v<Window>);
static_assert(std::is_nothrow_move_constructible_v<Window>);

// Compares raw bytes rather than floats, so the matrices must match bit for bit: a projection
// built by arithmetic that rounds differently fails.
bool sameMatrix(const math::mat4& a, const math::mat4& b) {
    return std::memcmp(a.matrix, b.matrix, sizeof a.matrix) == 0;
}

// Bottom is height and top is 0, so y grows downward as in window pixels: for 800 × 480 the point
// (0, 0) maps to clip (-1, 1) and (800, 480) to clip (1, -1).
math::mat4 pixelProjection(float width, float height) {
    return math::mat4::orthographic(0.0f, width, height, 0.0f, -1.0f, 1.0f);
}

// Starts at -1 so a failed query cannot pass for the window's own framebuffer, which is 0.
GLint boundFramebuffer() {
    GLint name = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return name;
}

// Filled with -1 first, so a query that writes nothing shows in the comparison.
std::array<GLint, 4> viewport() {
    std::array<GLint, 4> v{-1, -1, -1, -1};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

// One RGBA pixel of the framebuffer bound for reading, x from the left and
// y from the top of a surface `height` pixels tall.
std::array<std::uint8_t, 4> pixelAt(int x, int y, int height) {
    // GL counts rows from the bottom, so for a surface 100 tall the top row y = 0 is read from GL
    // row 99.
    std::array<std::uint8_t, 4> rgba{};
    // Alignment 1 keeps the packing of the 4-byte read independent of whatever an earlier call
    // left.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Empties the queue; the loop ends when pollEvent reports nothing left.
void drainEvents(Window& window) {
    WindowEvent event;
    while (window.pollEvent(event)) {
    }
}

// The title-only constructor must give 800 × 480; both constructors centre on display 0 with
// integer halving, so a display 1024 wide at x 0 puts a 320-wide window at x 352.
TEST(WindowStartUp, EachConstructorGivesItsSizeCentredWithThePixelProjection) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool sized;
    };
    for (const Case& c : {Case{"title only", 800, 480, false}, Case{"width and height", 320, 200, true}}) {
        SCOPED_TRACE(c.name);
        // Both branches are Window prvalues, so the chosen one initialises window directly.
        Window window = c.sized ? Window(c.width, c.height, "sized", kFlags, 0) : Window("default", kFlags, 0);
        ASSERT_TRUE(window.valid());
        EXPECT_TRUE(window.open());
        EXPECT_EQ(window.width(), c.width);
        EXPECT_EQ(window.height(), c.height);
        EXPECT_EQ(window.texture().width(), static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(window.texture().height(), static_cast<std::uint32_t>(c.height));
        // The projection left on the stack must be the pixel projection of the window's own size.
        EXPECT_TRUE(sameMatrix(vela::projectionStack.top,
                               pixelProjection(static_cast<float>(c.width), static_cast<float>(c.height))));

        SDL_Rect bounds{};
        ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
        EXPECT_EQ(window.x(), bounds.x + (bounds.w - c.width) / 2);
        EXPECT_EQ(window.y(), bounds.y + (bounds.h - c.height) / 2);
        // Closed before the loop's next case opens a window, so two windows are never open at
        // once.
        window.close();
    }
}

// After construction the context is current, and blending, the target framebuffer and the default
// rendering objects are ready to use.
TEST(WindowStartUp, LeavesTheContextCurrentWithBlendingAndTheTargetBound) {
    Window window(64, 32, "context", kFlags, 0);
    EXPECT_NE(Window::glContext(), nullptr);
    EXPECT_EQ(Window::glContext(), SDL_GL_GetCurrentContext());

    int major = 0;
    int minor = 0;
    int profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    // Packs the version as major × 10 + minor, so 3.2 reads as 32.
    EXPECT_EQ(major * 10 + minor, 32);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);
    // An interval of 0 means buffer swaps do not wait for vertical sync.
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);

    // Depth testing is off, so later draws cover earlier ones; blending is source alpha over one
    // minus source alpha.
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);

    // The off-screen target: bound, complete, nearest-neighbour RGB colour.
    EXPECT_NE(boundFramebuffer(), 0);
    // The target bound by the window must be complete before anything is drawn into it.
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(window.texture().minFilter, static_cast<std::int32_t>(vela::TextureFilterMode::Nearest));
    EXPECT_EQ(window.texture().magFilter, static_cast<std::int32_t>(vela::TextureFilterMode::Nearest));
    // The colour image is RGB, so the target itself keeps no alpha.
    EXPECT_EQ(window.texture().mode, GL_RGB);
    GLint attached = 0;
    // Checks that the window's own texture is the colour attachment, then reuses attached to check
    // that the depth attachment is a renderbuffer, not a texture.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(static_cast<std::uint32_t>(attached), window.texture().id());
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &attached);
    EXPECT_EQ(attached, GL_RENDERBUFFER);

    // The default program and the white texture of this thread exist.
    ASSERT_NE(vela::ShaderProgram::defaultShader(), nullptr);
    EXPECT_TRUE(vela::ShaderProgram::defaultShader()->valid());
    ASSERT_NE(vela::Texture::white(), nullptr);
    EXPECT_TRUE(vela::Texture::white()->valid());
}

// The threadsafe style runs each case's body in a freshly started copy of the test program, so
// what one case starts cannot show up in another case or in this process.
TEST(WindowStartUp, OptionalLibrariesStartOnlyWhenChosen) {
    // Each case runs in a fresh process: TrueType text and the audio device
    // stay started once started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::int32_t libs;
        bool ttf;
        bool audio;
    };
    for (const Case& c : {Case{"none", 0, false, false}, Case{"image", DynLibs::image, false, false},
                          Case{"ttf", DynLibs::ttf, true, false}, Case{"mixer", DynLibs::mixer, false, true},
                          Case{"all", DynLibs::all, true, true}}) {
        SCOPED_TRACE(c.name);
        // The child exits 0 only if TrueType text and audio are started exactly as the case asks,
        // and an open audio device runs at 44100 Hz, signed 16-bit little-endian, stereo;
        // std::_Exit skips destructors so the status is exactly that.
        EXPECT_EXIT(
            {
                Window window(32, 32, "libs", kFlags, c.libs);
                int frequency = 0;
                Uint16 format = 0;
                int channels = 0;
                const bool audio = Mix_QuerySpec(&frequency, &format, &channels) != 0;
                const bool ttf = TTF_WasInit() > 0;
                const bool device = !audio || (frequency == 44100 && format == AUDIO_S16LSB && channels == 2);
                std::_Exit(ttf == c.ttf && audio == c.audio && device ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// Each setter changes one dimension, keeps the other, and rebuilds the target and the projection
// to match.
TEST(WindowSize, SizeSettersResizeWindowTargetAndProjection) {
    Window window(800, 480, "size", kFlags, 0);
    window.width(640);
    EXPECT_EQ(window.width(), 640);
    EXPECT_EQ(window.height(), 480);
    EXPECT_EQ(window.texture().width(), 640u);
    EXPECT_EQ(window.texture().height(), 480u);
    EXPECT_TRUE(sameMatrix(vela::projectionStack.top, pixelProjection(640.0f, 480.0f)));

    window.height(300);
    EXPECT_EQ(window.width(), 640);
    EXPECT_EQ(window.height(), 300);
    EXPECT_EQ(window.texture().width(), 640u);
    EXPECT_EQ(window.texture().height(), 300u);
    EXPECT_TRUE(sameMatrix(vela::projectionStack.top, pixelProjection(640.0f, 300.0f)));
}

// resize changes only the target and the projection: after the five sizes, 1 × 1 and 300 × 20
// among them, the platform window is still 120 × 80.
TEST(WindowSize, ResizeKeepsThePlatformWindowAndLeavesOneTargetAlive) {
    Window window(120, 80, "resize", kFlags, 0);
    std::vector<std::uint32_t> oldTextures;
    for (const auto& [w, h] : std::array<std::pair<int, int>, 5>{{{10, 10}, {300, 20}, {1, 1}, {64, 48}, {33, 17}}}) {
        oldTextures.push_back(window.texture().id());
        window.resize(w, h);
        EXPECT_EQ(window.texture().width(), static_cast<std::uint32_t>(w));
        EXPECT_EQ(window.texture().height(), static_cast<std::uint32_t>(h));
        EXPECT_TRUE(sameMatrix(vela::projectionStack.top,
                               pixelProjection(static_cast<float>(w), static_cast<float>(h))));
    }
    EXPECT_EQ(window.width(), 120);
    EXPECT_EQ(window.height(), 80);

    int framebuffers = 0;
    int renderbuffers = 0;
    // Among the names 1 to 255 exactly one framebuffer and one renderbuffer may exist, so each
    // resize must delete the previous pair rather than keep it.
    for (GLuint name = 1; name < 256; ++name) {
        framebuffers += glIsFramebuffer(name) == GL_TRUE ? 1 : 0;
        renderbuffers += glIsRenderbuffer(name) == GL_TRUE ? 1 : 0;
    }
    EXPECT_EQ(framebuffers, 1);
    EXPECT_EQ(renderbuffers, 1);
    EXPECT_EQ(glIsFramebuffer(static_cast<GLuint>(boundFramebuffer())), GL_TRUE);
    EXPECT_EQ(glIsTexture(window.texture().id()), GL_TRUE);
    // A new texture may reuse an old name, so only old names other than the current one must be
    // gone.
    for (std::uint32_t old : oldTextures) {
        if (old != window.texture().id()) {
            EXPECT_EQ(glIsTexture(old), GL_FALSE) << "colour texture " << old << " survived a resize";
        }
    }
}

// Records what each bind saw, to tell binds during presentation from others.
class ProbeWindow : public Window {
public:
    using Window::Window;
    // The framebuffer and viewport just before and just after one call of bind.
    struct Bind {
        GLint framebufferBefore;
        GLint framebufferAfter;
        std::array<GLint, 4> viewportBefore;
        std::array<GLint, 4> viewportAfter;
    };
    std::vector<Bind> binds;

    // Calls the window's own bind between the two readings, so each record shows exactly what bind
    // changed.
    void bind() override {
        Bind b{boundFramebuffer(), 0, viewport(), {}};
        Window::bind();
        b.framebufferAfter = boundFramebuffer();
        b.viewportAfter = viewport();
        binds.push_back(b);
    }
};

// The target is 50 × 20 inside a 200 × 100 window; binding the window's framebuffer and an odd
// viewport first makes the first bind prove that it restores both.
TEST(WindowPresent, BindSwitchesToTheTargetExceptWhilePresenting) {
    ProbeWindow window(200, 100, "bind", kFlags, 0);
    window.resize(50, 20);
    // Read right after resize, while the target is still bound.
    GLint targetName = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(1, 2, 3, 4);

    window.clear(0.0f, 0.0f, 0.0f);
    ASSERT_EQ(window.binds.size(), 1u);
    EXPECT_EQ(window.binds[0].framebufferAfter, targetName);
    EXPECT_EQ(window.binds[0].viewportAfter, (std::array<GLint, 4>{0, 0, 50, 20}));

    window.display(nullptr);
    ASSERT_GE(window.binds.size(), 2u) << "the display plane is drawn through the target";
    // The first record belongs to clear; every later one happens during display, when the window's
    // framebuffer and its full viewport are already set and must stay so.
    for (std::size_t i = 1; i < window.binds.size(); ++i) {
        const ProbeWindow::Bind& during = window.binds[i];
        EXPECT_EQ(during.framebufferBefore, 0);
        EXPECT_EQ(during.framebufferAfter, 0);
        EXPECT_EQ(during.viewportBefore, (std::array<GLint, 4>{0, 0, 200, 100}));
        EXPECT_EQ(during.viewportAfter, during.viewportBefore);
    }
}

// The target is scaled 50 times each way: its white 2 × 1 quarter covers window x 0 to 99 and y 0
// to 49, so (100, 0) is the first red column and (0, 50) the first red row.
TEST(WindowPresent, DisplayStretchesTheTargetOverTheWindowUpright) {
    // The off-screen target (4 × 2) is smaller than the platform window
    // (200 × 100), as after a user resize: display must scale it up.
    Window window(200, 100, "stretch", kFlags, 0);
    window.resize(4, 2);
    window.clear(1.0f, 0.0f, 0.0f);
    // White over the top-left 2 × 1 quarter of the target.
    vela::RectangleShape quarter =
        vela::RectangleShape::create(*vela::Texture::white(), math::vec2{0.0f, 0.0f}, math::vec2{2.0f, 1.0f});
    window.draw(quarter, nullptr);

    // display must leave both matrix stacks as it found them.
    const math::mat4 projectionBefore = vela::projectionStack.top;
    const math::mat4 modelBefore = vela::matrixStack.top;
    window.display(nullptr);
    EXPECT_TRUE(sameMatrix(vela::projectionStack.top, projectionBefore));
    EXPECT_TRUE(sameMatrix(vela::matrixStack.top, modelBefore));

    // The offscreen driver's surface keeps what was drawn after the swap.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    using Pixel = std::array<std::uint8_t, 4>;
    const Pixel white{255, 255, 255, 255};
    const Pixel red{255, 0, 0, 255};
    struct Probe {
        int x;
        int y;
        Pixel expected;
    };
    for (const Probe& p : {Probe{0, 0, white}, Probe{99, 49, white}, Probe{100, 0, red}, Probe{0, 50, red},
                           Probe{199, 99, red}, Probe{150, 25, red}, Probe{50, 75, red}}) {
        EXPECT_EQ(pixelAt(p.x, p.y, 100), p.expected) << "at (" << p.x << ", " << p.y << ")";
    }

    // The next draw goes into the target again.
    window.clear(0.0f, 0.0f, 1.0f);
    // clear binds the target again after a present.
    EXPECT_NE(boundFramebuffer(), 0);
}

// The whole window as RGBA bytes, rows from the bottom (GL's order).
std::vector<std::uint8_t> windowPixels(int width, int height) {
    // Reads from the window's framebuffer, not the target.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The byte count is computed in size_t, four bytes per pixel.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// display must restore the caller's model matrix afterwards, which the check right after display
// confirms.
TEST(WindowPresent, ShowsTheWholeTargetWhateverModelMatrixTheCallerLeft) {
    // The game leaves its display scale on the model matrix; presenting must
    // not apply it to the display plane. The target (4 × 2) has a white
    // top-left quarter on red; the window is 200 × 100.
    struct Case {
        const char* name;
        math::mat4 model;
    };
    for (const Case& c : {Case{"identity", math::mat4::identity()},
                          Case{"the game's display scale", math::mat4::scaling(4.0f, 4.0f, 1.0f)},
                          Case{"shrunk and moved", math::mat4::translation(0.25f, 0.5f, 0.0f) *
                                                       math::mat4::scaling(0.5f, 0.5f, 1.0f)}}) {
        SCOPED_TRACE(c.name);
        Window window(200, 100, "model", kFlags, 0);
        window.resize(4, 2);
        window.clear(1.0f, 0.0f, 0.0f);
        vela::RectangleShape quarter = vela::RectangleShape::create(*vela::Texture::white(), math::vec2{0.0f, 0.0f},
                                                                    math::vec2{2.0f, 1.0f});
        // Identity while drawing, so the white quarter sits in the same place in every case and
        // only the present sees the case's matrix.
        vela::matrixStack.set(math::mat4::identity());
        window.draw(quarter, nullptr);

        vela::matrixStack.set(c.model);
        window.display(nullptr);
        EXPECT_TRUE(sameMatrix(vela::matrixStack.top, c.model));
        // Reset so the next case starts from identity.
        vela::matrixStack.set(math::mat4::identity());

        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        using Pixel = std::array<std::uint8_t, 4>;
        const Pixel white{255, 255, 255, 255};
        const Pixel red{255, 0, 0, 255};
        // The same edge probes as the stretch test: white up to (99, 49), red from column 100 and
        // row 50.
        for (const auto& [x, y, expected] : {std::tuple{0, 0, white}, std::tuple{99, 49, white},
                                             std::tuple{100, 0, red}, std::tuple{0, 50, red},
                                             std::tuple{199, 99, red}, std::tuple{150, 75, red}}) {
            EXPECT_EQ(pixelAt(x, y, 100), expected) << "at (" << x << ", " << y << ")";
        }
        window.close();
    }
}

// Each case compares a present with the default program passed by name against a present with
// none; the three cases cover a target the window's size, a smaller stretched one, and blending
// switched off by the caller.
TEST(WindowPresent, TheDefaultProgramsPresentGivesTheBlendedPathsPixels) {
    // Passing the default program explicitly presents the way every present
    // went before blending was switched off and the clear cut to a pixel for
    // the opaque image (whole clear, blending on): both must give the same
    // window, byte for byte, over whatever the window held before, and leave
    // blending and the scissor as they found them.
    struct Case {
        const char* name;
        int targetWidth;
        int targetHeight;
        bool blendingBefore;
    };
    for (const Case& c : {Case{"target of the window's size", 96, 64, true},
                          Case{"target stretched", 40, 30, true},
                          Case{"caller switched blending off", 96, 64, false}}) {
        SCOPED_TRACE(c.name);
        Window window(96, 64, "blend", kFlags, 0);
        window.resize(c.targetWidth, c.targetHeight);
        // Half-transparent and opaque sprites blended into the target under
        // the game's display scale: every channel of the image varies.
        vela::matrixStack.set(math::mat4::scaling(2.0f, 2.0f, 1.0f));
        // The clear colour gives the whole image a background that is neither black nor white.
        window.clear(0.2f, 0.6f, 0.3f);
        const std::array<std::byte, 16> texels{std::byte{255}, std::byte{0},   std::byte{0},   std::byte{128},
                                               std::byte{0},   std::byte{0},   std::byte{255}, std::byte{255},
                                               std::byte{255}, std::byte{255}, std::byte{0},   std::byte{64},
                                               std::byte{10},  std::byte{200}, std::byte{90},  std::byte{0}};
        vela::Texture checker;
        // Nearest filtering keeps each texel its own colour when the sprite is scaled.
        checker.minFilter = static_cast<std::int32_t>(vela::TextureFilterMode::Nearest);
        checker.magFilter = static_cast<std::int32_t>(vela::TextureFilterMode::Nearest);
        checker.create(2, 2, vela::Texture::Bytes(texels));
        for (int i = 0; i < 4; ++i) {
            vela::RectangleShape sprite = vela::RectangleShape::create(
                checker, math::vec2{3.0f + 5.0f * static_cast<float>(i), 2.0f + 3.0f * static_cast<float>(i)},
                math::vec2{9.0f, 7.0f});
            window.draw(sprite, nullptr);
        }
        // Switched off only after drawing, so the target's image is the same in all cases and only
        // the presents differ.
        if (!c.blendingBefore) glDisable(GL_BLEND);
        // Taken before either present, so both can be checked against it.
        std::array<GLint, 4> scissorBefore{};
        glGetIntegerv(GL_SCISSOR_BOX, scissorBefore.data());

        window.display(vela::ShaderProgram::defaultShader());
        const std::vector<std::uint8_t> blended = windowPixels(96, 64);
        EXPECT_EQ(glIsEnabled(GL_BLEND), c.blendingBefore ? GL_TRUE : GL_FALSE);

        // Something else in the window first: the present must cover it all.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Half-transparent cyan in the window: any pixel the second present left uncovered or
        // blended with it would differ from the first present's bytes.
        glClearColor(0.0f, 1.0f, 1.0f, 0.5f);
        glClear(GL_COLOR_BUFFER_BIT);
        window.display(nullptr);
        EXPECT_EQ(glIsEnabled(GL_BLEND), c.blendingBefore ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
        std::array<GLint, 4> scissorAfter{};
        glGetIntegerv(GL_SCISSOR_BOX, scissorAfter.data());
        EXPECT_EQ(scissorAfter, scissorBefore);
        const std::vector<std::uint8_t> presented = windowPixels(96, 64);
        ASSERT_EQ(presented.size(), blended.size());
        std::size_t differing = 0;
        // Counts every differing byte rather than stopping at the first, so a failure reports how
        // many.
        for (std::size_t i = 0; i < presented.size(); ++i) differing += presented[i] != blended[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "bytes that differ from the blended present";
        // The image is not one flat colour: the sprites show.
        EXPECT_NE(std::count(presented.begin(), presented.end(), presented[0]),
                  static_cast<std::ptrdiff_t>(presented.size()));

        // Restores blending and the identity model matrix that the next case starts from.
        glEnable(GL_BLEND);
        vela::matrixStack.set(math::mat4::identity());
        window.close();
    }
}

// The box spans GL x 3 to 32 and rows 4 to 23 (3 + 30 - 1, 4 + 20 - 1); the outside probes sit
// just past its left, right and top edges, the inside probes at two corners and the middle.
TEST(WindowPresent, DisplayKeepsToTheCallersScissorBox) {
    // With the caller's scissor test on, the clear and the plane change only
    // the pixels inside the caller's box, whichever program presents, and
    // the caller's scissor state is as it was.
    using Pixel = std::array<std::uint8_t, 4>;
    const Pixel cyan{0, 255, 255, 255};
    const Pixel green{0, 255, 0, 255};
    const std::array<GLint, 4> box{3, 4, 30, 20};
    struct Case {
        const char* name;
        bool defaultProgramByName;
    };
    for (const Case& c : {Case{"null program", false}, Case{"default program by name", true}}) {
        SCOPED_TRACE(c.name);
        Window window(64, 48, "scissor", kFlags, 0);
        // The target is green and the window cyan; the scissor test goes on only after the
        // window's clear, so that clear filled the whole window.
        window.clear(0.0f, 1.0f, 0.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box[0], box[1], box[2], box[3]);

        window.display(c.defaultProgramByName ? vela::ShaderProgram::defaultShader() : nullptr);

        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_TRUE);
        std::array<GLint, 4> after{};
        glGetIntegerv(GL_SCISSOR_BOX, after.data());
        EXPECT_EQ(after, box);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // pixelAt counts y from the top: GL row r is y = 47 - r.
        for (const auto& [x, row] : {std::pair{0, 0}, std::pair{2, 4}, std::pair{33, 4}, std::pair{3, 24},
                                     std::pair{63, 47}}) {
            // Row r of GL is y = 47 - r from the top of this 48-pixel window.
            EXPECT_EQ(pixelAt(x, 47 - row, 48), cyan) << "outside the box at GL (" << x << ", " << row << ")";
        }
        for (const auto& [x, row] : {std::pair{3, 4}, std::pair{32, 23}, std::pair{17, 13}}) {
            EXPECT_EQ(pixelAt(x, 47 - row, 48), green) << "inside the box at GL (" << x << ", " << row << ")";
        }
        glDisable(GL_SCISSOR_TEST);
        window.close();
    }
}

// The plane spans the whole 100-pixel window, so its left half, x 0 to 49, turns green; the
// discarded right half, x 50 to 99, keeps the window's own clear, and the target's red shows
// nowhere.
TEST(WindowPresent, DisplayWithAProgramShowsItOverTheBlueVioletClear) {
    // A post program that paints the left half of the plane green and leaves
    // the right half alone: there the window's own clear shows.
    Window window(100, 50, "post", kFlags, 0);
    // The default program's vertex source is reused, so the plane's vertex layout and texCoord
    // match the new fragment shader.
    vela::Shader vertex = vela::Shader::create(vela::ShaderType::Vertex, vela::ShaderProgram::vertexSource);
    vela::Shader fragment = vela::Shader::create(vela::ShaderType::Fragment,
                                                 "#version 330\n"
                                                 "in vec2 texCoord;\n"
                                                 "layout(location = 0) out vec4 out_frag_color;\n"
                                                 "void main()\n"
                                                 "{\n"
                                                 "\tif (texCoord.x >= 0.5) discard;\n"
                                                 "\tout_frag_color = vec4(0, 1, 0, 1);\n"
                                                 "}\n");
    vela::ShaderProgram post;
    post.attach(vertex);
    post.attach(fragment);
    post.link();
    // display sets these two uniforms; a program lacking them makes display throw, as the next
    // test shows for "transform".
    post.registerUniform("transform");
    post.registerUniform("projection");

    window.clear(1.0f, 0.0f, 0.0f);
    window.display(&post);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    using Pixel = std::array<std::uint8_t, 4>;
    const Pixel green{0, 255, 0, 255};
    const Pixel blueViolet{138, 43, 226, 255};
    for (int y : {0, 25, 49}) {
        EXPECT_EQ(pixelAt(0, y, 50), green);
        EXPECT_EQ(pixelAt(49, y, 50), green);
        EXPECT_EQ(pixelAt(50, y, 50), blueViolet);
        EXPECT_EQ(pixelAt(99, y, 50), blueViolet);
    }
}

// The program has no uniforms, so display throws when it sets the transform; the window must still
// end presentation, so the next clear binds the target instead of drawing into the window.
TEST(WindowPresent, DisplayWithAProgramLackingTheMatricesFailsAndStillLeavesPresentation) {
    Window window(32, 32, "post", kFlags, 0);
    vela::ShaderProgram empty;
    try {
        window.display(&empty);
        ADD_FAILURE() << "a program without \"transform\" was accepted";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(error.message(), "Uniform 'transform' is not defined!");
    }
    // Drawing after the failure goes to the target, not to the window.
    window.clear(0.0f, 0.0f, 0.0f);
    EXPECT_NE(boundFramebuffer(), 0);
}

// On an empty queue pollEvent returns false and leaves the caller's record untouched; quit() puts
// a Quit event on the queue.
TEST(WindowEvents, PollingAnEmptyQueueLeavesTheRecordAndQuitArrives) {
    Window window(32, 32, "events", kFlags, 0);
    drainEvents(window);

    WindowEvent event;
    event.type = WindowEvent::Type::KeyPressed;
    event.x = 12;
    EXPECT_FALSE(window.pollEvent(event));
    EXPECT_EQ(event.type, WindowEvent::Type::KeyPressed);
    EXPECT_EQ(event.x, 12);

    window.quit();
    bool sawQuit = false;
    while (window.pollEvent(event)) {
        sawQuit = sawQuit || event.type == WindowEvent::Type::Quit;
    }
    EXPECT_TRUE(sawQuit);
    // The loop stops on a false poll, so event holds the last event read; its x is 0 even though
    // the record held 12 before, because each polled event overwrites the whole record.
    EXPECT_EQ(event.x, 0) << "a polled record starts from the default";
}

// The title round-trips UTF-8 bytes unchanged.
TEST(WindowProperties, GettersAnswerThePlatformAndZeroWhereItGivesNothing) {
    Window window(100, 60, "first", kFlags, 0);
    EXPECT_EQ(window.title(), "first");
    window.title("Frostrun \xE2\x9D\x84");
    EXPECT_EQ(window.title(), "Frostrun \xE2\x9D\x84");

    // No limits were set: the platform gives nothing.
    EXPECT_EQ(window.maxWidth(), 0);
    EXPECT_EQ(window.maxHeight(), 0);
    window.maxWidth(1000);
    window.maxHeight(700);
    EXPECT_EQ(window.maxWidth(), 1000);
    EXPECT_EQ(window.maxHeight(), 700);
    window.minWidth(40);
    window.minHeight(30);
    EXPECT_EQ(window.minWidth(), 40);
    EXPECT_EQ(window.minHeight(), 30);
    // Minimum and maximum are kept apart: setting the minimum does not touch the maximum set
    // before.
    EXPECT_EQ(window.maxWidth(), 1000) << "setting one limit keeps the other";

    window.x(17);
    window.y(23);
    EXPECT_EQ(window.x(), 17);
    EXPECT_EQ(window.y(), 23);

    // Once closed, every getter gives 0 and the title is empty instead of failing.
    window.close();
    EXPECT_FALSE(window.open());
    EXPECT_FALSE(window.valid());
    for (int value : {window.width(), window.height(), window.x(), window.y(), window.maxWidth(),
                      window.maxHeight(), window.minWidth(), window.minHeight()}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(window.title(), "");
}

// close frees the target and releases the context; the later clear, draw, display, resize and
// dispose must do nothing and throw nothing.
TEST(WindowLifetime, AClosedWindowTakesTheRestOfItsFrameQuietly) {
    Window window(64, 64, "closed", kFlags, 0);
    vela::RectangleShape shape =
        vela::RectangleShape::create(*vela::Texture::white(), math::vec2{1.0f, 1.0f}, math::vec2{8.0f, 8.0f});
    const std::uint32_t colour = window.texture().id();
    window.close();
    EXPECT_FALSE(window.texture().valid());
    // No context is current after close.
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "nothing can reach a surface any more";

    const math::mat4 projectionBefore = vela::projectionStack.top;
    EXPECT_NO_THROW({
        window.clear(0.2f, 0.3f, 0.4f);
        window.draw(shape, nullptr);
        window.display(nullptr);
        window.resize(10, 10);
        window.dispose();
    });
    EXPECT_FALSE(window.texture().valid());
    // An unchanged projection shows that resize rebuilt nothing on the closed window.
    EXPECT_TRUE(sameMatrix(vela::projectionStack.top, projectionBefore));
    // A nonzero name shows the window had a real target before close, so the invalid texture
    // afterwards is close's doing.
    EXPECT_NE(colour, 0u);
    drainEvents(window);  // the platform queue still works
}

// After the move the plane must sample the second window's texture: a 2 × 2 green target stretched
// over 40 × 20 makes (10, 10) green.
TEST(WindowLifetime, MovingKeepsThePlaneOnTheMovedTexture) {
    Window first(40, 20, "moved", kFlags, 0);
    Window second(std::move(first));
    EXPECT_FALSE(first.valid());
    ASSERT_TRUE(second.valid());
    second.resize(2, 2);
    second.clear(0.0f, 1.0f, 0.0f);
    second.display(nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    EXPECT_EQ(pixelAt(10, 10, 20), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
}

// Failures end the program through the top-level report with status 1.
class WindowFailure : public ::testing::Test {
protected:
    // Every test of this fixture runs its death tests in a freshly started copy of the program.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Runs `body` as the program's main would and ends the process with its status.
    template <typename Body>
    [[noreturn]] static void runAsMain(Body body) {
        // A writable program name and a null-terminated argv of one entry, as main would get them.
        char name[] = "frostrun";
        char* argv[] = {name, nullptr};
        // runMain calls the body and turns an exception it reports into status 1, as the death
        // tests below expect.
        const int status = platform::runMain(1, argv, [&](std::vector<std::string>&) {
            body();
            return 0;
        });
        // std::_Exit does not flush stdio, and the death tests match what was written to stderr.
        std::fflush(stderr);
        std::_Exit(status);
    }
};

#ifndef _WIN32
// An X display no server runs on. One fixed number, not the first free one
// found: a death test runs its body again in a new process, which must name
// the same display as the expectation, while other tests start X servers.
std::string deadDisplay() { return ":7391"; }

// Neither the display's socket nor its lock file exists.
bool noServerAt(const std::string& display) {
    // For ":N" the number N names both the socket /tmp/.X11-unix/XN and the lock file
    // /tmp/.XN-lock.
    const std::string number = display.substr(1);
    return !std::filesystem::exists("/tmp/.X11-unix/X" + number) &&
           !std::filesystem::exists("/tmp/.X" + number + "-lock");
}
#endif

// SDL's dummy video driver cannot create an OpenGL window, so construction fails with the window's
// own message.
TEST_F(WindowFailure, NoPlatformWindow) {
    EXPECT_EXIT(runAsMain([] {
                    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
                    Window window(64, 64, "none", kFlags, 0);
                }),
                ::testing::ExitedWithCode(1),
                "Exception@vela/window/window\\.cpp\\(" FR_LINE_RE "\\): Couldn't create window!\n----------------\n");
}

TEST_F(WindowFailure, NoDisplayAndNoDriverAskedForIsRefusedWithHowToChooseOne) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows always has its own video driver";
#else
    // With no display SDL falls back to its offscreen driver on its own; also
    // when a sound driver that cannot start makes SDL_Init shut video down
    // again, and the window would start it once more by itself.
    for (const char* audio : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(audio);
        // With no driver asked for and no display named, SDL chooses the offscreen driver on its
        // own; the window must refuse it and explain how to choose.
        EXPECT_EXIT(runAsMain([audio] {
                        for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
                        setenv("SDL_AUDIODRIVER", audio, 1);
                        Window window(64, 64, "unseen", kFlags, 0);
                    }),
                    ::testing::ExitedWithCode(1),
                    "Exception@vela/window/window\\.cpp\\(" FR_LINE_RE "\\): No display: .*'offscreen' video driver, "
                    "which shows nothing\\..*set DISPLAY .*SDL_VIDEODRIVER.*\n----------------\n");
    }
    // A display that is named but cannot be opened is named back, and the
    // user is not told to set what is set.
    const std::string display = deadDisplay();
    // If anything runs at that display, the expected message would not apply, so the test stops
    // here.
    ASSERT_TRUE(noServerAt(display)) << display;
    EXPECT_EXIT(runAsMain([&display] {
                    for (const char* name : {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}) unsetenv(name);
                    setenv("DISPLAY", display.c_str(), 1);
                    Window window(64, 64, "refused", kFlags, 0);
                }),
                ::testing::ExitedWithCode(1),
                "Exception@vela/window/window\\.cpp\\(" FR_LINE_RE "\\): No display: the display '" + display +
                    "' named by DISPLAY could not be opened, so SDL fell back to its 'offscreen' video driver, "
                    "which shows nothing\\. Check that its server runs[^\n]*XAUTHORITY[^\n]*SDL_VIDEODRIVER\\.\n"
                    "----------------\n");
    // Asked for by name, the same driver opens the window.
    EXPECT_EXIT(runAsMain([] {
                    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
                    setenv("SDL_VIDEODRIVER", "offscreen", 1);
                    Window window(64, 64, "asked", kFlags, 0);
                    if (!window.valid()) throw platform::Exception("no window", FR_HERE);
                }),
                ::testing::ExitedWithCode(0), "");
#endif
}

TEST_F(WindowFailure, AVideoDriverAskedForThatCannotStartIsReportedWithItsDisplayAndSDLsReason) {
#ifdef _WIN32
    GTEST_SKIP() << "X11 and Wayland are drivers of Linux";
#else
    // Video does not start at all: the report names the driver asked for,
    // the display that driver looks for (or that none is set), and SDL's own
    // reason, taken before the window's start of video replaces it.
    const std::string dead = deadDisplay();
    ASSERT_TRUE(noServerAt(dead)) << dead;
    // A private runtime folder: no Wayland socket of any name is in it.
    std::string runtime = (std::filesystem::temp_directory_path() / "frostrun-runtime-XXXXXX").string();
    ASSERT_NE(mkdtemp(runtime.data()), nullptr);
    struct Case {
        const char* driver;
        const char* display;  // DISPLAY, or null
        const char* wayland;  // WAYLAND_DISPLAY, or null
        std::string expected;
    };
    const std::string check =
        "Check that its server runs and lets this user in (for X11 also XAUTHORITY; the X "
        "library writes its reason above when it has one), or choose another video driver "
        "with SDL_VIDEODRIVER.";
    // Each case sets or unsets DISPLAY and WAYLAND_DISPLAY: a display that is set is named back
    // with advice on its server, and one that is unset is named as what to set.
    const std::vector<Case> cases{
        {"x11", dead.c_str(), nullptr,
         "the 'x11' video driver asked for by SDL_VIDEODRIVER could not start on the display '" + dead +
             "' named by DISPLAY (SDL: x11 not available). " + check},
        {"x11", nullptr, "frostrun-none",
         "the 'x11' video driver asked for by SDL_VIDEODRIVER could not start, and DISPLAY is not set (SDL: x11 "
         "not available). Run the game on a desktop session, set DISPLAY, or choose another video driver with "
         "SDL_VIDEODRIVER."},
        {"wayland", dead.c_str(), "frostrun-none",
         "the 'wayland' video driver asked for by SDL_VIDEODRIVER could not start on the display 'frostrun-none' "
         "named by WAYLAND_DISPLAY (SDL: wayland not available). Check that its compositor runs and that "
         "XDG_RUNTIME_DIR is the folder of its socket, or choose another video driver with SDL_VIDEODRIVER."},
        {"wayland", dead.c_str(), nullptr,
         "the 'wayland' video driver asked for by SDL_VIDEODRIVER could not start, and WAYLAND_DISPLAY is not set "
         "(SDL: wayland not available). Run the game on a desktop session, set WAYLAND_DISPLAY, or choose another "
         "video driver with SDL_VIDEODRIVER."},
        // A driver this build does not have: every display variable counts.
        {"no-such-driver", dead.c_str(), "frostrun-none",
         "the 'no-such-driver' video driver asked for by SDL_VIDEODRIVER could not start on the display '" + dead +
             "' named by DISPLAY and 'frostrun-none' named by WAYLAND_DISPLAY (SDL: no-such-driver not "
             "available). " +
             check},
        {"no-such-driver", nullptr, nullptr,
         "the 'no-such-driver' video driver asked for by SDL_VIDEODRIVER could not start, and neither DISPLAY nor "
         "WAYLAND_DISPLAY is set (SDL: no-such-driver not available). Run the game on a desktop session, set "
         "DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or choose another video driver with SDL_VIDEODRIVER."},
    };
    // The expected text, with every character a pattern would read as more.
    const auto literally = [](std::string_view text) {
        std::string pattern;
        for (const char c : text) {
            if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr)
                pattern += '\\';
            pattern += c;
        }
        return pattern;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + ", DISPLAY " + (c.display ? c.display : "unset") + ", WAYLAND_DISPLAY " +
                     (c.wayland ? c.wayland : "unset"));
        EXPECT_EXIT(runAsMain([&c, &runtime] {
                        setenv("SDL_VIDEODRIVER", c.driver, 1);
                        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
                        // Unset, so any XAUTHORITY in the environment plays no part in the x11
                        // cases.
                        unsetenv("XAUTHORITY");
                        // Each variable is set when the case gives a value and unset when it gives
                        // null.
                        for (const auto& [name, value] :
                             {std::pair{"DISPLAY", c.display}, std::pair{"WAYLAND_DISPLAY", c.wayland}}) {
                            if (value != nullptr) {
                                setenv(name, value, 1);
                            } else {
                                unsetenv(name);
                            }
                        }
                        Window window(64, 64, "forced", kFlags, 0);
                    }),
                    ::testing::ExitedWithCode(1),
                    "Exception@vela/window/window\\.cpp\\(" FR_LINE_RE "\\): No display: " + literally(c.expected) +
                        "\n----------------\n");
    }
    // The folder stays empty, which std::filesystem::remove needs to delete it.
    std::filesystem::remove(runtime);
#endif
}

// The child writes three flags to stderr and exits 0; the expected text requires an open window,
// every subsystem but audio started, and audio not started.
TEST_F(WindowFailure, ASoundDriverThatCannotStartCostsTheSoundAlone) {
    // SDL_Init stops at audio and shuts down what it had started: the window
    // still starts every other subsystem (controllers included) and opens on
    // the tests' video driver.
    EXPECT_EXIT(runAsMain([] {
                    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
                    Window window(64, 64, "mute", kFlags, 0);
                    constexpr Uint32 kAllButAudio = SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK |
                                                    SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
                    std::fprintf(stderr, "open %d, all but audio %d, audio %d\n", window.valid() ? 1 : 0,
                                 SDL_WasInit(kAllButAudio) == kAllButAudio ? 1 : 0,
                                 SDL_WasInit(SDL_INIT_AUDIO) != 0 ? 1 : 0);
                }),
                ::testing::ExitedWithCode(0), "open 1, all but audio 1, audio 0\n");
}

TEST_F(WindowFailure, AnOptionalLibraryThatCannotBeFoundEndsStartUpWithEveryNameTried) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build links its optional libraries";
#else
    // One name is looked up on the search path, the other is an absolute path; each must be
    // reported with the loader's reason.
    static constexpr std::array<const char*, 2> kMissing{"libfrostrun-missing.so.0", "/nonexistent/libfrostrun.so"};
    const std::string expected = "Exception@vela/window/sharedlibrary\\.cpp\\(" FR_LINE_RE
                                 "\\): Failed to load one or more shared libraries:\n"
                                 "\tlibfrostrun-missing\\.so\\.0 - libfrostrun-missing\\.so\\.0: cannot open [^\n]*\n"
                                 "\t/nonexistent/libfrostrun\\.so - /nonexistent/libfrostrun\\.so: cannot open [^\n]*\n"
                                 "----------------\n";
    struct Case {
        const char* name;
        std::int32_t libs;
        vela::LibraryNames names;
    };
    // The designated initialisers replace only one library's names; the ttf case asks for all
    // libraries, so its missing names fail even when the others load.
    for (const Case& c : {Case{"mixer", DynLibs::mixer, vela::LibraryNames{.mixer = kMissing}},
                          Case{"ttf", DynLibs::all, vela::LibraryNames{.ttf = kMissing}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(runAsMain([&c] {
                        Window window(Window::kCentered, Window::kCentered, 64, 64, "missing", kFlags, c.libs, c.names);
                    }),
                    ::testing::ExitedWithCode(1), expected);
    }
    // Names of a library not asked for are never tried.
    Window window(Window::kCentered, Window::kCentered, 64, 64, "unasked", kFlags, DynLibs::image,
                  vela::LibraryNames{.mixer = kMissing, .ttf = kMissing});
    EXPECT_TRUE(window.valid());
#endif
}

// A width of 65536 goes past what OpenGL accepts for a texture; resize and the width setter both
// reach the target's upload and fail there.
TEST_F(WindowFailure, TargetLargerThanTheLargestTexture) {
    // OpenGL refuses the off-screen image's upload (GL_INVALID_VALUE).
    EXPECT_EXIT(runAsMain([] {
                    Window window(64, 64, "huge", kFlags, 0);
                    window.resize(65536, 1);
                }),
                ::testing::ExitedWithCode(1),
                "Exception@vela/rendering/texture\\.cpp\\(" FR_LINE_RE "\\): OpenGL ErrorCode 1281\n");
    EXPECT_EXIT(runAsMain([] {
                    Window window(64, 64, "huge width", kFlags, 0);
                    window.width(65536);
                }),
                ::testing::ExitedWithCode(1),
                "Exception@vela/rendering/texture\\.cpp\\(" FR_LINE_RE "\\): OpenGL ErrorCode 1281\n");
}

// Any exception whose message differs from SDL_GetError exits with 2; a matching one is rethrown,
// so runMain reports it and the process exits with 1.
TEST_F(WindowFailure, AudioDeviceThatDoesNotOpenGivesTheMixerText) {
    // The message is the platform's error text, nothing added.
    EXPECT_EXIT(runAsMain([] {
                    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
                    try {
                        Window window(64, 64, "mute", kFlags, DynLibs::mixer);
                    } catch (const platform::Exception& error) {
                        if (error.message().empty() || error.message() != SDL_GetError()) {
                            std::fputs("message differs from the platform's text\n", stderr);
                            std::_Exit(2);
                        }
                        throw;
                    }
                }),
                ::testing::ExitedWithCode(1),
                "Exception@vela/window/window\\.cpp\\(" FR_LINE_RE "\\): Audio target 'no-such-driver' not available\n");
}

}  // namespace
