#include "assets/images.h"

#include <SDL/SDL_image.h>

#include <initializer_list>
#include <new>
#include <vector>

#include "assets/asset_files.h"
#include "assets/asset_table.h"

SDL_Surface* menuBackgroundImage = nullptr;
SDL_Surface* groundImage = nullptr;
SDL_Surface* targetImage = nullptr;
SDL_Surface* killerBulletImage = nullptr;
SDL_Surface* freezerBulletImage = nullptr;
SDL_Surface* enemyBulletImage = nullptr;
SDL_Surface* explosionImage = nullptr;
SDL_Surface* playerImage = nullptr;
SDL_Surface* playerHitImage = nullptr;
SDL_Surface* enemyImage = nullptr;
SDL_Surface* enemyFrozenImage = nullptr;

namespace {

// SDL_image decodes the very bytes that were checked: the file is read once,
// so one swapped in after the check never reaches the library.
// Memory that cannot be had leaves the image out, as a missing file.
SDL_Surface* loadImage(const Asset& a) {
    try {
        std::vector<unsigned char> bytes;
        if (!readAssetFile(a.path, a.maxBytes, bytes) || !a.passes(bytes)) return nullptr;
        return IMG_Load_RW(streamOver(bytes), 1);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void loadImages() {
    for (size_t i = 0; i < assetCount; ++i) {
        if (assetTable[i].kind == imageAsset) *assetTable[i].fills.image = loadImage(assetTable[i]);
    }
}

void convertBackdrops() {
    for (SDL_Surface** image : {&menuBackgroundImage, &groundImage}) {
        if (!*image) continue;
        if (SDL_Surface* converted = SDL_DisplayFormat(*image)) {
            SDL_FreeSurface(*image);
            *image = converted;
        }
    }
}

void freeImages() {
    for (size_t i = 0; i < assetCount; ++i) {
        if (assetTable[i].kind != imageAsset) continue;
        SDL_FreeSurface(*assetTable[i].fills.image);
        *assetTable[i].fills.image = nullptr;
    }
}
