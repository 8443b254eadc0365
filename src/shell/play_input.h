// Turns the events of a play pass into the player's and the target's flags,
// shots, the way back to the menu and quitting.
#pragma once

#include <SDL/SDL.h>

// The pure stick directions held, kept for the whole run (not reset by a new
// game or the menu): a diagonal's release clears only what is not held.
struct HeldDirections {
    bool heldUp = false;
    bool heldDown = false;
    bool heldLeft = false;
    bool heldRight = false;
};

extern HeldDirections held;

void handlePlayEvent(const SDL_Event& event);
