// The handheld's SDL port already speaks in joystick 0's button numbers, and
// its double-buffered flip waits for the display: both pass straight through.
// Each pass also feeds the sound device, as no audio thread can.
#include "platform/platform.h"

#include "platform/handheld/dsp_audio.h"

int pollPlatformEvent(SDL_Event* event) { return SDL_PollEvent(event); }

void flipScreen(SDL_Surface* screen) {
    pumpDspAudio();
    SDL_Flip(screen);
}
