// Counts the effect plays the game asks of the mixer, by channel, and passes
// them on: link with -Wl,--wrap=Mix_PlayChannelTimed. Counted whether or not
// the effect loaded, so that a silent run counts as a sounding one.
#pragma once

extern int soundPlays[8];
