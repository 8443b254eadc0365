// The desktop keyboard, in the handheld's button numbers.
#pragma once

#include <SDL/SDL.h>

// The handheld button a key stands for, or -1 for a key the game ignores.
int buttonForKey(SDLKey key);

// Rewrites a key event into the joystick button event it stands for. Returns
// false for an event that the game should not see (an unmapped key).
bool translateKeyEvent(SDL_Event& event);
