// A desktop build tunes nothing: nothing to replace.
#include "replay_system.h"

void useTestSystemCalls() {}
