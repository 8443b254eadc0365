// A page tunes nothing and has no framebuffer either. Under node the
// harness's mallinfo2 is emscripten's dlmalloc mallinfo (web_shim/malloc.h).
#include <malloc.h>

#include "replay_system.h"

void useTestSystemCalls() {}

bool framebufferShowsScreen(SDL_Surface*) { return true; }

void startCountingPass() {}
void endCountingPass() {}

struct mallinfo2 mallinfo2() {
    const struct mallinfo m = mallinfo();
    struct mallinfo2 m2 {};
    m2.uordblks = m.uordblks;
    m2.hblkhd = m.hblkhd;
    return m2;
}
