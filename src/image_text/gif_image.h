// A GIF's first image as SDL_image 1.2.12 gives it, decoded by giflib.
#pragma once

#include <SDL/SDL.h>

// True when the next six bytes of source are a GIF's signature; source is
// left where it was.
bool looksLikeGif(SDL_RWops* source);

// The first image: 8 bits a pixel, the image's own colour table or else the
// screen's, and the transparent index of the last graphic control before it
// as the colour key. Pixel data that ends early leaves the rest 0, as in
// SDL_image. Null, with SDL's error set, when no image can be read.
SDL_Surface* loadGif(SDL_RWops* source);
