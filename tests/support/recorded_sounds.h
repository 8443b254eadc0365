// The game's three effects on their fixed channels, for tests linked with the
// mixer recorder: every play is recorded and none is heard. The files are not
// loaded (the chunks stay null), which the recorder does not mind. On
// destruction the world is left without sounds again, as WorldFixture expects.
#pragma once

#include <algorithm>

#include "audio/sound.h"
#include "support/mixer_recorder.h"

const int playerFireChannel = 1;
const int enemyFireChannel = 2;
const int explosionChannel = 3;

struct RecordedSounds {
    RecordedSounds() {
        mixerCalls.clear();
        playerFireSound = new Sound("", playerFireChannel, 64, 0);
        enemyFireSound = new Sound("", enemyFireChannel, 128, 0);
        explosionSound = new Sound("", explosionChannel, 32, 0);
    }
    ~RecordedSounds() {
        delete playerFireSound;
        delete enemyFireSound;
        delete explosionSound;
        playerFireSound = enemyFireSound = explosionSound = nullptr;
        mixerCalls.clear();
    }
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;
};

// How many plays on the channel the recorder has seen.
inline long playsOn(int channel) {
    const std::vector<int> played = playedChannels();
    return std::count(played.begin(), played.end(), channel);
}
