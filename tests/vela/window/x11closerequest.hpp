// Asking a window to close as a window manager does for its close button
// (kept apart from the tests: Xlib's macros clash with GoogleTest's names).
#pragma once

#include <SDL.h>

#include <string>

/// Sends WM_DELETE_WINDOW to the X11 window of `window` from a connection of
/// its own; false, with `error` set, when that cannot be done.
bool sendX11CloseRequest(SDL_Window* window, std::string& error);
