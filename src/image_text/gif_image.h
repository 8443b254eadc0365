// A GIF's first image as SDL_image 1.2.12 gives it, decoded by giflib.
#pragma once

#include <SDL/SDL.h>

// True when the next six bytes of source are a GIF's signature; source is
// left where it was.
bool looksLikeGif(SDL_RWops* source);

// The first image: 8 bits a pixel, the image's own colour table or else the
// screen's, and the transparent index of the last graphic control before it
// as the colour key. Null, with SDL's error set, on any decoding error.
SDL_Surface* loadGif(SDL_RWops* source);
