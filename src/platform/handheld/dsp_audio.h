// The mixer's sound into OSS /dev/dsp from the game's own loop. newlib has no
// threads, so SDL cannot run its audio thread: SDL_mixer's calls to SDL's
// audio (open, close, pause, lock) are routed here at link time (ld --wrap,
// src/platform/CMakeLists.txt), and each pass of the loop hands the device
// what it takes without blocking (pumpDspAudio, from flipScreen).
#pragma once

#include <SDL.h>

#include <cstddef>

// The device's calls, behind one table so that tests can use a fake device.
struct DspDevice {
    int (*open)(const char* path, int flags);
    int (*ioctl)(int fd, unsigned long request, void* argument);
    long (*write)(int fd, const void* data, size_t count);
    int (*close)(int fd);
};

extern const DspDevice realDspDevice;
// The table the audio calls through; realDspDevice unless a test swaps it.
extern DspDevice dspDevice;

// At most this many of the mixer's buffers go to the device in one pass.
constexpr int dspBuffersPerPass = 4;

// Hands the device the mixer's sound, as much as it takes now: silence while
// paused, nothing when the audio is closed or has no device.
void pumpDspAudio();

extern "C" {
// SDL's audio calls as SDL_mixer makes them. With SDL_AUDIODRIVER=dummy the
// audio opens without a device, and its sound goes nowhere, as with SDL's
// dummy driver; otherwise /dev/dsp must take the format as asked, or the
// audio does not open and the game is silent.
int __wrap_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained);
void __wrap_SDL_CloseAudio();
void __wrap_SDL_PauseAudio(int pauseOn);
void __wrap_SDL_LockAudio();
void __wrap_SDL_UnlockAudio();
SDL_audiostatus __wrap_SDL_GetAudioStatus();
}
