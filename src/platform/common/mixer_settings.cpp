// A desktop's and a page's: 44,100 Hz with 1,024-frame buffers, so a sound
// is mixed at most one buffer (23 ms) after the game asks for it.
#include "platform/platform.h"

MixerSettings mixerSettings() { return {44100, 1024}; }
