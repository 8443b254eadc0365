// Between two ticks the game draws the same frame again and again; showing
// it again costs a desktop far more than drawing it (a copy to the window
// system, under sdl12-compat a texture upload and a render), so only a
// changed frame is shown.
#pragma once

#include <SDL/SDL.h>

#include <vector>

struct ShownFrame {
    std::vector<Uint8> pixels;  // the screen as last shown
    bool stale = true;          // the window lost it: show the next frame anyway
};

extern ShownFrame shownFrame;

// Whether the screen differs from the frame last shown (or that is stale);
// if so it becomes the frame shown. A hardware page flip always counts as a
// change: skipping it would leave the buffers out of step.
bool frameChanged(ShownFrame& shown, SDL_Surface* screen);
