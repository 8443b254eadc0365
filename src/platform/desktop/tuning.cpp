// A desktop has neither the kernel module nor the handheld's clock registers:
// those physical addresses belong to other devices here, so nothing is touched.
#include "platform/tuning.h"

void loadMmuHack() {}
void unloadMmuHack() {}
void setCpuClock(uint32_t) {}
void startLauncher() {}
