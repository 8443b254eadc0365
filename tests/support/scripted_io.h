// A clock and an event source that a test drives pass by pass, in place of
// the game's clock (platformTicks) and the platform's events.
#pragma once

#include <SDL/SDL.h>

#include <deque>
#include <vector>

#include "support/events.h"

struct ScriptedIo {
    unsigned seed = 1;
    Uint32 now = 0;          // what the clock reads
    Uint32 stepPerRead = 0;  // added after every read (0: the test moves it)
    std::deque<SDL_Event> events;
    int flips = 0;
    int clockReads = 0;

    void press(int button);
    void release(int button);
    void quit();

    // Installs this script as the game's seam; uninstall restores production.
    void install();
    static void uninstall();
};
