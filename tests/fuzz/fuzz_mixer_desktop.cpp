#include "fuzz_mixer.h"

#include <cstdlib>

namespace {

SDL_mutex* lock = nullptr;
SDL_cond* counted = nullptr;
size_t mixed = 0;

// On the audio thread, after the mixer has filled a buffer.
void countFrames(void*, Uint8*, int bytes) {
    SDL_mutexP(lock);
    mixed += static_cast<size_t>(bytes) / 4;
    SDL_CondSignal(counted);
    SDL_mutexV(lock);
}

}  // namespace

bool openFuzzMixer() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(fuzzMixerRate, AUDIO_S16SYS, 2, 4096) != 0) return false;
    Mix_AllocateChannels(8);
    lock = SDL_CreateMutex();
    counted = SDL_CreateCond();
    Mix_SetPostMix(countFrames, nullptr);
    return true;
}

void mixFrames(size_t frames) {
    SDL_mutexP(lock);
    const size_t until = mixed + frames;
    // No timeout: a mixer that hangs is the target's finding (libFuzzer's
    // -timeout, or the script's timeout around run_files).
    while (mixed < until) SDL_CondWait(counted, lock);
    SDL_mutexV(lock);
}
