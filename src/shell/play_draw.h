#pragma once

#include <SDL/SDL.h>

extern SDL_Rect scoreRect;
extern SDL_Rect shieldRect;
extern SDL_Rect gameOverRect;

// Draws the play field and the HUD from scratch, and removes the explosions
// that have finished, so that their out-of-strip frame is never drawn.
void drawPlayField();
