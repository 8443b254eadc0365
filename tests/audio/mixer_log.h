// Every call the game makes to open the audio, start the music and play on a
// channel, logged as text in order and then passed on to SDL_mixer.
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string> mixerLog;

// Called just before a play reaches the mixer, to look at the world then.
extern void (*beforePlayChannel)();
