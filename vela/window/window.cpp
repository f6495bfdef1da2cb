// The application window: start-up, the off-screen target, presentation and
// the platform window's properties.
//
// Sections:
//   [START-UP]      the constructors, in the order the platform needs
//   [TARGET]        create / resize / bind of the off-screen target
//   [PRESENT]       display
//   [EVENTS]        pollEvent / quit
//   [PROPERTIES]    the platform window's getters and setters
//   [LIFETIME]      moves, dispose / close / open / valid
#include "vela/window/window.hpp"

#include "platform/exception.hpp"
#include "vela/audio/audiodevice.hpp"
#include "vela/core/package.hpp"
#include "vela/rendering/bitmap.hpp"
#include "vela/rendering/glsymbols.hpp"
#include "vela/rendering/shaderprogram.hpp"
#include "vela/window/dynlibs.hpp"

#ifdef _WIN32
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#else
#include "vela/window/sharedlibrary.hpp"
#endif
#include <glad/gl.h>

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace vela {

namespace {

thread_local SDL_GLContext currentContext = nullptr;

// Every SDL2 subsystem: timer, audio, video, joystick, haptic, game
// controller and events.
constexpr Uint32 kAllSubsystems = 0x7231;

// SDL_WINDOW_OPENGL: every window gets an OpenGL drawable.
constexpr Uint32 kOpenGLWindow = 0x2;

math::mat4 pixelProjection(int width, int height) {
    return math::mat4::orthographic(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f,
                              1.0f);
}

// SDL2 reports 0 for a size limit that was never set, but refuses 0 when a
// limit is set, so one limit could never be set alone. An unset partner
// limit is passed as the value that limits nothing instead.
int orUnlimitedMaximum(int limit) {
    return limit > 0 ? limit : std::numeric_limits<int>::max();
}

int orUnlimitedMinimum(int limit) {
    return limit > 0 ? limit : 1;
}

// The entry points of the optional libraries that start-up itself calls;
// null where the library was not asked for. Everything else of those
// libraries is the business of the code that uses them (vela/audio,
// vela/font), which links them.
struct StartUpEntryPoints {
    int (*ttfInit)() = nullptr;
    int (*mixOpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
};

StartUpEntryPoints bindOptionalLibraries(std::int32_t dynamicLibs, const LibraryNames& names) {
    StartUpEntryPoints entryPoints;
    const bool mixer = (dynamicLibs & DynLibs::mixer) != 0;
    const bool ttf = (dynamicLibs & DynLibs::ttf) != 0;
#ifdef _WIN32
    // The Windows build links them (static libraries).
    static_cast<void>(names);
    if (mixer) entryPoints.mixOpenAudio = &Mix_OpenAudio;
    if (ttf) entryPoints.ttfInit = &TTF_Init;
#else
    if (mixer) {
        entryPoints.mixOpenAudio =
            SharedLibrary::open(names.mixer).entryPoint<int(int, Uint16, int, int)>("Mix_OpenAudio");
    }
    if (ttf) {
        entryPoints.ttfInit = SharedLibrary::open(names.ttf).entryPoint<int()>("TTF_Init");
    }
#endif
    return entryPoints;
}

// SDL_Init stops at the first subsystem that cannot start and shuts down the
// ones it had started, video included. Each of them but audio (which only
// the mixer needs, and opens for itself) is given its own start, so that a
// sound server that is not running costs the sound and nothing else.
// Returns SDL's reason when video does not start: taken at once, since the
// later starts, and SDL_CreateWindow starting video again by itself, put
// their own text in its place.
std::optional<std::string> startSubsystemsButAudio() {
    std::optional<std::string> videoFailure;
    for (const Uint32 subsystem : {SDL_INIT_TIMER, SDL_INIT_VIDEO, SDL_INIT_JOYSTICK, SDL_INIT_HAPTIC,
                                   SDL_INIT_GAMECONTROLLER, SDL_INIT_EVENTS}) {
        if (SDL_WasInit(subsystem) == 0 && SDL_InitSubSystem(subsystem) != 0 && subsystem == SDL_INIT_VIDEO) {
            videoFailure = SDL_GetError();
        }
    }
    return videoFailure;
}

// `text` in single quotes (built by appending: GCC 12 warns falsely about
// "'" + std::string).
std::string quoted(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result += '\'';
    result += text;
    result += '\'';
    return result;
}

constexpr std::array<const char*, 2> kDisplayVariables{"DISPLAY", "WAYLAND_DISPLAY"};
constexpr std::array<const char*, 1> kX11Display{"DISPLAY"};
constexpr std::array<const char*, 1> kWaylandDisplay{"WAYLAND_DISPLAY"};

// Those of `variables` that are set, each as "'<value>' named by <NAME>",
// joined by " and "; empty when none is set.
std::string namedDisplays(std::span<const char* const> variables) {
    std::string named;
    for (const char* variable : variables) {
        const char* value = SDL_getenv(variable);
        if (value == nullptr || value[0] == '\0') {
            continue;
        }
        if (!named.empty()) {
            named += " and ";
        }
        named += quoted(value);
        named += " named by ";
        named += variable;
    }
    return named;
}

void refuseInvisibleVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return;  // no video at all: refused before, with SDL's reason
    }
    const std::string_view picked(driver);
    if (picked != "offscreen" && picked != "dummy") {
        return;
    }
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked != nullptr && asked[0] != '\0') {
        return;
    }
    const std::string fallback = quoted(picked) + " video driver, which shows nothing.";
    const std::string displays = namedDisplays(kDisplayVariables);
    if (displays.empty()) {
        throw platform::Exception(
            "No display: SDL found none to open a window on and fell back to its " + fallback +
                " Run the game on a desktop session, set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or choose a "
                "video driver with SDL_VIDEODRIVER (for example SDL_VIDEODRIVER=x11 or SDL_VIDEODRIVER=wayland).",
            FR_HERE);
    }
    // SDL keeps no reason of its own here: its error text is the last
    // driver's it tried. The X library writes its reason (a refused
    // authorisation, say) to standard error itself.
    throw platform::Exception("No display: the display " + displays +
                                  " could not be opened, so SDL fell back to its " + fallback +
                                  " Check that its server runs and lets this user in (for X11 also XAUTHORITY; "
                                  "the X library writes its reason above when it has one), or choose a video "
                                  "driver with SDL_VIDEODRIVER.",
                              FR_HERE);
}

