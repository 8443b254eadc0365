#include "image_text/image_load.h"

#include "image_text/gif_image.h"
#include "image_text/jpeg_image.h"

SDL_Surface* loadImageFile(const char* path) {
    SDL_RWops* source = SDL_RWFromFile(path, "rb");
    if (!source) return nullptr;  // SDL_RWFromFile has said why
    return loadImageRW(source, true);
}

SDL_Surface* loadImageRW(SDL_RWops* source, bool freeSource) {
    if (!source) {
        SDL_SetError("Passed a NULL data source");
        return nullptr;
    }
    SDL_Surface* image = nullptr;
    if (SDL_RWseek(source, 0, RW_SEEK_CUR) < 0) {
        SDL_SetError("Can't seek in this data source");
    } else if (looksLikeGif(source)) {
        image = loadGif(source);
    } else if (looksLikeJpeg(source)) {
        image = loadJpeg(source);
    } else {
        SDL_SetError("Unsupported image format");
    }
    if (freeSource) SDL_RWclose(source);
    return image;
}
