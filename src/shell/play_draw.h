#pragma once

#include <SDL/SDL.h>

// Draws the play field and the HUD from scratch, and removes the explosions
// that have finished, so that their out-of-strip frame is never drawn.
void drawPlayField();
