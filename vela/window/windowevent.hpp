// WindowEvent: the engine's own record of one window or input event.
//
// Callers never see SDL2's event records: `Window::pollEvent` translates each
// platform event with `WindowEvent::fromSDL`. Every platform event gives one
// record; kinds the engine does not translate come out as `Type::Undefined`.
//
// Four places are shared by several names (one value, several meanings):
// `x`/`width`, `y`/`height`, `mousebutton`/`key`/`axis` and
// `axisValue`/`repeat`. They are anonymous unions of same-sized integers
// (`repeat` is the low byte of `axisValue`), so reading either name of a
// place reads the one value stored there. The record owns its `text`.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <string>

namespace vela {

struct WindowEvent {
    enum class Type : std::int32_t {
        Undefined = 0,
        Close = 1,
        Resized = 2,
        Moved = 3,
        LostFocus = 4,
        GainedFocus = 5,
        Shown = 6,
        Hidden = 7,
        Minimized = 8,
        Maximized = 9,
        Restored = 10,
        TextEntered = 11,
        KeyPressed = 12,
        KeyReleased = 13,
        MouseWheelMoved = 14,
        MouseButtonPressed = 15,
        MouseButtonReleased = 16,
        MouseMoved = 17,
        MouseEntered = 18,
        MouseLeft = 19,
        ControllerButtonPressed = 20,
        ControllerButtonReleased = 21,
        ControllerAxis = 22,
        ControllerConnected = 23,
        ControllerDisconnected = 24,
        Quit = 25,
    };

    Type type = Type::Undefined;
    union {
        std::int32_t x = 0;  ///< pointer x; wheel x amount; new window x (Moved)
        std::int32_t width;  ///< new window width (Resized)
    };
    union {
        std::int32_t y = 0;   ///< pointer y; wheel y amount; new window y (Moved)
        std::int32_t height;  ///< new window height (Resized)
    };
    std::int32_t xrel = 0;  ///< pointer motion in x since the last motion event
    std::int32_t yrel = 0;  ///< pointer motion in y
    union {
        std::int32_t mousebutton = 0;  ///< SDL2's button number (1 left, 2 middle, 3 right)
        std::int32_t key;              ///< SDL2's key code (SDL_Keycode)
        std::int32_t axis;  ///< controller axis; also the controller button of button events
    };
    std::int32_t controllerID = 0;  ///< the controller of controller events but ControllerAxis
    union {
        std::int16_t axisValue = 0;  ///< controller axis position after the dead zone
        std::uint8_t repeat;         ///< non-zero for a key event from key repeat
    };
    std::string text;  ///< the entered text (TextEntered), UTF-8, owned

    /// The record for one SDL2 event. Never fails: kinds it does not know give
    /// `Undefined`. On SDL_CONTROLLERDEVICEADDED it also opens the controller so
    /// that its button and axis events are delivered (the handle stays open for
    /// the rest of the run; a controller that cannot be opened is ignored).
    static WindowEvent fromSDL(const SDL_Event* event);
};

}  // namespace vela
