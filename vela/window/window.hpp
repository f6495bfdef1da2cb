// The application window: platform start-up, the OpenGL context, the
// off-screen render target and the presentation of each frame.
//
// A `Window` is three things at once:
//  - the render target: everything drawn during a frame goes into an
//    off-screen framebuffer of fixed pixel size (a colour texture and a depth
//    renderbuffer) under the pixel projection orthographic(0, w, h, 0, -1, 1);
//  - the presenter: `display` draws the off-screen colour texture as one quad
//    over the whole platform window (nearest-neighbour) and swaps buffers;
//  - the event source: `pollEvent` translates platform events one by one.
//
// It owns the platform window, the off-screen framebuffer with its
// renderbuffer and colour texture, and the display plane. It never shuts SDL2
// or its libraries down, never closes the audio device and never deletes the
// OpenGL context: the end of the process reclaims them.
//
// A window belongs to the thread that constructs it; the context, the matrix
// stacks, the default program and the white texture are that thread's.
#pragma once

#include "math/matrix.hpp"
#include "vela/core/idisposable.hpp"
#include "vela/core/iverifiable.hpp"
#include "vela/rendering/irendertarget.hpp"
#include "vela/rendering/rectangleshape.hpp"
#include "vela/rendering/texture.hpp"
#include "vela/window/librarynames.hpp"
#include "vela/window/windowevent.hpp"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vela {

class Bitmap;
class ShaderProgram;

class Window : public virtual IVerifiable, public virtual IDisposable, public IRenderTarget {
public:
    /// SDL_WINDOWPOS_CENTERED: the platform centres the window on that axis.
    static constexpr int kCentered = 0x2FFF0000;

    /// An 800 × 480 window, centred.
    Window(std::string_view title, std::uint32_t flags, std::int32_t dynamicLibs);
    /// A centred window of the given size.
    Window(int width, int height, std::string_view title, std::uint32_t flags, std::int32_t dynamicLibs);
    /// The full start-up: libraries, SDL2, the window, the context, blending,
    /// the default program and white texture, audio, the off-screen target.
    Window(int x, int y, int width, int height, std::string_view title, std::uint32_t flags,
           std::int32_t dynamicLibs);
    /// The same, trying `libraryNames` for the optional libraries that
    /// `dynamicLibs` asks for (a library that cannot be found ends the
    /// construction with every name tried and the system's reason).
    Window(int x, int y, int width, int height, std::string_view title, std::uint32_t flags,
           std::int32_t dynamicLibs, const LibraryNames& libraryNames);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    Window(Window&& other) noexcept;
    Window& operator=(Window&& other) noexcept;
    virtual ~Window();

    /// Takes one pending platform event into `event`; false (and `event`
    /// untouched) when none is pending.
    virtual bool pollEvent(WindowEvent& event);
    /// Pushes a quit request into the platform queue; a later `pollEvent`
    /// delivers it as `Quit`.
    virtual void quit();

    // The render target. All four do nothing once the window is closed.
    void bind() override;
    void resize(int width, int height) override;
    void create(int width, int height) override;
    Texture& texture() override;

    /// Presents the frame: clears the platform window to BlueViolet and draws
    /// the off-screen image over all of it with `post` (null: the default
    /// program), then swaps. With the default program the image is opaque
    /// and covers the window, so it is drawn without blending over a clear
    /// cut to one pixel; blending and the scissor are as before afterwards.
    /// A caller's scissor box, when their scissor test is on, holds the
    /// clear and the image as it holds their own draws.
    /// Does nothing once the window is closed.
    virtual void display(ShaderProgram* post);

    // Properties of the platform window. A getter answers 0 (or an empty
    // title) where the platform gives nothing, e.g. once the window is closed.
    virtual void title(std::string_view text);
    virtual std::string title() const;
    /// Also replaces the off-screen target by one of the new size.
    virtual void width(int w);
    virtual int width() const;
    /// Also replaces the off-screen target by one of the new size.
    virtual void height(int h);
    virtual int height() const;
    virtual void maxWidth(int w);
    virtual int maxWidth() const;
    virtual void maxHeight(int h);
    virtual int maxHeight() const;
    virtual void minWidth(int w);
    virtual int minWidth() const;
    virtual void minHeight(int h);
    virtual int minHeight() const;
    virtual void x(int v);
    virtual int x() const;
    virtual void y(int v);
    virtual int y() const;
    virtual void show();
    virtual void hide();
    virtual void minimize();
    virtual void maximize();
    virtual void restore();
    virtual void focus();
    /// The platform copies the icon's pixels; `icon` may go afterwards.
    virtual void setIcon(const Bitmap& icon);

    /// Releases the off-screen target and destroys the platform window.
    void dispose() override;
    virtual void close();
    virtual bool open() const;
    bool valid() const override;

    /// The OpenGL context made by the last window constructed on this thread
    /// (never deleted; null before the first window).
    static SDL_GLContext glContext() noexcept;

private:
    void releaseTarget() noexcept;

    SDL_Window* _handle = nullptr;
    std::int32_t _id = 0;
    std::uint32_t _fbo = 0;
    std::uint32_t _drb = 0;
    Texture _texture;
    /// Made in start-up step 13, once the context exists (a shape uploads its
    /// quad when constructed); its texture refers to `_texture`.
    std::optional<RectangleShape> _displayPlane;
    bool _direct = false;
    math::mat4 _postMatrix;
};

}  // namespace vela
