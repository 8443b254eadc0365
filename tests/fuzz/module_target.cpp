// A module the check accepts, loaded by SDL_mixer as the game loads it (from
// the checked bytes) and played looping for a minute of song.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdlib>
#include <vector>

#include "asset_target.h"
#include "assets/sound_checks.h"
#include "fuzz_mixer.h"

namespace {

const size_t playedFrames = 60 * fuzzMixerRate;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!openFuzzMixer()) std::abort();
    return 0;
}

size_t assetMaxBytes() { return maxMusicBytes; }

bool assetAccepted(const uint8_t* data, size_t size) {
    return size <= maxMusicBytes && xmPasses(std::vector<unsigned char>(data, data + size));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!assetAccepted(data, size)) return 0;
    const std::vector<unsigned char> bytes(data, data + size);
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = Mix_LoadMUS_RW(source);
    if (music) {
        Mix_PlayMusic(music, -1);
        Mix_VolumeMusic(128);
        mixFrames(playedFrames);
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
    SDL_RWclose(source);
    return 0;
}
