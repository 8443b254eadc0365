// The harness plays the real start-up and shutdown, which on a handheld build
// tune the machine: the harness's build installs fakes for those calls first.
#pragma once

#include <SDL/SDL.h>

void useTestSystemCalls();

// A handheld build's flip copies the screen into the framebuffer. Given a
// file for it (ZQV_REPLAY_FRAMEBUFFER=PATH, made 153,600 bytes long), the
// harness's /dev/fb0 is that file: after each pass the platform's own flip
// runs, and this says whether the file then holds the screen's pixels. True
// without such a file, and on a desktop build, which has no framebuffer.
bool framebufferShowsScreen(SDL_Surface* screen);

// Under tools/arm-counter (ZQV_REPLAY_COUNT_PASSES set, handheld build only):
// each pass, tick included and the flip aside, counted on a line of its own
// with the counter's marker calls. Nothing otherwise.
void startCountingPass();
void endCountingPass();
