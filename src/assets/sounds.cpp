#include "assets/sounds.h"

#include <vector>

#include "assets/asset_budget.h"
#include "assets/asset_files.h"
#include "assets/asset_table.h"
#include "assets/sound_checks.h"

Sound* playerFireSound = nullptr;
Sound* enemyFireSound = nullptr;
Sound* explosionSound = nullptr;

namespace {

// The mixer decodes the very bytes that were checked, so a file swapped in
// after the check never reaches it. The chunk keeps samples of its own.
Mix_Chunk* loadWav(const char* path, size_t maxBytes, bool (*passes)(const std::vector<unsigned char>&)) {
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path, maxBytes, bytes) || !passes(bytes)) return nullptr;
    return Mix_LoadWAV_RW(streamOver(bytes), 1);
}

}  // namespace

Sound::Sound(const char* path, int32_t ch, int32_t vol, int32_t lp)
    : Sound(loadWav(path, maxWavBytes, wavPasses), ch, vol, lp) {}

Sound::Sound(Mix_Chunk* loaded, int32_t ch, int32_t vol, int32_t lp)
    : chunk(loaded), channel(ch), volume(vol), loops(lp) {}

Sound::~Sound() { Mix_FreeChunk(chunk); }

void Sound::play() const {
    // Mix_Volume on the channel is safe with a null chunk; the mixer then
    // refuses to play it.
    Mix_Volume(channel, volume);
    Mix_PlayChannel(channel, chunk, loops);
}

void loadSounds() {
    for (size_t i = 0; i < assetCount; ++i) {
        const Asset& a = assetTable[i];
        if (a.kind != soundAsset) continue;
        *a.fills.sound = new Sound(loadWav(a.path, a.maxBytes, a.passes), a.channel, a.volume, 0);
    }
}

void freeSounds() {
    for (size_t i = 0; i < assetCount; ++i) {
        const Asset& a = assetTable[i];
        if (a.kind != soundAsset) continue;
        delete *a.fills.sound;
        *a.fills.sound = nullptr;
    }
}
