#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/away_picture.h"
#include "platform/common/buttons.h"
#include "platform/common/frames.h"
#include "platform/common/gamepad.h"
#include "platform/desktop/away_clock.h"
#include "platform/desktop/pacing.h"
#include "platform/desktop/whole_scale.h"
#include "platform/desktop/window.h"

namespace {

// A pad event can stand for two button events; the second waits here.
SDL_Event pending[maxPadEvents];
int pendingCount = 0;
int pendingNext = 0;

// The key that toggled the screen: its release is swallowed too, so the
// game never hears half of Alt+Enter as the stick press.
SDLKey toggleKey = SDLK_UNKNOWN;

bool isScreenToggle(const SDL_KeyboardEvent& key) {
    return key.keysym.sym == SDLK_F11 || (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT));
}

// sdl12-compat calls itself 1.2.50 or later. It sizes a window by
// SDL12COMPAT_WINDOW_SCALING only when a video mode asks for one, so leaving
// full screen goes through a new mode there; it keeps the same screen
// surface, which the game holds on to (classic SDL would make a new one).
bool onSdl12Compat() { return SDL_Linked_Version()->patch >= 50; }

// Room kept below a window for the window manager's title bar and a panel.
const int windowMargin = 80;

// sdl12-compat reads SDL12COMPAT_WINDOW_SCALING at each video mode
// (SetVideoModeImpl in its src/SDL12_compat.c, 1.2.60): the largest window
// that fits, unless the player set a scale, or 2 where the screen's size
// cannot be read.
void sizeNextWindow() {
    static const bool playerScale = std::getenv("SDL12COMPAT_WINDOW_SCALING") != nullptr;
    if (playerScale) return;
    int scale = largestWindowScale(windowManagerRuns() ? windowMargin : 0);
    if (scale == 0) scale = 2;
    char text[16];
    std::snprintf(text, sizeof text, "%d", scale);
    setenv("SDL12COMPAT_WINDOW_SCALING", text, 1);
}

void toggleScreen() {
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (onSdl12Compat() && (screen->flags & SDL_FULLSCREEN)) {
        sizeNextWindow();
        SDL_SetVideoMode(screen->w, screen->h, screen->format->BitsPerPixel, SDL_HWSURFACE | SDL_DOUBLEBUF);
    } else {
        SDL_WM_ToggleFullScreen(screen);
    }
    if (!(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN)) {
        centreWindow();
    } else if (onSdl12Compat() && !windowManagerRuns()) {
        coverScreen();
    }
    shownFrame.stale = true;
}

// The game starts in a window when asked to (ZQV_WINDOW=1), and unless
// asked not to (ZQV_WINDOW=0) on sdl12-compat where no window manager runs:
// nothing there could make a window full screen.
void leaveFullScreenIfAsked() {
    static bool first = true;
    if (!first) return;
    first = false;
    const char* asked = std::getenv("ZQV_WINDOW");
    const SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen || !(screen->flags & SDL_FULLSCREEN)) return;
    const bool window = asked && std::strcmp(asked, "1") == 0;
    const bool fullScreen = asked && std::strcmp(asked, "0") == 0;
    if (window || (!fullScreen && onSdl12Compat() && !windowManagerRuns())) toggleScreen();
}

// True when the event was the window's own business and is used up.
bool handleScreenToggle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && isScreenToggle(event.key)) {
        toggleKey = event.key.keysym.sym;
        toggleScreen();
        return true;
    }
    if (event.type == SDL_KEYUP && toggleKey != SDLK_UNKNOWN && event.key.keysym.sym == toggleKey) {
        toggleKey = SDLK_UNKNOWN;
        return true;
    }
    return false;
}

bool takePending(SDL_Event* event) {
    while (pendingNext < pendingCount) {
        *event = pending[pendingNext++];
        if (countButtonEvent(buttonHolders, *event)) return true;
    }
    return false;
}

// True when event now holds something for the game.
bool translate(SDL_Event* event) {
    if (handleScreenToggle(*event)) return false;
    if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) {
        return translateKeyEvent(*event) && countButtonEvent(buttonHolders, *event);
    }
    if (isJoystickEvent(*event)) {
        pendingCount = translatePadEvent(padStick, *event, pending);
        pendingNext = 0;
        return takePending(event);
    }
    if (event->type == SDL_ACTIVEEVENT) noteActiveEvent(awayClock, event->active);
    // The window system lost or resized the picture: show the next frame.
    if (event->type == SDL_VIDEOEXPOSE || event->type == SDL_VIDEORESIZE || event->type == SDL_ACTIVEEVENT) {
        shownFrame.stale = true;
    }
    return event->type == SDL_QUIT;
}

}  // namespace

Uint32 platformTicks() { return gameTicks(awayClock); }

int pollPlatformEvent(SDL_Event* event) {
    if (!awayClock.hadFocus) noteAppState(awayClock, SDL_GetAppState());
    if (takePending(event)) return 1;
    // Whatever the game has no use for is dropped here, so it sees only
    // button numbers and SDL_QUIT.
    while (SDL_PollEvent(event)) {
        if (translate(event)) return 1;
    }
    return 0;
}

void flipScreen(SDL_Surface* screen) {
    leaveFullScreenIfAsked();
    keepScaleWhole();
    dressWindow();
    if (isAway(awayClock)) drawAwayPicture(screen);
    if (frameChanged(shownFrame, screen)) SDL_Flip(screen);
    paceFlip(flipPacer);
}
