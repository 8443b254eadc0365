#include "sound_plays.h"

#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

#include "shell/game_io.h"

int soundPlays[8] = {};

namespace {

// With ZQV_SOUND_LOG set, every play is also written there as "clock channel",
// the game's clock in milliseconds: a score that a test can mix offline.
FILE* soundLog() {
    static FILE* log = nullptr;
    static bool opened = false;
    if (!opened) {
        opened = true;
        const char* path = std::getenv("ZQV_SOUND_LOG");
        if (path && *path) log = std::fopen(path, "w");
    }
    return log;
}

}  // namespace

extern "C" {

int __real_Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks);

int __wrap_Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    if (channel >= 0 && channel < 8) ++soundPlays[channel];
    if (FILE* log = soundLog()) {
        std::fprintf(log, "%u %d\n", static_cast<unsigned>(gameIo.ticks()), channel);
        std::fflush(log);
    }
    return __real_Mix_PlayChannelTimed(channel, chunk, loops, ticks);
}
}
