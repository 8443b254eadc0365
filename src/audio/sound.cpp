#include "audio/sound.h"

#include "audio/sound_checks.h"
#include "platform/mixer_settings.h"

Sound* playerFireSound = nullptr;
Sound* enemyFireSound = nullptr;
Sound* explosionSound = nullptr;

Sound::Sound(const char* path, int32_t ch, int32_t vol, int32_t lp)
    : chunk(wavFilePasses(path) ? Mix_LoadWAV(path) : nullptr), channel(ch), volume(vol), loops(lp) {}

Sound::~Sound() { Mix_FreeChunk(chunk); }

void Sound::play() const {
    // Mix_Volume on the channel is safe with a null chunk; the mixer then
    // refuses to play it.
    Mix_Volume(channel, volume);
    Mix_PlayChannel(channel, chunk, loops);
}

Mix_Music* startMusic(const char* path, int channels, int volume, int loops) {
    MixerSettings mixer = mixerSettings();
    Mix_OpenAudio(mixer.rate, AUDIO_S16SYS, channels, mixer.bufferFrames);
    Mix_Music* music = xmFilePasses(path) ? Mix_LoadMUS(path) : nullptr;
    Mix_PlayMusic(music, loops);
    Mix_VolumeMusic(volume);
    return music;
}
