// The events the handheld sends, built as SDL delivers them.
#pragma once

#include <SDL/SDL.h>

inline SDL_Event buttonEvent(Uint8 type, int button) {
    SDL_Event e{};
    e.jbutton.type = type;
    e.jbutton.which = 0;
    e.jbutton.button = static_cast<Uint8>(button);
    e.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event quitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}
