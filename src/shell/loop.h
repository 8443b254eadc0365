// The fixed-tick main loop: at most one tick per pass, then the pass of the
// current mode, then the flip.
#pragma once

#include <cstdint>

#include "platform/game_terms.h"
#include "shell/quit.h"

extern uint32_t nextTick;  // platformTicks time at which the next tick is due

void playTick(uint32_t tickTime);
void playPass();
// One pass of the loop.
void runPass();
// One pass; false once the game is to end (quit, or a stop signal).
bool runPassGoingOn();
// Whether a tick is due already, for a driver that runs passes in bursts.
bool tickDue();
// Passes until the game is to end.
void runMainLoop();
