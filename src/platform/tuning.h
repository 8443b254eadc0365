// The handheld's speed tuning and its launcher. On a desktop every one of
// these does nothing: no device is opened and no command is run.
#pragma once

#include <cstdint>

void loadMmuHack();
void unloadMmuHack();
void setCpuClock(uint32_t mhz);

// Hands the process to the handheld's launcher. Returns only if that failed,
// and always on a desktop, which has no launcher.
void startLauncher();
