#include "platform/desktop_keys.h"
#include "platform/platform.h"

int pollPlatformEvent(SDL_Event* event) {
    // Unmapped keys are dropped here so the game sees only button numbers.
    while (SDL_PollEvent(event)) {
        if (translateKeyEvent(*event)) return 1;
    }
    return 0;
}

void flipScreen(SDL_Surface* screen) { SDL_Flip(screen); }
