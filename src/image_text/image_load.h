// The game's images decoded by the project's own code, for machines that
// have no SDL_image 1.2.12: its GIF and JPEG files come back as that library
// gives them, every surface field and every pixel.
#pragma once

#include <SDL/SDL.h>

// The image in the file at path, or null with SDL's error set.
SDL_Surface* loadImageFile(const char* path);

// The image read from source (closed afterwards when freeSource), or null
// with SDL's error set. A GIF or a JPEG by its first bytes; anything else
// fails as unsupported.
SDL_Surface* loadImageRW(SDL_RWops* source, bool freeSource);
