#include "mixer_capture.h"
#include <cstdlib>

namespace {

struct Capture {
    SDL_mutex* lock;
    SDL_cond* full;
    std::vector<int16_t> samples;
    size_t wanted;
};

Capture* active = nullptr;

void collect(void*, Uint8* stream, int length) {
    SDL_mutexP(active->lock);
    auto* s = reinterpret_cast<int16_t*>(stream);
    for (int i = 0; i < length / 2 && active->samples.size() < active->wanted; ++i)
        active->samples.push_back(s[i]);
    if (active->samples.size() >= active->wanted) SDL_CondSignal(active->full);
    SDL_mutexV(active->lock);
}

}  // namespace

MixerSession::MixerSession(int rate, int bufferFrames) {
    // Set here, overriding the dummy driver that ./test.sh exports (and that
    // gtest_discover_tests keeps, passing on only the first of its
    // ENVIRONMENT entries): the dummy driver runs in real time.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    isOpen = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(rate, AUDIO_S16SYS, 2, bufferFrames) == 0;
}

MixerSession::~MixerSession() {
    if (isOpen) Mix_CloseAudio();
    SDL_Quit();
}

std::vector<int16_t> MixerSession::captureMusic(Mix_Music* music, size_t frames) {
    Capture capture{SDL_CreateMutex(), SDL_CreateCond(), {}, frames * 2};
    capture.samples.reserve(capture.wanted);
    active = &capture;
    // The audio thread takes capture.lock inside the audio lock, so the mixer
    // is never called with capture.lock held. Under the audio lock, the first
    // buffer collected is the music's first.
    SDL_LockAudio();
    Mix_SetPostMix(collect, nullptr);
    Mix_PlayMusic(music, -1);
    SDL_UnlockAudio();
    SDL_mutexP(capture.lock);
    // The timeout only guards against a mixer that never runs; rendering is far faster.
    while (capture.samples.size() < capture.wanted)
        if (SDL_CondWaitTimeout(capture.full, capture.lock, 300000) == SDL_MUTEX_TIMEDOUT) break;
    SDL_mutexV(capture.lock);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    active = nullptr;
    SDL_DestroyCond(capture.full);
    SDL_DestroyMutex(capture.lock);
    return capture.samples;
}

std::string runPath(const std::string& relative) { return std::string(ZQV_TEST_RUN_DIR) + "/" + relative; }
