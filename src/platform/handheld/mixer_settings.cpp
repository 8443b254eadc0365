// The handheld's mixer as the game was made for it.
#include "platform/mixer_settings.h"

MixerSettings mixerSettings() { return {11025, 4096}; }
