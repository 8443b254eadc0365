#include "world/images.h"

#include <SDL/SDL_image.h>

#include <initializer_list>
#include <new>
#include <vector>

#include "assets/asset_files.h"
#include "assets/image_checks.h"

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

struct ImageFile {
    SDL_Surface** image;
    const char* path;
};

const ImageFile imageFiles[] = {
    {&menuBackgroundImage, "images/menu_background.jpg"},
    {&groundImage, "images/ground.jpg"},
    {&targetImage, "images/target.gif"},
    {&killerBulletImage, "images/player_bullet_killer.gif"},
    {&freezerBulletImage, "images/player_bullet_freezer.gif"},
    {&enemyBulletImage, "images/enemy_bullet.gif"},
    {&explosionImage, "images/explosion.gif"},
    {&playerImage, "images/player.gif"},
    {&playerHitImage, "images/player_hit.gif"},
    {&enemyImage, "images/enemy.gif"},
    {&enemyFrozenImage, "images/enemy_frozen.gif"},
};

static_assert(sizeof imageFiles / sizeof imageFiles[0] == imageCount, "the memory budget counts every image");

// SDL_image decodes the very bytes that were checked: the file is read once,
// so one swapped in after the check never reaches the library.
// Memory that cannot be had leaves the image out, as a missing file.
SDL_Surface* loadImage(const char* path) {
    try {
        std::vector<unsigned char> bytes;
        if (!readAssetFile(path, maxImageBytes, bytes) || !imagePasses(bytes)) return nullptr;
        return IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void loadImages() {
    for (const ImageFile& f : imageFiles) *f.image = loadImage(f.path);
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
    for (const ImageFile& f : imageFiles) {
        SDL_FreeSurface(*f.image);
        *f.image = nullptr;
    }
}
