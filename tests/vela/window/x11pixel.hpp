// Reading back what the X server shows in a window (kept apart from the
// tests: Xlib's macros clash with GoogleTest's names).
#pragma once

#include <SDL.h>

#include <string>

/// The colour 0xRRGGBB that the X server shows at (x, y) of `window`; on
/// failure 0 and `error` tells why.
unsigned long shownX11Pixel(SDL_Window* window, int x, int y, std::string& error);
