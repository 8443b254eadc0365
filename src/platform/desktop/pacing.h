// The desktop's stand-in for the handheld's flip, which waits for the
// display: without it the loop would draw thousands of frames a second.
#pragma once

#include <SDL/SDL.h>

// The shortest time from one shown frame to the next. It stays well under one
// tick (tickMs), so every tick still gets a pass of its own and a slow
// display can never slow the game down.
const Uint32 flipIntervalMs = 8;

// The clock and the sleep the pacing uses; tests put in their own.
struct FlipPacer {
    Uint32 (*ticks)();
    void (*delay)(Uint32 ms);
    Uint32 lastFlip;  // when the previous frame was shown
    bool started;
};

extern FlipPacer flipPacer;

// Sleeps for what is left of the interval since the previous frame. A flip
// that already waited for the display has used it up and sleeps no more.
void paceFlip(FlipPacer& pacer);