// What the report of a video driver that could not start says about the
// display it looks for: the variables naming it, what to set when none is
// set, and what to check when one is.
struct DisplayNeeds {
    std::span<const char* const> variables;
    const char* unset;
    const char* toSet;
    const char* toCheck;
};

DisplayNeeds displayNeedsOf(const char* driver) {
    static constexpr const char* kServerCheck =
        "Check that its server runs and lets this user in (for X11 also XAUTHORITY; the X library writes its "
        "reason above when it has one)";
    if (driver != nullptr && SDL_strcasecmp(driver, "x11") == 0) {
        return {kX11Display, "DISPLAY is not set", "set DISPLAY", kServerCheck};
    }
    if (driver != nullptr && SDL_strcasecmp(driver, "wayland") == 0) {
        return {kWaylandDisplay, "WAYLAND_DISPLAY is not set", "set WAYLAND_DISPLAY",
                "Check that its compositor runs and that XDG_RUNTIME_DIR is the folder of its socket"};
    }
    return {kDisplayVariables, "neither DISPLAY nor WAYLAND_DISPLAY is set",
            "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)", kServerCheck};
}

// Video did not start at all: no driver, not even a fallback, so there is
// nothing a window could open on. The report names the driver asked for,
// the display it looks for and SDL's reason.
[[noreturn]] void refuseVideoThatDidNotStart(const std::string& reason) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool wasAsked = asked != nullptr && asked[0] != '\0';
    const DisplayNeeds needs = displayNeedsOf(wasAsked ? asked : nullptr);
    const std::string displays = namedDisplays(needs.variables);

    std::string message = "No display: ";
    message += wasAsked ? "the " + quoted(asked) + " video driver asked for by SDL_VIDEODRIVER could not start"
                        : std::string("SDL could start none of its video drivers");
    message += displays.empty() ? std::string(", and ") + needs.unset : " on the display " + displays;
    message += reason.empty() ? std::string(" (SDL gave no reason).") : " (SDL: " + reason + ").";
    if (displays.empty()) {
        message += " Run the game on a desktop session, ";
        message += needs.toSet;
    } else {
        message += ' ';
        message += needs.toCheck;
    }
    message += ", or choose ";
    message += wasAsked ? "another video driver with SDL_VIDEODRIVER." : "a video driver with SDL_VIDEODRIVER.";
    throw platform::Exception(message, FR_HERE);
}

}  // namespace

// [START-UP] ----------------------------------------------------------------

Window::Window(std::string_view title, std::uint32_t flags, std::int32_t dynamicLibs)
    : Window(800, 480, title, flags, dynamicLibs) {}

