// A desktop key's journey to the game: the key stands for one of joystick 0's
// buttons, and the buttons' holders are counted, since Up and keypad 8 are one
// button and a pad can hold what a key holds. The game hears the first press
// and the last release, as it would from a single button.
#pragma once

#include <SDL/SDL.h>

// The joystick 0 button event that a desktop key or pad stands in for.
inline SDL_Event handheldButtonEvent(bool down, int button) {
    SDL_Event e{};
    e.jbutton.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = 0;
    e.jbutton.button = static_cast<Uint8>(button);
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The handheld button a key stands for, or -1 for a key the game ignores.
int buttonForKey(SDLKey key);

// Rewrites a key event into the joystick button event it stands for. Returns
// false for an event that the game should not see (an unmapped key).
bool translateKeyEvent(SDL_Event& event);

struct ButtonHolders {
    int count[256] = {};  // by joystick button number
};

extern ButtonHolders buttonHolders;

// Counts a button event of a key or the pad. Returns whether the game should
// hear it: a press of a button nothing held, or the release of its last
// holder. Every other event passes untouched.
bool countButtonEvent(ButtonHolders& holders, const SDL_Event& event);
