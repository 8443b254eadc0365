#include "audio/sound.h"

#include <vector>

#include "assets/asset_files.h"
#include "assets/sound_checks.h"
#include "platform/platform.h"

Sound* playerFireSound = nullptr;
Sound* enemyFireSound = nullptr;
Sound* explosionSound = nullptr;

namespace {

// The module's bytes and the stream over them, kept while the music lives:
// the mixer owns neither and may read the stream until Mix_FreeMusic.
std::vector<unsigned char> musicBytes;
SDL_RWops* musicSource = nullptr;

SDL_RWops* streamOver(const std::vector<unsigned char>& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// The mixer decodes the very bytes that were checked, so a file swapped in
// after the check never reaches it. The chunk keeps samples of its own.
Mix_Chunk* loadWav(const char* path) {
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path, maxWavBytes, bytes) || !wavPasses(bytes)) return nullptr;
    return Mix_LoadWAV_RW(streamOver(bytes), 1);
}

void releaseMusicBytes() {
    if (musicSource) SDL_RWclose(musicSource);
    musicSource = nullptr;
    std::vector<unsigned char>().swap(musicBytes);
}

Mix_Music* loadMusic(const char* path) {
    if (!readAssetFile(path, maxMusicBytes, musicBytes) || !xmPasses(musicBytes)) {
        releaseMusicBytes();
        return nullptr;
    }
    musicSource = streamOver(musicBytes);
    Mix_Music* music = Mix_LoadMUS_RW(musicSource);
    if (!music) releaseMusicBytes();
    return music;
}

}  // namespace

Sound::Sound(const char* path, int32_t ch, int32_t vol, int32_t lp)
    : chunk(loadWav(path)), channel(ch), volume(vol), loops(lp) {}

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
    Mix_Music* music = loadMusic(path);
    Mix_PlayMusic(music, loops);
    Mix_VolumeMusic(volume);
    return music;
}

void freeMusic(Mix_Music* music) {
    Mix_FreeMusic(music);
    releaseMusicBytes();
}
