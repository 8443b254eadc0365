// The looping music and the three effects, each effect on a mixer channel of
// its own so that a new play restarts only that effect.
#pragma once

#include <SDL/SDL_mixer.h>
#include <cstdint>

struct Sound {
    Mix_Chunk* chunk;  // owned; null when the file did not load
    int32_t channel;
    int32_t volume;  // channel volume, 0 to 128
    int32_t loops;

    Sound(const char* path, int32_t channel, int32_t volume, int32_t loops);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    void play() const;
};

extern Sound* playerFireSound;
extern Sound* enemyFireSound;
extern Sound* explosionSound;

// Tolerates a Sound that was never created (as in tests of the world alone).
inline void playSound(const Sound* s) {
    if (s) s->play();
}

// Opens the audio device, loads the module and starts it. The module's bytes
// stay in memory until freeMusic.
Mix_Music* startMusic(const char* path, int channels, int volume, int loops);
// Mix_FreeMusic, then the bytes the music was loaded from.
void freeMusic(Mix_Music* music);
