#include "platform/desktop/away_clock.h"

AwayClock awayClock = {SDL_GetTicks};

bool isAway(const AwayClock& clock) { return clock.focusLost || clock.minimised; }

void noteActiveEvent(AwayClock& clock, const SDL_ActiveEvent& event) {
    const bool wasAway = isAway(clock);
    if (event.state & SDL_APPINPUTFOCUS) {
        if (event.gain) {
            clock.hadFocus = true;
            clock.focusLost = false;
        } else if (clock.hadFocus) {
            clock.focusLost = true;
        }
    }
    if (event.state & SDL_APPACTIVE) clock.minimised = !event.gain;
    const bool away = isAway(clock);
    if (away && !wasAway) clock.awaySince = clock.ticks();
    if (wasAway && !away) clock.timeAway += clock.ticks() - clock.awaySince;
}

void noteAppState(AwayClock& clock, Uint8 appState) {
    if (appState & SDL_APPINPUTFOCUS) clock.hadFocus = true;
}

Uint32 gameTicks(const AwayClock& clock) {
    return (isAway(clock) ? clock.awaySince : clock.ticks()) - clock.timeAway;
}
