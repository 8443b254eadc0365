#include "sound_plays.h"

#include <SDL/SDL_mixer.h>

int soundPlays[8] = {};

extern "C" {

int __real_Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks);

int __wrap_Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    if (channel >= 0 && channel < 8) ++soundPlays[channel];
    return __real_Mix_PlayChannelTimed(channel, chunk, loops, ticks);
}

}
