// 44,100 Hz with 1,024-frame buffers: a sound is mixed at most one buffer
// (23 ms) after the game asks for it.
#include "platform/mixer_settings.h"

MixerSettings mixerSettings() { return {44100, 1024}; }
