// Records what the game asks of the mixer's channels. Link a test executable
// with zqv_mixer_recorder: it wraps Mix_Volume and Mix_PlayChannelTimed at
// link time, so nothing reaches a real audio device.
#pragma once

#include <SDL/SDL_mixer.h>

#include <cstddef>
#include <vector>

struct MixerCall {
    enum Kind { volume, play } kind;
    int channel;
    int value;  // the volume, or the loop count
    Mix_Chunk* chunk;
};

extern std::vector<MixerCall> mixerCalls;

// The channels of the plays recorded, in order.
std::vector<int> playedChannels();

// Expects calls at and at + 1 to be one effect's play: its channel's volume
// set, then the play on that channel with its loop count.
void expectEffectPlayedAt(size_t at, int channel, int volume, int loops);
