// Plays the real game (startUp, runMainLoop, shutDown) with the clock, the
// seed and the events fed through gameIo, and watches it after every pass.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <vector>

#include "replay_script.h"
#include "replay_stats.h"
#include "support/events.h"

struct RunInput {
    unsigned seed = 1;
    uint32_t clockStart = 0;
    // Queues the events of a pass (from 1) before it starts.
    std::function<void(uint64_t pass, std::deque<SDL_Event>& queue)> eventsFor;
    // Milliseconds the clock moves after a pass.
    std::function<uint32_t(uint64_t pass)> stepAfter;
    uint32_t endTick = 0;  // SDL_QUIT at the end of the pass of this tick; 0: never
};

struct RunOutput {
    FILE* stats = nullptr;    // null: no statistics text
    uint32_t statsEvery = 0;  // ticks; 0: only at the end
    std::vector<Expectation> expectations;
    // Called after every pass, with what the pass left.
    std::function<void(const Observation&)> afterPass;
};

// Returns the number of broken rules and failed expectations.
int playGame(const RunInput& input, const RunOutput& output);
