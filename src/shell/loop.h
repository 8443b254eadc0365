// The fixed-tick main loop: at most one tick per pass, then the pass of the
// current mode, then the flip.
#pragma once

#include <cstdint>

#include "platform/buttons_screen_tick.h"
#include "shell/quit.h"

extern uint32_t nextTick;  // SDL_GetTicks time at which the next tick is due

void playTick(uint32_t tickTime);
void playPass();
// One pass of the loop.
void runPass();
// Passes until quit is set.
void runMainLoop();
