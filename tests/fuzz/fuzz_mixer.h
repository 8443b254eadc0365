// SDL_mixer on SDL's disk driver writing to /dev/null with no delay: the
// mixer runs on SDL's audio thread as in the game, as fast as it can, and a
// target waits for a count of mixed frames, never for the clock.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstddef>

// The handheld's rate and buffer: the song's ticks come four times sooner
// than at the desktop's 44,100 Hz, through the same code. False if the
// mixer cannot open.
bool openFuzzMixer();

// Returns once the mixer has mixed at least frames more stereo frames.
void mixFrames(size_t frames);

const int fuzzMixerRate = 11025;
