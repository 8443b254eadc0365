#include "platform/web/page_clock.h"

PageClock pageClock;

uint32_t pageClockTicks(PageClock& clock, double now) {
    if (clock.start < 0) clock.start = now;
    const double shown = clock.stoppedAt >= 0 ? clock.stoppedAt : now;
    const double ms = shown - clock.start - clock.stoppedTotal;
    return ms > 0 ? static_cast<uint32_t>(static_cast<uint64_t>(ms)) : 0;
}

void stopPageClock(PageClock& clock, bool stopped, double now) {
    if (clock.start < 0) clock.start = now;
    if (stopped && clock.stoppedAt < 0) {
        clock.stoppedAt = now;
    } else if (!stopped && clock.stoppedAt >= 0) {
        clock.stoppedTotal += now - clock.stoppedAt;
        clock.stoppedAt = -1;
    }
}
