#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <png.h>

#include <algorithm>
#include <vector>

#include "platform/desktop/window.h"
#include "platform/game_terms.h"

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
// C long. Empty when the icon cannot be read. libpng reads it, not
// SDL_image: the builds with the project's own image layer have no PNG.
std::vector<unsigned long> loadIcon(const char* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return {};
    if (image.width == 0 || image.height == 0 || image.width > 256 || image.height > 256) {
        png_image_free(&image);
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    std::vector<unsigned long> icon = {image.width, image.height};
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        icon.push_back(static_cast<unsigned long>(rgba[i + 3]) << 24 |
                       static_cast<unsigned long>(rgba[i]) << 16 |
                       static_cast<unsigned long>(rgba[i + 1]) << 8 | rgba[i + 2]);
    }
    return icon;
}

// The window named by a window property, or 0.
Window windowProperty(Display* display, Window window, Atom name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, window, name, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        // Xlib hands 32-bit items back as longs.
        named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return named;
}

// A window that no longer exists (a manager that died) is an error for the
// server to report: heard and let pass while the manager is looked for.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The screen the window is on, as a number; -1 when it cannot be read.
int screenOf(const GameWindow& w, Window* root = nullptr) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(w.display, w.window, &attributes)) return -1;
    if (root) *root = attributes.root;
    return XScreenNumberOfScreen(attributes.screen);
}

}  // namespace

// A manager names a window of its own on the root window
// (_NET_SUPPORTING_WM_CHECK, in the EWMH), and that window names itself;
// one that died leaves the root's property behind, naming nothing.
bool windowManagerRuns() {
    const GameWindow w = findGameWindow();
    if (!w.display) return true;
    if (w.lock) w.lock();
    bool runs = false;
    Window root = 0;
    const Atom check = XInternAtom(w.display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None && screenOf(w, &root) >= 0) {
        XSync(w.display, False);
        XErrorHandler previous = XSetErrorHandler(ignoreXError);
        const Window own = windowProperty(w.display, root, check);
        runs = own && windowProperty(w.display, own, check) == own;
        XSync(w.display, False);
        XSetErrorHandler(previous);
    }
    if (w.unlock) w.unlock();
    return runs;
}

int largestWindowScale(int margin) {
    const GameWindow w = findGameWindow();
    if (!w.display) return 0;
    if (w.lock) w.lock();
    const int screen = screenOf(w);
    int scale = 0;
    if (screen >= 0) {
        const int across = DisplayWidth(w.display, screen) / screenWidth;
        const int down = (DisplayHeight(w.display, screen) - margin) / screenHeight;
        scale = std::max(1, std::min(across, down));
    }
    if (w.unlock) w.unlock();
    return scale;
}

void coverScreen() {
    const GameWindow w = findGameWindow();
    if (!w.display) return;
    if (w.lock) w.lock();
    const int screen = screenOf(w);
    if (screen >= 0) {
        XMoveResizeWindow(w.display, w.window, 0, 0, static_cast<unsigned>(DisplayWidth(w.display, screen)),
                          static_cast<unsigned>(DisplayHeight(w.display, screen)));
        XFlush(w.display);
    }
    if (w.unlock) w.unlock();
}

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
