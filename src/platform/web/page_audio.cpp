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
    if (audioOpen || desired->format != AUDIO_S16SYS || desired->channels != 2 || !desired->callback) {
        SDL_SetError("The page plays 16-bit stereo only");
        return -1;
    }
    openSpec = *desired;
    openSpec.silence = 0;
    openSpec.size = static_cast<Uint32>(openSpec.samples) * 2 * sizeof(Sint16);
    if (obtained) *obtained = openSpec;
    audioOpen = true;
    return 0;
}

void __wrap_SDL_CloseAudio() {
    audioOpen = false;
    mixed.clear();
    mixed.shrink_to_fit();
}

EMSCRIPTEN_KEEPALIVE const Sint16* zqvMixAudio(int frames) {
    if (!audioOpen || frames <= 0 || frames > 16384) return nullptr;
    const size_t bytes = static_cast<size_t>(frames) * 2 * sizeof(Sint16);
    mixed.resize(bytes);
    // SDL's callbacks add into silence.
    std::memset(mixed.data(), 0, bytes);
    openSpec.callback(openSpec.userdata, mixed.data(), static_cast<int>(bytes));
    return reinterpret_cast<const Sint16*>(mixed.data());
}

EMSCRIPTEN_KEEPALIVE int zqvAudioRate() { return audioOpen ? openSpec.freq : 0; }
