#include "platform/web/page_audio.h"

#include <emscripten.h>

#include <cstring>
#include <vector>

namespace {

SDL_AudioSpec openSpec;
bool audioOpen = false;
std::vector<Uint8> mixed;

}  // namespace

int __wrap_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained) {
    // Only what the page plays: 16-bit stereo, in the machine's order.
    if (desired->format != AUDIO_S16SYS || desired->channels != 2) {
        SDL_SetError("The page plays 16-bit stereo only");
        return -1;
    }
    SDL_AudioSpec spec{};
    if (__real_SDL_OpenAudio(desired, &spec) < 0) return -1;
    openSpec = spec;
    openSpec.callback = desired->callback;
    openSpec.userdata = desired->userdata;
    if (obtained) *obtained = spec;
    audioOpen = true;
    return 0;
}

void __wrap_SDL_CloseAudio() {
    audioOpen = false;
    mixed.clear();
    mixed.shrink_to_fit();
    __real_SDL_CloseAudio();
}

EMSCRIPTEN_KEEPALIVE const Sint16* zqvMixAudio(int frames) {
    if (!audioOpen || frames <= 0 || frames > 16384 || SDL_GetAudioStatus() != SDL_AUDIO_PLAYING)
        return nullptr;
    const size_t bytes = static_cast<size_t>(frames) * 2 * sizeof(Sint16);
    mixed.resize(bytes);
    std::memset(mixed.data(), openSpec.silence, bytes);
    openSpec.callback(openSpec.userdata, mixed.data(), static_cast<int>(bytes));
    return reinterpret_cast<const Sint16*>(mixed.data());
}

EMSCRIPTEN_KEEPALIVE int zqvAudioRate() { return audioOpen ? openSpec.freq : 0; }
