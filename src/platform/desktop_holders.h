// How many desktop inputs hold each handheld button. Up and keypad 8 are one
// button, and a pad can hold what a key holds: the game hears the first
// press and the last release, as it would from a single button.
#pragma once

#include <SDL/SDL.h>

struct ButtonHolders {
    int count[256] = {};  // by joystick button number
};

extern ButtonHolders buttonHolders;

// Counts a button event of a key or the pad. Returns whether the game should
// hear it: a press of a button nothing held, or the release of its last
// holder. Every other event passes untouched.
bool countButtonEvent(ButtonHolders& holders, const SDL_Event& event);
