#include "audio/sound.h"

#include "platform/platform.h"

Mix_Music* startMusic(const Asset& row, int channels, int loops) {
    MixerSettings mixer = mixerSettings();
    Mix_OpenAudio(mixer.rate, AUDIO_S16SYS, channels, mixer.bufferFrames);
    Mix_Music* music = loadMusic(row.path, row.maxBytes, row.passes);
    Mix_PlayMusic(music, loops);
    Mix_VolumeMusic(row.volume);
    return music;
}
