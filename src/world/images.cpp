#include "world/images.h"

#include <SDL/SDL_image.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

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

// Skips a chain of GIF data sub-blocks; false if the file ends inside it.
bool skipSubBlocks(std::FILE* f) {
    for (int size; (size = std::fgetc(f)) != 0;) {
        if (size == EOF || std::fseek(f, size, SEEK_CUR) != 0) return false;
    }
    return true;
}

bool skipColourTable(std::FILE* f, int flags) {
    return !(flags & 0x80) || std::fseek(f, 3L << ((flags & 7) + 1), SEEK_CUR) == 0;
}

// SDL_image 1.2.12 reads on for ever when a GIF ends inside a chain of data
// sub-blocks: it takes the end of the file for one more block. Such a file is
// left unloaded, as if it were missing. Walks the blocks as the loader does,
// up to the end of the first image.
bool gifEndsInsideABlock(std::FILE* f) {
    unsigned char head[13];
    if (std::fread(head, 1, sizeof head, f) != sizeof head || std::memcmp(head, "GIF", 3) != 0) {
        return false;
    }
    if (!skipColourTable(f, head[10])) return true;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c == ';') return false;
        if (c == '!') {
            if (std::fgetc(f) == EOF || !skipSubBlocks(f)) return true;
        } else if (c == ',') {
            unsigned char image[9];
            if (std::fread(image, 1, sizeof image, f) != sizeof image) return false;
            if (!skipColourTable(f, image[8]) || std::fgetc(f) == EOF) return true;
            return !skipSubBlocks(f);
        }
    }
    return false;
}

SDL_Surface* loadImage(const char* path) {
    if (std::FILE* f = std::fopen(path, "rb")) {
        const bool cut = gifEndsInsideABlock(f);
        std::fclose(f);
        if (cut) return nullptr;
    }
    return IMG_Load(path);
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
