// A desktop and a page have neither the kernel module, the handheld's clock
// registers nor its launcher: those physical addresses belong to other devices
// there, so nothing is touched.
#include "platform/platform.h"

void loadMmuHack() {}
void unloadMmuHack() {}
void setCpuClock(uint32_t) {}
void startLauncher() {}
