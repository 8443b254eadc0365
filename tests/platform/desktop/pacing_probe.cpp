// The real game with its production clock, events and flip, driven into play
// by typed keys. It counts the ticks of one minute of play for
// scripts/measure-pacing.sh, which reads the CPU time from /proc: "playing"
// when the minute starts (two seconds into play, once start-up's stall is
// caught up), "ticks N passes M lag A B" after 60 s of SDL_GetTicks, with
// how far the loop was behind the clock at either end, then it plays on
// until SIGTERM.
#include <SDL/SDL.h>

#include <cstdio>

#include "platform/platform.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "support/events.h"
#include "world/game_state.h"
#include "world/player.h"

namespace {

const Uint32 minuteMs = 60000;
const Uint32 settleMs = 2000;

bool playing = false;
bool counting = false;
bool reported = false;
Uint32 playStart = 0;
Uint32 minuteStart = 0;
int lagAtStart = 0;
Uint32 lastNextTick = 0;
int ticks = 0;  // in the minute
int passes = 0;
int ticksSeen = 0;  // since play began, for the player's timing

// Plays as a restless player would: steering round, turning the target,
// firing both kinds, and into a new game after each death.
void play() {
    static const SDLKey steering[] = {SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT};
    static int heading = 0;
    ++ticksSeen;
    if (gameState->mode == modeMenu) {
        if (ticksSeen % 50 == 0) tapKey(SDLK_d);  // "Start Game"
        return;
    }
    if (player->dead) {
        if (ticksSeen % 50 == 0) tapKey(SDLK_ESCAPE);
        return;
    }
    if (ticksSeen % 20 == 0) tapKey(ticksSeen % 40 == 0 ? SDLK_w : SDLK_s);
    if (ticksSeen % 90 == 0) {
        pushKey(SDL_KEYUP, steering[heading]);
        heading = (heading + 1) % 4;
        pushKey(SDL_KEYDOWN, steering[heading]);
        pushKey(ticksSeen % 180 == 0 ? SDL_KEYDOWN : SDL_KEYUP, SDLK_a);
    }
}

void countingFlip(SDL_Surface* screen) {
    flipScreen(screen);
    const Uint32 now = SDL_GetTicks();
    const bool ticked = nextTick != lastNextTick;
    lastNextTick = nextTick;
    if (!playing) {
        if (gameState->mode != modePlaying) return;
        playing = true;
        playStart = now;
        return;
    }
    if (ticked) play();
    if (!counting) {
        if (now - playStart < settleMs) return;
        counting = true;
        minuteStart = now;
        lagAtStart = static_cast<int>(now - nextTick);
        std::printf("playing\n");
        std::fflush(stdout);
        return;
    }
    if (reported) return;
    if (now - minuteStart >= minuteMs) {
        reported = true;
        std::printf("ticks %d passes %d lag %d %d\n", ticks, passes, lagAtStart,
                    static_cast<int>(now - nextTick));
        std::fflush(stdout);
        return;
    }
    ++passes;
    if (ticked) ++ticks;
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
