#include "platform/desktop_holders.h"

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
