// The real game with its production clock, events, flip and mixer, for
// scripts/measure-latency.sh: in play it presses E (R: fire a Killer) at
// uneven gaps, and the mixer tells when the player's shot first sounds on
// its channel. One line a press, "press AT heard AFTER" in milliseconds from
// the key event to the first loud sample, counted to the time that sample
// leaves the device: the buffer it was mixed in, plus the buffer the device
// is playing meanwhile. Then "done", and the game quits.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "shell/game_io.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "support/events.h"
#include "world/game_state.h"
#include "world/player.h"

namespace {

const int presses = 24;
const Uint32 gapsMs[] = {1000, 1800, 700, 1400, 1100, 900};
const int playerFireChannel = 1;

// Shared with the audio thread, under SDL_LockAudio.
Uint32 pressedAt = 0;
bool waiting = false;
int heardAfterMs = -1;
Uint32 framesMixed = 0;

// Runs on the audio thread as channel 1 is mixed into a buffer.
void listen(int, void* stream, int length, void*) {
    if (!waiting) return;
    const Sint16* s = static_cast<const Sint16*>(stream);
    const MixerSettings mixer = mixerSettings();
    for (int i = 0; i < length / 2; i += 2) {
        if (std::abs(s[i]) < 3000 && std::abs(s[i + 1]) < 3000) continue;
        // This buffer is heard once the one the device plays now has run out.
        const Uint32 frame = static_cast<Uint32>(i / 2);
        const double leaves = SDL_GetTicks() + 1000.0 * (mixer.bufferFrames + frame) / mixer.rate;
        heardAfterMs = static_cast<int>(leaves - pressedAt + 0.5);
        waiting = false;
        return;
    }
}

void counted(void*, Uint8*, int length) { framesMixed += static_cast<Uint32>(length / 4); }

int pressed = 0;
Uint32 nextPressAt = 0;

void timingFlip(SDL_Surface* screen) {
    flipScreen(screen);
    const Uint32 now = SDL_GetTicks();
    if (gameState->mode != modePlaying) {
        if (now >= nextPressAt) {
            pushKey(SDL_KEYDOWN, SDLK_d);  // "Start Game" is selected
            pushKey(SDL_KEYUP, SDLK_d);
            nextPressAt = now + 1000;
        }
        return;
    }
    SDL_LockAudio();
    const bool idle = !waiting;
    const int heard = heardAfterMs;
    heardAfterMs = -1;
    SDL_UnlockAudio();
    if (heard >= 0) {
        std::printf("press %u heard %d\n", pressedAt, heard);
        std::fflush(stdout);
    }
    if (!idle && now - pressedAt > 1000) {
        // A dead player fires nothing: a new game, and the press counts as unheard.
        SDL_LockAudio();
        waiting = false;
        SDL_UnlockAudio();
        std::printf("press %u unheard\n", pressedAt);
        std::fflush(stdout);
    }
    if (player->dead) {
        pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
        pushKey(SDL_KEYUP, SDLK_ESCAPE);
        nextPressAt = now + 500;
        return;
    }
    if (!idle || now < nextPressAt) return;
    if (pressed == presses) {
        std::printf("done, %u frames mixed\n", framesMixed);
        std::fflush(stdout);
        quit = true;
        return;
    }
    // The mixer drops a channel's effects whenever its sound ends.
    Mix_RegisterEffect(playerFireChannel, listen, nullptr, nullptr);
    SDL_LockAudio();
    pressedAt = SDL_GetTicks();
    waiting = true;
    SDL_UnlockAudio();
    pushKey(SDL_KEYDOWN, SDLK_e);
    pushKey(SDL_KEYUP, SDLK_e);
    nextPressAt = now + gapsMs[pressed % (sizeof gapsMs / sizeof gapsMs[0])];
    ++pressed;
}

}  // namespace

int main() {
    startUp();
    // Only the shot is listened for; the music would only mask it.
    Mix_VolumeMusic(0);
    Mix_SetPostMix(counted, nullptr);
    gameIo.flip = timingFlip;
    runMainLoop();
    shutDown();
    return 0;
}
