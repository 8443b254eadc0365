// The desktop's rate and buffer: the page's audio asks for one 1,024-frame
// buffer at a time at 44,100 Hz, some 23 ms.
#include "platform/mixer_settings.h"

MixerSettings mixerSettings() { return {44100, 1024}; }
