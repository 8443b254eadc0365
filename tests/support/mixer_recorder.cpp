#include "support/mixer_recorder.h"

std::vector<MixerCall> mixerCalls;

std::vector<int> playedChannels() {
    std::vector<int> channels;
    for (const MixerCall& c : mixerCalls) {
        if (c.kind == MixerCall::play) channels.push_back(c.channel);
    }
    return channels;
}

extern "C" {

int __wrap_Mix_Volume(int channel, int volume) {
    mixerCalls.push_back({MixerCall::volume, channel, volume, nullptr});
    return 0;
}

int __wrap_Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int) {
    mixerCalls.push_back({MixerCall::play, channel, loops, chunk});
    return chunk ? channel : -1;
}

}
