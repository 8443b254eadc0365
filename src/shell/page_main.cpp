// The entry point on a page: the browser calls back once an animation frame,
// and each call runs the passes that the desktop's loop would have run by
// then.
#include "platform/stop_signals.h"
#include "platform/web/page_loop.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "shell/startup.h"

namespace {

// A frame runs one pass, and more while ticks are due: a slow frame catches
// up as the desktop would, a few passes at most so that the page stays alive.
const int passesPerFrame = 4;

void onAnimationFrame() {
    for (int pass = 0; pass < passesPerFrame; ++pass) {
        runPass();
        if (quit || stopRequested()) {
            shutDown();
            endAnimationFrames();
            return;
        }
        if (gameIo.ticks() < nextTick) return;
    }
}

}  // namespace

int main() {
    startUp();
    // The first frame is drawn at once, before any tick, as on the desktop.
    runPass();
    runEachAnimationFrame(onAnimationFrame);
    return 0;
}
