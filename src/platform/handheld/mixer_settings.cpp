// The handheld's mixer as the game was made for it.
#include "platform/platform.h"

MixerSettings mixerSettings() { return {11025, 4096}; }
