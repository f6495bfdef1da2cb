// Reading back what the X server shows in a window.
#include "tests/vela/window/x11pixel.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Returns the low 24 bits of the pixel the X server shows at (x, y). It gets the window's display
// and id from SDL, and calls XSync so that earlier drawing has reached the server. It then reads a
// 1×1 ZPixmap image. A window that is not X11, or a failed XGetImage, gives 0 with error set.
unsigned long shownX11Pixel(SDL_Window* window, int x, int y, std::string& error) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        error = "not an X11 window";
        return 0;
    }
    XSync(info.info.x11.display, False);
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        error = "XGetImage failed";
        return 0;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel;
}