Window::Window(int width, int height, std::string_view title, std::uint32_t flags, std::int32_t dynamicLibs)
    : Window(kCentered, kCentered, width, height, title, flags, dynamicLibs) {}

Window::Window(int x, int y, int width, int height, std::string_view title, std::uint32_t flags,
               std::int32_t dynamicLibs)
    : Window(x, y, width, height, title, flags, dynamicLibs, LibraryNames{}) {}

Window::Window(int x, int y, int width, int height, std::string_view title, std::uint32_t flags,
               std::int32_t dynamicLibs, const LibraryNames& libraryNames) {
    // 1. SDL2, SDL2_image and OpenGL are linked; SDL2's replacement of the
    //    process entry point is not used. SDL2_mixer and SDL2_ttf are bound
    //    only when asked for, in that order.
    SDL_SetMainReady();
    const StartUpEntryPoints optional = bindOptionalLibraries(dynamicLibs, libraryNames);

    // 2. Every subsystem; a subsystem that cannot start is not fatal here,
    //    and takes no other down with it.
    SDL_Init(kAllSubsystems);
    const std::optional<std::string> videoFailure = startSubsystemsButAudio();

    // 3. TrueType text, when asked for.
    if (optional.ttfInit != nullptr && optional.ttfInit() == -1) {
        throw platform::Exception(std::string("Error Initializing SDL_TTF: ") + SDL_GetError(), FR_HERE);
    }

    // 4. The platform window, always with an OpenGL drawable. SDL falls back
    //    to a driver that shows nothing when it finds no display; a window
    //    there would run unseen, so that is refused unless it was asked for.
    //    With no video at all, the display and the driver are named.
    if (videoFailure) {
        refuseVideoThatDidNotStart(*videoFailure);
    }
    refuseInvisibleVideoDriver();
    const std::string zeroTerminatedTitle(title);
    _handle = SDL_CreateWindow(zeroTerminatedTitle.c_str(), x, y, width, height, flags | kOpenGLWindow);
    if (!valid()) {
        throw platform::Exception("Couldn't create window!", FR_HERE);
    }
    _id = static_cast<std::int32_t>(SDL_GetWindowID(_handle));
    // SDL2 unloads the OpenGL library with its last OpenGL window, which would
    // leave every loaded entry point dangling for the draws that may still
    // follow a close in the same frame. One more reference, never given back,
    // keeps it loaded for the rest of the run (nothing shuts the libraries
    // down); with no context current those calls then do nothing.
    SDL_GL_LoadLibrary(nullptr);

    // 5. Context attributes: after the window exists, before the context.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);

    // 6. The context; a failure surfaces in step 7. No vertical sync: the
    //    frame limiter paces the frames.
    currentContext = SDL_GL_CreateContext(_handle);
    SDL_GL_SetSwapInterval(0);

    // 7. The entry points of the context; one the engine calls that is
    //    missing stops start-up with its name.
    if (SDL_GL_GetCurrentContext() == nullptr) {
        throw platform::Exception("No OpenGL context is currently active", FR_HERE);
    }
    gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress));
    checkOpenGLSymbols();

    // 8. The context becomes current on this window.
    if (SDL_GL_MakeCurrent(_handle, currentContext) < 0) {
        throw platform::Exception(SDL_GetError(), FR_HERE);
    }

    // 9. Alpha blending. Depth testing stays off for the whole run.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // 10. This thread's default program and 1 × 1 white texture.
    ShaderProgram::load();
    Texture::load();

    // 11. The audio device, when asked for, with the settings Music::load
    //     uses; a failure gives the mixer's text as it stands.
    if (optional.mixOpenAudio != nullptr &&
        optional.mixOpenAudio(audiodevice::kFrequency, audiodevice::kFormat, audiodevice::kChannels,
                              audiodevice::kChunkSize) != 0) {
        throw platform::Exception(SDL_GetError(), FR_HERE);
    }

    // 12. The off-screen target has the size asked for the window.
    create(width, height);

    // 13. The display plane: the unit quad showing the off-screen image.
    _displayPlane.emplace();
    _displayPlane->size() = math::vec2{1.0f, 1.0f};
    _displayPlane->create();
    _displayPlane->texture() = &_texture;

    // 14. Presenting maps the unit square onto the whole window, y upwards.
    _postMatrix = math::mat4::orthographic(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
}

SDL_GLContext Window::glContext() noexcept {
    return currentContext;
}

// [TARGET] ------------------------------------------------------------------

