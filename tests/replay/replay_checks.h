// Rules that hold after every pass whatever the input, checked by every
// replay and by the soak: an oracle beside the golden files, derived from the
// rules rather than from a recording.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "replay_stats.h"

struct RuleChecks {
    int failures = 0;

    // The clock reading that start-up took.
    void start(uint32_t clockAtStartUp);
    // Each event as the game takes it, in a play pass or not.
    void eventTaken(const SDL_Event& event, bool playPass, bool playerDead);
    // After each pass, with the loop's nextTick; reports on stderr.
    void passEnded(const Observation& now, uint32_t gameNextTick);

private:
    uint32_t dueTick = 0;  // the tick rule, kept here independently
    bool havePrevious = false;
    bool inGame = false;
    Observation previous;
    int killersFired = 0;
    int freezersFired = 0;
    int fireSoundsBefore = 0;
    int explosionsBefore = 0;

    void fail(const Observation& o, const char* what);
    void checkAlways(const Observation& o, uint32_t gameNextTick);
    void checkMenuStandsStill(const Observation& o);
    void checkNewGame(const Observation& o);
    void checkScoring(const Observation& o);
};
