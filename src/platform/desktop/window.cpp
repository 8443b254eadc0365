#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

#include "platform/desktop/window.h"

namespace {

// The window the window manager sees, with the library's display connection.
struct GameWindow {
    Display* display = nullptr;
    Window window = 0;
    void (*lock)() = nullptr;
    void (*unlock)() = nullptr;
};

GameWindow findGameWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return GameWindow();
    auto& x11 = info.info.x11;
    // Classic SDL's managed window is a parent of its drawing window;
    // sdl12-compat names only the one window SDL2 made.
    const Window window = x11.wmwindow ? x11.wmwindow : x11.window;
    if (!x11.display || !window) return GameWindow();
    // Classic SDL's event thread shares the display connection.
    return {x11.display, window, x11.lock_func, x11.unlock_func};
}

// _NET_WM_ICON's layout: the width, the height, then each pixel as ARGB in a
// C long. Empty when the icon cannot be read.
std::vector<unsigned long> loadIcon(const char* path) {
    std::vector<unsigned long> icon;
    SDL_Surface* image = IMG_Load(path);
    if (!image) return icon;
    SDL_Surface* argb = nullptr;
    if (image->w > 0 && image->h > 0 && image->w <= 256 && image->h <= 256) {
        argb = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                    0xFF000000);
    }
    if (argb) {
        // Without SRCALPHA the blit copies the alpha instead of blending.
        SDL_SetAlpha(image, 0, 255);
        SDL_FillRect(argb, nullptr, 0);
        if (SDL_BlitSurface(image, nullptr, argb, nullptr) == 0 && SDL_LockSurface(argb) == 0) {
            icon.push_back(static_cast<unsigned long>(argb->w));
            icon.push_back(static_cast<unsigned long>(argb->h));
            for (int y = 0; y < argb->h; ++y) {
                const Uint32* row =
                    reinterpret_cast<const Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
                icon.insert(icon.end(), row, row + argb->w);
            }
            SDL_UnlockSurface(argb);
        }
        SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(image);
    return icon;
}

}  // namespace

void centreWindow() {
    const GameWindow w = findGameWindow();
    if (!w.display) return;
    if (w.lock) w.lock();
    XWindowAttributes attributes;
    if (XGetWindowAttributes(w.display, w.window, &attributes)) {
        const int screen = XScreenNumberOfScreen(attributes.screen);
        const int x = std::max(0, (DisplayWidth(w.display, screen) - attributes.width) / 2);
        const int y = std::max(0, (DisplayHeight(w.display, screen) - attributes.height) / 2);
        XMoveWindow(w.display, w.window, x, y);
        XFlush(w.display);
    }
    if (w.unlock) w.unlock();
}

void dressWindow() {
    static Window dressed = 0;
    const GameWindow w = findGameWindow();
    if (!w.display || w.window == dressed) return;
    dressed = w.window;
    static const std::vector<unsigned long> icon = loadIcon("icon.png");
    if (icon.empty()) return;
    if (w.lock) w.lock();
    XChangeProperty(w.display, w.window, XInternAtom(w.display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(icon.data()),
                    static_cast<int>(icon.size()));
    XFlush(w.display);
    if (w.unlock) w.unlock();
}
