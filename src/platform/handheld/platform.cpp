// The handheld's SDL port already speaks in joystick 0's button numbers, and
// its double-buffered flip waits for the display: both pass straight through,
// and its clock never stops.
#include "platform/platform.h"

int pollPlatformEvent(SDL_Event* event) { return SDL_PollEvent(event); }

void flipScreen(SDL_Surface* screen) { SDL_Flip(screen); }

Uint32 platformTicks() { return SDL_GetTicks(); }
