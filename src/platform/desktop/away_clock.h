// While the game's window is away (another window has the input focus, or
// it is minimised) the desktop stops the game's clock: the player cannot
// see or steer, so no tick passes. The clock goes on from where it stopped,
// so none is burst on return and the loop never sees a stall.
//
// Only focus lost after the window had it counts: where nothing ever gives
// it the focus (a bare X server) the game plays as before.
#pragma once

#include <SDL/SDL.h>

struct AwayClock {
    Uint32 (*ticks)();       // the real clock
    bool hadFocus = false;   // the window had the input focus once
    bool focusLost = false;  // and lost it since
    bool minimised = false;
    Uint32 awaySince = 0;  // by the real clock
    Uint32 timeAway = 0;   // in all, taken off the game's clock
};

extern AwayClock awayClock;

bool isAway(const AwayClock& clock);

// Takes note of the window gaining or losing the focus or being minimised.
void noteActiveEvent(AwayClock& clock, const SDL_ActiveEvent& event);

// Takes note of the library's own word that the window has the focus.
// Classic SDL's state starts with the focus and it reports only changes, so
// a window that had it from the start hears no gain, only the loss.
void noteAppState(AwayClock& clock, Uint8 appState);

// The game's clock: the real one less the time away, still while away.
Uint32 gameTicks(const AwayClock& clock);
