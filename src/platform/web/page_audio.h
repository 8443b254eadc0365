// The page's sound: there are no threads, so SDL opens no device and starts no
// audio thread; the page's Web Audio callback asks the mixer for each buffer.
#pragma once

#include <SDL/SDL.h>

extern "C" {
// SDL's audio calls, wrapped at link time.
int __wrap_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained);
void __wrap_SDL_CloseAudio();
// Mixes frames of 16-bit stereo and returns them, or null while no audio is
// open (or before the page asked for more than the buffer holds).
const Sint16* zqvMixAudio(int frames);
// The mixer's rate, for the page's audio context; 0 while none is open.
int zqvAudioRate();
}
