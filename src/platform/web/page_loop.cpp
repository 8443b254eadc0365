#include "platform/web/page_loop.h"

#include <emscripten.h>

#include "platform/platform.h"
#include "platform/web/page_clock.h"

void runEachAnimationFrame(void (*frame)()) { emscripten_set_main_loop(frame, 0, 1); }

void endAnimationFrames() {
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.zqvEnded) Module.zqvEnded();
    });
}

Uint32 platformTicks() { return pageClockTicks(pageClock, emscripten_get_now()); }

EMSCRIPTEN_KEEPALIVE Uint32 zqvTicks() { return platformTicks(); }

EMSCRIPTEN_KEEPALIVE void zqvStopClock(int stopped) {
    stopPageClock(pageClock, stopped != 0, emscripten_get_now());
}
