#include "platform/desktop_keys.h"

#include "platform/desktop_button_event.h"

namespace {

struct KeyButton {
    SDLKey key;
    int button;
};

// Arrows and the keypad are the stick (keypad 7, 9, 1, 3 the diagonals);
// the left hand's WASD/QE block holds the face and shoulder buttons.
const KeyButton keyButtons[] = {
    {SDLK_UP, 0},        {SDLK_KP8, 0},        {SDLK_KP7, 1},     {SDLK_LEFT, 2},
    {SDLK_KP4, 2},       {SDLK_KP1, 3},        {SDLK_DOWN, 4},    {SDLK_KP2, 4},
    {SDLK_KP3, 5},       {SDLK_RIGHT, 6},      {SDLK_KP6, 6},     {SDLK_KP9, 7},
    {SDLK_ESCAPE, 8},    {SDLK_BACKSPACE, 9},  {SDLK_q, 10},      {SDLK_e, 11},
    {SDLK_a, 12},        {SDLK_d, 13},         {SDLK_w, 14},      {SDLK_s, 15},
    {SDLK_RETURN, 18},   {SDLK_KP_ENTER, 18},  {SDLK_KP5, 18},
};

}  // namespace

int buttonForKey(SDLKey key) {
    for (const KeyButton& kb : keyButtons) {
        if (kb.key == key) return kb.button;
    }
    return -1;
}

bool translateKeyEvent(SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return true;
    const int button = buttonForKey(event.key.keysym.sym);
    if (button < 0) return false;
    event = handheldButtonEvent(event.type == SDL_KEYDOWN, button);
    return true;
}
