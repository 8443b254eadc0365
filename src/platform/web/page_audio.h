// The page's sound: there are no threads, so SDL's dummy audio driver starts
// no audio thread (its library is built so), and the page's Web Audio
// callback asks the mixer for each buffer.
#pragma once

#include <SDL/SDL.h>

extern "C" {
// SDL's audio calls, wrapped at link time: the mixer's callback is kept for
// the page.
int __wrap_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained);
void __wrap_SDL_CloseAudio();
int __real_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained);
void __real_SDL_CloseAudio();
// Mixes frames of 16-bit stereo and returns them, or null while no audio
// plays.
const Sint16* zqvMixAudio(int frames);
// The mixer's rate, for the page's audio context; 0 while none is open.
int zqvAudioRate();
}
