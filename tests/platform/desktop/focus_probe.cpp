// The real game with its production clock, events and flip, put into play
// by a typed Return, for a test that moves the focus to another window. It
// plays on in real time; each line on standard input gets one line back,
// "ticks T shield S away A lag L": the ticks run since play began, the
// player's shield, whether the platform holds the game as away, and how far
// the game's clock is past the next tick (negative: nothing due). The end of
// input quits the game.
#include <SDL/SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "platform/desktop/away_clock.h"
#include "platform/game_terms.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "world/game_state.h"
#include "world/player.h"

namespace {

void tapReturn() {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
    e.key.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// Answers every whole line waiting on standard input; false at its end.
bool answerLines(Uint32 playStart) {
    pollfd in = {0, POLLIN, 0};
    if (poll(&in, 1, 0) <= 0) return true;
    char buffer[256];
    const ssize_t n = read(0, buffer, sizeof buffer);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] != '\n') continue;
        std::printf("ticks %u shield %d away %d lag %d\n", (nextTick - playStart) / tickMs,
                    static_cast<int>(player->shield), isAway(awayClock) ? 1 : 0,
                    static_cast<int>(gameIo.ticks() - nextTick));
    }
    std::fflush(stdout);
    return true;
}

}  // namespace

int main() {
    startUp();
    runPass();
    tapReturn();
    while (!quit && gameState->mode != modePlaying) runPass();
    const Uint32 playStart = nextTick;
    std::printf("playing\n");
    std::fflush(stdout);
    while (!quit && answerLines(playStart)) runPass();
    shutDown();
    return 0;
}
