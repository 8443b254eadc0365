// An effect the check accepts, loaded by SDL_mixer from the checked bytes
// and played through once on its channel, as the game plays it.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdlib>
#include <vector>

#include "asset_target.h"
#include "assets/sound_checks.h"
#include "fuzz_mixer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!openFuzzMixer()) std::abort();
    return 0;
}

size_t assetMaxBytes() { return maxWavBytes; }

bool assetAccepted(const uint8_t* data, size_t size) {
    return size <= maxWavBytes && wavPasses(std::vector<unsigned char>(data, data + size));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!assetAccepted(data, size)) return 0;
    const std::vector<unsigned char> bytes(data, data + size);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) return 0;
    Mix_Volume(1, 64);
    Mix_PlayChannel(1, chunk, 0);
    // The chunk is converted to the mixer's format: four bytes a frame.
    // Two buffers more, for the one being mixed as it started.
    mixFrames(chunk->alen / 4 + 2 * 4096);
    Mix_HaltChannel(1);
    Mix_FreeChunk(chunk);
    return 0;
}
