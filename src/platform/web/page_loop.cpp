#include "platform/web/page_loop.h"

#include <emscripten.h>

#include "platform/platform.h"
#include "platform/web/page_clock.h"

namespace {

// A frame runs one pass, and more while ticks are due: a slow frame catches
// up as the desktop would, a few passes at most so that the page stays alive.
const int passesPerFrame = 4;

LoopCalls loopCalls;

// Stops the calls and tells the page that the game has ended.
void endAnimationFrames() {
    loopCalls.end();
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.zqvEnded) Module.zqvEnded();
    });
}

void onAnimationFrame() {
    for (int pass = 0; pass < passesPerFrame; ++pass) {
        if (!loopCalls.pass()) {
            endAnimationFrames();
            return;
        }
        if (!loopCalls.behind()) return;
    }
}

}  // namespace

void runLoop(const LoopCalls& calls) {
    loopCalls = calls;
    // The first frame is drawn at once, before any tick, as on the desktop.
    if (!loopCalls.pass()) {
        endAnimationFrames();
        return;
    }
    emscripten_set_main_loop(onAnimationFrame, 0, 1);
}

Uint32 platformTicks() { return pageClockTicks(pageClock, emscripten_get_now()); }

EMSCRIPTEN_KEEPALIVE Uint32 zqvTicks() { return platformTicks(); }

EMSCRIPTEN_KEEPALIVE void zqvStopClock(int stopped) {
    stopPageClock(pageClock, stopped != 0, emscripten_get_now());
}
