#include "fuzz_screen.h"

#include <cstdlib>

#include "platform/game_terms.h"

SDL_Surface* openFuzzScreen() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) std::abort();
    SDL_Surface* screen = SDL_SetVideoMode(screenWidth, screenHeight, 16, SDL_SWSURFACE);
    if (!screen) std::abort();
    return screen;
}
