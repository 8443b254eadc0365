// A desktop build and a page tune nothing and have no framebuffer: nothing to
// replace. The handheld's build has its own (replay_system_handheld.cpp).
#include "replay_system.h"

void useTestSystemCalls() {}

bool framebufferShowsScreen(SDL_Surface*) { return true; }

void startCountingPass() {}
void endCountingPass() {}
