// A JPEG as SDL_image 1.2.12 gives it, decoded by libjpeg.
#pragma once

#include <SDL/SDL.h>

// SDL_image's test: a start-of-image marker, then well-formed segments up
// to the start of the scan. Source is left where it was.
bool looksLikeJpeg(SDL_RWops* source);

// 24-bit RGB in memory order (32-bit for four components), libjpeg's
// default decoding; data cut short ends in a supplied end marker, as
// SDL_image's reader does. Null, with SDL's error set, on a decoding error.
SDL_Surface* loadJpeg(SDL_RWops* source);
