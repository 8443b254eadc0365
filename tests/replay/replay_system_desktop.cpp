// A desktop build tunes nothing and has no framebuffer: nothing to replace.
#include "replay_system.h"

void useTestSystemCalls() {}

bool framebufferShowsScreen(SDL_Surface*) { return true; }

void startCountingPass() {}
void endCountingPass() {}
