// The events the handheld, a keyboard and a pad send, built as SDL delivers
// them.
#pragma once

#include <SDL/SDL.h>

// A joystick button: the handheld's buttons are joystick 0's.
inline SDL_Event buttonEvent(Uint8 type, int button, Uint8 which = 0) {
    SDL_Event e{};
    e.jbutton.type = type;
    e.jbutton.which = which;
    e.jbutton.button = static_cast<Uint8>(button);
    e.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event quitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

inline SDL_Event keyEvent(Uint8 type, SDLKey key, SDLMod mod = KMOD_NONE) {
    SDL_Event e{};
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

inline SDL_Event hatEvent(Uint8 value, Uint8 which = 0, Uint8 hat = 0) {
    SDL_Event e{};
    e.jhat.type = SDL_JOYHATMOTION;
    e.jhat.which = which;
    e.jhat.hat = hat;
    e.jhat.value = value;
    return e;
}

inline SDL_Event axisEvent(Uint8 axis, Sint16 value, Uint8 which = 0) {
    SDL_Event e{};
    e.jaxis.type = SDL_JOYAXISMOTION;
    e.jaxis.which = which;
    e.jaxis.axis = axis;
    e.jaxis.value = value;
    return e;
}

// Onto SDL's own queue, for the real game to poll.
inline void pushKey(Uint8 type, SDLKey key, SDLMod mod = KMOD_NONE) {
    SDL_Event e = keyEvent(type, key, mod);
    SDL_PushEvent(&e);
}

inline void tapKey(SDLKey key, SDLMod mod = KMOD_NONE) {
    pushKey(SDL_KEYDOWN, key, mod);
    pushKey(SDL_KEYUP, key, mod);
}
