// The handheld's mixer under qemu-arm: no audio thread, the game's own pump
// (src/platform/handheld/dsp_audio.cpp) hands the mixer's buffers to a
// /dev/dsp that takes every byte, as the fake of
// tests/platform/dsp_audio_test.cpp does when it cannot say its room (a
// plain file): SNDCTL_DSP_GETOSPACE fails, SETFMT, CHANNELS and SPEED keep
// the value asked (sys/soundcard.h's requests, as the pump makes them).
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <sys/soundcard.h>

#include <cstdlib>

#include "fuzz_mixer.h"
#include "platform/handheld/dsp_audio.h"

namespace {

size_t written = 0;

const DspDevice sinkDevice = {
    [](const char*, int) { return 7; },
    [](int, unsigned long request, void*) { return request == SNDCTL_DSP_GETOSPACE ? -1 : 0; },
    [](int, const void*, size_t count) -> long {
        written += count;
        return static_cast<long>(count);
    },
    [](int) { return 0; },
};

}  // namespace

bool openFuzzMixer() {
    // SDL's own audio start looks for a driver; the dummy one answers. The
    // pump then opens its device, the sink, in place of the dummy's none.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    unsetenv("SDL_AUDIODRIVER");
    dspDevice = sinkDevice;
    if (Mix_OpenAudio(fuzzMixerRate, AUDIO_S16SYS, 2, 4096) != 0) return false;
    Mix_AllocateChannels(8);
    return true;
}

void mixFrames(size_t frames) {
    const size_t until = written + frames * 4;
    while (written < until) pumpDspAudio();
}
