// The game's screen on SDL's dummy video driver, for targets that draw what
// they load onto it as the game does.
#pragma once

#include <SDL/SDL.h>

// The 320x240, 16-bit screen; aborts if SDL cannot give it.
SDL_Surface* openFuzzScreen();
