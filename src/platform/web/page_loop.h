// The page's loop: a browser gives the game one call per animation frame and
// must get control back from each, so the game's loop is turned inside out.
#pragma once

#include <SDL/SDL.h>

extern "C" {
// The page says it was hidden or lost focus (1), or is back (0): the game's
// clock (platformTicks) stops meanwhile.
void zqvStopClock(int stopped);
// The game's clock as platformTicks reads it, for the page's tests.
Uint32 zqvTicks();
}
