// The looping music: a module read whole and checked, its bytes kept while
// the music lives (the mixer owns neither them nor the stream over them).
#pragma once

#include <SDL/SDL_mixer.h>

#include <cstddef>
#include <vector>

// Filled by start-up from the asset table's music row.
extern Mix_Music* gameMusic;

// The module at path, or null when it is missing, too large or fails the check.
Mix_Music* loadMusic(const char* path, size_t maxBytes, bool (*passes)(const std::vector<unsigned char>&));
// Mix_FreeMusic, then the bytes the music was loaded from.
void freeMusic(Mix_Music* music);
