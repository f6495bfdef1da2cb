// WindowFlags: the window creation flags.
//
// Every value is SDL2's own window flag and goes to SDL_CreateWindow unchanged;
// the window adds SDL_WINDOW_OPENGL itself, so there is no member for it.
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>

namespace vela {

struct WindowFlags {
    static constexpr std::uint32_t Fullscreen = 1;         ///< full screen at the window's own size
    static constexpr std::uint32_t FullscreenAuto = 4097;  ///< full screen at the desktop's resolution
    static constexpr std::uint32_t Shown = 4;
    static constexpr std::uint32_t Hidden = 8;
    static constexpr std::uint32_t Borderless = 16;
    static constexpr std::uint32_t Resizable = 32;
    static constexpr std::uint32_t Minimized = 64;
    static constexpr std::uint32_t Maximized = 128;
    static constexpr std::uint32_t Focused = 1536;  ///< input focus and mouse focus
    static constexpr std::uint32_t HighDPI = 8192;
    static constexpr std::uint32_t Default = Shown | Focused;
};

// The values are SDL2's; a different SDL header must not shift them silently.
static_assert(WindowFlags::Fullscreen == SDL_WINDOW_FULLSCREEN);
static_assert(WindowFlags::FullscreenAuto == SDL_WINDOW_FULLSCREEN_DESKTOP);
static_assert(WindowFlags::Shown == SDL_WINDOW_SHOWN);
static_assert(WindowFlags::Hidden == SDL_WINDOW_HIDDEN);
static_assert(WindowFlags::Borderless == SDL_WINDOW_BORDERLESS);
static_assert(WindowFlags::Resizable == SDL_WINDOW_RESIZABLE);
static_assert(WindowFlags::Minimized == SDL_WINDOW_MINIMIZED);
static_assert(WindowFlags::Maximized == SDL_WINDOW_MAXIMIZED);
static_assert(WindowFlags::Focused == (SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_MOUSE_FOCUS));
static_assert(WindowFlags::HighDPI == SDL_WINDOW_ALLOW_HIGHDPI);
static_assert(WindowFlags::Default == 1540);

}  // namespace vela
