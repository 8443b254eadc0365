// The real game with its production clock, events and flip, driven into play
// by typed keys. It counts the ticks of one minute of play for
// scripts/measure-pacing.sh, which reads the CPU time from /proc: "playing"
// when play starts, "ticks N passes M" after 60 s of SDL_GetTicks, then it
// plays on until SIGTERM.
#include <SDL/SDL.h>

#include <cstdio>

#include "platform/platform.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "world/game_state.h"
#include "world/player.h"

namespace {

const Uint32 minuteMs = 60000;

bool playing = false;
bool reported = false;
Uint32 playStart = 0;
Uint32 lastNextTick = 0;
int ticks = 0;
int passes = 0;

void tapKey(SDLKey key) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    e.key.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// Plays as a restless player would: turning, firing, and back into a new
// game after each death.
void play() {
    if (ticks % 20 == 0) tapKey(ticks % 40 == 0 ? SDLK_w : SDLK_s);
    if (ticks % 90 == 0) tapKey(ticks % 180 == 0 ? SDLK_LEFT : SDLK_UP);
    if (player->dead && ticks % 50 == 0) {
        tapKey(SDLK_ESCAPE);
        tapKey(SDLK_d);
    }
}

void countingFlip(SDL_Surface* screen) {
    flipScreen(screen);
    const Uint32 now = SDL_GetTicks();
    if (!playing) {
        if (gameState->mode != modePlaying) return;
        playing = true;
        playStart = now;
        lastNextTick = nextTick;
        std::printf("playing\n");
        std::fflush(stdout);
        return;
    }
    const bool ticked = nextTick != lastNextTick;
    lastNextTick = nextTick;
    if (reported) return;
    if (now - playStart >= minuteMs) {
        reported = true;
        std::printf("ticks %d passes %d\n", ticks, passes);
        std::fflush(stdout);
        return;
    }
    ++passes;
    if (ticked) {
        ++ticks;
        play();
    }
}

}  // namespace

int main() {
    startUp();
    gameIo.flip = countingFlip;
    tapKey(SDLK_d);  // "Start Game" is selected
    runMainLoop();
    shutDown();
    return 0;
}
