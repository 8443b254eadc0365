// The game's clock on a page: page time, less the time the page was hidden or
// out of focus, so that the game neither loses ticks nor catches up in a
// burst when the player comes back.
#pragma once

#include <cstdint>

struct PageClock {
    double start = -1;        // page time of the first reading
    double stoppedAt = -1;    // page time the clock stopped, or -1 while it runs
    double stoppedTotal = 0;  // milliseconds stopped before stoppedAt
};

extern PageClock pageClock;

// The game's milliseconds at page time now (milliseconds).
uint32_t pageClockTicks(PageClock& clock, double now);
// Stops or restarts the clock at page time now; a repeat changes nothing.
void stopPageClock(PageClock& clock, bool stopped, double now);
// Whether the clock stands still: the page is hidden or out of focus.
inline bool pageClockStopped(const PageClock& clock) { return clock.stoppedAt >= 0; }