void Window::create(int width, int height) {
    if (!valid()) {
        return;
    }
    // A target made over an existing one would leak the old GL objects.
    releaseTarget();

    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);

    _texture = Texture();
    _texture.minFilter = static_cast<std::int32_t>(TextureFilterMode::Nearest);
    _texture.magFilter = static_cast<std::int32_t>(TextureFilterMode::Nearest);
    _texture.create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), GL_RGB, {});

    glGenRenderbuffers(1, &_drb);
    glBindRenderbuffer(GL_RENDERBUFFER, _drb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, width, height);

    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _drb);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, _texture.id(), 0);
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &drawBuffer);

    // Drawing into the target is in pixels, origin top left, y downwards.
    projectionStack.set(pixelProjection(width, height));

    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw platform::Exception("Invalid Framebuffer", FR_HERE);
    }
    // The off-screen framebuffer stays bound.
}

void Window::resize(int width, int height) {
    if (!valid()) {
        return;
    }
    releaseTarget();
    create(width, height);
    if (_displayPlane) {
        _displayPlane->texture() = &_texture;
    }
    projectionStack.set(pixelProjection(width, height));
}

void Window::bind() {
    // While presenting, the draws go to the platform window's own framebuffer.
    if (_direct || !valid()) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, static_cast<GLsizei>(_texture.width()), static_cast<GLsizei>(_texture.height()));
}

Texture& Window::texture() {
    return _texture;
}

void Window::releaseTarget() noexcept {
    // Names are cleared so that a second release cannot delete objects that
    // later reuse the same numbers.
    if (_fbo != 0) {
        glDeleteFramebuffers(1, &_fbo);
        _fbo = 0;
    }
    if (_drb != 0) {
        glDeleteRenderbuffers(1, &_drb);
        _drb = 0;
    }
    _texture.dispose();
}

// [PRESENT] -----------------------------------------------------------------

void Window::display(ShaderProgram* post) {
    // A closed window takes the rest of its frame quietly.
    if (!valid() || !_displayPlane) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_handle, &w, &h);
    glViewport(0, 0, w, h);

    // The off-screen image is RGB, so the default program draws it opaque
    // over every pixel of the viewport. Blending would only read back every
    // window pixel to weigh it by zero: it is off for that one quad and on
    // again right after. And when the viewport is the whole drawable (not so
    // on a high-DPI one) the plane hides the clear, which is then cut down
    // to one pixel by a scissor: still a clear, since a driver may bring its
    // drawable to a new window size only at one (Mesa's X11 path does). A
    // caller's program may discard or write any alpha; it gets the whole
    // clear and the caller's blending. So does a caller's scissor box: the
    // clear and the plane stay inside it, as every draw of theirs does.
    const bool opaquePlane = post == nullptr;
    int drawableWidth = 0;
    int drawableHeight = 0;
    if (opaquePlane) {
        SDL_GL_GetDrawableSize(_handle, &drawableWidth, &drawableHeight);
    }
    // BlueViolet (138, 43, 226).
    glClearColor(138.0f / 255.0f, 43.0f / 255.0f, 226.0f / 255.0f, 1.0f);
    if (opaquePlane && drawableWidth == w && drawableHeight == h && glIsEnabled(GL_SCISSOR_TEST) == GL_FALSE) {
        std::array<GLint, 4> box{};
        glGetIntegerv(GL_SCISSOR_BOX, box.data());
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(box[0], box[1], box[2], box[3]);
        glDisable(GL_SCISSOR_TEST);
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
    }

    _direct = true;
    struct DirectReset {
        bool& flag;
        ~DirectReset() { flag = false; }
    } directReset{_direct};

    {
        const bool skipBlending = opaquePlane && glIsEnabled(GL_BLEND) == GL_TRUE;
        struct BlendingReset {
            bool restore;
            ~BlendingReset() {
                if (restore) glEnable(GL_BLEND);
            }
        } blendingReset{skipBlending};
        if (skipBlending) {
            glDisable(GL_BLEND);
        }

        projectionStack.push();
        projectionStack.set(_postMatrix);
        matrixStack.push();
        matrixStack.set(math::mat4::identity());
        IRenderTarget::draw(*_displayPlane, post);
        matrixStack.pop();
        projectionStack.pop();
    }

    _direct = false;
    SDL_GL_SwapWindow(_handle);
}

// [EVENTS] ------------------------------------------------------------------

bool Window::pollEvent(WindowEvent& event) {
    SDL_Event platformEvent;
    if (SDL_PollEvent(&platformEvent) == 0) {
        return false;
    }
    event = WindowEvent::fromSDL(&platformEvent);
    return true;
}

void Window::quit() {
    SDL_Event request{};
    request.type = SDL_QUIT;
    SDL_PushEvent(&request);
}

