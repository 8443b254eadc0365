#include "image_text/gif_image.h"

#include <gif_lib.h>

#include <cstring>
#include <new>

#include "image_text/gif_codes.h"
#include "image_text/surface_size.h"

namespace {

int readFromSource(GifFileType* gif, GifByteType* out, int wanted) {
    if (wanted <= 0) return 0;
    return SDL_RWread(static_cast<SDL_RWops*>(gif->UserData), out, 1, wanted);
}

// SDL_image keeps the transparent index of every graphic control that sets
// its flag; one too short to hold the index is passed over.
void readExtension(GifFileType* gif, int& transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1)) transparent = block[4];
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return;
    }
}

// The pixels in SDL_image's order: row after row, or the four passes of an
// interlaced image, where SDL_image ends at a pass that would start below
// the image (one of 2 to 4 rows keeps only its first). Pixels left out stay 0.
bool decodePixels(GifFileType* gif, SDL_Surface* image, bool interlaced) {
    GifCodes codes;
    if (!startGifCodes(codes, gif)) return false;
    Uint8* pixels = static_cast<Uint8*>(image->pixels);
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    int x = 0, y = 0, pass = 0, v;
    while ((v = nextGifPixel(codes)) >= 0) {
        pixels[x + y * image->pitch] = static_cast<Uint8>(v);
        if (++x < image->w) continue;
        x = 0;
        if (!interlaced) {
            ++y;
        } else if ((y += steps[pass]) >= image->h) {
            if (++pass == 4) break;
            y = starts[pass];
        }
        if (y >= image->h) break;
    }
    return true;
}

// SDL_image's tables that cannot be had fail the image, as these do.
bool readPixels(GifFileType* gif, SDL_Surface* image, bool interlaced) {
    try {
        return decodePixels(gif, image, interlaced);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

SDL_Surface* decodeImage(GifFileType* gif, int transparent) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        SDL_SetError("couldn't read left/top/width/height");
        return nullptr;
    }
    const GifImageDesc& d = gif->Image;
    if (!surfaceFits(d.Width, d.Height, 1)) {
        SDL_SetError("GIF image of %dx%d pixels", d.Width, d.Height);
        return nullptr;
    }
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, d.Width, d.Height, 8, 0, 0, 0, 0);
    if (!image) return nullptr;
    const ColorMapObject* colours = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (colours) {
        SDL_Color* palette = image->format->palette->colors;
        for (int i = 0; i < colours->ColorCount && i < image->format->palette->ncolors; ++i) {
            palette[i].r = colours->Colors[i].Red;
            palette[i].g = colours->Colors[i].Green;
            palette[i].b = colours->Colors[i].Blue;
        }
    }
    if (!readPixels(gif, image, d.Interlace)) {
        SDL_FreeSurface(image);
        SDL_SetError("error reading image");
        return nullptr;
    }
    if (transparent >= 0) SDL_SetColorKey(image, SDL_SRCCOLORKEY, static_cast<Uint32>(transparent));
    return image;
}

}  // namespace

bool looksLikeGif(SDL_RWops* source) {
    const int start = SDL_RWtell(source);
    char magic[6];
    const bool gif = SDL_RWread(source, magic, sizeof magic, 1) == 1 && std::memcmp(magic, "GIF", 3) == 0 &&
                     (std::memcmp(magic + 3, "87a", 3) == 0 || std::memcmp(magic + 3, "89a", 3) == 0);
    SDL_RWseek(source, start, RW_SEEK_SET);
    return gif;
}

SDL_Surface* loadGif(SDL_RWops* source) {
    const int start = SDL_RWtell(source);
    int error = 0;
    GifFileType* gif = DGifOpen(source, readFromSource, &error);
    SDL_Surface* image = nullptr;
    if (!gif) {
        SDL_SetError("GIF: %s", GifErrorString(error));
    } else {
        int transparent = -1;
        for (;;) {
            GifRecordType type;
            if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
                // SDL_image steps over a byte that starts no record.
                if (gif->Error == D_GIF_ERR_WRONG_RECORD) continue;
                SDL_SetError("EOF / read error on image data");
                break;
            }
            if (type == TERMINATE_RECORD_TYPE) {
                SDL_SetError("only 0 image found in file");
                break;
            }
            if (type == EXTENSION_RECORD_TYPE) {
                readExtension(gif, transparent);
                continue;
            }
            image = decodeImage(gif, transparent);
            break;
        }
        DGifCloseFile(gif, &error);
    }
    if (!image) SDL_RWseek(source, start, RW_SEEK_SET);
    return image;
}
