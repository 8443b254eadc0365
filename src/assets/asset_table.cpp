#include "assets/asset_table.h"

#include "assets/asset_budget.h"
#include "assets/font_check.h"
#include "assets/fonts.h"
#include "assets/image_checks.h"
#include "assets/images.h"
#include "assets/music.h"
#include "assets/sound_checks.h"

// One row a line: cmake/assets.cmake, scripts/fuzz_assets.py and
// tests/replay/hostile_assets.sh read the path and the kind from here.
const Asset assetTable[] = {
    {"images/menu_background.jpg", imageAsset, maxImageBytes, imagePasses, &menuBackgroundImage, 0, 0},
    {"images/ground.jpg", imageAsset, maxImageBytes, imagePasses, &groundImage, 0, 0},
    {"images/target.gif", imageAsset, maxImageBytes, imagePasses, &targetImage, 0, 0},
    {"images/player_bullet_killer.gif", imageAsset, maxImageBytes, imagePasses, &killerBulletImage, 0, 0},
    {"images/player_bullet_freezer.gif", imageAsset, maxImageBytes, imagePasses, &freezerBulletImage, 0, 0},
    {"images/enemy_bullet.gif", imageAsset, maxImageBytes, imagePasses, &enemyBulletImage, 0, 0},
    {"images/explosion.gif", imageAsset, maxImageBytes, imagePasses, &explosionImage, 0, 0},
    {"images/player.gif", imageAsset, maxImageBytes, imagePasses, &playerImage, 0, 0},
    {"images/player_hit.gif", imageAsset, maxImageBytes, imagePasses, &playerHitImage, 0, 0},
    {"images/enemy.gif", imageAsset, maxImageBytes, imagePasses, &enemyImage, 0, 0},
    {"images/enemy_frozen.gif", imageAsset, maxImageBytes, imagePasses, &enemyFrozenImage, 0, 0},
    {"font/font.ttf", fontAsset, maxFontBytes, nullptr, &fontBytes, 0, 0},
    {"music/music.xm", musicAsset, maxMusicBytes, xmPasses, &gameMusic, 0, 128},
    {"sounds/player_fire.wav", soundAsset, maxWavBytes, wavPasses, &playerFireSound, 1, 64},
    {"sounds/enemy_fire.wav", soundAsset, maxWavBytes, wavPasses, &enemyFireSound, 2, 128},
    {"sounds/explosion.wav", soundAsset, maxWavBytes, wavPasses, &explosionSound, 3, 32},
};

const size_t assetCount = sizeof assetTable / sizeof assetTable[0];

namespace {

const void* addressOf(const AssetGlobal& g) {
    if (g.image) return g.image;
    if (g.bytes) return g.bytes;
    if (g.music) return g.music;
    return g.sound;
}

}  // namespace

const Asset* assetFilling(const void* global) {
    for (size_t i = 0; i < assetCount; ++i) {
        if (addressOf(assetTable[i].fills) == global) return &assetTable[i];
    }
    return nullptr;
}
