// SDL_image's names for the project's own image layer, in the builds that
// have no SDL_image: only the calls the game makes.
#pragma once

#include <SDL/SDL.h>

extern "C" {
SDL_Surface* IMG_Load(const char* file);
SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc);
}

#define IMG_GetError SDL_GetError
