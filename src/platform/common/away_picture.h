// What the screen shows while the game waits for its window to come back:
// the frame, darkened, with PAUSED across the middle. The platform has no
// font of its own, so the word is drawn from block letters.
#pragma once

#include <SDL/SDL.h>

// Darkens a 16-bit screen to half its brightness and writes the word over it.
// The game draws every frame anew, so the next frame is whole again.
void drawAwayPicture(SDL_Surface* screen);
