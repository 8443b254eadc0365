#include "platform/common/buttons.h"

#include "platform/game_terms.h"

namespace {

struct KeyButton {
    SDLKey key;
    int button;
};

// Arrows and the keypad are the stick (keypad 7, 9, 1, 3 the diagonals);
// the left hand's WASD/QE block holds the face and shoulder buttons.
const KeyButton keyButtons[] = {
    {SDLK_UP, buttonUp},
    {SDLK_KP8, buttonUp},
    {SDLK_KP7, buttonUpLeft},
    {SDLK_LEFT, buttonLeft},
    {SDLK_KP4, buttonLeft},
    {SDLK_KP1, buttonDownLeft},
    {SDLK_DOWN, buttonDown},
    {SDLK_KP2, buttonDown},
    {SDLK_KP3, buttonDownRight},
    {SDLK_RIGHT, buttonRight},
    {SDLK_KP6, buttonRight},
    {SDLK_KP9, buttonUpRight},
    {SDLK_ESCAPE, buttonStart},
    {SDLK_BACKSPACE, buttonSelect},
    {SDLK_q, buttonL},
    {SDLK_e, buttonR},
    {SDLK_a, buttonA},
    {SDLK_d, buttonB},
    {SDLK_w, buttonX},
    {SDLK_s, buttonY},
    {SDLK_RETURN, buttonStickPress},
    {SDLK_KP_ENTER, buttonStickPress},
    {SDLK_KP5, buttonStickPress},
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

ButtonHolders buttonHolders;

bool countButtonEvent(ButtonHolders& holders, const SDL_Event& event) {
    if (event.type != SDL_JOYBUTTONDOWN && event.type != SDL_JOYBUTTONUP) return true;
    int& count = holders.count[event.jbutton.button];
    if (event.type == SDL_JOYBUTTONDOWN) return ++count == 1;
    // A release with no holder (a key already down when the window opened)
    // changes nothing the game knows of.
    if (count == 0) return false;
    return --count == 0;
}
