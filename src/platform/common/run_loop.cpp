// The handheld's and a desktop's loop: the process is the game's, so the
// passes run back to back; the flip paces them.
#include "platform/platform.h"

void runLoop(const LoopCalls& calls) {
    while (calls.pass()) {
    }
    calls.end();
}
