// Translation of SDL2 events into WindowEvent records.
#include "vela/window/windowevent.hpp"

#include "platform/exception.hpp"

#include <SDL2/SDL_gamecontroller.h>

#include <cstring>

namespace vela {

namespace {

using Type = WindowEvent::Type;

Type windowSubEventType(std::uint8_t subEvent) {
    switch (subEvent) {
        case SDL_WINDOWEVENT_SHOWN: return Type::Shown;
        case SDL_WINDOWEVENT_HIDDEN: return Type::Hidden;
        case SDL_WINDOWEVENT_MOVED: return Type::Moved;
        case SDL_WINDOWEVENT_RESIZED: return Type::Resized;
        case SDL_WINDOWEVENT_MINIMIZED: return Type::Minimized;
        case SDL_WINDOWEVENT_MAXIMIZED: return Type::Maximized;
        case SDL_WINDOWEVENT_RESTORED: return Type::Restored;
        case SDL_WINDOWEVENT_ENTER: return Type::MouseEntered;
        case SDL_WINDOWEVENT_LEAVE: return Type::MouseLeft;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Type::GainedFocus;
        case SDL_WINDOWEVENT_FOCUS_LOST: return Type::LostFocus;
        case SDL_WINDOWEVENT_CLOSE: return Type::Close;
        // NONE, EXPOSED, SIZE_CHANGED and anything newer than CLOSE.
        default: return Type::Undefined;
    }
}

// The XInput thumbstick and trigger thresholds: a magnitude below the axis's
// threshold reads as 0, a magnitude equal to it passes.
std::int16_t applyDeadZone(std::uint8_t axis, std::int16_t raw) {
    std::int32_t v = raw;
    if (v < -32767) {
        v = -32767;  // symmetric range: -32767 to 32767
    }
    std::int32_t threshold = 0;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY: threshold = 7849; break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY: threshold = 8689; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: threshold = 30; break;
        default: break;
    }
    if ((v < 0 ? -v : v) < threshold) {
        v = 0;
    }
    return static_cast<std::int16_t>(v);
}

}  // namespace

WindowEvent WindowEvent::fromSDL(const SDL_Event* event) {
    FR_ASSERT(event != nullptr, "WindowEvent::fromSDL needs an event; pollEvent passes the polled one");
    WindowEvent result;
    switch (event->type) {
        case SDL_QUIT:
            result.type = Type::Quit;
            break;
        case SDL_WINDOWEVENT:
            result.type = windowSubEventType(event->window.event);
            if (result.type == Type::Moved) {
                result.x = event->window.data1;
                result.y = event->window.data2;
            } else if (result.type == Type::Resized) {
                result.width = event->window.data1;
                result.height = event->window.data2;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            result.type = event->type == SDL_KEYDOWN ? Type::KeyPressed : Type::KeyReleased;
            result.key = event->key.keysym.sym;
            result.repeat = event->key.repeat;
            break;
        case SDL_TEXTINPUT: {
            result.type = Type::TextEntered;
            // SDL terminates the text; the bound keeps a record that is not
            // terminated from reading past the event (at most 31 bytes).
            const char* text = event->text.text;
            result.text.assign(text, strnlen(text, sizeof(event->text.text) - 1));
            break;
        }
        case SDL_MOUSEMOTION:
            result.type = Type::MouseMoved;
            result.x = event->motion.x;
            result.y = event->motion.y;
            result.xrel = event->motion.xrel;
            result.yrel = event->motion.yrel;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            result.type = event->type == SDL_MOUSEBUTTONDOWN ? Type::MouseButtonPressed : Type::MouseButtonReleased;
            result.x = event->button.x;
            result.y = event->button.y;
            result.mousebutton = event->button.button;
            break;
        case SDL_MOUSEWHEEL:
            result.type = Type::MouseWheelMoved;
            result.x = event->wheel.x;
            result.y = event->wheel.y;
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The controller of an axis event is not recorded: controllerID stays 0.
            result.type = Type::ControllerAxis;
            result.axis = event->caxis.axis;
            result.axisValue = applyDeadZone(event->caxis.axis, event->caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            result.type = event->type == SDL_CONTROLLERBUTTONDOWN ? Type::ControllerButtonPressed
                                                                  : Type::ControllerButtonReleased;
            result.controllerID = event->cbutton.which;  // the instance id
            result.axis = event->cbutton.button;         // the button shares the axis place
            break;
        case SDL_CONTROLLERDEVICEADDED:
            result.type = Type::ControllerConnected;
            result.controllerID = event->cdevice.which;  // the device index here
            // Opened so that SDL delivers its button and axis events; the handle
            // is not kept, and a failure to open is ignored.
            SDL_GameControllerOpen(event->cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            result.type = Type::ControllerDisconnected;
            result.controllerID = event->cdevice.which;  // the instance id
            break;
        default:
            // Text editing, joystick, touch, drop, clipboard, audio device, user
            // events and whatever else SDL has: not translated.
            break;
    }
    return result;
}

}  // namespace vela
