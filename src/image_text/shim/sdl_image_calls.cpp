#include <SDL/SDL_image.h>

#include "image_text/image_load.h"

SDL_Surface* IMG_Load(const char* file) { return loadImageFile(file); }

SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) { return loadImageRW(src, freesrc != 0); }