// [PROPERTIES] --------------------------------------------------------------

void Window::title(std::string_view text) {
    const std::string zeroTerminated(text);
    SDL_SetWindowTitle(_handle, zeroTerminated.c_str());
}

std::string Window::title() const {
    const char* text = SDL_GetWindowTitle(_handle);
    return text != nullptr ? std::string(text) : std::string();
}

void Window::width(int w) {
    SDL_SetWindowSize(_handle, w, height());
    resize(w, height());
}

int Window::width() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_handle, &w, &h);
    return w;
}

void Window::height(int h) {
    SDL_SetWindowSize(_handle, width(), h);
    resize(width(), h);
}

int Window::height() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_handle, &w, &h);
    return h;
}

void Window::maxWidth(int w) {
    SDL_SetWindowMaximumSize(_handle, w, orUnlimitedMaximum(maxHeight()));
}

int Window::maxWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowMaximumSize(_handle, &w, &h);
    return w;
}

void Window::maxHeight(int h) {
    SDL_SetWindowMaximumSize(_handle, orUnlimitedMaximum(maxWidth()), h);
}

int Window::maxHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowMaximumSize(_handle, &w, &h);
    return h;
}

void Window::minWidth(int w) {
    SDL_SetWindowMinimumSize(_handle, w, orUnlimitedMinimum(minHeight()));
}

int Window::minWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowMinimumSize(_handle, &w, &h);
    return w;
}

void Window::minHeight(int h) {
    SDL_SetWindowMinimumSize(_handle, orUnlimitedMinimum(minWidth()), h);
}

int Window::minHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowMinimumSize(_handle, &w, &h);
    return h;
}

void Window::x(int v) {
    SDL_SetWindowPosition(_handle, v, y());
}

int Window::x() const {
    int px = 0;
    int py = 0;
    SDL_GetWindowPosition(_handle, &px, &py);
    return px;
}

void Window::y(int v) {
    SDL_SetWindowPosition(_handle, x(), v);
}

int Window::y() const {
    int px = 0;
    int py = 0;
    SDL_GetWindowPosition(_handle, &px, &py);
    return py;
}

void Window::show() {
    SDL_ShowWindow(_handle);
}

void Window::hide() {
    SDL_HideWindow(_handle);
}

void Window::minimize() {
    SDL_MinimizeWindow(_handle);
}

void Window::maximize() {
    SDL_MaximizeWindow(_handle);
}

void Window::restore() {
    SDL_RestoreWindow(_handle);
}

void Window::focus() {
    SDL_RaiseWindow(_handle);
}

void Window::setIcon(const Bitmap& icon) {
    SDL_SetWindowIcon(_handle, icon.surface());
}

// [LIFETIME] ----------------------------------------------------------------

Window::Window(Window&& other) noexcept
    : _handle(std::exchange(other._handle, nullptr)),
      _id(std::exchange(other._id, 0)),
      _fbo(std::exchange(other._fbo, 0u)),
      _drb(std::exchange(other._drb, 0u)),
      _texture(std::move(other._texture)),
      _displayPlane(std::move(other._displayPlane)),
      _direct(std::exchange(other._direct, false)),
      _postMatrix(other._postMatrix) {
    other._displayPlane.reset();
    if (_displayPlane) {
        _displayPlane->texture() = &_texture;
    }
}

Window& Window::operator=(Window&& other) noexcept {
    if (this != &other) {
        if (valid()) {
            dispose();
        }
        _handle = std::exchange(other._handle, nullptr);
        _id = std::exchange(other._id, 0);
        _fbo = std::exchange(other._fbo, 0u);
        _drb = std::exchange(other._drb, 0u);
        _texture = std::move(other._texture);
        _displayPlane = std::move(other._displayPlane);
        other._displayPlane.reset();
        if (_displayPlane) {
            _displayPlane->texture() = &_texture;
        }
        _direct = std::exchange(other._direct, false);
        _postMatrix = other._postMatrix;
    }
    return *this;
}

Window::~Window() {
    if (valid()) {
        dispose();
    }
}

void Window::dispose() {
    releaseTarget();
    if (valid()) {
        // The plane's quad goes while its context is still current: destroyed
        // later, it could delete objects of another window's context.
        if (_displayPlane) {
            _displayPlane->dispose();
        }
        SDL_DestroyWindow(_handle);
        _handle = nullptr;
    }
}

void Window::close() {
    dispose();
}

bool Window::open() const {
    return valid();
}

bool Window::valid() const {
    return _handle != nullptr;
}

}  // namespace vela
