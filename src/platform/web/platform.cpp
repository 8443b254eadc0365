// The page's keys and pad arrive as SDL key and joystick events and take the
// desktop's way to the game (its key table, its pad mapping and holder
// counting); the page handles full screen. A frame is handed to the page's
// canvas, RGB565, only when it differs from the one shown last; while the
// page is away it is the desktop's darkened "PAUSED".
#include "platform/platform.h"

#include <emscripten.h>

#include "platform/common/away_picture.h"
#include "platform/common/buttons.h"
#include "platform/common/frames.h"
#include "platform/common/gamepad.h"
#include "platform/web/page_clock.h"
#include "platform/web/page_keys.h"

namespace {

// What the page sent since the game last asked. A full queue drops the
// event: the page is frozen anyway when the game falls that far behind.
const int queueSize = 64;
SDL_Event queued[queueSize];
int queueHead = 0;
int queueCount = 0;

// A pad event can stand for two button events; the second waits here.
SDL_Event pending[maxPadEvents];
int pendingCount = 0;
int pendingNext = 0;

unsigned passes = 0;  // frames flipped, shown or not

void enqueue(const SDL_Event& e) {
    if (queueCount == queueSize) return;
    queued[(queueHead + queueCount++) % queueSize] = e;
}

bool takePending(SDL_Event* event) {
    while (pendingNext < pendingCount) {
        *event = pending[pendingNext++];
        if (countButtonEvent(buttonHolders, *event)) return true;
    }
    return false;
}

// A test's listener hears each button event the game is given.
void tellPage(const SDL_Event& event) {
    EM_ASM(
        {
            if (Module.zqvHeard) Module.zqvHeard($0, $1);
        },
        event.type == SDL_JOYBUTTONDOWN ? 1 : 0, event.jbutton.button);
}

bool next(SDL_Event* event) {
    if (takePending(event)) return true;
    while (queueCount > 0) {
        *event = queued[queueHead];
        queueHead = (queueHead + 1) % queueSize;
        --queueCount;
        if (isJoystickEvent(*event)) {
            pendingCount = translatePadEvent(padStick, *event, pending);
            pendingNext = 0;
            if (takePending(event)) return true;
        } else if (translateKeyEvent(*event) && countButtonEvent(buttonHolders, *event)) {
            return true;
        }
    }
    return false;
}

}  // namespace

EMSCRIPTEN_KEEPALIVE void zqvKey(int down, int key) {
    SDL_Event e{};
    e.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = static_cast<SDLKey>(key);
    enqueue(e);
}

EMSCRIPTEN_KEEPALIVE void zqvPad(int kind, int index, int value) {
    SDL_Event e{};
    if (kind == padButtonKind) {
        e.jbutton.type = value ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.state = value ? SDL_PRESSED : SDL_RELEASED;
        e.jbutton.button = static_cast<Uint8>(index);
    } else if (kind == padHatKind) {
        e.jhat.type = SDL_JOYHATMOTION;
        e.jhat.hat = static_cast<Uint8>(index);
        e.jhat.value = static_cast<Uint8>(value);
    } else if (kind == padAxisKind) {
        e.jaxis.type = SDL_JOYAXISMOTION;
        e.jaxis.axis = static_cast<Uint8>(index);
        e.jaxis.value = static_cast<Sint16>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
    } else {
        return;
    }
    enqueue(e);
}

int pollPlatformEvent(SDL_Event* event) {
    if (!next(event)) return 0;
    tellPage(*event);
    return 1;
}

EMSCRIPTEN_KEEPALIVE unsigned zqvPasses() { return passes; }

void flipScreen(SDL_Surface* screen) {
    ++passes;
    if (pageClockStopped(pageClock)) drawAwayPicture(screen);
    if (!frameChanged(shownFrame, screen)) return;
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0) return;
    EM_ASM(
        {
            if (Module.zqvShowFrame) Module.zqvShowFrame($0, $1, $2, $3);
        },
        screen->pixels, screen->pitch, screen->w, screen->h);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
}
