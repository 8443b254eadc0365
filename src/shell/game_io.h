// The game's one input seam: everything from outside (the seed, the clock,
// the events) comes in here, and every frame goes out here. Production uses
// time() and the platform's clock, events and flip; tests and replays
// put in their own.
#pragma once

#include <SDL/SDL.h>

struct GameIo {
    unsigned (*seed)();
    Uint32 (*ticks)();
    int (*pollEvent)(SDL_Event* event);
    void (*flip)(SDL_Surface* screen);
};

extern GameIo gameIo;

// The production seam, for restoring it.
GameIo platformIo();
