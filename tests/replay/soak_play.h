// Seeded pseudo-random play for the soak: a restless player who steers,
// turns, fires, dies, goes back to the menu and starts again, on a clock that
// now and then stalls. Its own generator: the game's draws stay the game's.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <deque>

struct SoakPlay {
    explicit SoakPlay(uint64_t seed);
    void eventsFor(uint64_t pass, std::deque<SDL_Event>& queue);
    uint32_t stepAfter(uint64_t pass);

    int gamesStarted = 0;
    int deaths = 0;

private:
    uint64_t state;
    bool held[256] = {};
    bool wasDead = false;
    uint64_t deadPasses = 0;  // passes since the death seen last
    uint64_t patience = 0;    // passes to wait on "GAME OVER"
    uint64_t gamePasses = 0;

    uint32_t next();
    uint32_t below(uint32_t n) { return next() % n; }
    void toggle(int button, std::deque<SDL_Event>& queue);
    void press(int button, std::deque<SDL_Event>& queue);
    void inMenu(std::deque<SDL_Event>& queue);
    void inPlay(std::deque<SDL_Event>& queue);
    void oddEvent(std::deque<SDL_Event>& queue);
};
