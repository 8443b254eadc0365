// A page has no kernel module, clock registers or launcher: nothing to tune.
#include "platform/tuning.h"

void loadMmuHack() {}
void unloadMmuHack() {}
void setCpuClock(uint32_t) {}
void startLauncher() {}
