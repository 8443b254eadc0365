// The web build's mixer under node: no audio thread; the page asks the
// mixer for each buffer (src/platform/web/page.js through zqvMixAudio), and
// so does this, 4,096 frames at a time.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdlib>

#include "fuzz_mixer.h"
#include "platform/web/page_audio.h"

bool openFuzzMixer() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(fuzzMixerRate, AUDIO_S16SYS, 2, 4096) != 0) return false;
    Mix_AllocateChannels(8);
    return true;
}

void mixFrames(size_t frames) {
    const int buffer = 4096;
    for (size_t mixed = 0; mixed < frames; mixed += buffer) {
        if (!zqvMixAudio(buffer)) return;
    }
}
