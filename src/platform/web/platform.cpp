// The page's keys arrive as SDL key events and take the desktop's way to the
// game (its key table and holder counting); the page handles full screen.
// Each frame is handed to the page's canvas as it stands, RGB565.
#include "platform/platform.h"

#include <emscripten.h>

#include "platform/common/buttons.h"
#include "platform/web/page_keys.h"

namespace {

// Keys the page sent since the game last asked. A full queue drops the key:
// the page is frozen anyway when the game falls that far behind.
const int queueSize = 64;
SDL_Event queued[queueSize];
int queueHead = 0;
int queueCount = 0;

}  // namespace

EMSCRIPTEN_KEEPALIVE void zqvKey(int down, int key) {
    if (queueCount == queueSize) return;
    SDL_Event e{};
    e.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = static_cast<SDLKey>(key);
    queued[(queueHead + queueCount++) % queueSize] = e;
}

int pollPlatformEvent(SDL_Event* event) {
    while (queueCount > 0) {
        *event = queued[queueHead];
        queueHead = (queueHead + 1) % queueSize;
        --queueCount;
        if (translateKeyEvent(*event) && countButtonEvent(buttonHolders, *event)) return 1;
    }
    return 0;
}

void flipScreen(SDL_Surface* screen) {
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0) return;
    EM_ASM(
        {
            if (Module.zqvShowFrame) Module.zqvShowFrame($0, $1, $2, $3);
        },
        screen->pixels, screen->pitch, screen->w, screen->h);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
}
