// The effects, each on a mixer channel of its own so that a new play restarts
// only that effect, loaded from the asset table's sound rows.
#pragma once

#include <SDL/SDL_mixer.h>

#include <cstdint>

struct Sound {
    Mix_Chunk* chunk;  // owned; null when the file did not load
    int32_t channel;
    int32_t volume;  // channel volume, 0 to 128
    int32_t loops;

    // The WAV file at path, read whole and checked first.
    Sound(const char* path, int32_t channel, int32_t volume, int32_t loops);
    Sound(Mix_Chunk* chunk, int32_t channel, int32_t volume, int32_t loops);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    void play() const;
};

extern Sound* playerFireSound;
extern Sound* enemyFireSound;
extern Sound* explosionSound;

// Every sound row of the asset table into its global, in the table's order;
// and each deleted again, in the same order.
void loadSounds();
void freeSounds();
