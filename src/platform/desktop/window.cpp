#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <algorithm>

#include "platform/desktop/window.h"

void centreWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return;
    auto& x11 = info.info.x11;
    // Classic SDL's managed window is a parent of its drawing window;
    // sdl12-compat names only the one window SDL2 made.
    const Window window = x11.wmwindow ? x11.wmwindow : x11.window;
    if (!x11.display || !window) return;
    // Classic SDL's event thread shares the display connection.
    if (x11.lock_func) x11.lock_func();
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x11.display, window, &attributes)) {
        const int screen = XScreenNumberOfScreen(attributes.screen);
        const int x = std::max(0, (DisplayWidth(x11.display, screen) - attributes.width) / 2);
        const int y = std::max(0, (DisplayHeight(x11.display, screen) - attributes.height) / 2);
        XMoveWindow(x11.display, window, x, y);
        XFlush(x11.display);
    }
    if (x11.unlock_func) x11.unlock_func();
}
