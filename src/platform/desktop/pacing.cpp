#include "platform/desktop/pacing.h"

FlipPacer flipPacer = {SDL_GetTicks, SDL_Delay, 0, false};

void paceFlip(FlipPacer& pacer) {
    const Uint32 now = pacer.ticks();
    // Unsigned difference: right across the clock's wrap as well.
    const Uint32 since = now - pacer.lastFlip;
    if (pacer.started && since < flipIntervalMs) {
        pacer.delay(flipIntervalMs - since);
        pacer.lastFlip = now + (flipIntervalMs - since);
    } else {
        pacer.lastFlip = now;
    }
    pacer.started = true;
}
