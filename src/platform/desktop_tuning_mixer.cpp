// 44,100 Hz with a 1,024-frame buffer: a sound starts within 23 ms.
#include "platform/mixer_settings.h"

MixerSettings mixerSettings() { return {44100, 1024}; }
