// The joystick 0 button event that a desktop key or pad stands in for.
#pragma once

#include <SDL/SDL.h>

inline SDL_Event handheldButtonEvent(bool down, int button) {
    SDL_Event e{};
    e.jbutton.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = 0;
    e.jbutton.button = static_cast<Uint8>(button);
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}
