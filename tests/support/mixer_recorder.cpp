#include "support/mixer_recorder.h"

#include <gtest/gtest.h>

std::vector<MixerCall> mixerCalls;

std::vector<int> playedChannels() {
    std::vector<int> channels;
    for (const MixerCall& c : mixerCalls) {
        if (c.kind == MixerCall::play) channels.push_back(c.channel);
    }
    return channels;
}

void expectEffectPlayedAt(size_t at, int channel, int volume, int loops) {
    ASSERT_GE(mixerCalls.size(), at + 2);
    const MixerCall& v = mixerCalls[at];
    const MixerCall& p = mixerCalls[at + 1];
    EXPECT_EQ(v.kind, MixerCall::volume);
    EXPECT_EQ(v.channel, channel);
    EXPECT_EQ(v.value, volume);
    EXPECT_EQ(p.kind, MixerCall::play);
    EXPECT_EQ(p.channel, channel);
    EXPECT_EQ(p.value, loops);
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
