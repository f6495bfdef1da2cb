// The close button's request: WM_DELETE_WINDOW in a WM_PROTOCOLS client
// message, as a window manager sends it, from a connection of its own.
#include "tests/vela/window/x11closerequest.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

bool sendX11CloseRequest(SDL_Window* window, std::string& error) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        error = "not an X11 window";
        return false;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        error = "no connection to the X server";
        return false;
    }
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = info.info.x11.window;
    request.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, info.info.x11.window, False, NoEventMask, &request);
    // A round trip before the connection closes: the X server drops the
    // requests of a client that it finds hung up before it has read them.
    XSync(display, False);
    XCloseDisplay(display);
    if (sent == 0) {
        error = "XSendEvent failed";
        return false;
    }
    return true;
}
