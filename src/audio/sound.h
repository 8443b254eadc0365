// The game's sound: the music started on the mixer, and the effects played.
// The files themselves are the assets room's (assets/sounds.h, assets/music.h).
#pragma once

#include <SDL/SDL_mixer.h>

#include "assets/asset_table.h"
#include "assets/music.h"
#include "assets/sounds.h"

// Tolerates a Sound that was never created (as in tests of the world alone).
inline void playSound(const Sound* s) {
    if (s) s->play();
}

// Opens the audio device, loads the module of the row and starts it at the
// row's volume. The module's bytes stay in memory until freeMusic.
Mix_Music* startMusic(const Asset& row, int channels, int loops);
